#include "io/atomic_file.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "io/native_path.h"

namespace tess {
namespace {

WriteOutcome failure(const QString& path, const QString& reason) {
  return {false, QStringLiteral("无法写入文件“%1”：%2\n原来的文件没有改动。")
                     .arg(QDir::toNativeSeparators(displayPath(path)), reason)};
}

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The same steps as QSaveFile's for a file whose name is not UTF-8, which QSaveFile cannot
// name: a temporary file beside the target (the target of a link, as QSaveFile writes through
// links), written in full and flushed, then renamed over it with the old file's permissions.
WriteOutcome writeNativeAtomically(const QString& path, const QByteArray& bytes) {
  QByteArray target = nativePath(path);
  struct stat seen {};
  if (::lstat(target.constData(), &seen) == 0 && S_ISLNK(seen.st_mode)) {
    char resolved[PATH_MAX];
    if (::realpath(target.constData(), resolved)) target = resolved;
  }
  QByteArray temporary = target + ".XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failure(path, systemText(errno));
  const auto giveUp = [&](int error) {
    ::close(fd);
    ::unlink(temporary.constData());
    return failure(path, error == ENOSPC ? QStringLiteral("磁盘已满。") : systemText(error));
  };
  struct stat old {};
  mode_t mode = 0;
  if (::stat(target.constData(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) return giveUp(errno);
  for (qsizetype written = 0; written < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return giveUp(n < 0 ? errno : ENOSPC);
    written += qsizetype(n);
  }
  if (::fsync(fd) != 0) return giveUp(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    return failure(path, systemText(error));
  }
  if (::rename(temporary.constData(), target.constData()) != 0) {
    const int error = errno;
    ::unlink(temporary.constData());
    return failure(path, systemText(error));
  }
  return {true, {}};
}

}  // namespace

WriteOutcome writeFileAtomically(const QString& path, const QByteArray& bytes) {
  if (hasRawBytes(path)) return writeNativeAtomically(path, bytes);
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
