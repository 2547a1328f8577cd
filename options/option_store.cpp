#include "options/option_store.h"

#include <QDir>
#include <QFile>

#include <iterator>

#include "casting/chart_texts.h"
#include "casting/font_size_names.h"
#include "io/atomic_file.h"
#include "io/bounded_read.h"
#include "options/program_folder.h"
#include "qtbridge/qt_text.h"

namespace tess {

QString optionFilePath() {
  return QDir(programFolder()).filePath(QString::fromUtf8(kOptionsFileName.data(), kOptionsFileName.size()));
}

ReportOptions defaultOptionFile() {
  ReportOptions o;
  o.predictorInfo = kDefaultPredictorInfo;
  return o;
}

ReportOptions readOptionFile(const QString& path, bool* exists) {
  if (exists) *exists = QFile::exists(path);
  // Seven short lines; a larger file, or anything but a regular file, is not ours to read.
  const ReadOutcome read = readRegularFile(path, 64 * 1024);
  if (!read) return {};
  return parseReportOptions(std::string_view(read.bytes.constData(), size_t(read.bytes.size())));
}

QByteArray optionFileText(const ReportOptions& o) {
  QByteArray s;
  const auto add = [&s](const char* key, const std::string& value) {
    s.append(key).append('=').append(value.data(), static_cast<qsizetype>(value.size())).append("\r\n");
  };
  add("字体", o.fontName);
  add("字号", o.fontSizeText);
  add("前景色", std::to_string(o.textColour));
  add("背景色", std::to_string(o.backgroundColour));
  add("六亲原则", o.sixRelationsPrinciple ? "1" : "0");
  add("个人信息", o.predictorInfo);
  // Written only when not the default, so that a file without them, as every earlier file,
  // means the default; a later line needs the lines before it, which are then written either way.
  const bool lateZi = o.ziHour != vestrel::ZiHourConvention::DayChangesAt23;
  if (o.precise || o.withDetails || lateZi) add("精确节气", o.precise ? "1" : "0");
  if (o.withDetails || lateZi) add("报告附专业细盘", o.withDetails ? "1" : "0");
  if (lateZi) add("子时换日", std::string(vestrel::ziHourConventionKey(o.ziHour)));
  return s;
}

WriteOutcome writeOptionFile(const QString& path, const ReportOptions& values) {
  return writeFileAtomically(path, optionFileText(values));
}

namespace {

// In the order the lists show them, the default first.
constexpr vestrel::ZiHourConvention kZiDayChoices[] = {vestrel::ZiHourConvention::DayChangesAt23,
                                                       vestrel::ZiHourConvention::DayChangesAtMidnight};

}  // namespace

QStringList ziDayChoices() {
  QStringList list;
  for (const auto c : kZiDayChoices) list << qText(ziHourConventionText(c));
  return list;
}

vestrel::ZiHourConvention ziDayChoiceAt(int index) {
  return index >= 1 && index < int(std::size(kZiDayChoices)) ? kZiDayChoices[index] : kZiDayChoices[0];
}

int ziDayChoiceIndex(vestrel::ZiHourConvention convention) {
  for (int i = 0; i < int(std::size(kZiDayChoices)); ++i)
    if (kZiDayChoices[i] == convention) return i;
  return 0;
}

QString ziDayToolTip() {
  return QStringLiteral("23:00 换日：23 点起的子时算作次日；0:00 换日（晚子时）：23 点至 24 点日柱仍为当日，"
                        "时柱取次日子时");
}

QString fontSizeToPoints(const QString& sizeText) {
  return QString::fromStdString(tess::fontSizeToPoints(sizeText.toStdString()));
}

QString pointsToFontSizeName(const QString& pointsText) {
  return QString::fromStdString(tess::pointsToFontSizeName(pointsText.toStdString()));
}

QStringList fontSizeList() {
  QStringList list;
  for (auto s : kFontSizeChoices) list << qText(s);
  return list;
}

}  // namespace tess
