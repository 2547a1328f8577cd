/*
 * Puts the program into a Chinese locale and installs the font fallbacks that stored documents
 * need. useChineseDesktop derives the locale, makes it the default, installs at most one of Qt's
 * translation catalogues and then the font substitutions.
 */
#include "frame/chinese_desktop.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tess {

QString programLocaleName(const QString& systemLocaleName) {
  // Encoding and modifier suffixes are cut and dashes become underscores. So "zh-tw.UTF-8" matches
  // and returns zh_TW in canonical case, while "en_US" or "C" becomes zh_CN.
  QString name = systemLocaleName.section(u'.', 0, 0).section(u'@', 0, 0);
  name.replace(u'-', u'_');
  for (const char* kept : {"zh_TW", "zh_HK", "zh_MO"})
    if (name.compare(QLatin1String(kept), Qt::CaseInsensitive) == 0) return QString::fromLatin1(kept);
  return QStringLiteral("zh_CN");
}

void installFontSubstitutions() {
  QStringList songti;
  for (const char* face : kSongtiFaces) songti << QString::fromUtf8(face);
  for (const char* name : {"宋体", "SimSun", "新宋体", "NSimSun"})
    QFont::insertSubstitutions(QString::fromUtf8(name), songti);
  for (const char* name : {"黑体", "SimHei", "微软雅黑", "Microsoft YaHei"})
    QFont::insertSubstitution(QString::fromUtf8(name), QStringLiteral("Noto Sans CJK SC"));
  for (const char* name : {"楷体", "KaiTi", "楷体_GB2312", "仿宋", "FangSong", "仿宋_GB2312"})
    QFont::insertSubstitutions(QString::fromUtf8(name),
                               {QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")});
}

void useChineseDesktop(QCoreApplication& app) {
  const QLocale locale(programLocaleName(QLocale::system().name()));
  QLocale::setDefault(locale);
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  // qtbase covers the dialogs, message boxes and editor menus; the print dialog and preview
  // come with it in Qt 6.
  for (const char* catalogue : {"qtbase", "qt"}) {
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, QString::fromLatin1(catalogue), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(translator))
      break;
    delete translator;
  }
  installFontSubstitutions();
}

}  // namespace tess
