#pragma once
// What the desktop gives a tool beside its caption: the standard shortcut and the icon of the
// freedesktop icon theme, looked up by its standard name.
#include <QIcon>
#include <QKeySequence>
#include <QString>
#include <string_view>

#include "commands/command_keys.h"

class QAction;

namespace tess {

struct DesktopTool {
  Command command;
  const char* themeIcon;  // freedesktop standard icon name; nullptr: none
  QKeySequence::StandardKey shortcut;
};

// The tool of a command key, or nullptr when the key has no icon or shortcut of the desktop.
const DesktopTool* findDesktopTool(const QString& key);

// Uses the installed freedesktop icon theme when the desktop names none (a bare X server).
void chooseIconTheme();

// Sets the icon (the theme's, else the program's own `ownIcon`) and the standard shortcut of a
// tool. Checkable tools show their tick in menus instead of their icon.
void applyDesktopTool(QAction& action, std::string_view ownIcon);

}  // namespace tess
