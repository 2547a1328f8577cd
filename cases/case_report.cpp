#include "cases/case_report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "calendar/engine.h"
#include "cases/case_file.h"
#include "casting/cast_chart.h"
#include "casting/report_builder.h"
#include "shell/io/atomic_file.h"
#include "shell/rtf/rtf_reader.h"
#include "shell/rtf/rtf_report.h"
#include "shell/rtf/rtf_writer.h"

namespace tess::cases {

QByteArray embeddedCase(const CaseRecord& record) {
  return QByteArray::fromStdString(toEmbeddedJson(record));
}

std::optional<QByteArray> caseReportRtf(CaseRecord& record, const ReportOptions& look,
                                        vestrel::DateTime now, std::string& error) {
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
  CaseRecord cast = caseRecordOf(record.request, state);
  cast.summerTime = record.summerTime;
  cast.precise = record.precise;
  cast.tags = record.tags;
  cast.note = record.note;
  record = cast;
  const auto insertions = buildReport(record.request, state, look.predictorInfo, now);
  return rtf::reportToRtf(insertions, look, embeddedCase(record));
}

bool writeTagsAndNote(const QString& path, const std::vector<std::string>& tags,
                      const std::string& note, QString& error) {
  QFile file(path);
  if (QFileInfo(path).size() > kMaxCaseDocumentBytes || !file.open(QIODevice::ReadOnly)) {
    error = file.exists() ? QStringLiteral("无法读取文件。") : QStringLiteral("文件不存在。");
    return false;
  }
  const QByteArray bytes = file.readAll();
  file.close();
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
  const QByteArray group = rtf::caseDestination(embeddedCase(*found.record));
  QByteArray updated = bytes;
  if (auto span = rtf::findCaseData(bytes)) {
    updated.replace(span->begin, span->end - span->begin, group);
  } else {
    const qsizetype close = updated.lastIndexOf('}');
    if (close < 0) {
      error = QStringLiteral("RTF文件不完整。");
      return false;
    }
    updated.insert(close, group);
  }
  const WriteOutcome written = writeFileAtomically(path, updated);
  if (!written) error = written.error;
  return bool(written);
}

}  // namespace tess::cases
