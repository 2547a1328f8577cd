#pragma once
// Reading a whole file that may be anything a user's folder can hold: only a regular file is
// read (a link to /dev/zero, a pipe or a folder is refused after a look at what it is, before a
// byte is read), and only up to a stated size, so no file can take all memory or block forever.
#include <QByteArray>
#include <QString>

namespace tess {

enum class ReadProblem {
  None,
  Missing,     // nothing at that path
  NotRegular,  // a folder, device, pipe or socket
  TooLarge,    // larger than the limit the reader gave
  Unreadable,  // no permission or an input/output error
};

struct ReadOutcome {
  ReadProblem problem = ReadProblem::None;
  QByteArray bytes;        // the whole file when there is no problem
  qint64 limit = 0;        // the limit that was asked for
  QString systemError;     // the system's own text for Unreadable

  explicit operator bool() const { return problem == ReadProblem::None; }
};

// The largest document (report, knowledge text, any RTF or text file) the program opens.
inline constexpr qint64 kMaxDocumentBytes = 64 * 1024 * 1024;

// The whole of the regular file at `path` when it holds at most `maxBytes` bytes.
ReadOutcome readRegularFile(const QString& path, qint64 maxBytes);

// The problem in the user's words, a sentence ending in "。" ("文件超过16 MB的上限。").
QString readProblemText(const ReadOutcome& outcome);

// A size limit as people read it: "1 MB", "64 KB", "300 字节".
QString sizeLimitText(qint64 bytes);

}  // namespace tess
