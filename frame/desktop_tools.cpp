/*
 * Gives each command the desktop's standard icon name and standard shortcut, and applies them to
 * the command's action. A fixed table maps commands to those values, and findDesktopTool finds an
 * entry by comparing its command key text. chooseIconTheme picks an installed freedesktop theme
 * when the platform names none, so that the theme icon names can resolve. applyDesktopTool
 * combines the table entry with the program's own icon, fixes the redo shortcut order and hides
 * icons of checkable entries in menus.
 */
#include "frame/desktop_tools.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <array>

#include "commands/command_keys.h"
#include "frame/tool_icons.h"

namespace tess {
namespace {

using SK = QKeySequence::StandardKey;

// SK::UnknownKey means no standard shortcut is set. ViewBoard has no theme icon, so only its own
// icon can apply.
constexpr std::array<DesktopTool, 29> kTools{{
    {Command::FileNew, "document-new", SK::New},
    {Command::FileOpen, "document-open", SK::Open},
    {Command::FileSave, "document-save", SK::Save},
    {Command::FileSaveAs, "document-save-as", SK::SaveAs},
    {Command::FilePrint, "document-print", SK::Print},
    {Command::FilePrintPreview, "document-print-preview", SK::UnknownKey},
    {Command::FileExportPdf, "document-export", SK::UnknownKey},
    {Command::FileExit, "application-exit", SK::Quit},
    {Command::EditUndo, "edit-undo", SK::Undo},
    {Command::EditRedo, "edit-redo", SK::Redo},
    {Command::EditCut, "edit-cut", SK::Cut},
    {Command::EditCopy, "edit-copy", SK::Copy},
    {Command::EditPaste, "edit-paste", SK::Paste},
    {Command::EditClear, "edit-delete", SK::UnknownKey},
    {Command::EditSelectAll, "edit-select-all", SK::SelectAll},
    {Command::InsertPicture, "insert-image", SK::UnknownKey},
    {Command::FormatFont, "preferences-desktop-font", SK::UnknownKey},
    {Command::FormatBold, "format-text-bold", SK::Bold},
    {Command::FormatItalic, "format-text-italic", SK::Italic},
    {Command::FormatUnderline, "format-text-underline", SK::Underline},
    {Command::FormatLeft, "format-justify-left", SK::UnknownKey},
    {Command::FormatCenter, "format-justify-center", SK::UnknownKey},
    {Command::FormatRight, "format-justify-right", SK::UnknownKey},
    {Command::WindowNew, "window-new", SK::UnknownKey},
    {Command::ViewOptions, "preferences-system", SK::Preferences},
    {Command::HelpInstructions, "help-contents", SK::HelpContents},
    {Command::HelpQuestions, "help-faq", SK::UnknownKey},
    {Command::HelpAbout, "help-about", SK::UnknownKey},
    {Command::ViewBoard, nullptr, SK::UnknownKey},
}};

}  // namespace

// A linear scan comparing each entry's key text with `key`; the first match wins, and nullptr
// means the command is not in the table.
const DesktopTool* findDesktopTool(const QString& key) {
  for (const DesktopTool& t : kTools) {
    const std::string_view k = keyOf(t.command);
    if (key == QLatin1String(k.data(), static_cast<qsizetype>(k.size()))) return &t;
  }
  return nullptr;
}

void chooseIconTheme() {
  const QString current = QIcon::themeName();
  // A theme other than hicolor is kept. An unnamed theme or plain hicolor counts as none.
  if (!current.isEmpty() && current != QLatin1String("hicolor")) return;
  // The first of these three themes with an installed index.theme is used; if none is found,
  // nothing changes.
  for (const char* theme : {"Adwaita", "breeze", "Tango"}) {
    const QString name = QString::fromLatin1(theme);
    const QString index = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                 QStringLiteral("icons/%1/index.theme").arg(name));
    if (!index.isEmpty()) {
      // Platforms without a desktop (offscreen, minimal) search no icon folder of the system.
      const QString folder = QFileInfo(index).dir().absolutePath().section(u'/', 0, -2);
      QStringList paths = QIcon::themeSearchPaths();
      // The root is added only once, so calling this again does not grow the search path.
      if (!paths.contains(folder)) QIcon::setThemeSearchPaths(paths << folder);
      QIcon::setThemeName(name);
      return;
    }
  }
}

void applyDesktopTool(QAction& action, std::string_view ownIcon) {
  const DesktopTool* tool = findDesktopTool(action.objectName());
  const QString themeName = tool && tool->themeIcon ? QString::fromLatin1(tool->themeIcon) : QString();
  // With neither a theme name nor an own icon, the action's icon is left as it is; otherwise
  // toolIcon gets both names.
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
