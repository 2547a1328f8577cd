#pragma once
// option.ini on disk: read by the shared reading rule (casting/report_options.h), written
// atomically by the options window.
#include <QString>
#include <QStringList>

#include "casting/report_options.h"
#include "io/atomic_file.h"

namespace tess {

// The personal-information line of the default file.
inline constexpr char kDefaultPredictorInfo[] = "预测师:未署名  联系方式:未填写";

QString optionFilePath();  // option.ini in the program folder

// The six values of the default file.
ReportOptions defaultOptionFile();
// Reads a file by the shared rule; a missing or unreadable file gives the defaults (with an
// empty personal line). `exists` tells whether the file was there.
ReportOptions readOptionFile(const QString& path, bool* exists = nullptr);
// The six lines "字体=…" … "个人信息=…", "精确节气=1" when the astronomical calendar is on
// ("=0" when a later line needs it), "报告附专业细盘=1" when the report carries the professional
// chart (likewise "=0"), and "子时换日=0" under 0:00 换日, each ending in CR LF, in UTF-8.
QByteArray optionFileText(const ReportOptions& values);
// Replaces the file atomically; on failure the old file stays and the outcome says why.
WriteOutcome writeOptionFile(const QString& path, const ReportOptions& values);

// 子时换日 as the options window and the birth-data form offer it: the entries in order (23:00
// 换日 first, the default), the convention of an entry and the entry of a convention.
QStringList ziDayChoices();
vestrel::ZiHourConvention ziDayChoiceAt(int index);  // the default for no entry
int ziDayChoiceIndex(vestrel::ZiHourConvention convention);
QString ziDayToolTip();

QString fontSizeToPoints(const QString& sizeText);
QString pointsToFontSizeName(const QString& pointsText);
QStringList fontSizeList();  // the 32 entries of the size lists

}  // namespace tess
