#pragma once
// File names as the file system holds them. A name on Linux is bytes; Qt reads them as UTF-8
// and turns every byte that is not UTF-8 into U+FFFD, and a name read that way opens nothing.
// Names written by Chinese systems are often in GBK, so such files would be invisible.
//
// A path here is a QString that keeps every byte of the name: UTF-8 as the text it is, and each
// byte that is not part of UTF-8 as a lone surrogate U+DC80..U+DCFF (the escape Python's
// file-system encoding uses). Such a path opens the file again through nativePath(), and
// displayPath() gives the text people read: each part of the path that is not UTF-8 decoded
// as GB18030, with U+FFFD where even that fails. Paths of valid UTF-8 are plain QStrings, the
// same as Qt's own.
#include <QByteArray>
#include <QString>

#include <vector>

namespace tess {

// The path that keeps `bytes` (a name from the file system or a command line).
QString pathFromNative(const QByteArray& bytes);
// The bytes that name the file of `path` (for plain paths, QFile::encodeName's).
QByteArray nativePath(const QString& path);
// True when `path` keeps bytes that are not UTF-8.
bool hasRawBytes(const QString& path);
// `path` as people read it: a part (between slashes) that is valid UTF-8 as it is, any other
// part decoded as GB18030 with U+FFFD for what cannot be decoded.
QString displayPath(const QString& path);

struct FileStatus {
  bool exists = false;
  bool regular = false;  // a regular file (links followed)
  qint64 size = 0;
  qint64 modified = 0;  // milliseconds since the epoch, as QFileInfo::lastModified gives them
};

// What is at `path`, links followed.
FileStatus fileStatus(const QString& path);

struct FolderEntry {
  QString name;  // the file's name, keeping its bytes
  qint64 size = 0;
  qint64 modified = 0;  // milliseconds since the epoch
};

// The readable regular files of `folder` (links followed; hidden files, those whose name starts
// with a dot, left out), sorted by name. A missing folder gives none.
std::vector<FolderEntry> listRegularFiles(const QString& folder);

}  // namespace tess
