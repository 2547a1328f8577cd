#pragma once
// The recently opened or saved documents: the last ten, newest first, kept in a file of their
// own in the program folder, one full path a line (UTF-8; a name that is not UTF-8 in its own
// bytes).
#include <QString>
#include <QStringList>

#include "io/atomic_file.h"

namespace tess {

inline constexpr char kRecentFilesName[] = "最近的文件.lst";
inline constexpr int kRecentFilesLimit = 10;

// `list` with `path` moved (or added) to the front, at most `limit` entries.
QStringList withRecent(QStringList list, const QString& path, int limit = kRecentFilesLimit);

// The paths stored in `file`: absolute paths only, each once, at most the limit; a missing or
// damaged file gives what can be read of it. Reads at most 64 KB.
QStringList readRecentFiles(const QString& file);

// Replaces the list's file atomically; on failure the old list stays and the outcome says why.
WriteOutcome writeRecentFiles(const QString& file, const QStringList& paths);

}  // namespace tess
