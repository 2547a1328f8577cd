#pragma once
// Why a file could not be read or written, in the user's words: the system's own texts are
// English ("Permission denied") and tell the user less than a look at the file and its folder.
#include <QString>

namespace tess {

// After a failed write of `bytesNeeded` bytes to `path`.
QString writeProblem(const QString& path, qint64 bytesNeeded);

// After a failed read of `path`.
QString readProblem(const QString& path);

}  // namespace tess
