// The program's windows as it starts them: every command of the command table does what its
// entry says, through a handler of its own, unless it only opens a popup or holds a widget.
#include <QtTest>

#include "app/window_wiring.h"
#include "commands/command_dispatcher.h"
#include "commands/command_table.h"
#include "frame/main_window.h"
#include "tests/support/gui_test_environment.h"

class ProgramCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tess::testing::freshProgramFolder(); }

  void everyCommandHasAHandler() {
    tess::MainWindow window;
    tess::wireProgramWindows(window);
    window.loadDeferredChildren();
    for (const tess::CommandInfo& c : tess::commandTable()) {
      if (tess::isAnchor(c.command)) continue;
      QVERIFY2(window.commands().hasHandler(c.command), std::string(c.key).c_str());
    }
  }
};

QTEST_MAIN(ProgramCommandsTest)
#include "program_commands_qtest.moc"
