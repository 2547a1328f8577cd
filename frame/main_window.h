#pragma once
// MDIForm1: the frame of the program. It owns every child window, the command actions, the
// bars, the status pane miStatus and the document tab bar.
#include <QDate>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>

#include "commands/command_keys.h"
#include "documents/report_document.h"
#include "frame/about_box.h"
#include "frame/command_bars.h"
#include "options/ui/options_window.h"

class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace tess {

class CommandDispatcher;
class FormatBoxes;
class WindowList;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Factories of the child windows that other rooms build. Each is called once by startUp();
  // a missing one leaves its place empty.
  struct ChildFactories {
    std::function<QWidget*(MainWindow&)> birthDataForm;  // frmwnl
    std::function<QWidget*(MainWindow&)> reverseLookup;  // frmftbz
    std::function<QWidget*(MainWindow&)> analysisBoard;  // frmbzfx
  };

  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The one main window of the run (nullptr before it is made and after it is gone).
  static MainWindow* instance();

  // The start-up sequence: caption, birth-data form shown at the top left, the other children
  // loaded hidden, then the knowledge and case-library menus.
  void startUp(const ChildFactories& factories);

  CommandDispatcher& commands() const { return *dispatcher_; }
  QMdiArea* mdiArea() const { return mdi_; }

  // --- documents ---
  ReportDocument* loadNewDoc();             // "文档<n>", 12585 × 8745 twips, made active
  ReportDocument* activeDocument() const;   // the active child when it is a report document
  QList<ReportDocument*> documents() const;
  int documentCounter() const { return documentCounter_; }
  QString currentDocumentPath() const { return currentDocumentPath_; }
  void setCurrentDocumentPath(const QString& path) { currentDocumentPath_ = path; }
  // How a document is saved (the Save command's routine); returns false when not saved.
  void setDocumentSaver(ReportDocument::Saver saver) { saver_ = std::move(saver); }
  // Opens a named file into a new document (used by the folder menus).
  void setDocumentFileOpener(std::function<void(const QString& path)> opener) {
    fileOpener_ = std::move(opener);
  }
  // Files named on the command line: opened through the document file opener once start-up is
  // over (after the update history of the first activation, so they end up on top), or a
  // second after the window is shown when no activation comes.
  void openWhenStarted(const QStringList& paths) { pendingFiles_ += paths; }
  // Runs after the format-bar steps of every selection change of a report document, and when
  // a document's editor loses the focus.
  void setSelectionAssistant(std::function<void(ReportDocument&, const QString& selected)> onSelection,
                             std::function<void(ReportDocument&)> onFocusLost = {});

  // --- child windows ---
  // Adds a window as a child. `hideOnClose`: its close box hides it instead of closing.
  QMdiSubWindow* addChildWindow(QWidget* widget, bool hideOnClose);
  QMdiSubWindow* subWindowOf(const QWidget* widget) const;
  // Moves a child to `preferred`, a step further while another window starts there, and back
  // inside the visible area as far as it fits.
  void placeWindow(QMdiSubWindow* sub, QPoint preferred);
  int cascadeStep() const;
  QWidget* birthDataForm() const { return birthDataForm_; }
  // Made on first use (or at the first idle moment after start-up).
  QWidget* reverseLookup();
  QWidget* analysisBoard();
  void showOptions();
  void showAbout();
  // Shows the analysis board at the front (after a cast, and from the View menu).
  void showAnalysisBoard();
  OptionsWindow* optionsWindow() const { return options_; }
  AboutBox* aboutBox();
  // Makes the children deferred at start-up that are not made yet.
  void loadDeferredChildren();

  // --- status bar ---
  void setStatusMessage(const QString& text);
  QString statusMessage() const;

  // --- folder menus and the monthly-pillar popup ---
  QStringList knowledgeFiles() const { return knowledgeFiles_; }
  QStringList caseFiles() const { return caseFiles_; }
  void buildFolderMenus();
  QMenu* menu(const QString& bandKey) const;  // mnuFile … mnuLiunian
  QToolBar* toolBar(const QString& bandKey) const;
  // A tool added at run time to a popup (e.g. miliuNian<n>); clicking it dispatches its key.
  QAction* addRuntimeTool(QMenu* popup, const QString& key, const QString& caption);
  // The year behind the miliuNian<n> entries and how to move the perpetual calendar.
  void setMonthMenuHooks(std::function<int()> pointedYear,
                         std::function<void(const QDate&)> moveCalendar);

  QComboBox* fontNameCombo() const;
  QComboBox* fontSizeCombo() const;
  bool fontListFilled() const;
  void fillFontList();

  int twipsToPixels(int twips) const;

 signals:
  // The options window wrote option.ini: saved options take effect at once.
  void optionsSaved(const tess::ReportOptions& options);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void wireCommands();
  void wireDocumentCommands();
  void toggleChild(QWidget* child, Command key);
  void toggleBand(QWidget* band, Command key);
  void cascade();
  void onSelectionChanged(ReportDocument* document);
  ReportDocument::CloseAnswer askAboutUnsaved(ReportDocument& document);
  bool confirmExit();
  void openFolderEntry(const QString& folder, const QStringList& files, int n);
  void openPendingFiles();

  CommandDispatcher* dispatcher_;
  QMdiArea* mdi_;
  FormatBoxes* formatBoxes_ = nullptr;
  WindowList* windowList_ = nullptr;
  CommandBars bars_;
  QLabel* statusPane_ = nullptr;

  QPointer<QWidget> birthDataForm_, reverseLookup_, analysisBoard_;
  QPointer<OptionsWindow> options_;
  QPointer<AboutBox> about_;

  int documentCounter_ = 0;
  QString currentDocumentPath_;
  QStringList knowledgeFiles_, caseFiles_;
  QStringList pendingFiles_;
  bool firstActivationDone_ = false;
  bool boardPlaced_ = false;
  bool aboutMade_ = false;
  ChildFactories deferredFactories_;
  bool startedUp_ = false;
  bool askingToExit_ = false;

  ReportDocument::Saver saver_;
  std::function<void(const QString&)> fileOpener_;
  std::function<void(ReportDocument&, const QString&)> assistSelection_;
  std::function<void(ReportDocument&)> assistFocusLost_;
  std::function<int()> pointedYear_;
  std::function<void(const QDate&)> moveCalendar_;
};

}  // namespace tess
