// The menu bar, the popups and the two tool bars of the main window, from the command table.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "commands/command_dispatcher.h"
#include "commands/command_table.h"
#include "frame/desktop_tools.h"
#include "frame/main_window.h"
#include "qtbridge/qt_text.h"

namespace tess {

namespace {

QStringList words(std::string_view s) { return qText(s).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

void describe(QAction* a, const CommandInfo& c) {
  a->setText(qText(c.caption));
  a->setIconText(qText(c.barCaption.empty() ? c.caption : c.barCaption));
  a->setToolTip(qText(c.tooltip));
  a->setStatusTip(qText(c.description.empty() ? c.tooltip : c.description));
  a->setCheckable(c.checkable);
  applyDesktopTool(*a, c.ownIcon);
}

}  // namespace

void MainWindow::buildBars() {
  chooseIconTheme();
  // Popups first: the folder popups are opened by their own tools (their menu actions).
  for (const BandInfo& band : bandTable()) {
    if (band.kind != BandKind::Popup) continue;
    auto* m = new QMenu(this);
    m->setObjectName(qText(band.key));
    m->setTitle(qText(band.caption));
    m->setWindowTitle(qText(band.caption));
    menus_.insert(qText(band.key), m);
  }
  for (const MenuTitle& t : menuBarTitles()) menus_.value(qText(t.popupKey))->setTitle(qText(t.title));
  dispatcher_->adoptAction(QStringLiteral("miWmingli"), menus_.value(QStringLiteral("mnuMingli"))->menuAction());
  dispatcher_->adoptAction(QStringLiteral("miWKnowledge"),
                           menus_.value(QStringLiteral("mnuKnowledge"))->menuAction());
  dispatcher_->adoptAction(QStringLiteral("miFRecent"), menus_.value(QStringLiteral("mnuRecent"))->menuAction());
  buildFormatCombos();
  buildTabBar();
  for (const CommandInfo& c : commandTable()) describe(dispatcher_->action(qText(c.key)), c);
  dispatcher_->action(QStringLiteral("miWWindowList"))->setVisible(false);  // anchor of the list
  // A combo on a bar shows its own tips, not its action's.
  for (QComboBox* combo : {fontNameCombo_, fontSizeCombo_}) {
    const QAction* a = dispatcher_->action(combo == fontNameCombo_ ? QStringLiteral("miFoFontName")
                                                                  : QStringLiteral("miFoFontSize"));
    combo->setToolTip(a->toolTip());
    combo->setStatusTip(a->statusTip());
  }

  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("mnuMain"));
  bar->setWindowTitle(qText(findBand("mnuMain")->caption));
  for (const QString& key : words(findBand("mnuMain")->content)) bar->addMenu(menus_.value(key));

  const auto fill = [this](QWidget* target, std::string_view content) {
    for (const QString& key : words(content)) {
      if (key == QLatin1String("|")) {
        auto* sep = new QAction(target);
        sep->setSeparator(true);
        target->addAction(sep);
      } else {
        target->addAction(dispatcher_->action(key));
      }
    }
  };
  for (const BandInfo& band : bandTable()) {
    if (band.kind == BandKind::Popup) fill(menus_.value(qText(band.key)), band.content);
  }
  connect(menus_.value(QStringLiteral("mnuWindow")), &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);

  for (const char* key : {"barStandard", "barFormat"}) {
    const BandInfo* band = findBand(key);
    auto* tb = new QToolBar(qText(band->caption), this);
    tb->setObjectName(qText(band->key));
    tb->setIconSize(QSize(20, 20));
    tb->setToolButtonStyle(Qt::ToolButtonIconOnly);
    if (toolBars_.size() == 1) addToolBarBreak();
    addToolBar(Qt::TopToolBarArea, tb);
    fill(tb, band->content);
    // Tools are clicked: the "(&V)" of a caption such as 纵向平铺窗口(&V) must not take Alt+V
    // from the menu bar's 视图(&V).
    for (QToolButton* button : tb->findChildren<QToolButton*>()) button->setShortcut(QKeySequence());
    toolBars_.insert(qText(band->key), tb);
  }
  // The folder tools open their popups at once, like menu entries.
  QToolBar* standard = toolBars_.value(QStringLiteral("barStandard"));
  for (const char* key : {"miWmingli", "miWKnowledge"}) {
    if (auto* b = qobject_cast<QToolButton*>(standard->widgetForAction(dispatcher_->action(QString::fromLatin1(key)))))
      b->setPopupMode(QToolButton::InstantPopup);
  }
  for (const char* key : {"miVStandardToolbar", "miVFormatToolbar", "miVStatusBar"})
    dispatcher_->action(QString::fromLatin1(key))->setChecked(true);
}

}  // namespace tess
