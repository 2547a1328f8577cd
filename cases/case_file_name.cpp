#include "cases/case_file_name.h"

#include <QDir>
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
  if (name.startsWith(u'.')) name[0] = u'_';
  const QByteArray utf8 = name.toUtf8();
  const std::string_view kept = utf8Prefix(std::string_view(utf8.constData(), size_t(utf8.size())),
                                           kMaxFileNameBytes);
  name = QString::fromUtf8(kept.data(), qsizetype(kept.size())).trimmed();
  while (name.endsWith(u'.')) name.chop(1);
  return name.isEmpty() ? fallback : name;
}

QString freeCaseFileName(const QString& folder, const std::string& name) {
  const QString base = safeFileName(QString::fromStdString(name), QStringLiteral("命例"));
  const QDir dir(folder);
  QString candidate = dir.filePath(base + QStringLiteral(".rtf"));
  for (int n = 2; QFileInfo::exists(candidate); ++n)
    candidate = dir.filePath(QStringLiteral("%1(%2).rtf").arg(base).arg(n));
  return candidate;
}

}  // namespace tess::cases
