#pragma once
// The report document of a case: cast again from its request and written as RTF that carries
// the case record (with its tags and note), as the program saves a report.
#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

#include "calendar/datetime.h"
#include "casting/report_options.h"
#include "cases/case_record.h"

namespace tess::cases {

// The case record of a report, as the document embeds it.
QByteArray embeddedCase(const CaseRecord& record);

// Casts `record.request` on the calendar engine; the record's pillars, day master and verdict
// are taken from the new cast. Nothing, and `error`, when the request cannot be cast.
std::optional<QByteArray> caseReportRtf(CaseRecord& record, const ReportOptions& look,
                                        vestrel::DateTime now, std::string& error);

// Empty when `record` can be embedded in a document and read back from it; else why not, with
// the limit ("备注和标签太长：…").
QString embeddedCaseProblem(const CaseRecord& record);

// Writes the tags and note into the case record of the document at `path`, leaving every other
// byte of the file as it was; a document without a record but with a readable report gets one,
// and a record that cannot be read is replaced, never joined by a second. Tags and a note that
// would make the record too long to read back are refused. The file is replaced atomically;
// when it cannot be, it stays as it was. False with a message when it cannot be done.
bool writeTagsAndNote(const QString& path, const std::vector<std::string>& tags,
                      const std::string& note, QString& error);

}  // namespace tess::cases
