/*
 * Gives a likely reason after a failed read or write by checking, in order, the folder, the path,
 * the permissions and the disk. The first check that applies decides; when none does, a general
 * disk error is returned.
 */
#include "documents/file_problem.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace tess {

QString writeProblem(const QString& path, qint64 bytesNeeded) {
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  if (!folder.exists()) return QStringLiteral("文件夹不存在。");
  if (!folder.isDir()) return QStringLiteral("路径中有一个同名文件占了文件夹的位置。");
  if (file.exists() && file.isDir()) return QStringLiteral("已有同名的文件夹。");
  if (!folder.isWritable()) return QStringLiteral("没有在该文件夹中写入的权限。");
  if (file.exists() && !file.isWritable()) return QStringLiteral("文件是只读的。");
  const QStorageInfo disk(folder.absoluteFilePath());
  if (disk.isValid() && disk.isReadOnly()) return QStringLiteral("磁盘是只读的。");
  // The free space must exceed the bytes needed by 4096. E.g. 10000 bytes needed with 12000
  // available reports a full disk. Disk checks run only when the storage information is valid.
  if (disk.isValid() && disk.bytesAvailable() < bytesNeeded + 4096)
    return QStringLiteral("磁盘空间不足。");
  return QStringLiteral("写入磁盘时出错。");
}

QString readProblem(const QString& path) {
  const QFileInfo file(path);
  if (!file.exists()) return QStringLiteral("文件不存在。");
  if (!file.isFile()) return QStringLiteral("它不是一个文件。");
  if (!file.isReadable()) return QStringLiteral("没有读取该文件的权限。");
  return QStringLiteral("读取磁盘时出错。");
}

}  // namespace tess
