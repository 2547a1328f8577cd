#include "shell/recent_files.h"

#include <QFile>
#include <QFileInfo>

namespace tess {

QStringList withRecent(QStringList list, const QString& path, int limit) {
  list.removeAll(path);
  list.prepend(path);
  while (list.size() > limit) list.removeLast();
  return list;
}

QStringList readRecentFiles(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(f.read(64 * 1024));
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
