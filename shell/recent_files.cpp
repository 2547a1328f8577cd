#include "shell/recent_files.h"

#include <QFile>
#include <QFileInfo>

#include "shell/io/bounded_read.h"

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
  const QString text = QString::fromUtf8(read.bytes);
  QStringList paths;
  for (QString line : text.split(u'\n')) {
    line = line.trimmed();
    if (line.isEmpty() || !QFileInfo(line).isAbsolute() || paths.contains(line)) continue;
    if (line.contains(QChar::ReplacementCharacter) || line.contains(QChar(0))) continue;
    paths << line;
    if (paths.size() == kRecentFilesLimit) break;
  }
  return paths;
}

WriteOutcome writeRecentFiles(const QString& file, const QStringList& paths) {
  QByteArray bytes;
  for (const QString& p : paths) bytes += p.toUtf8() + '\n';
  return writeFileAtomically(file, bytes);
}

}  // namespace tess
