/*
 * Converts between file names as byte strings and QStrings that keep every byte. UTF-8 runs become
 * their text and every other byte b becomes the lone surrogate 0xDC00 + b. pathFromNative builds
 * such a string with a strict UTF-8 checker, nativePath turns it back into the same bytes, and
 * displayPath decodes only the escaped path parts as GB18030 for showing. fileStatus and
 * listRegularFiles call stat and readdir on the native bytes. They report names as escaped paths
 * and modification times in milliseconds.
 */
#include "io/native_path.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace tess {
namespace {

// Bytes below 0x80 are always valid UTF-8, so escapes only ever fall in U+DC80..U+DCFF; byte 0xC4
// becomes U+DCC4.
constexpr char16_t kEscapeBase = 0xDC00;

bool isEscape(const QString& s, qsizetype i) {
  const char16_t c = s[i].unicode();
  if (c < 0xDC80 || c > 0xDCFF) return false;
  // A low surrogate right after a high one is half of a real pair decoded from a four-byte
  // sequence, not an escape.
  return i == 0 || !QChar::isHighSurrogate(s[i - 1].unicode());
}

// The length of the UTF-8 sequence starting at `i`, or 0 when none does (RFC 3629: no
// overlong forms, no surrogates, nothing past U+10FFFF).
qsizetype utf8Length(const QByteArray& b, qsizetype i) {
  const auto at = [&](qsizetype k) { return static_cast<unsigned char>(b[k]); };
  const unsigned char c = at(i);
  if (c < 0x80) return 1;
  qsizetype n = 0;
  // Narrowing the second byte's range rules out overlong and surrogate forms: E0 80 80 fails
  // because 0x80 < 0xA0, and ED A0 80 fails because 0xA0 > 0x9F.
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, low = c == 0xE0 ? 0xA0 : 0x80, high = c == 0xED ? 0x9F : 0xBF;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, low = c == 0xF0 ? 0x90 : 0x80, high = c == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  // A sequence cut off at the end gives 0, so its lead byte is escaped and each following byte,
  // which is no valid lead either, is escaped in turn.
  if (i + n > b.size()) return 0;
  if (at(i + 1) < low || at(i + 1) > high) return 0;
  for (qsizetype k = 2; k < n; ++k)
    if ((at(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

bool isUtf8(const QByteArray& b) {
  for (qsizetype i = 0; i < b.size();) {
    const qsizetype n = utf8Length(b, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

QString gb18030(const QByteArray& bytes) {
  // Stateless: a sequence cut off at the end gives U+FFFD too, instead of waiting for more.
  QStringDecoder decoder("GB18030", QStringConverter::Flag::Stateless);
  // When the codec is unavailable, each byte becomes one U+FFFD.
  if (!decoder.isValid()) return QString(bytes.size(), QChar::ReplacementCharacter);
  return decoder.decode(bytes);
}

qint64 millisecondsOf(const struct stat& s) {
  // Seconds and nanoseconds combine to milliseconds: 5 s and 250000000 ns give 5250.
  return qint64(s.st_mtim.tv_sec) * 1000 + s.st_mtim.tv_nsec / 1000000;
}

}  // namespace

QString pathFromNative(const QByteArray& bytes) {
  // Fully valid names take Qt's own conversion, so they match paths Qt produces.
  if (isUtf8(bytes)) return QString::fromUtf8(bytes);
  QString path;
  path.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size();) {
    const qsizetype n = utf8Length(bytes, i);
    if (n == 0) {
      // Only the failing byte is escaped and scanning goes on at the next byte: 0xC4 followed by
      // "A" gives U+DCC4 then "A", since 0x41 cannot follow a two-byte lead.
      path += QChar(char16_t(kEscapeBase + static_cast<unsigned char>(bytes[i])));
      ++i;
    } else {
      path += QString::fromUtf8(bytes.constData() + i, n);
      i += n;
    }
  }
  return path;
}

bool hasRawBytes(const QString& path) {
  for (qsizetype i = 0; i < path.size(); ++i)
    if (isEscape(path, i)) return true;
  return false;
}

QByteArray nativePath(const QString& path) {
  // Paths without escapes are encoded the way Qt encodes them, so they name the same files Qt
  // opens.
  if (!hasRawBytes(path)) return QFile::encodeName(path);
  QByteArray bytes;
  bytes.reserve(path.size() * 3);
  qsizetype plainFrom = 0;
  for (qsizetype i = 0; i < path.size(); ++i) {
    if (!isEscape(path, i)) continue;
    // The plain text between escapes goes back as UTF-8, and each escape becomes its single byte
    // again.
    bytes += QStringView(path).mid(plainFrom, i - plainFrom).toUtf8();
    bytes += char(path[i].unicode() - kEscapeBase);
    plainFrom = i + 1;
  }
  bytes += QStringView(path).mid(plainFrom).toUtf8();
  return bytes;
}

QString displayPath(const QString& path) {
  if (!hasRawBytes(path)) return path;
  // Parts are decoded one by one, so a valid UTF-8 folder stays as it is and only the escaped
  // names go through GB18030.
  QStringList parts = path.split(u'/');
  for (QString& part : parts)
    if (hasRawBytes(part)) part = gb18030(nativePath(part));
  return parts.join(u'/');
}

FileStatus fileStatus(const QString& path) {
  FileStatus status;
  struct stat s {};
  // A failed stat leaves every field false or zero, so a missing file reads as not existing.
  if (::stat(nativePath(path).constData(), &s) != 0) return status;
  status.exists = true;
  status.regular = S_ISREG(s.st_mode);
  status.size = qint64(s.st_size);
  status.modified = millisecondsOf(s);
  return status;
}

std::vector<FolderEntry> listRegularFiles(const QString& folder) {
  std::vector<FolderEntry> entries;
  DIR* dir = ::opendir(nativePath(folder).constData());
  if (!dir) return entries;
  const int fd = ::dirfd(dir);
  while (const dirent* e = ::readdir(dir)) {
    // Any name starting with a dot is skipped, which also drops "." and "..".
    if (e->d_name[0] == '.') continue;
    struct stat s {};
    // Names are looked up relative to the open folder's descriptor, and flag 0 follows links, so a
    // link to a regular file is listed with its target's size and time.
    if (::fstatat(fd, e->d_name, &s, 0) != 0 || !S_ISREG(s.st_mode)) continue;
    // Files the process cannot read are left out.
    if (::faccessat(fd, e->d_name, R_OK, 0) != 0) continue;
    entries.push_back({pathFromNative(QByteArray(e->d_name)), qint64(s.st_size), millisecondsOf(s)});
  }
  ::closedir(dir);
  // Names are compared as QStrings, so escaped bytes sort by their surrogate values.
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  return entries;
}

}  // namespace tess
