#include "documents/recent_files.h"

#include <QFile>
#include <QFileInfo>

#include "io/bounded_read.h"
#include "io/native_path.h"

namespace tess {

QStringList withRecent(QStringList list, const QString& path, int limit) {
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > limit) list.removeLast();
  return list;
}

QStringList readRecentFiles(const QString& file) {
  const ReadOutcome read = readRegularFile(file, 64 * 1024);
  if (!read) return {};
  QStringList paths;
  // Each line as the bytes of its path: a name that is not UTF-8 is written so. Such a line is
  // kept only while it names a file, so that damage to the list shows no junk entries.
  for (const QByteArray& bytes : read.bytes.split('\n')) {
    const QString line = pathFromNative(bytes.trimmed());
    if (line.isEmpty() || !QFileInfo(line).isAbsolute() || paths.contains(line)) continue;
    if (line.contains(QChar::ReplacementCharacter) || line.contains(QChar(0))) continue;
    if (hasRawBytes(line) && !fileStatus(line).regular) continue;
    paths << line;
    if (paths.size() == kRecentFilesLimit) break;
  }
  return paths;
}

WriteOutcome writeRecentFiles(const QString& file, const QStringList& paths) {
  QByteArray bytes;
  for (const QString& p : paths) bytes += nativePath(p) + '\n';
  return writeFileAtomically(file, bytes);
}

}  // namespace tess
