// The handlers of the main window's commands and of the commands on the active document.
#include <QAction>
#include <QDate>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>

#include "commands/command_dispatcher.h"
#include "documents/document_commands.h"
#include "documents/selection_format.h"
#include "frame/main_window.h"
#include "frame/month_menu_target.h"

namespace tess {

// Flips a bar's visibility and keeps the checked state of the view action `key` equal to it. `key`
// must name an action the dispatcher already has.
void MainWindow::toggleBand(QWidget* band, const QString& key) {
  const bool show = band->isHidden();
  band->setVisible(show);
  dispatcher_->action(key)->setChecked(show);
}

void MainWindow::wireCommands() {
  CommandDispatcher& d = *dispatcher_;
  d.setHandler(QStringLiteral("miFNew"), [this] { loadNewDoc(); });
  d.setHandler(QStringLiteral("miWNew"), [this] { loadNewDoc(); });
  d.setHandler(QStringLiteral("miFExit"), [this] { close(); });
  d.setHandler(QStringLiteral("miVWnl"), [this] { toggleChild(birthDataForm_, QStringLiteral("miVWnl")); });
  d.setHandler(QStringLiteral("miVFtbz"), [this] { toggleChild(reverseLookup(), QStringLiteral("miVFtbz")); });
  // analysisBoard() makes the board on first use. The command does nothing until its action is
  // enabled after the first cast. A hidden board goes through showAnalysisBoard, which handles
  // placement, while a visible one is hidden by toggleChild.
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
  // `n` is the entry's index within its family; openFolderEntry ignores indices outside the list
  // built for that menu.
  d.setIndexHandler(QStringLiteral("miWmingli"), [this](int n) {
    openFolderEntry(QStringLiteral("保存命例"), caseFiles_, n);
  });
  d.setIndexHandler(QStringLiteral("miWKnowledge"), [this](int n) {
    openFolderEntry(QStringLiteral("命理知识"), knowledgeFiles_, n);
  });
  d.setIndexHandler(QStringLiteral("miliuNian"), [this](int n) {
    // Both hooks must be set first. When monthMenuTarget yields nothing for the pointed year and
    // entry, the calendar is left alone.
    if (!pointedYear_ || !moveCalendar_) return;
    if (const auto t = monthMenuTarget(pointedYear_(), n)) moveCalendar_(QDate(t->year, t->month, 1));
  });
}

void MainWindow::wireDocumentCommands() {
  CommandDispatcher& d = *dispatcher_;
  // Registers a handler that the dispatcher runs on the active document, converting the Latin-1
  // key to a QString.
  const auto on = [&d](const char* key, CommandDispatcher::DocumentHandler h) {
    d.setDocumentHandler(QString::fromLatin1(key), std::move(h));
  };
  // Undo and redo go straight to the document's editor without refreshing the format bar.
  on("miEUndo", [](ReportDocument& r) { r.editor()->undo(); });
  on("miERedo", [](ReportDocument& r) { r.editor()->redo(); });
  on("miECut", doc::cut);
  on("miECopy", doc::copy);
  on("miEPaste", doc::paste);
  on("miEClear", doc::clear);
  on("miESelectAll", doc::selectAll);
  on("miIDate", [](ReportDocument& r) { doc::insertDate(r, QDate::currentDate()); });
  on("miITime", [](ReportDocument& r) { doc::insertTime(r, QTime::currentTime()); });
  // The main window is passed as the parent of the dialog that these commands open.
  on("miIPicture", [this](ReportDocument& r) { doc::insertPicture(r, this); });
  on("miFoFont", [this](ReportDocument& r) { doc::chooseFont(r, this); });
  // After a format toggle, onSelectionChanged brings the bar's ticks back in line with the new
  // format and reruns the selection assistant.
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

}  // namespace tess
