// The program's windows as it starts them: every command of the command table does what its
// entry says, through a handler of its own, unless it only opens a popup or holds a widget.
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMdiSubWindow>
#include <QtTest>

#include "app/window_wiring.h"
#include "birthform/birth_data_form.h"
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

  // A cast fills 专业细盘 beside the form and leaves the analysis board in front; 视图 >
  // 专业细盘, or 专业细盘 of the board's own menu, then brings it up in front of the board, the
  // active window.
  void theDetailsWindowComesToTheFrontFromTheViewMenu() {
    tess::MainWindow window;
    tess::wireProgramWindows(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.loadDeferredChildren();
    auto* form = qobject_cast<tess::BirthDataForm*>(window.birthDataForm());
    QVERIFY(form);
    QVERIFY(form->cast());
    QMdiArea* area = window.mdiArea();
    QMdiSubWindow* board = window.subWindowOf(window.analysisBoard());
    auto* details = window.findChild<QWidget*>(QStringLiteral("专业细盘"));
    QVERIFY(board && details);
    QMdiSubWindow* detailsSub = window.subWindowOf(details);
    QVERIFY(detailsSub);
    QTRY_COMPARE(area->activeSubWindow(), board);
    QVERIFY(detailsSub->isVisible());

    window.commands().action(tess::Command::ViewDetails)->trigger();
    QTRY_COMPARE(area->activeSubWindow(), detailsSub);
    QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), detailsSub);
    QVERIFY(detailsSub->isVisible());

    // Closed, then the board brought up again: the menu opens it in front once more.
    detailsSub->close();
    QTRY_VERIFY(!detailsSub->isVisible());
    area->setActiveSubWindow(board);
    QTRY_COMPARE(area->activeSubWindow(), board);
    window.commands().action(tess::Command::ViewDetails)->trigger();
    QTRY_COMPARE(area->activeSubWindow(), detailsSub);
    QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), detailsSub);
    QVERIFY(detailsSub->isVisible());

    // A second cast refreshes it behind the board again, as the first did.
    QVERIFY(form->cast());
    QTRY_COMPARE(area->activeSubWindow(), board);
    QVERIFY(detailsSub->isVisible());

    // A right click on the board offers 专业细盘, which brings it up in front of the board.
    QWidget* boardPage = window.analysisBoard();
    QString offered;
    QTimer::singleShot(0, [&offered] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QAction* a : menu->actions()) {
        if (!a->text().startsWith(QStringLiteral("专业细盘"))) continue;
        offered = a->text();
        menu->close();
        a->trigger();
        return;
      }
      menu->close();
    });
    const QPoint inside(boardPage->width() / 2, boardPage->height() / 2);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, boardPage->mapToGlobal(inside));
    QApplication::sendEvent(boardPage, &click);
    QTRY_VERIFY(!offered.isEmpty());
    QTRY_COMPARE(area->activeSubWindow(), detailsSub);
    QCOMPARE(area->subWindowList(QMdiArea::StackingOrder).last(), detailsSub);
  }
};

QTEST_MAIN(ProgramCommandsTest)
#include "program_commands_qtest.moc"
