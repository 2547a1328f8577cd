// The bars of the main window built from the command table, and the command wiring.
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include "shell/command_dispatcher.h"
#include "shell/command_table.h"
#include "shell/desktop_tools.h"
#include "shell/document_commands.h"
#include "shell/main_window.h"
#include "shell/month_menu_target.h"
#include "shell/option_store.h"
#include "shell/selection_format.h"
#include "shell/tool_icons.h"
#include "ui/qt_text.h"

namespace tess {
namespace {


QStringList words(std::string_view s) { return qText(s).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

}  // namespace

// The names a user knows: "C059 [UKWN]" and "Nimbus Roman [urw]" are the same families as
// "C059" and "Nimbus Roman" made by a named foundry; each family is listed once.
QStringList fontFamilyNames(const QStringList& families) {
  static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  QStringList names;
  for (QString family : families) {
    family.remove(foundry);
    if (!family.isEmpty() && !names.contains(family)) names << family;
  }
  return names;
}

namespace {

// A window title as drawn: "[*]" becomes "*" while the window has unsaved changes.
QString shownTitle(const QWidget& w) {
  QString title = w.windowTitle();
  title.replace(QLatin1String("[*][*]"), QStringLiteral("\x1F"));
  title.replace(QLatin1String("[*]"), w.isWindowModified() ? QStringLiteral("*") : QString());
  title.replace(u'\x1F', QLatin1String("[*]"));
  return title;
}

// An editable combo of the format bar: tells when its list is about to open, and takes the
// Enter key itself (a number in the size combo applies it; nothing else happens on Enter).
class FormatCombo : public QComboBox {
 public:
  std::function<void()> aboutToPopup;
  std::function<void(const QString&)> enterPressed;

  explicit FormatCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
  }

  void showPopup() override {
    if (aboutToPopup) aboutToPopup();
    QComboBox::showPopup();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == lineEdit() && e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (enterPressed) enterPressed(currentText());
        return true;
      }
    }
    return QComboBox::eventFilter(watched, e);
  }
};

void describe(QAction* a, const CommandInfo& c) {
  a->setText(qText(c.caption));
  a->setIconText(qText(c.barCaption.empty() ? c.caption : c.barCaption));
  a->setToolTip(qText(c.tooltip));
  a->setStatusTip(qText(c.description.empty() ? c.tooltip : c.description));
  a->setCheckable(c.checkable);
  applyDesktopTool(*a, c.glyph);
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

void MainWindow::buildFormatCombos() {
  auto* nameCombo = new FormatCombo(this);
  nameCombo->setObjectName(QStringLiteral("fontNameCombo"));
  nameCombo->setMinimumContentsLength(12);
  nameCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* sizeCombo = new FormatCombo(this);
  sizeCombo->setObjectName(QStringLiteral("fontSizeCombo"));
  sizeCombo->addItems(fontSizeList());
  sizeCombo->setMaxVisibleItems(16);
  sizeCombo->setMinimumContentsLength(4);
  sizeCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  sizeCombo->setCurrentIndex(-1);
  sizeCombo->setCompleter(nullptr);  // a typed "1" stays 1 instead of completing to 10
  nameCombo->aboutToPopup = [this] { fillFontList(); };
  sizeCombo->aboutToPopup = [this] { fillFontList(); };
  sizeCombo->enterPressed = [this](const QString& text) {
    bool numeric = false;
    text.trimmed().toDouble(&numeric);
    if (numeric) applyComboFontSize(text);
  };
  connect(nameCombo, &QComboBox::textActivated, this, [this](const QString& name) {
    if (ReportDocument* d = activeDocument()) {
      doc::setFontName(*d, name);
      d->editor()->setFocus();
    }
  });
  connect(sizeCombo, &QComboBox::textActivated, this, &MainWindow::applyComboFontSize);
  fontNameCombo_ = nameCombo;
  fontSizeCombo_ = sizeCombo;

  for (auto [key, combo] : {std::pair{"miFoFontName", static_cast<QComboBox*>(nameCombo)},
                            std::pair{"miFoFontSize", static_cast<QComboBox*>(sizeCombo)}}) {
    auto* wa = new QWidgetAction(this);
    wa->setDefaultWidget(combo);
    dispatcher_->adoptAction(QString::fromLatin1(key), wa);
  }
}

void MainWindow::applyComboFontSize(const QString& text) {
  if (ReportDocument* d = activeDocument()) {
    doc::setFontSizeText(*d, text);
    d->editor()->setFocus();
  }
}

void MainWindow::fillFontList() {
  if (fontListFilled_) return;
  // Filling the list must not change the name the box shows.
  const QString shown = fontNameCombo_->currentText();
  {
    const QSignalBlocker quiet(fontNameCombo_);
    fontNameCombo_->addItems(fontFamilyNames(QFontDatabase::families()));
    fontNameCombo_->setCurrentIndex(-1);
    fontNameCombo_->setEditText(shown);
  }
  fontListFilled_ = true;
}

void MainWindow::buildStatusBar() {
  QStatusBar* sb = statusBar();
  sb->setObjectName(QStringLiteral("sb"));
  sb->setWindowTitle(QStringLiteral("Status Bar"));
  statusPane_ = new QLabel(QStringLiteral("Ready..."), sb);
  statusPane_->setObjectName(QStringLiteral("miStatus"));
  statusPane_->setMinimumWidth(1);
  sb->addWidget(statusPane_, 1);
  const auto pane = [sb](const char* name, const QString& text) {
    auto* l = new QLabel(text, sb);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(text) + 16);
    sb->addPermanentWidget(l);
  };
  pane("tInsertStatus", QStringLiteral("INS"));
  pane("tCAPSStatus", QStringLiteral("CAPS"));
  pane("tNUMStatus", QStringLiteral("NUM"));
  pane("tDate", QString());
  // The date pane follows the clock, also past midnight.
  auto* datePane = sb->findChild<QLabel*>(QStringLiteral("tDate"));
  const auto showDate = [datePane] {
    datePane->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    datePane->setMinimumWidth(datePane->fontMetrics().horizontalAdvance(datePane->text()) + 16);
  };
  showDate();
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, datePane, showDate);
  clock->start(60 * 1000);
}

void MainWindow::buildTabBar() {
  auto* tb = new QToolBar(QStringLiteral("文档标签栏"), this);
  tb->setObjectName(QStringLiteral("bartaskbarBottom"));
  tb->setMovable(false);
  addToolBar(Qt::BottomToolBarArea, tb);
  tabBar_ = new QTabBar(tb);
  tabBar_->setObjectName(QStringLiteral("documentTabs"));
  tabBar_->setShape(QTabBar::RoundedSouth);
  tabBar_->setExpanding(false);
  tabBar_->setDrawBase(false);
  auto* wa = new QWidgetAction(this);
  wa->setDefaultWidget(tabBar_);
  dispatcher_->adoptAction(QStringLiteral("miTaskbarWindowList"), wa);
  tb->addAction(wa);
  connect(tabBar_, &QTabBar::currentChanged, this, [this](int i) {
    if (updatingTabs_ || i < 0) return;
    if (auto* sub = tabBar_->tabData(i).value<QMdiSubWindow*>()) mdi_->setActiveSubWindow(sub);
  });
}

// The tab bar lists the visible children; rebuilt after each change, once per event round.
void MainWindow::refreshWindowLists() {
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshPending_ = false;
    updatingTabs_ = true;
    while (tabBar_->count() > 0) tabBar_->removeTab(0);
    QMdiSubWindow* current = mdi_->currentSubWindow();
    for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder)) {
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

void MainWindow::fillWindowMenu() {
  QMenu* m = menus_.value(QStringLiteral("mnuWindow"));
  for (QAction* a : windowListEntries_) {
    m->removeAction(a);
    a->deleteLater();
  }
  windowListEntries_.clear();
  QList<QMdiSubWindow*> visible;
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (!sub->isHidden()) visible << sub;
  if (visible.isEmpty()) return;
  windowListEntries_ << m->addSeparator();
  for (int i = 0; i < visible.size(); ++i) {
    QMdiSubWindow* sub = visible[i];
    const QString number = i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1);
    QAction* a = m->addAction(number + shownTitle(*sub));
    if (const auto* d = qobject_cast<const ReportDocument*>(sub->widget()))
      a->setStatusTip(d->fullPathTip());
    a->setCheckable(true);
    a->setChecked(sub == mdi_->currentSubWindow());
    connect(a, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
      if (sub) mdi_->setActiveSubWindow(sub);
    });
    windowListEntries_ << a;
  }
}

void MainWindow::toggleBand(QWidget* band, const QString& key) {
  const bool show = band->isHidden();
  band->setVisible(show);
  dispatcher_->action(key)->setChecked(show);
}

// Horizontal: the children one above the other, each the full width; vertical: side by side.
void MainWindow::tile(Qt::Orientation orientation) {
  QList<QMdiSubWindow*> subs;
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::StackingOrder))
    if (!sub->isHidden() && !sub->isMinimized()) subs << sub;
  if (subs.isEmpty()) return;
  const QRect area = mdi_->viewport()->rect();
  const int n = static_cast<int>(subs.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = subs[i];
    if (sub->isMaximized()) sub->showNormal();
    QRect r;
    if (orientation == Qt::Horizontal) {
      const int h = area.height() / n;
      r = QRect(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
    } else {
      const int w = area.width() / n;
      r = QRect(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
    }
    // Fixed-size children (options, about box) keep their size and only move.
    if (sub->minimumSize() == sub->maximumSize()) sub->move(r.topLeft());
    else sub->setGeometry(r);
  }
}

void MainWindow::wireCommands() {
  CommandDispatcher& d = *dispatcher_;
  d.setHandler(QStringLiteral("miFNew"), [this] { loadNewDoc(); });
  d.setHandler(QStringLiteral("miWNew"), [this] { loadNewDoc(); });
  d.setHandler(QStringLiteral("miFExit"), [this] { close(); });
  d.setHandler(QStringLiteral("miVWnl"), [this] { toggleChild(birthDataForm_, QStringLiteral("miVWnl")); });
  d.setHandler(QStringLiteral("miVFtbz"), [this] { toggleChild(reverseLookup(), QStringLiteral("miVFtbz")); });
  d.setHandler(QStringLiteral("miVBoard"), [this] {
    QMdiSubWindow* sub = analysisBoard() ? subWindowOf(analysisBoard_) : nullptr;
    if (!sub || !dispatcher_->action(QStringLiteral("miVBoard"))->isEnabled()) return;
    if (sub->isHidden()) showAnalysisBoard();
    else toggleChild(analysisBoard_, QStringLiteral("miVBoard"));
  });
  d.setHandler(QStringLiteral("miVStandardToolbar"), [this] {
    toggleBand(toolBars_.value(QStringLiteral("barStandard")), QStringLiteral("miVStandardToolbar"));
  });
  d.setHandler(QStringLiteral("miVFormatToolbar"), [this] {
    toggleBand(toolBars_.value(QStringLiteral("barFormat")), QStringLiteral("miVFormatToolbar"));
  });
  d.setHandler(QStringLiteral("miVStatusBar"),
               [this] { toggleBand(statusBar(), QStringLiteral("miVStatusBar")); });
  d.setHandler(QStringLiteral("miVOptions"), [this] { showOptions(); });
  d.setHandler(QStringLiteral("miWTileH"), [this] { tile(Qt::Horizontal); });
  d.setHandler(QStringLiteral("miWTileV"), [this] { tile(Qt::Vertical); });
  d.setHandler(QStringLiteral("miWCascade"), [this] { cascade(); });
  d.setHandler(QStringLiteral("miHAbout"), [this] { showAbout(); });
  d.setIndexHandler(QStringLiteral("miWmingli"), [this](int n) {
    openFolderEntry(QStringLiteral("保存命例"), caseFiles_, n);
  });
  d.setIndexHandler(QStringLiteral("miWKnowledge"), [this](int n) {
    openFolderEntry(QStringLiteral("命理知识"), knowledgeFiles_, n);
  });
  d.setIndexHandler(QStringLiteral("miliuNian"), [this](int n) {
    if (!pointedYear_ || !moveCalendar_) return;
    if (const auto t = monthMenuTarget(pointedYear_(), n)) moveCalendar_(QDate(t->year, t->month, 1));
  });
}

void MainWindow::wireDocumentCommands() {
  CommandDispatcher& d = *dispatcher_;
  const auto on = [&d](const char* key, CommandDispatcher::DocumentHandler h) {
    d.setDocumentHandler(QString::fromLatin1(key), std::move(h));
  };
  on("miEUndo", [](ReportDocument& r) { r.editor()->undo(); });
  on("miERedo", [](ReportDocument& r) { r.editor()->redo(); });
  on("miECut", doc::cut);
  on("miECopy", doc::copy);
  on("miEPaste", doc::paste);
  on("miEClear", doc::clear);
  on("miESelectAll", doc::selectAll);
  on("miIDate", [](ReportDocument& r) { doc::insertDate(r, QDate::currentDate()); });
  on("miITime", [](ReportDocument& r) { doc::insertTime(r, QTime::currentTime()); });
  on("miIPicture", [this](ReportDocument& r) { doc::insertPicture(r, this); });
  on("miFoFont", [this](ReportDocument& r) { doc::chooseFont(r, this); });
  on("miFoBold", [this](ReportDocument& r) { doc::toggleBold(r); onSelectionChanged(&r); });
  on("miFoItalic", [this](ReportDocument& r) { doc::toggleItalic(r); onSelectionChanged(&r); });
  on("miFoUnderline", [this](ReportDocument& r) { doc::toggleUnderline(r); onSelectionChanged(&r); });
  on("miFoWordFontColor", [this](ReportDocument& r) { doc::chooseTextColor(r, this); });
  on("miFoLeft", [this](ReportDocument& r) { doc::setAlignment(r, Alignment::Left); onSelectionChanged(&r); });
  on("miFoCenter", [this](ReportDocument& r) { doc::setAlignment(r, Alignment::Center); onSelectionChanged(&r); });
  on("miFoRight", [this](ReportDocument& r) { doc::setAlignment(r, Alignment::Right); onSelectionChanged(&r); });
  on("miFoFrontColor", [this](ReportDocument& r) { doc::chooseForeground(r, this); });
  on("miFoBackColor", [this](ReportDocument& r) { doc::chooseBackground(r, this); });
}

// The format bar follows the selection; then the selection assistant runs.
void MainWindow::onSelectionChanged(ReportDocument* document) {
  if (!document) return;
  const QTextCursor cursor = document->editor()->textCursor();
  const SelectionFormat f = selectionFormat(cursor);
  const auto tick = [this](const char* key, bool on) {
    dispatcher_->action(QString::fromLatin1(key))->setChecked(on);
  };
  tick("miFoBold", f.bold.value_or(true));
  tick("miFoItalic", f.italic.value_or(true));
  tick("miFoUnderline", f.underline.value_or(true));
  tick("miFoLeft", f.alignment == Alignment::Left);
  tick("miFoCenter", f.alignment == Alignment::Center);
  tick("miFoRight", f.alignment == Alignment::Right);
  if (f.fontName) fontNameCombo_->setEditText(*f.fontName);
  if (f.pointSize) fontSizeCombo_->setEditText(pointsToFontSizeName(pointsText(*f.pointSize)));
  if (assistSelection_) {
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    assistSelection_(*document, selected);
  }
}

}  // namespace tess
