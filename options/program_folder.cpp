#include "options/program_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tess {
namespace {

bool copyShippedTree(const QString& target) {
  bool ok = true;
  const QDir source(QString::fromLatin1(kShippedDataRoot));
  QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString rel = source.relativeFilePath(from);
    const QString to = QDir(target).filePath(rel);
    QDir().mkpath(QFileInfo(to).path());
    if (QFileInfo::exists(to)) continue;
    if (!QFile::copy(from, to)) { ok = false; continue; }
    // Resource files are read-only; the user may edit the copies.
    QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
  }
  return ok;
}

}  // namespace

QString programFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString programFilePath(const QString& relative) { return QDir(programFolder()).filePath(relative); }

bool ensureProgramFolder() {
  const QString folder = programFolder();
  if (folder.isEmpty()) return false;
  if (!QDir().mkpath(folder)) return false;
  // Every start: a shipped text that is missing (a folder made by an older version, a text
  // removed by accident) arrives; one the user has is never overwritten.
  bool ok = copyShippedTree(folder);
  const QString cases = QDir(folder).filePath(QString::fromUtf8(kCaseFolder));
  if (!QFileInfo::exists(cases)) ok = QDir().mkpath(cases) && ok;
  return ok;
}

}  // namespace tess
