/*
 * Turns one document into a CaseFile. An RTF that embeds case data yields that record. Otherwise
 * the report text is parsed: the RTF flattened to plain text, or a .txt file decoded. readCaseFile
 * reads the file within the size limit, then takes path, size and time from the file's status, so
 * a file that could not be read still gets a FileOnly entry with its real size and time.
 */
#include "cases/case_file.h"

#include <QFileInfo>

#include "cases/report_header.h"
#include "casting/report_options.h"
#include "io/bounded_read.h"
#include "io/native_path.h"
#include "rtf/rtf_reader.h"

namespace tess::cases {

bool isCaseDocument(const QString& path) {
  return path.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive) ||
         path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
}

CaseFile caseFileFromBytes(const QString& path, const QByteArray& bytes) {
  CaseFile f;
  f.path = path;
  f.size = bytes.size();
  if (rtf::looksLikeRtf(bytes)) {
    // Embedded data whose JSON does not parse falls through to reading the report text below.
    if (auto span = rtf::findCaseData(bytes)) {
      if (auto record = caseFromJson(span->data.toStdString())) {
        f.record = std::move(record);
        f.source = CaseSource::CaseRecord;
        return f;
      }
    }
    const QByteArray text = rtf::plainText(rtf::readRtf(bytes).document).toUtf8();
    f.record = caseFromReportText(text.toStdString());
  } else if (path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
    f.record = caseFromReportText(decodePlainText(std::string_view(bytes.constData(), size_t(bytes.size()))));
  }
  if (f.record) f.source = CaseSource::ReportText;
  return f;
}

CaseFile readCaseFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  CaseFile f;
  if (const ReadOutcome read = readRegularFile(absolute, kMaxCaseDocumentBytes))
    f = caseFileFromBytes(absolute, read.bytes);
  // Size and time come from the status, not from the bytes, even when the read succeeded.
  const FileStatus status = fileStatus(absolute);
  f.path = absolute;
  f.size = status.size;
  f.modified = status.modified;
  return f;
}

}  // namespace tess::cases
