#pragma once
// What one document of the library yields: its case record when it carries one, else the case
// read from its report text, else nothing but the file itself.
#include <QByteArray>
#include <QString>

#include <optional>

#include "cases/case_record.h"

namespace tess::cases {

enum class CaseSource {
  FileOnly = 0,    // no case could be read: listed by its file name
  ReportText = 1,  // read from the report's header and pillar lines
  CaseRecord = 2,  // the document's own case record
};

struct CaseFile {
  QString path;        // absolute, keeping the bytes of a name that is not UTF-8 (native_path.h)
  qint64 size = 0;
  qint64 modified = 0;  // milliseconds since the epoch (UTC)
  CaseSource source = CaseSource::FileOnly;
  std::optional<tess::cases::CaseRecord> record;
};

// The documents the library lists: RTF and plain-text files.
bool isCaseDocument(const QString& path);

// Larger files are listed by name only: a report is a few dozen kilobytes.
inline constexpr qint64 kMaxCaseDocumentBytes = 16 * 1024 * 1024;

// Reads the file at `path`; a file that is not a regular one (a link to a device, a pipe), is
// larger than the limit or cannot be read gives a FileOnly entry.
CaseFile readCaseFile(const QString& path);
// The same from bytes already read.
CaseFile caseFileFromBytes(const QString& path, const QByteArray& bytes);

}  // namespace tess::cases
