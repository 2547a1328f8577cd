/*
 * Keeps two lists of the area's visible child windows. One is a tab bar in a fixed toolbar at the
 * bottom of the main window, handed to the command dispatcher as the TaskbarWindowList action; the
 * other is the numbered entries at the end of a menu. Each tab keeps its sub-window as tab data,
 * and choosing a tab activates that window. refresh rebuilds all the tabs on a zero-delay timer,
 * and updatingTabs_ keeps that rebuild from activating windows. fillWindowMenu records the entries
 * it adds so the next call can remove them first.
 */
#include "frame/window_list.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include "commands/command_dispatcher.h"
#include "documents/report_document.h"

namespace tess {

namespace {

// A window title as drawn: "[*]" becomes "*" while the window has unsaved changes.
QString shownTitle(const QWidget& w) {
  QString title = w.windowTitle();
  // A doubled marker is first swapped for a control character, so it comes out as a literal "[*]"
  // while single markers become "*" or vanish: "Report[*]" gives "Report*" when modified and
  // "Report" otherwise.
  title.replace(QLatin1String("[*][*]"), QStringLiteral("\x1F"));
  title.replace(QLatin1String("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
  title.replace(u'\x1F', QLatin1String("[*]"));
  return title;
}

}  // namespace

WindowList::WindowList(QMainWindow& window, QMdiArea& area, CommandDispatcher& commands)
    : QObject(&window), area_(area) {
  auto* tb = new QToolBar(QStringLiteral("文档标签栏"), &window);
  tb->setObjectName(QStringLiteral("bartaskbarBottom"));
  tb->setMovable(false);
  window.addToolBar(Qt::BottomToolBarArea, tb);
  tabBar_ = new QTabBar(tb);
  tabBar_->setObjectName(QStringLiteral("documentTabs"));
  tabBar_->setShape(QTabBar::RoundedSouth);
  tabBar_->setExpanding(false);
  tabBar_->setDrawBase(false);
  auto* wa = new QWidgetAction(&window);
  wa->setDefaultWidget(tabBar_);
  commands.adoptAction(Command::TaskbarWindowList, wa);
  tb->addAction(wa);
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int i) {
    // Removing and adding tabs during a rebuild changes the current index; the flag stops those
    // changes from activating windows, and −1 comes from an emptied bar.
    if (updatingTabs_ || i < 0) return;
    if (auto* sub = tabBar_->tabData(i).value<QMdiSubWindow*>()) area_.setActiveSubWindow(sub);
  });
}

void WindowList::refresh() {
  // Further calls before the timer fires are dropped, so any number of changes in one event round
  // cost one rebuild.
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshPending_ = false;
    updatingTabs_ = true;
    while (tabBar_->count() > 0) tabBar_->removeTab(0);
    QMdiSubWindow* current = area_.currentSubWindow();
    // Tabs follow creation order, so their places do not shift when a different window is
    // activated and the stacking order changes.
    for (QMdiSubWindow* sub : area_.subWindowList(QMdiArea::CreationOrder)) {
      if (sub->isHidden()) continue;
      const int i = tabBar_->addTab(sub->windowIcon(), shownTitle(*sub));
      tabBar_->setTabData(i, QVariant::fromValue(sub));
      if (const auto* d = qobject_cast<const ReportDocument*>(sub->widget()))
        tabBar_->setTabToolTip(i, d->fullPathTip());
      if (sub == current) tabBar_->setCurrentIndex(i);
    }
    updatingTabs_ = false;
  });
}

void WindowList::fillWindowMenu(QMenu& menu) {
  QMenu* m = &menu;
  // The entries added by the previous call are taken out and released through deleteLater; any
  // other actions in the menu stay.
  for (QAction* a : entries_) {
    m->removeAction(a);
    a->deleteLater();
  }
  entries_.clear();
  QList<QMdiSubWindow*> visible;
  for (QMdiSubWindow* sub : area_.subWindowList(QMdiArea::CreationOrder))
    if (!sub->isHidden()) visible << sub;
  if (visible.isEmpty()) return;
  entries_ << m->addSeparator();
  for (int i = 0; i < visible.size(); ++i) {
    QMdiSubWindow* sub = visible[i];
    // Only the first nine entries get an accelerator: the first is "&1 " and the tenth is plain
    // "10 ".
    const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
    QAction* a = m->addAction(number + shownTitle(*sub));
    if (const auto* d = qobject_cast<const ReportDocument*>(sub->widget()))
      a->setStatusTip(d->fullPathTip());
    a->setCheckable(true);
    a->setChecked(sub == area_.currentSubWindow());
    // The window is held through a QPointer, so an entry whose window has been destroyed does
    // nothing when chosen.
    connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) area_.setActiveSubWindow(sub);
    });
    entries_ << a;
  }
}

}  // namespace tess
