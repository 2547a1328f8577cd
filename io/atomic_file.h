#pragma once
// Replacing a file without ever losing it: the new content goes to a temporary file beside it,
// every write is checked, and only a file written and flushed in full replaces the old one. On
// a full disk or a read-only folder the old file stays as it was and the failure is told.
#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace tess {

struct WriteOutcome {
  bool ok = false;
  QString error;  // when not ok: why, in Chinese, naming the file

  explicit operator bool() const { return ok; }
};

// Replaces the file at `path` (a path keeping its bytes, see native_path.h) with `bytes`.
WriteOutcome writeFileAtomically(const QString& path, const QByteArray& bytes);

// Replaces the file at `path` with what `produce` writes to the device it is given (an image
// encoder, for one). `produce` returns false when it could not produce the content.
WriteOutcome writeFileAtomically(const QString& path,
                                 const std::function<bool(QIODevice& device)>& produce);

}  // namespace tess
