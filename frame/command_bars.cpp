/*
 * Turns the static command and band tables into the main window's menu bar, popup menus and two
 * tool bars. Popups are created first and keyed by band key. Next, every command's action is
 * described from its table row. Then the menu bar, popups and tool bars are filled from the
 * space-separated key lists in each band's content, where "|" means a separator. Actions come from
 * the dispatcher and are shared, so a command on both a menu and a tool bar is one action.
 */
#include "frame/command_bars.h"

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "commands/command_dispatcher.h"
#include "commands/command_table.h"
#include "frame/desktop_tools.h"
#include "qtbridge/qt_text.h"

namespace tess {

namespace {

QStringList words(std::string_view s) { return qText(s).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// The icon text and status tip fall back to the caption and tooltip when the table leaves them
// empty.
void describe(QAction* a, const CommandInfo& c) {
  a->setText(qText(c.caption));
  a->setIconText(qText(c.barCaption.empty() ? c.caption : c.barCaption));
  a->setToolTip(qText(c.tooltip));
  a->setStatusTip(qText(c.description.empty() ? c.tooltip : c.description));
  a->setCheckable(c.checkable);
  applyDesktopTool(*a, c.ownIcon);
}

}  // namespace

CommandBars buildCommandBars(QMainWindow& window, CommandDispatcher& commands) {
  CommandBars bars;
  // Popups first: the folder popups are opened by their own tools (their menu actions).
  for (const BandInfo& band : bandTable()) {
    if (band.kind != BandKind::Popup) continue;
    auto* m = new QMenu(&window);
    m->setObjectName(qText(band.key));
    m->setTitle(qText(band.caption));
    m->setWindowTitle(qText(band.caption));
    bars.menus.insert(qText(band.key), m);
  }
  // Menu-bar titles replace the popup captions set above. value returns null for an unknown key,
  // so each title must name an existing popup.
  for (const MenuTitle& t : menuBarTitles()) bars.menus.value(qText(t.popupKey))->setTitle(qText(t.title));
  // The menu actions of these three popups are handed to the dispatcher, so those commands are the
  // very actions that open the menus.
  commands.adoptAction(Command::WindowCases, bars.menus.value(QStringLiteral("mnuMingli"))->menuAction());
  commands.adoptAction(Command::WindowKnowledge,
                           bars.menus.value(QStringLiteral("mnuKnowledge"))->menuAction());
  commands.adoptAction(Command::FileRecent, bars.menus.value(QStringLiteral("mnuRecent"))->menuAction());
  for (const CommandInfo& c : commandTable()) {
    QAction* a = commands.action(c.command);
    describe(a, c);
    // A combo on a bar shows its action's tips itself.
    const auto* tool = qobject_cast<QWidgetAction*>(a);
    if (auto* combo = tool ? qobject_cast<QComboBox*>(tool->defaultWidget()) : nullptr) {
      combo->setToolTip(a->toolTip());
      combo->setStatusTip(a->statusTip());
    }
  }
  commands.action(Command::WindowList)->setVisible(false);  // anchor of the list

  QMenuBar* bar = window.menuBar();
  bar->setObjectName(QStringLiteral("mnuMain"));
  bar->setWindowTitle(qText(findBand("mnuMain")->caption));
  for (const QString& key : words(findBand("mnuMain")->content)) bar->addMenu(bars.menus.value(key));

  const auto fill = [&commands](QWidget* target, std::string_view content) {
    for (const QString& key : words(content)) {
      if (key == QLatin1String("|")) {
        auto* sep = new QAction(target);
        sep->setSeparator(true);
        target->addAction(sep);
      } else {
        target->addAction(commands.action(key));
      }
    }
  };
  for (const BandInfo& band : bandTable()) {
    if (band.kind == BandKind::Popup) fill(bars.menus.value(qText(band.key)), band.content);
  }

  for (const char* key : {"barStandard", "barFormat"}) {
    const BandInfo* band = findBand(key);
    auto* tb = new QToolBar(qText(band->caption), &window);
    tb->setObjectName(qText(band->key));
    tb->setIconSize(QSize(20, 20));
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The break goes in only before the second bar, putting the format bar on its own row below
    // the standard bar.
    if (bars.toolBars.size() == 1) window.addToolBarBreak();
    window.addToolBar(Qt::TopToolBarArea, tb);
    fill(tb, band->content);
    // Tools are clicked: the "(&V)" of a caption such as 纵向平铺窗口(&V) must not take Alt+V
    // from the menu bar's 视图(&V).
    for (QToolButton* button : tb->findChildren<QToolButton*>()) button->setShortcut(QKeySequence());
    bars.toolBars.insert(qText(band->key), tb);
  }
  // The folder tools open their popups at once, like menu entries.
  QToolBar* standard = bars.toolBars.value(QStringLiteral("barStandard"));
  // InstantPopup opens the menu on any click on the tool, not just on its arrow.
  for (const Command key : {Command::WindowCases, Command::WindowKnowledge}) {
    if (auto* b = qobject_cast<QToolButton*>(standard->widgetForAction(commands.action(key))))
      b->setPopupMode(QToolButton::InstantPopup);
  }
  // These toggles start checked to match the bars built above.
  for (const Command key : {Command::ViewStandardBar, Command::ViewFormatBar, Command::ViewStatusBar})
    commands.action(key)->setChecked(true);
  return bars;
}

}  // namespace tess
