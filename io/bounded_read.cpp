/*
 * Reads a whole file only when it is a regular file within a byte limit. The path is first checked
 * with stat, following links, then opened without blocking and checked again through the open
 * descriptor. Only then is it read to the end in 64 KB chunks, checking the running total against
 * the limit. Each failure becomes a ReadProblem that carries the limit and, for Unreadable, the
 * system's error text. readProblemText and sizeLimitText turn an outcome into the sentence shown
 * to the user.
 */
#include "io/bounded_read.h"

#include "io/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tess {
namespace {

// The limit travels with every failure so the TooLarge text can name it; the bytes stay empty.
ReadOutcome failed(ReadProblem problem, qint64 limit, QString systemError = {}) {
  ReadOutcome out;
  out.problem = problem;
  out.limit = limit;
  out.systemError = std::move(systemError);
  return out;
}

QString systemText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

ReadOutcome readRegularFile(const QString& path, qint64 maxBytes) {
  const QByteArray name = nativePath(path);
  // A look first, following links: opening a pipe for reading would wait for a writer.
  struct stat seen {};
  // ENOENT or ENOTDIR (a part of the path is not a folder) count as Missing; any other stat error
  // is Unreadable with the system's text.
  if (::stat(name.constData(), &seen) != 0)
    return errno == ENOENT || errno == ENOTDIR ? failed(ReadProblem::Missing, maxBytes)
                                               : failed(ReadProblem::Unreadable, maxBytes, systemText(errno));
  if (!S_ISREG(seen.st_mode)) return failed(ReadProblem::NotRegular, maxBytes);
  if (seen.st_size > maxBytes) return failed(ReadProblem::TooLarge, maxBytes);
  // O_NONBLOCK keeps the open from waiting if the path became a pipe after the stat, and O_NOCTTY
  // keeps a terminal from becoming the controlling terminal.
  const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return failed(ReadProblem::Unreadable, maxBytes, systemText(errno));
  // What was opened is looked at again: the path may have been replaced in between.
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return failed(ReadProblem::NotRegular, maxBytes);
  }
  if (opened.st_size > maxBytes) {
    ::close(fd);
    return failed(ReadProblem::TooLarge, maxBytes);
  }
  ReadOutcome out;
  out.limit = maxBytes;
  // Reserving the size fstat reported avoids regrowing the buffer for a file that did not change.
  out.bytes.reserve(qsizetype(opened.st_size));
  // Read to the end rather than to the size seen: a file that grew since is still bounded.
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return failed(ReadProblem::Unreadable, maxBytes, systemText(error));
    }
    if (n == 0) break;
    // The total is checked before appending: with a limit of 100, 90 bytes held and 20 more read,
    // 110 > 100 gives TooLarge and nothing is returned.
    if (qint64(out.bytes.size()) + n > maxBytes) {
      ::close(fd);
      return failed(ReadProblem::TooLarge, maxBytes);
    }
    out.bytes.append(chunk, qsizetype(n));
  }
  ::close(fd);
  return out;
}

QString sizeLimitText(qint64 bytes) {
  // Units are used only for exact multiples: 16777216 gives "16 MB", 65536 gives "64 KB", and 1536
  // gives "1536 字节".
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) return QStringLiteral("%1 MB").arg(bytes / (1024 * 1024));
  if (bytes >= 1024 && bytes % 1024 == 0) return QStringLiteral("%1 KB").arg(bytes / 1024);
  return QStringLiteral("%1 字节").arg(bytes);
}

QString readProblemText(const ReadOutcome& outcome) {
  switch (outcome.problem) {
    case ReadProblem::None: return {};
    case ReadProblem::Missing: return QStringLiteral("文件不存在。");
    case ReadProblem::NotRegular: return QStringLiteral("它不是一个普通文件（文件夹、设备或管道）。");
    case ReadProblem::TooLarge:
      return QStringLiteral("文件超过%1的上限。").arg(sizeLimitText(outcome.limit));
    case ReadProblem::Unreadable:
      // Without a system text, as when a failure carries none, a general disk-read message is
      // used.
      return outcome.systemError.isEmpty() ? QStringLiteral("读取磁盘时出错。")
                                           : QStringLiteral("读取时出错（%1）。").arg(outcome.systemError);
  }
  // Reached only for a value outside the enumerators.
  return {};
}

}  // namespace tess
