// Tessarimbolux, the desktop program.
#include <QApplication>

#include "app/window_wiring.h"
#include "frame/app_setup.h"
#include "frame/command_line.h"
#include "frame/main_window.h"
#include "options/program_folder.h"
#include "places/city_index.h"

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
  tess::wireProgramWindows(window);
  tess::closeOnTerminationSignal(&window);
  window.openWhenStarted(commandLine.files);
  window.show();
  return app.exec();
}
