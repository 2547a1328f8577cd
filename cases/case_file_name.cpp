/*
 * Makes file names from typed text and picks or creates free .rtf paths in the case folder.
 * safeFileName cleans the text. caseFileBase and candidate build the numbered names that both
 * freeCaseFileName and createCaseFile walk from 1 upward.
 */
#include "cases/case_file_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <string_view>

#include "casting/file_name_length.h"

namespace tess::cases {

QString safeFileName(const QString& text, const QString& fallback) {
  QString name;
  name.reserve(text.size());
  for (QChar c : text) {
    const bool reserved = c.unicode() < 0x20 || c.unicode() == 0x7F ||
                          QStringLiteral("/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Format ||
                          c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    name += reserved ? QChar(u'_') : c;
  }
  while (name.contains(QLatin1String(".."))) name.replace(QLatin1String(".."), QLatin1String("_"));
  name = name.trimmed();
  while (name.endsWith(u'.')) name.chop(1);  // Windows drops them; a lone "." names the folder
  // A leading dot becomes "_" so the name is never hidden, "." or "..".
  if (name.startsWith(u'.')) name[0] = u'_';
  const QByteArray utf8 = name.toUtf8();
  const std::string_view kept = utf8Prefix(std::string_view(utf8.constData(), size_t(utf8.size())),
                                           kMaxFileNameBytes);
  // The byte cut can leave trailing spaces or dots again, hence the second trim and chop.
  name = QString::fromUtf8(kept.data(), qsizetype(kept.size())).trimmed();
  while (name.endsWith(u'.')) name.chop(1);
  return name.isEmpty() ? fallback : name;
}

namespace {

QString caseFileBase(const std::string& name) {
  return safeFileName(QString::fromStdString(name), QStringLiteral("命例"));
}

// The n-th name for `base`: "王一.rtf", then "王一(2).rtf", "王一(3).rtf"…
QString candidate(const QDir& dir, const QString& base, int n) {
  // Numbers below 2 give the bare name: n = 1 gives "王一.rtf" and n = 3 gives "王一(3).rtf".
  return dir.filePath(n < 2 ? base + QStringLiteral(".rtf") : QStringLiteral("%1(%2).rtf").arg(base).arg(n));
}

}  // namespace

QString freeCaseFileName(const QString& folder, const std::string& name) {
  const QString base = caseFileBase(name);
  const QDir dir(folder);
  QString path = candidate(dir, base, 1);
  // Only tests whether the path exists; nothing is created here.
  for (int n = 2; QFileInfo::exists(path); ++n) path = candidate(dir, base, n);
  return path;
}

QString createCaseFile(const QString& folder, const std::string& name, QString& error) {
  const QString base = caseFileBase(name);
  const QDir dir(folder);
  for (int n = 1;; ++n) {
    const QString path = candidate(dir, base, n);
    QFile file(path);
    // O_CREAT|O_EXCL: of two programs choosing the same name only one creates it.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
    // A failed open where the path exists, or is a link, means the name is taken, and the next
    // number is tried. Any other failure is the folder's own and ends the loop with an error.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
      error = QStringLiteral("无法在文件夹“%1”中建立文件“%2”：%3")
                  .arg(QDir::toNativeSeparators(folder), QFileInfo(path).fileName(), file.errorString());
      return {};
    }
  }
}

}  // namespace tess::cases
