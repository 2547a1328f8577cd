/*
 * Hosts every child window of the program in an MDI area and owns the command dispatcher that all
 * menus and tools go through. The constructor builds the dispatcher, format boxes, window list,
 * bars and status pane and wires the handlers. startUp then adds the birth-data form and the
 * folder menus. The first Show and WindowActivate events start the deferred work: requesting
 * focus, the update check, pending files and the lazily made children. Every child enters through
 * addChildWindow, whose event filter either hides a window on close and clears its view tick, or
 * lets it close. Documents are made by loadNewDoc, and closing the program asks one question about
 * all unsaved ones.
 */
#include "frame/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QTime>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <utility>

#include "commands/command_dispatcher.h"
#include "documents/child_signals.h"
#include "documents/document_commands.h"
#include "documents/selection_format.h"
#include "documents/unsaved_dialogs.h"
#include "frame/about_box.h"
#include "frame/desktop_tools.h"
#include "frame/folder_menus.h"
#include "frame/format_boxes.h"
#include "frame/month_menu_target.h"
#include "frame/status_bar.h"
#include "frame/tool_icons.h"
#include "frame/window_arrangement.h"
#include "frame/window_list.h"
#include "options/program_folder.h"
#include "options/ui/options_window.h"

namespace tess {
namespace {

// Set by each constructor and cleared by the destructor only while it still points at that window,
// so the most recently constructed window is the one returned.
MainWindow* theMainWindow = nullptr;

// Dynamic property set on each sub-window by addChildWindow and read by eventFilter when the
// window is closed.
const char kHideOnClose[] = "tessHideOnClose";

// Room left on the screen for the window manager's frame and title bar.
constexpr int kFrameAllowance = 40;

// After the first activation: time for the window to be drawn before the rest is made.
constexpr int kIdleLoadDelayMs = 400;

}  // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent), dispatcher_(new CommandDispatcher(this)), mdi_(new QMdiArea(this)) {
  // Runs before any action gets its icon, so theme icon names can resolve.
  chooseIconTheme();
  theMainWindow = this;
  setObjectName(QStringLiteral("MDIForm1"));
  setWindowTitle(QStringLiteral("Tessarimbolux"));
  setWindowIcon(programIcon());
  setContextMenuPolicy(Qt::PreventContextMenu);  // bars are shown and hidden by the View menu

  mdi_->setObjectName(QStringLiteral("mdiArea"));
  mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(mdi_);
  // The dispatcher gets the active document through this callback instead of holding one itself.
  dispatcher_->setActiveDocumentSource([this] { return activeDocument(); });

  // FormatBoxes adopts its two tools into the dispatcher before buildCommandBars runs.
  formatBoxes_ = new FormatBoxes(*this, *dispatcher_);
  windowList_ = new WindowList(*this, *mdi_, *dispatcher_);
  bars_ = buildCommandBars(*this, *dispatcher_);
  QMenu* windowMenu = bars_.menus.value(QStringLiteral("mnuWindow"));
  // The Window menu is rebuilt each time it opens, so it always lists the current windows.
  connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] { windowList_->fillWindowMenu(*windowMenu); });
  statusPane_ = buildStatusBar(*statusBar());
  wireCommands();
  wireDocumentCommands();

  connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
    carryMaximised(*mdi_, sub);
    windowList_->refresh();
  });
  // The area would maximise every window activated after a maximised one, the fixed-size forms
  // too; carryMaximised does it for the windows that can be maximised.
  mdi_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);

  // Large enough for the birth-data form and the whole analysis board beside it (1560 × 960 at
  // 96 dots per inch), never larger than the screen leaves room for.
  QSize size(twipsToPixels(23400), twipsToPixels(14400));
  // 23400 × 14400 twips at 96 dpi is 1560 × 960 pixels. On a 1366 × 728 available area, the
  // 40-pixel allowance bounds it to 1326 × 688, and the window is centred there.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect available = screen->availableGeometry();
    size = size.boundedTo(available.size() - QSize(kFrameAllowance, kFrameAllowance));
    resize(size);
    QRect r(QPoint(), size);
    r.moveCenter(available.center());
    move(r.topLeft());
  } else {
    // Without a screen the size is not bounded, and the position is left to the window system.
    resize(size);
  }
}

MainWindow::~MainWindow() {
  disconnectDescendantsFrom(*this);
  if (theMainWindow == this) theMainWindow = nullptr;
}

MainWindow* MainWindow::instance() { return theMainWindow; }

int MainWindow::twipsToPixels(int twips) const {
  // 1440 twips make an inch, and the +720 rounds to the nearest pixel: at 96 dpi, 5640 twips give
  // 541440 / 1440 = 376.
  return (twips * logicalDpiX() + 720) / 1440;
}

// ---------------------------------------------------------------- commands

void MainWindow::toggleBand(QWidget* band, Command key) {
  const bool show = band->isHidden();
  band->setVisible(show);
  dispatcher_->action(key)->setChecked(show);
}

void MainWindow::wireCommands() {
  CommandDispatcher& d = *dispatcher_;
  // New File and New Window both make a new document.
  d.setHandler(Command::FileNew, [this] { loadNewDoc(); });
  d.setHandler(Command::WindowNew, [this] { loadNewDoc(); });
  d.setHandler(Command::FileExit, [this] { close(); });
  d.setHandler(Command::ViewBirthForm, [this] { toggleChild(birthDataForm_, Command::ViewBirthForm); });
  d.setHandler(Command::ViewReverseLookup, [this] { toggleChild(reverseLookup(), Command::ViewReverseLookup); });
  d.setHandler(Command::ViewBoard, [this] {
    QMdiSubWindow* sub = analysisBoard() ? subWindowOf(analysisBoard_) : nullptr;
    if (!sub || !dispatcher_->action(Command::ViewBoard)->isEnabled()) return;
    if (sub->isHidden()) showAnalysisBoard();
    else toggleChild(analysisBoard_, Command::ViewBoard);
  });
  d.setHandler(Command::ViewStandardBar, [this] {
    toggleBand(bars_.toolBars.value(QStringLiteral("barStandard")), Command::ViewStandardBar);
  });
  d.setHandler(Command::ViewFormatBar, [this] {
    toggleBand(bars_.toolBars.value(QStringLiteral("barFormat")), Command::ViewFormatBar);
  });
  d.setHandler(Command::ViewStatusBar,
               [this] { toggleBand(statusBar(), Command::ViewStatusBar); });
  d.setHandler(Command::ViewOptions, [this] { showOptions(); });
  d.setHandler(Command::WindowTileHorizontal, [this] { tileWindows(*mdi_, Qt::Horizontal); });
  d.setHandler(Command::WindowTileVertical, [this] { tileWindows(*mdi_, Qt::Vertical); });
  d.setHandler(Command::WindowCascade, [this] { cascade(); });
  d.setHandler(Command::HelpAbout, [this] { showAbout(); });
  // The index `n` selects an entry of caseFiles_, the list built for the same family by
  // buildFolderMenus.
  d.setIndexHandler(CommandFamily::SavedCases, [this](int n) {
    openFolderEntry(QString::fromUtf8(kCaseFolder), caseFiles_, n);
  });
  d.setIndexHandler(CommandFamily::KnowledgeTexts, [this](int n) {
    openFolderEntry(QStringLiteral("命理知识"), knowledgeFiles_, n);
  });
  // Month entries move the calendar to the first day of the target month; nothing happens when
  // either hook is unset.
  d.setIndexHandler(CommandFamily::MonthsOfYear, [this](int n) {
    if (!pointedYear_ || !moveCalendar_) return;
    if (const auto t = monthMenuTarget(pointedYear_(), n)) moveCalendar_(QDate(t->year, t->month, 1));
  });
}

void MainWindow::wireDocumentCommands() {
  CommandDispatcher& d = *dispatcher_;
  const auto on = [&d](Command command, CommandDispatcher::DocumentHandler h) {
    d.setDocumentHandler(command, std::move(h));
  };
  on(Command::EditUndo, [](ReportDocument& r) { r.editor()->undo(); });
  on(Command::EditRedo, [](ReportDocument& r) { r.editor()->redo(); });
  on(Command::EditCut, doc::cut);
  on(Command::EditCopy, doc::copy);
  on(Command::EditPaste, doc::paste);
  on(Command::EditClear, doc::clear);
  on(Command::EditSelectAll, doc::selectAll);
  on(Command::InsertDate, [](ReportDocument& r) { doc::insertDate(r, QDate::currentDate()); });
  on(Command::InsertTime, [](ReportDocument& r) { doc::insertTime(r, QTime::currentTime()); });
  on(Command::InsertPicture, [this](ReportDocument& r) { doc::insertPicture(r, this); });
  on(Command::FormatFont, [this](ReportDocument& r) { doc::chooseFont(r, this); });
  // Format toggles and alignments call onSelectionChanged so the bar matches the new format; the
  // colour and font dialog handlers do not.
  on(Command::FormatBold, [this](ReportDocument& r) { doc::toggleBold(r); onSelectionChanged(&r); });
  on(Command::FormatItalic, [this](ReportDocument& r) { doc::toggleItalic(r); onSelectionChanged(&r); });
  on(Command::FormatUnderline, [this](ReportDocument& r) { doc::toggleUnderline(r); onSelectionChanged(&r); });
  on(Command::FormatTextColor, [this](ReportDocument& r) { doc::chooseTextColor(r, this); });
  on(Command::FormatLeft, [this](ReportDocument& r) { doc::setAlignment(r, Alignment::Left); onSelectionChanged(&r); });
  on(Command::FormatCenter, [this](ReportDocument& r) { doc::setAlignment(r, Alignment::Center); onSelectionChanged(&r); });
  on(Command::FormatRight, [this](ReportDocument& r) { doc::setAlignment(r, Alignment::Right); onSelectionChanged(&r); });
  on(Command::FormatForeground, [this](ReportDocument& r) { doc::chooseForeground(r, this); });
  on(Command::FormatBackground, [this](ReportDocument& r) { doc::chooseBackground(r, this); });
}

// ---------------------------------------------------------------- start-up

void MainWindow::startUp(const ChildFactories& factories) {
  setWindowTitle(QStringLiteral("Tessarimbolux"));

  // Each factory is optional, and a factory that returns null leaves the program without a
  // birth-data form.
  if (factories.birthDataForm) {
    birthDataForm_ = factories.birthDataForm(*this);
    if (birthDataForm_) {
      QMdiSubWindow* sub = addChildWindow(birthDataForm_, true);
      // The form sits at the top left at 5640 × 7050 twips, which is 376 × 470 pixels at 96 dpi.
      sub->setGeometry(0, 0, twipsToPixels(5640), twipsToPixels(7050));
      birthDataForm_->show();
      sub->show();
      dispatcher_->action(Command::ViewBirthForm)->setChecked(true);
    }
  }

  // The reverse lookup, the about box and the analysis board are not on the first screen: each
  // is made on its first use, or at the first idle moment after the window is on screen.
  deferredFactories_ = factories;
  // The other factories are kept until first use. The reverse-lookup tick starts cleared, and the
  // board command stays unavailable until showAnalysisBoard enables it.
  dispatcher_->action(Command::ViewReverseLookup)->setChecked(false);
  dispatcher_->action(Command::ViewBoard)->setEnabled(false);  // until the first cast

  // The folders are listed once here; files added later do not appear in the menus.
  buildFolderMenus();
  // Gates the first-show and first-activation work in event() and the creation in aboutBox().
  startedUp_ = true;
}

bool MainWindow::event(QEvent* e) {
  // Ask for the focus once the window is on screen; desktops without a window manager (or
  // with focus-stealing prevention) would otherwise leave the program inactive.
  if (e->type() == QEvent::Show && startedUp_ && !firstActivationDone_) {
    QTimer::singleShot(0, this, [this] { activateWindow(); });
    if (!pendingFiles_.isEmpty()) QTimer::singleShot(1000, this, [this] { openPendingFiles(); });
  }
  // The HelpUpdates command runs and pending files open once control returns to the event loop;
  // the deferred children are made 400 ms later.
  if (e->type() == QEvent::WindowActivate && startedUp_ && !firstActivationDone_) {
    firstActivationDone_ = true;
    QTimer::singleShot(0, this, [this] {
      dispatcher_->dispatch(Command::HelpUpdates);
      openPendingFiles();
    });
    QTimer::singleShot(kIdleLoadDelayMs, this, [this] { loadDeferredChildren(); });
  }
  return QMainWindow::event(e);
}

void MainWindow::openPendingFiles() {
  // The list is emptied first, so later calls open nothing; without an opener, the pending files
  // are dropped.
  const QStringList paths = std::exchange(pendingFiles_, {});
  if (!fileOpener_) return;
  for (const QString& path : paths) fileOpener_(path);
}

// ---------------------------------------------------------------- child windows

void MainWindow::loadDeferredChildren() {
  // Each call does nothing once its child exists or when its factory is absent.
  reverseLookup();
  aboutBox();
  analysisBoard();
}

QWidget* MainWindow::reverseLookup() {
  if (!reverseLookup_ && deferredFactories_.reverseLookup) {
    // The factory is cleared before it is called, so one that returns null is not tried again.
    const auto make = std::exchange(deferredFactories_.reverseLookup, nullptr);
    reverseLookup_ = make(*this);
    if (reverseLookup_) addChildWindow(reverseLookup_, true)->hide();
  }
  return reverseLookup_;
}

AboutBox* MainWindow::aboutBox() {
  // aboutMade_ limits creation to one attempt, and only after startUp.
  if (!about_ && startedUp_ && !aboutMade_) {
    aboutMade_ = true;
    about_ = new AboutBox;
    QMdiSubWindow* sub = addChildWindow(about_, true);
    // These flags leave only a title, system menu and close button, with no minimise or maximise
    // button.
    sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    sub->setFixedSize(twipsToPixels(6165), twipsToPixels(4620));
    sub->hide();
    // Dismissing the box hides its sub-window; it stays for the next showAbout.
    connect(about_, &AboutBox::dismissed, sub, &QWidget::hide);
  }
  return about_;
}

QWidget* MainWindow::analysisBoard() {
  if (!analysisBoard_ && deferredFactories_.analysisBoard) {
    const auto make = std::exchange(deferredFactories_.analysisBoard, nullptr);
    analysisBoard_ = make(*this);
    if (analysisBoard_) {
      QMdiSubWindow* sub = addChildWindow(analysisBoard_, true);
      sub->resize(twipsToPixels(15420), twipsToPixels(8670));
      sub->hide();
    }
  }
  return analysisBoard_;
}

// With hideOnClose true, closing only hides the window; that is how the form, reverse lookup,
// about box and board are added. Documents and the options window pass false and are deleted on
// close.
QMdiSubWindow* MainWindow::addChildWindow(QWidget* widget, bool hideOnClose) {
  QMdiSubWindow* sub = mdi_->addSubWindow(widget);
  sub->setProperty(kHideOnClose, hideOnClose);
  // A child without an icon of its own shows the program icon.
  sub->setWindowIcon(widget->windowIcon().isNull() ? programIcon() : widget->windowIcon());
  sub->installEventFilter(this);
  // The window list is refreshed both when a sub-window is added and when it is destroyed.
  connect(sub, &QObject::destroyed, this, [this] { windowList_->refresh(); });
  windowList_->refresh();
  return sub;
}

QMdiSubWindow* MainWindow::subWindowOf(const QWidget* widget) const {
  // Linear search; nullptr when the widget is not hosted in the area.
  for (QMdiSubWindow* sub : mdi_->subWindowList())
    if (sub->widget() == widget) return sub;
  return nullptr;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e) {
  auto* sub = qobject_cast<QMdiSubWindow*>(watched);
  if (sub) {
    switch (e->type()) {
      case QEvent::Close:
        // The close is ignored and the window hidden, and the matching view tick is cleared.
        // Returning true stops the event here.
        if (sub->property(kHideOnClose).toBool()) {
          e->ignore();
          sub->hide();
          if (sub->widget() == birthDataForm_)
            dispatcher_->action(Command::ViewBirthForm)->setChecked(false);
          if (sub->widget() == reverseLookup_)
            dispatcher_->action(Command::ViewReverseLookup)->setChecked(false);
          if (sub->widget() == analysisBoard_)
            dispatcher_->action(Command::ViewBoard)->setChecked(false);
          return true;
        }
        break;
      case QEvent::WindowStateChange:
        // A fixed-size window is never maximised, whoever asks: it keeps its frame and size.
        if (sub->isMaximized() && isFixedSize(sub))
          QTimer::singleShot(0, sub, [sub] { sub->showNormal(); });
        break;
      case QEvent::Show:
      // Any change the Window menu shows (visibility, title or modified mark) refreshes the window
      // list.
      case QEvent::Hide:
      case QEvent::WindowTitleChange:
      case QEvent::ModifiedChange:
        windowList_->refresh();
        break;
      default:
        break;
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

void MainWindow::toggleChild(QWidget* child, Command key) {
  // A null child, or one not hosted in the area, does nothing. Showing also shows the child
  // itself, in case it was hidden on its own.
  QMdiSubWindow* sub = child ? subWindowOf(child) : nullptr;
  if (!sub) return;
  const bool show = sub->isHidden();
  if (show) {
    child->show();
    sub->show();
    mdi_->setActiveSubWindow(sub);
  } else {
    sub->hide();
  }
  dispatcher_->action(key)->setChecked(show);
}

// The board after a cast: placed right of the birth-data form when it fits there, else as far
// right as the area allows; the first cast makes its view command available.
void MainWindow::showAnalysisBoard() {
  QMdiSubWindow* sub = analysisBoard() ? subWindowOf(analysisBoard_) : nullptr;
  if (!sub) return;
  // Placed only the first time, so a position the user chose later is kept. With the form's right
  // edge at 375, `right` is 376. A 1500-pixel viewport with the 1028-pixel board leaves room 472,
  // so x = min(376, 472) = 376; negative room gives 0.
  if (!boardPlaced_) {
    const QMdiSubWindow* form = birthDataForm_ ? subWindowOf(birthDataForm_) : nullptr;
    const int right = form && !form->isHidden() ? form->geometry().right() + 1 : 0;
    const int room = mdi_->viewport()->width() - sub->width();
    sub->move(std::max(0, std::min(right, room)), 0);
    boardPlaced_ = true;
  }
  analysisBoard_->show();
  sub->show();
  sub->raise();
  mdi_->setActiveSubWindow(sub);
  QAction* view = dispatcher_->action(Command::ViewBoard);
  // The first call makes the board's view command available.
  view->setEnabled(true);
  view->setChecked(true);
}

void MainWindow::showOptions() {
  QMdiSubWindow* sub = options_ ? subWindowOf(options_) : nullptr;
  // The options window is deleted together with its sub-window when closed, so the next call finds
  // no sub-window and builds and loads a fresh one.
  if (!sub) {
    options_ = new OptionsWindow;
    connect(options_, &OptionsWindow::saved, this, &MainWindow::optionsSaved);
    sub = addChildWindow(options_, false);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint);
    sub->setFixedSize(twipsToPixels(4860), twipsToPixels(5700));
    const QMdiSubWindow* form = birthDataForm_ ? subWindowOf(birthDataForm_) : nullptr;
    // Placed at the form's width and the form's top, or at the origin when there is no form.
    sub->move(form ? form->width() : 0, form ? form->y() : 0);
    options_->load();
  }
  options_->show();
  sub->show();
  mdi_->setActiveSubWindow(sub);
}

void MainWindow::showAbout() {
  QMdiSubWindow* sub = aboutBox() ? subWindowOf(about_) : nullptr;
  if (!sub) return;
  about_->show();
  QRect r = sub->geometry();
  // Centred in the viewport on every call, with negative coordinates clamped to 0 when the box is
  // larger than the area.
  r.moveCenter(mdi_->viewport()->rect().center());
  sub->move(r.topLeft().x() < 0 ? 0 : r.x(), r.y() < 0 ? 0 : r.y());
  sub->show();
  mdi_->setActiveSubWindow(sub);
}

// ---------------------------------------------------------------- documents

ReportDocument* MainWindow::loadNewDoc() {
  // The counter never goes down, so the captions run 文档1, 文档2, … even after documents are closed.
  ++documentCounter_;
  auto* doc = new ReportDocument;
  doc->setClosePrompt([this](ReportDocument& d) { return askAboutUnsaved(d); });
  // Saving fails at once when no saver has been set.
  doc->setSaver([this](ReportDocument& d) { return saver_ && saver_(d); });
  connect(doc, &ReportDocument::selectionChanged, this, &MainWindow::onSelectionChanged);
  connect(doc, &ReportDocument::editorFocusLost, this, [this](ReportDocument* d) {
    if (assistFocusLost_) assistFocusLost_(*d);
  });
  QMdiSubWindow* sub = addChildWindow(doc, false);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // 12585 × 8745 twips is 839 × 583 pixels at 96 dpi.
  sub->resize(twipsToPixels(12585), twipsToPixels(8745));
  // Beside the birth-data form, which stays in sight, when the area is wide enough.
  const QMdiSubWindow* form = birthDataForm_ ? subWindowOf(birthDataForm_) : nullptr;
  // Beside the form only when the form is visible and the document's full width fits to its right;
  // otherwise the preferred place is the origin.
  const bool besideForm = form && !form->isHidden() &&
                          form->geometry().right() + 1 + sub->width() <= mdi_->viewport()->width();
  placeWindow(sub, besideForm ? QPoint(form->geometry().right() + 1, form->y()) : QPoint(0, 0));
  doc->setCaption(QStringLiteral("文档") + QString::number(documentCounter_));
  doc->show();
  sub->show();
  mdi_->setActiveSubWindow(sub);
  return doc;
}

// Each window one title bar below and right of the one before, documents at their designed size.
void MainWindow::cascade() {
  // Every window is cascaded one step apart, with documents set to the same size loadNewDoc gives
  // them.
  cascadeWindows(*mdi_, cascadeStep(), QSize(twipsToPixels(12585), twipsToPixels(8745)));
}

// The step between windows placed one after the other: a title bar's height.
int MainWindow::cascadeStep() const {
  return style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2;
}

// At `preferred`, or one step further down and right while another visible window already
// starts there; then moved back as far as needed to lie inside the visible area.
void MainWindow::placeWindow(QMdiSubWindow* sub, QPoint preferred) {
  if (!sub) return;
  const QRect area = mdi_->viewport()->rect();
  const auto taken = [this, sub](QPoint p) {
    for (QMdiSubWindow* other : mdi_->subWindowList())
      if (other != sub && !other->isHidden() && other->pos() == p) return true;
    return false;
  };
  QPoint p = preferred;
  // Up to 12 steps down and right past windows that start at the same point; with a 24-pixel step,
  // a taken (0,0) leads to (24,24). The result is then clamped into the viewport.
  for (int i = 0; i < 12 && taken(p); ++i) p += QPoint(cascadeStep(), cascadeStep());
  p.setX(std::max(0, std::min(p.x(), area.width() - sub->width())));
  p.setY(std::max(0, std::min(p.y(), area.height() - sub->height())));
  if (taken(p)) p = preferred;  // no free place inside: the first choice
  sub->move(p);
}

ReportDocument* MainWindow::activeDocument() const {
  // nullptr when the active window is a form or other non-document child.
  QMdiSubWindow* sub = mdi_->currentSubWindow();
  return sub ? qobject_cast<ReportDocument*>(sub->widget()) : nullptr;
}

QList<ReportDocument*> MainWindow::documents() const {
  QList<ReportDocument*> list;
  // In creation order, so the exit question and the closing below follow the order the documents
  // were opened.
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::CreationOrder))
    if (auto* d = qobject_cast<ReportDocument*>(sub->widget())) list << d;
  return list;
}

void MainWindow::setSelectionAssistant(
    std::function<void(ReportDocument&, const QString&)> onSelection,
    std::function<void(ReportDocument&)> onFocusLost) {
  assistSelection_ = std::move(onSelection);
  assistFocusLost_ = std::move(onFocusLost);
}

ReportDocument::CloseAnswer MainWindow::askAboutUnsaved(ReportDocument& document) {
  // Whether a saver is set tells the dialog whether saving can be offered.
  return askSaveDocument(this, document.shownName(), static_cast<bool>(saver_));
}

void MainWindow::closeEvent(QCloseEvent* e) {
  if (!confirmExit()) {
    e->ignore();
    return;
  }
  e->accept();
}

// One question for all unsaved documents at once.
bool MainWindow::confirmExit() {
  // Guards against a second close request arriving while the dialog is open.
  if (askingToExit_) return false;  // a second close request while the question is open
  QList<ReportDocument*> unsaved;
  for (ReportDocument* d : documents())
    if (d->hasUnsavedChanges()) unsaved << d;
  if (unsaved.isEmpty()) return true;
  QStringList captions;
  for (ReportDocument* d : unsaved) captions << d->shownName();
  askingToExit_ = true;
  const ExitAnswer answer = askSaveOnExit(this, captions, static_cast<bool>(saver_));
  askingToExit_ = false;
  switch (answer) {
    case ExitAnswer::Cancel:
      return false;
    case ExitAnswer::SaveAll:
      // Each document is activated and saved in turn. The first failed or cancelled save stops the
      // exit, and the documents saved before it stay saved.
      for (ReportDocument* d : unsaved) {
        if (QMdiSubWindow* sub = subWindowOf(d)) mdi_->setActiveSubWindow(sub);
        if (!saver_(*d)) return false;  // a cancelled save keeps the program running
      }
      break;
    case ExitAnswer::DiscardAll:
      break;
  }
  // Every document, saved or not, is closed without asking again.
  for (ReportDocument* d : documents()) d->closeWithoutPrompt();
  return true;
}

// ---------------------------------------------------------------- status bar

void MainWindow::setStatusMessage(const QString& text) {
  // Does nothing when there is no status pane.
  if (statusPane_) statusPane_->setText(text);
}

QString MainWindow::statusMessage() const { return statusPane_ ? statusPane_->text() : QString(); }

// ---------------------------------------------------------------- folder menus

void MainWindow::buildFolderMenus() {
  const auto build = [this](const QString& folder, const QString& suffix, const QString& popup,
                            CommandFamily family, QStringList& files) {
    // One more file than the limit is requested to detect overflow: with 42 matching files, 41
    // entries are shown followed by 更多….
    files = listFolderMenuFiles(programFilePath(folder), suffix, kFolderMenuLimit + 1);
    const bool more = files.size() > kFolderMenuLimit;
    if (more) files.removeLast();
    QMenu* m = menu(popup);
    for (int n = 0; n < files.size(); ++n)
      addRuntimeTool(m, CommandDispatcher::familyKey(family, n), folderMenuCaption(files[n]));
    // An empty folder shows one disabled placeholder entry.
    if (files.isEmpty()) m->addAction(QStringLiteral("（无）"))->setEnabled(false);
    if (more) {
      m->addSeparator();
      QAction* rest = m->addAction(QStringLiteral("更多…"));
      rest->setStatusTip(QStringLiteral("在文件夹中选择其余的文件"));
      // Folder and suffix are captured by value, because the lambda runs long after build returns.
      connect(rest, &QAction::triggered, this, [this, folder, suffix] {
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("打开"), programFilePath(folder),
            QStringLiteral("%1 (*%2)").arg(folder, suffix));
        if (!path.isEmpty() && fileOpener_) fileOpener_(path);
      });
    }
  };
  build(QStringLiteral("命理知识"), QStringLiteral(".txt"), QStringLiteral("mnuKnowledge"),
        CommandFamily::KnowledgeTexts, knowledgeFiles_);
  build(QString::fromUtf8(kCaseFolder), QStringLiteral(".rtf"), QStringLiteral("mnuMingli"),
        CommandFamily::SavedCases, caseFiles_);
}

void MainWindow::openFolderEntry(const QString& folder, const QStringList& files, int n) {
  // Out-of-range indices and a missing opener are ignored.
  if (n < 0 || n >= files.size() || !fileOpener_) return;
  fileOpener_(programFilePath(folder + QLatin1Char('/') + files[n]));
}

QAction* MainWindow::addRuntimeTool(QMenu* popup, const QString& key, const QString& caption) {
  QAction* a = dispatcher_->action(key);
  a->setText(caption);
  if (popup) popup->addAction(a);
  return a;
}

void MainWindow::setMonthMenuHooks(std::function<int()> pointedYear,
                                   std::function<void(const QDate&)> moveCalendar) {
  pointedYear_ = std::move(pointedYear);
  moveCalendar_ = std::move(moveCalendar);
}

QMenu* MainWindow::menu(const QString& bandKey) const { return bars_.menus.value(bandKey); }
QToolBar* MainWindow::toolBar(const QString& bandKey) const { return bars_.toolBars.value(bandKey); }

// ---------------------------------------------------------------- format bar

QComboBox* MainWindow::fontNameCombo() const { return formatBoxes_->nameBox(); }
QComboBox* MainWindow::fontSizeCombo() const { return formatBoxes_->sizeBox(); }
bool MainWindow::fontListFilled() const { return formatBoxes_->fontListFilled(); }
void MainWindow::fillFontList() { formatBoxes_->fillFontList(); }

// The format bar follows the selection; then the selection assistant runs.
void MainWindow::onSelectionChanged(ReportDocument* document) {
  if (!document) return;
  const QTextCursor cursor = document->editor()->textCursor();
  formatBoxes_->follow(cursor);
  if (assistSelection_) {
    QString selected = cursor.selectedText();
    // QTextCursor::selectedText marks paragraph breaks with U+2029, so they are turned into
    // newlines before the assistant sees the text.
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    assistSelection_(*document, selected);
  }
}

}  // namespace tess
