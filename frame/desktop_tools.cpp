#include "frame/desktop_tools.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>

#include "frame/tool_icons.h"

namespace tess {
namespace {

using SK = QKeySequence::StandardKey;

constexpr std::array<DesktopTool, 30> kTools{{
    {"miFNew", "document-new", SK::New},
    {"miFOpen", "document-open", SK::Open},
    {"miFSave", "document-save", SK::Save},
    {"miFSaveAs", "document-save-as", SK::SaveAs},
    {"miFPrint", "document-print", SK::Print},
    {"miFPrintPreview", "document-print-preview", SK::UnknownKey},
    {"miFExportPdf", "document-export", SK::UnknownKey},
    {"miFExit", "application-exit", SK::Quit},
    {"miEUndo", "edit-undo", SK::Undo},
    {"miERedo", "edit-redo", SK::Redo},
    {"miECut", "edit-cut", SK::Cut},
    {"miECopy", "edit-copy", SK::Copy},
    {"miEPaste", "edit-paste", SK::Paste},
    {"miEClear", "edit-delete", SK::UnknownKey},
    {"miESelectAll", "edit-select-all", SK::SelectAll},
    {"miIPicture", "insert-image", SK::UnknownKey},
    {"miFoFont", "preferences-desktop-font", SK::UnknownKey},
    {"miFoBold", "format-text-bold", SK::Bold},
    {"miFoItalic", "format-text-italic", SK::Italic},
    {"miFoUnderline", "format-text-underline", SK::Underline},
    {"miFoLeft", "format-justify-left", SK::UnknownKey},
    {"miFoCenter", "format-justify-center", SK::UnknownKey},
    {"miFoRight", "format-justify-right", SK::UnknownKey},
    {"miWNew", "window-new", SK::UnknownKey},
    {"miVOptions", "preferences-system", SK::Preferences},
    {"miHInstructions", "help-contents", SK::HelpContents},
    {"miHQuestionF", "help-faq", SK::UnknownKey},
    {"miHAbout", "help-about", SK::UnknownKey},
    {"miFRecentClear", "edit-clear", SK::UnknownKey},
    {"miVBoard", nullptr, SK::UnknownKey},
}};

}  // namespace

const DesktopTool* findDesktopTool(const QString& key) {
  for (const DesktopTool& t : kTools)
    if (key == QLatin1String(t.key)) return &t;
  return nullptr;
}

void chooseIconTheme() {
  const QString current = QIcon::themeName();
  if (!current.isEmpty() && current != QLatin1String("hicolor")) return;
  for (const char* theme : {"Adwaita", "breeze", "Tango"}) {
    const QString name = QString::fromLatin1(theme);
    const QString index = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                 QStringLiteral("icons/%1/index.theme").arg(name));
    if (!index.isEmpty()) {
      // Platforms without a desktop (offscreen, minimal) search no icon folder of the system.
      const QString folder = QFileInfo(index).dir().absolutePath().section(u'/', 0, -2);
      QStringList paths = QIcon::themeSearchPaths();
      if (!paths.contains(folder)) QIcon::setThemeSearchPaths(paths << folder);
      QIcon::setThemeName(name);
      return;
    }
  }
}

void applyDesktopTool(QAction& action, std::string_view ownIcon) {
  const DesktopTool* tool = findDesktopTool(action.objectName());
  const QString themeName = tool && tool->themeIcon ? QString::fromLatin1(tool->themeIcon) : QString();
  if (!themeName.isEmpty() || !ownIcon.empty()) action.setIcon(toolIcon(themeName, ownIcon));
  if (tool && tool->shortcut != SK::UnknownKey) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(tool->shortcut);
    // Ctrl+Shift+Z is redo on every desktop; some platforms list only Ctrl+Y.
    if (tool->shortcut == SK::Redo) {
      const QKeySequence shiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
      keys.removeAll(shiftZ);
      keys.prepend(shiftZ);
    }
    action.setShortcuts(keys);
  }
  // A menu shows either the icon or the tick of a checkable entry; the tick is what counts.
  if (action.isCheckable()) action.setIconVisibleInMenu(false);
}

}  // namespace tess
