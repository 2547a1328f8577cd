// Tessarimbolux, the desktop program.
#include <QApplication>

#include "app/window_wiring.h"
#include "places/city_index.h"
#include "shell/app_setup.h"
#include "shell/command_line.h"
#include "shell/document_files.h"
#include "shell/main_window.h"
#include "shell/program_folder.h"
#include "shell/selection_assistant.h"

int main(int argc, char* argv[]) {
  tess::answerInformationOptions(argc, argv);
  QApplication app(argc, argv);
  // After QApplication, which sets the locale from the environment: the world's cities named in
  // Chinese whatever the desktop's language, before the city index is first built.
  places::useChineseCatalogues();
  tess::setUpApplication();
  const tess::CommandLine commandLine = tess::parseCommandLine(argc, argv);
  tess::ensureProgramFolder();

  tess::MainWindow window;
  auto* files = new tess::DocumentFiles(window);  // owned by the window
  files->install();
  window.startUp(tess::childWindows());
  tess::installSelectionAssistant(window);
  tess::wireCaseLibrary(window, *files);
  tess::closeOnTerminationSignal(&window);
  window.openWhenStarted(commandLine.files);
  window.show();
  return app.exec();
}
