#pragma once
// The program speaks Chinese whatever the system's locale: Qt's own dialogs and buttons in
// Chinese, dates in Chinese formats, and the Windows font names of stored documents drawn with
// the nearest faces installed here.
#include <QString>

class QCoreApplication;

namespace tess {

// The locale the program uses for a system locale name ("en_US", "C", "zh_TW.UTF-8"): a
// Traditional Chinese locale of the system stays as it is, every other one becomes zh_CN.
QString programLocaleName(const QString& systemLocaleName);

// Sets the default locale, loads Qt's Chinese translations (qtbase_zh_CN.qm and its kin from
// Qt's translations folder) and installs the font substitutions. Call once, after the
// application object exists and before any window.
void useChineseDesktop(QCoreApplication& app);

// 宋体 (SimSun) is a Ming face whose Latin letters and digits are fixed, half as wide as a Chinese
// character; reports align their columns on that. These families have the same metrics, the
// first installed one drawing 宋体.
inline constexpr const char* kSongtiFaces[] = {"AR PL UMing CN", "Noto Sans Mono CJK SC"};

// Installs the substitutions for the Chinese faces of Windows: 宋体, 新宋体, 黑体, 微软雅黑, 楷体
// and 仿宋 under their Chinese and Latin names.
void installFontSubstitutions();

}  // namespace tess
