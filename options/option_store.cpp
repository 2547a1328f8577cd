#include "options/option_store.h"

#include <QDir>
#include <QFile>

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
  // Written only when on, so that a file without them, as every earlier file, means off; line 8
  // needs line 7 before it, so line 7 is then written either way.
  if (o.precise || o.withDetails) add("精确节气", o.precise ? "1" : "0");
  if (o.withDetails) add("报告附专业细盘", "1");
  return s;
}

WriteOutcome writeOptionFile(const QString& path, const ReportOptions& values) {
  return writeFileAtomically(path, optionFileText(values));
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
