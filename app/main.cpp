// Tessarimbolux, the desktop program: its composition root, which makes the main window and its
// child windows and wires them together.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

#include "board/ui/board_window.h"
#include "cases/ui/case_library_window.h"
#include "casting/chart_state.h"
#include "casting/form/birth_data_form.h"
#include "reverse/ui/reverse_lookup_window.h"
#include "shell/app_setup.h"
#include "shell/command_line.h"
#include "shell/document_files.h"
#include "shell/main_window.h"
#include "shell/program_folder.h"
#include "shell/selection_assistant.h"

int main(int argc, char* argv[]) {
  tess::answerInformationOptions(argc, argv);
  QApplication app(argc, argv);
  tess::setUpApplication();
  const tess::CommandLine commandLine = tess::parseCommandLine(app);
  tess::ensureProgramFolder();

  tess::MainWindow window;
  auto* files = new tess::DocumentFiles(window);  // owned by the window
  files->install();
  tess::MainWindow::ChildFactories children;
  // The birth-data form, the reverse lookup and the analysis board, made when the window starts.
  children.birthDataForm = [](tess::MainWindow& w) -> QWidget* { return new tess::BirthDataForm(&w); };
  children.reverseLookup = [](tess::MainWindow& w) -> QWidget* {
    return new tess::ReverseLookupWindow([&w] { return w.birthDataForm(); });
  };
  children.analysisBoard = tess::createAnalysisBoard;
  window.startUp(children);
  tess::installSelectionAssistant(window);

  // The case library: opened from the 视图 menu and the 例 tool's menu; its documents open as
  // any file does, and a case cast again goes through the birth-data form.
  auto* library = new tess::cases::CaseLibraryWindow(
      tess::programFilePath(QString::fromLatin1(tess::cases::kIndexFileName)),
      tess::programFilePath(QString::fromUtf8(tess::kCaseFolder)));
  QMdiSubWindow* librarySub = window.addChildWindow(library, true);
  librarySub->hide();
  auto* form = qobject_cast<tess::BirthDataForm*>(window.birthDataForm());
  library->setCurrentChart([form]() -> std::optional<tess::FourPillars> {
    if (!form || !form->chart()) return std::nullopt;
    return form->chart()->pillars;
  });
  QObject::connect(library, &tess::cases::CaseLibraryWindow::openRequested, files,
                   &tess::DocumentFiles::openDocumentFile);
  QObject::connect(library, &tess::cases::CaseLibraryWindow::recastRequested, form,
                   [form, &window](const tess::ChartRequest& request) {
                     form->showBirthData(request);
                     form->cast();
                     if (QMdiSubWindow* sub = window.subWindowOf(form)) sub->show();
                   });
  auto* openLibrary = new QAction(QStringLiteral("命例库(&L)..."), &window);
  openLibrary->setObjectName(QStringLiteral("miVCaseLibrary"));
  openLibrary->setStatusTip(QStringLiteral("查找、筛选和管理已保存的命例"));
  QObject::connect(openLibrary, &QAction::triggered, library, [library, librarySub, &window] {
    library->show();
    librarySub->show();
    window.mdiArea()->setActiveSubWindow(librarySub);
  });
  if (QMenu* view = window.menu(QStringLiteral("mnuView")))
    view->insertAction(view->actions().value(2), openLibrary);
  if (QMenu* cases = window.menu(QStringLiteral("mnuMingli"))) {
    QAction* first = cases->actions().value(0);
    cases->insertAction(first, openLibrary);
    cases->insertSeparator(first);
  }
  tess::closeOnTerminationSignal(&window);
  window.openWhenStarted(commandLine.files);
  window.show();
  return app.exec();
}
