#pragma once
// The menu bar, the popups and the two tool bars of the main window, built from the command
// table with the actions of the dispatcher.
#include <QHash>
#include <QString>

class QMainWindow;
class QMenu;
class QToolBar;

namespace tess {

class CommandDispatcher;

struct CommandBars {
  QHash<QString, QMenu*> menus;        // by band key: mnuFile … mnuLiunian
  QHash<QString, QToolBar*> toolBars;  // barStandard, barFormat
};

// Describes every command's action from its row of the table and puts the actions on the
// bands of `window`. Tools made elsewhere (the format boxes, the tab bar) are adopted by
// `commands` first; a combo on a bar shows its own action's tips.
CommandBars buildCommandBars(QMainWindow& window, CommandDispatcher& commands);

}  // namespace tess
