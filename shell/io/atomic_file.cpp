#include "shell/io/atomic_file.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

namespace tess {
namespace {

WriteOutcome failure(const QString& path, const QString& reason) {
  return {false, QStringLiteral("无法写入文件“%1”：%2\n原来的文件没有改动。")
                     .arg(QDir::toNativeSeparators(path), reason)};
}

}  // namespace

WriteOutcome writeFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // Unbuffered: each write reaches the file system at once, so a full disk shows in the count
  // the write returns instead of in a final flush whose failure commit() may not report.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return failure(path, file.errorString());
  qsizetype written = 0;
  while (written < bytes.size()) {
    const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
    if (n <= 0) {
      const QString reason = file.errorString();
      file.cancelWriting();
      return failure(path, reason);
    }
    written += qsizetype(n);
  }
  if (!file.flush() || file.error() != QFileDevice::NoError || file.size() != bytes.size()) {
    const QString reason = file.error() != QFileDevice::NoError ? file.errorString()
                                                                : QStringLiteral("磁盘已满。");
    file.cancelWriting();
    return failure(path, reason);
  }
  if (!file.commit()) return failure(path, file.errorString());
  return {true, {}};
}

WriteOutcome writeFileAtomically(const QString& path,
                                 const std::function<bool(QIODevice& device)>& produce) {
  // Produced in memory first: an encoder may ignore the result of its own writes.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!produce(buffer)) return failure(path, QStringLiteral("内容无法生成。"));
  buffer.close();
  return writeFileAtomically(path, bytes);
}

}  // namespace tess
