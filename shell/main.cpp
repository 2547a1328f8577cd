// Tessarimbolux: the desktop program.
#include <QApplication>

#include "board/ui/board_window.h"
#include "casting/form/frmwnl.h"
#include "reverse/ui/frmftbz.h"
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
  (new tess::DocumentFiles(window))->install();  // owned by the window
  tess::MainWindow::ChildFactories children;
  // The rooms that build the birth-data form (frmwnl), the reverse lookup (frmftbz) and the
  // analysis board (frmbzfx) set their factories here, and wire their commands to the window.
  children.birthDataForm = [](tess::MainWindow& w) -> QWidget* { return new tess::frmwnl(&w); };
  children.reverseLookup = [](tess::MainWindow& w) -> QWidget* {
    return new tess::frmftbz([&w] { return w.birthDataForm(); });
  };
  children.analysisBoard = tess::createAnalysisBoard;
  window.startUp(children);
  tess::installSelectionAssistant(window);
  tess::closeOnTerminationSignal(&window);
  window.openWhenStarted(commandLine.files);
  window.show();
  return app.exec();
}
