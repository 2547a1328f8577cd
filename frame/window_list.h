#pragma once
// The lists of the open windows: the tab bar at the bottom of the main window (the tool
// miTaskbarWindowList) and the numbered entries at the end of the window menu.
#include <QList>
#include <QObject>

class QAction;
class QMainWindow;
class QMdiArea;
class QMenu;
class QTabBar;

namespace tess {

class CommandDispatcher;

class WindowList : public QObject {
 public:
  // Adds the tab bar to the bottom of `window`; its tabs are the visible children of `area`.
  WindowList(QMainWindow& window, QMdiArea& area, CommandDispatcher& commands);

  // Rebuilds the tabs after a change, once per event round however many changes it had.
  void refresh();
  // Replaces the entries that end `menu` by one for each visible window, the active one ticked.
  void fillWindowMenu(QMenu& menu);

 private:
  QMdiArea& area_;
  QTabBar* tabBar_;
  QList<QAction*> entries_;
  bool updatingTabs_ = false;
  bool refreshPending_ = false;
};

}  // namespace tess
