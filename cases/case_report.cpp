/*
 * Builds a case's report as RTF and rewrites the tags and note inside a saved report.
 * caseReportRtf casts the record's request again and rebuilds the record from the new chart state,
 * keeping the user's summer-time, precision, tags and note. It checks that the embedded record
 * fits and then hands the report insertions and the record's JSON to the RTF writer.
 * writeTagsAndNote reads an existing file with a size bound, confirms that it is RTF holding a
 * case, and swaps in the new tags and note. It splices a fresh case group into the bytes and
 * replaces the file atomically. Both paths pass through embeddedCaseProblem, so a record larger
 * than the reader accepts is refused before anything is produced or written.
 */
#include "cases/case_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "calendar/engine.h"
#include "cases/case_file.h"
#include "casting/cast_chart.h"
#include "casting/report_builder.h"
#include "io/atomic_file.h"
#include "io/bounded_read.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_report.h"
#include "rtf/rtf_writer.h"

namespace tess::cases {

QByteArray embeddedCase(const CaseRecord& record) {
  return QByteArray::fromStdString(toEmbeddedJson(record));
}

QString embeddedCaseProblem(const CaseRecord& record) {
  // The reader stops at kMaxCaseDataBytes of record; the record's own fields are a few hundred
  // bytes, the rest is what the user wrote.
  const qsizetype size = embeddedCase(record).size();
  // The size must be strictly below the limit, so a record of exactly kMaxCaseDataBytes is refused
  // too.
  if (size < rtf::kMaxCaseDataBytes) return {};
  return QStringLiteral("备注和标签太长：命例记录最多%1，现在有%2 KB。请缩短备注或减少标签。")
      .arg(sizeLimitText(rtf::kMaxCaseDataBytes))
      .arg((size + 1023) / 1024);
}

std::optional<QByteArray> caseReportRtf(CaseRecord& record, const ReportOptions& look,
                                        vestrel::DateTime now, std::string& error) {
  // The flags are copied into the request before the cast so that castChart and the calendar see
  // the record's own choices.
  record.request.summerTime = record.summerTime;
  record.request.precise = record.precise;
  vestrel::EngineCalendar calendar(record.request.pickedDate.toAutomation(),
                                   record.precise ? vestrel::CalendarKind::Precise
                                                  : vestrel::CalendarKind::Standard);
  ChartState state;
  const CastResult result = castChart(record.request, calendar, state);
  if (!result) {
    error = result.message;
    return std::nullopt;
  }
  // Fresh pillars and the rest come from the new cast; the fields the user keeps are carried over
  // from the old record below.
  CaseRecord cast = caseRecordOf(record.request, state);
  cast.summerTime = record.summerTime;
  cast.precise = record.precise;
  cast.tags = record.tags;
  cast.note = record.note;
  // The caller's record is overwritten here, before the size check, so on a size error it already
  // holds the recast values.
  record = cast;
  if (const QString problem = embeddedCaseProblem(record); !problem.isEmpty()) {
    error = problem.toStdString();
    return std::nullopt;
  }
  // The report is built only once the record is known to fit, so no work is spent on a document
  // that would be refused.
  const auto insertions = buildReport(record.request, state, look.predictorInfo, now, look.withDetails);
  return rtf::reportToRtf(insertions, look, embeddedCase(record));
}

bool writeTagsAndNote(const QString& path, const std::vector<std::string>& tags,
                      const std::string& note, QString& error) {
  // The read is capped at kMaxCaseDocumentBytes; a larger or unreadable file fails with the
  // reader's own message.
  const ReadOutcome read = readRegularFile(path, kMaxCaseDocumentBytes);
  if (!read) {
    error = readProblemText(read);
    return false;
  }
  const QByteArray& bytes = read.bytes;
  if (!rtf::looksLikeRtf(bytes)) {
    error = QStringLiteral("只有RTF格式的命例文档可以保存标签和备注。");
    return false;
  }
  CaseFile found = caseFileFromBytes(path, bytes);
  if (!found.record) {
    error = QStringLiteral("该文档不是命例报告，无法保存标签和备注。");
    return false;
  }
  found.record->tags = tags;
  found.record->note = note;
  if (const QString problem = embeddedCaseProblem(*found.record); !problem.isEmpty()) {
    error = problem;
    return false;
  }
  // The group is built from the record with the new tags and note; every byte outside the span it
  // replaces is kept.
  const QByteArray group = rtf::caseDestination(embeddedCase(*found.record));
  QByteArray updated = bytes;
  // The record as it stands is replaced, readable or not: a second one would never be read.
  if (auto span = rtf::findCaseDestination(bytes)) {
    updated.replace(span->begin, span->end - span->begin, group);
  } else {
    // Without a record, the group goes just before the last closing brace, which keeps it inside
    // the document's outer RTF group.
    const qsizetype close = updated.lastIndexOf('}');
    if (close < 0) {
      error = QStringLiteral("RTF文件不完整。");
      return false;
    }
    updated.insert(close, group);
  }
  // On a failed write the message comes from the atomic writer, and the false result is returned
  // with it.
  const WriteOutcome written = writeFileAtomically(path, updated);
  if (!written) error = written.error;
  return bool(written);
}

}  // namespace tess::cases
