// The analysis board window: fill, activation, the pointer, overlays, collapse, the monthly
// pillars routed through the main window, and saving the page.
#include "app/window_wiring.h"
#include "board/ui/analysis_board.h"
#include "tests/board/board_chart_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "board/board_tables.h"
#include "board/ui/label_text.h"
#include "commands/command_dispatcher.h"
#include "frame/main_window.h"
#include "options/color_number.h"
#include "options/program_folder.h"
#include "tests/support/gui_test_environment.h"
#include "tests/support/recording_birth_form.h"

using namespace tess;

namespace {

// A fixed clock for the board, so the consultation date and the time-based picture name are
// predictable.
const QDateTime kNow(QDate(2024, 1, 5), QTime(9, 3, 7));

// Colours are compared as numbers, so they can be matched against the board:: colour constants.
std::uint32_t colourOf(const QLabel* l) { return numberFromColor(l->palette().color(QPalette::WindowText)); }
// Bold and italic together is how the board marks a void branch in these tests.
bool boldItalic(const QLabel* l) { return l->font().bold() && l->font().italic(); }

}  // namespace

// QtTest runs init before each private slot and cleanup after it, so every slot gets a new board,
// a new request and a fresh program folder.
class BoardTest : public QObject {
  Q_OBJECT

  std::unique_ptr<AnalysisBoard> board;
  // The request is reset in init with the name 张三, which the saved picture is named after.
  ChartRequest request;

  // Stops the run with qFatal when a label is missing, so a renamed object name fails at once
  // instead of dereferencing null.
  QLabel* L(const QString& name) {
    QLabel* l = board->findChild<QLabel*>(name);
    if (!l) qFatal("no label %s", qPrintable(name));
    return l;
  }
  // Unlike L, this returns null for a missing button, and the callers use the result unchecked.
  QPushButton* button(const char* name) { return board->findChild<QPushButton*>(QString::fromLatin1(name)); }

 private slots:
  void init() {
    // Every label the board looks up is there: a misspelt name fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^The board has no label ")));
    testing::freshProgramFolder();
    // No parent, and a clock that always answers kNow.
    board = std::make_unique<AnalysisBoard>(nullptr, [] { return kNow; });
    request = ChartRequest{};
    request.name = "张三";
  }
  // Destroys the board before the next init builds its own.
  void cleanup() { board.reset(); }

  void aMisspeltLabelIsReported() {
#ifdef QT_NO_DEBUG
    QTest::ignoreMessage(QtWarningMsg, "The board has no label Label_nosuch");
    QLabel* standIn = board->label(QStringLiteral("Label_nosuch"));
    QVERIFY(standIn);
    QVERIFY(standIn->isHidden());
#else
    QSKIP("A debug build stops at the assertion");
#endif
  }

  void creationDatesTheConsultation() {
    // The date comes from the clock at construction, before any fill.
    QCOMPARE(L("Label_date")->text(), QStringLiteral("求测日期 2024年01月05日 09:03:07"));
    QCOMPARE(board->windowTitle(), QStringLiteral("Tessarimbolux-命局全面分析"));
    QVERIFY(L("Label8")->text().isEmpty());
    QVERIFY(L("Label_gjfx")->isHidden());
    QVERIFY(L("Label2")->isHidden());
  }

  // The header names the moment each chart was cast, not when the board was made: the
  // board's clock at the fill, or the cast time handed over with the chart (the report's).
  void eachChartIsDatedWhenCast() {
    QDateTime now(QDate(2026, 3, 1), QTime(8, 53, 36));
    // The clock captures now by reference, so each change to now below is what the board reads at
    // the next fill.
    board = std::make_unique<AnalysisBoard>(nullptr, [&now] { return now; });
    QCOMPARE(L("Label_date")->text(), QStringLiteral("求测日期 2026年03月01日 08:53:36"));
    // Each row holds the clock time at the fill, the cast time handed over (if any), and the
    // header expected.
    const struct {
      QTime clock;
      std::optional<vestrel::DateTime> castAt;
      const char* shown;
    } casts[] = {
        {QTime(8, 55, 0), std::nullopt, "求测日期 2026年03月01日 08:55:00"},
        {QTime(8, 57, 12), std::nullopt, "求测日期 2026年03月01日 08:57:12"},
        {QTime(8, 59, 0), vestrel::DateTime::fromCivil(2026, 3, 1, 8, 58, 59), "求测日期 2026年03月01日 08:58:59"},
        {QTime(9, 0, 0), vestrel::DateTime::fromCivil(2026, 3, 2, 0, 0, 1), "求测日期 2026年03月02日 00:00:01"},
    };
    for (const auto& c : casts) {
      now.setTime(c.clock);
      board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}), request, "", 0, c.castAt);
      QCOMPARE(L("Label_date")->text(), QString::fromUtf8(c.shown));
    }
  }

  void voidMonthBranchStaysBoldItalicThroughActivation() {
    // Day 甲子 makes 戌 and 亥 void, so the 甲戌 month branch is void and shown bold italic, while
    // Label_sz stays plain.
    ChartState s = boardtest::chartOf({"己酉", "甲戌", "甲子", "辛未"});
    board->fillBoard(s, request, "预测师甲", 0);
    QVERIFY(boldItalic(L("Label_yz")));
    QVERIFY(!boldItalic(L("Label_sz")));
    QCOMPARE(L("Label_shi")->text(), QStringLiteral("预测师甲"));
    QCOMPARE(L("Label_xingming")->text(), QStringLiteral("张三"));
    QVERIFY(L("Label_rzhu")->text().startsWith(QString::fromStdString(std::string(tess::verdictName(s.strength.verdict)) + " 日柱:甲子 海中金")));
    QCOMPARE(L("Label_kongwang")->text(), QStringLiteral("(戌、亥空)"));
    QCOMPARE(colourOf(L("Label_nqin")), board::kBlue);
    QCOMPARE(L("Label_rqin")->text(), QStringLiteral("日"));

    // Activation points at cell 9, as the next checks show.
    board->activate();
    QVERIFY(boldItalic(L("Label_yz")));
    QVERIFY(boldItalic(L("Label_kongwang")));
    QCOMPARE(board->pointedCell(), 9);
    // The reading of cell 9 shows, and the void month branch is filled by the luck branch.
    const InteractionReading r = readInteraction(s, 9);
    QCOMPARE(L("Label7")->text(), QString::fromStdString(r.annualTitle));
    QCOMPARE(L("result_z_1")->text(), QString::fromStdString(r.chartBranchReadings[1]));
    QCOMPARE(L("Label_yz")->text(), QString::fromStdString(*r.monthBranchStandIn));
    board->pointBackground();
    QCOMPARE(L("Label_yz")->text(), QStringLiteral("戌"));
    QVERIFY(boldItalic(L("Label_yz")));
  }

  void realGodsBlueAndVoidLuckBranchesBoldItalic() {
    ChartState s = boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"});
    // Luck column 2 becomes 甲戌: its stem is drawn blue, and its branch is bold italic but black.
    boardtest::setLuck(s, 2, "甲戌");  // 甲 real, 戌 void
    board->fillBoard(s, request, "", 0);
    board->activate();
    QCOMPARE(colourOf(L("Label_dyg_2")), board::kBlue);
    QVERIFY(boldItalic(L("Label_dyz_2")));
    QCOMPARE(colourOf(L("Label_dyz_2")), board::kBlack);
  }

  void currentYearHighlight_data() {
    QTest::addColumn<int>("luckStartYear");
    QTest::addColumn<int>("cell");
    // The cell is the clock year 2024 minus the luck start, so 2024 − 2019 = 5.
    QTest::newRow("inside") << 2019 << 5;
    // 2024 − 1935 = 89 is the last cell. With 1934 the difference is 90 and there is no cell, and
    // a start in 2030 is still ahead.
    QTest::newRow("last of the ninety") << 1935 << 89;
    QTest::newRow("ninety years on") << 1934 << -1;
    QTest::newRow("luck not begun") << 2030 << -1;
  }
  void currentYearHighlight() {
    QFETCH(int, luckStartYear);
    QFETCH(int, cell);
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}, luckStartYear), request, "", 0);
    // Of the ninety cells, only the current one has the current-year colour and a bold branch.
    for (int n = 0; n < 90; ++n) {
      const bool current = n == cell;
      QCOMPARE(colourOf(L(QStringLiteral("Label_lng_%1").arg(n))) == board::kCurrentYear, current);
      QCOMPARE(L(QStringLiteral("Label_lnz_%1").arg(n))->font().bold(), current);
    }
    // With no current cell there is nothing to restore.
    if (cell < 0) return;
    // Activation blackens the grid and unbolds the branch; the background brings it back.
    board->activate();
    QLabel* stem = L(QStringLiteral("Label_lng_%1").arg(cell));
    QLabel* branch = L(QStringLiteral("Label_lnz_%1").arg(cell));
    QVERIFY(colourOf(stem) != board::kCurrentYear);
    QVERIFY(stem->font().bold());
    // After activation the branch is either not bold, or bold only together with italic, the void
    // style.
    QVERIFY(!branch->font().bold() || branch->font().italic());
    board->pointBackground();
    QCOMPARE(colourOf(stem), board::kCurrentYear);
    QCOMPARE(colourOf(branch), board::kCurrentYear);
    QVERIFY(branch->font().bold());
  }

  void aNewChartDropsTheOldHighlight() {
    // A start in 2019 highlights cell 5 and a start in 2010 highlights cell 14. The second fill
    // must clear cell 5.
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}, 2019), request, "", 0);
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}, 2010), request, "", 0);
    QVERIFY(!L("Label_lng_5")->font().bold());
    QVERIFY(L("Label_lng_14")->font().bold());
  }

  void pointingAtAgeStemOrBranchReadsTheCell() {
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}), request, "", 0);
    board->show();
    // Resetting to cell 0 before each move makes the hover itself change the pointed cell. With
    // chartOf's default start, cell 37 is 2056, which is 2019 + 37.
    for (const char* name : {"Label_liunian_37", "Label_lng_37", "Label_lnz_37"}) {
      board->pointCell(0);
      // The board is shown above so the hover reaches the label.
      QTest::mouseMove(L(QString::fromLatin1(name)), QPoint(2, 2));
      QCOMPARE(board->pointedCell(), 37);
      QCOMPARE(board->pointedYear(), 2056);
    }
    QCOMPARE(L("Label7")->text(), QStringLiteral("流年:丙子 洞下水 2056年  命主43岁"));
  }

  void overlaysToggleWithTheirCaptions() {
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}), request, "", 0);
    // Command2 toggles the pattern-analysis overlay and swaps its caption between 显示 and 隐藏.
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QVERIFY(!L("Label_gjfx")->isHidden());
    QCOMPARE(button("Command2")->text(), QStringLiteral("隐藏【格局分析】"));
    // The overlay's text is read from its plainText property, not from text().
    QVERIFY(L("Label_gjfx")->property("plainText").toString().startsWith(QStringLiteral("此八字:")));
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    QVERIFY(L("Label_gjfx")->isHidden());
    QCOMPARE(button("Command2")->text(), QStringLiteral("显示【格局分析】"));

    // Command3 does the same for the instructions overlay Label2.
    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    QVERIFY(!L("Label2")->isHidden());
    QCOMPARE(button("Command3")->text(), QStringLiteral("隐藏【说明】"));
    QVERIFY(L("Label2")->property("plainText").toString().startsWith(QStringLiteral("命局分析使用说明：\n\n1、")));
    QVERIFY(L("Label2")->property("plainText").toString().endsWith(QStringLiteral("忌神弱了用红色↓表示。\n")));
    QTest::mouseClick(button("Command3"), Qt::LeftButton);
    QCOMPARE(button("Command3")->text(), QStringLiteral("显示【说明】"));
  }

  void collapseSurvivesANewCast() {
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}), request, "", 0);
    // Clicking Label_shouqi collapses the board. Widths are in twips turned into pixels by px:
    // 8200 collapsed and 15440 expanded.
    QTest::mouseClick(L("Label_shouqi"), Qt::LeftButton);
    QVERIFY(board->isCollapsed());
    QCOMPARE(board->width(), board->px(8200));
    QCOMPARE(L("Label_shouqi")->text(), QStringLiteral("展开>>"));
    QCOMPARE(L("Label_shouqi")->x(), board->px(7440));
    // A new fill keeps the collapsed state and its width.
    board->fillBoard(boardtest::chartOf({"甲子", "丙寅", "甲子", "甲子"}), request, "", 0);
    QVERIFY(board->isCollapsed());
    QCOMPARE(board->width(), board->px(8200));
    QTest::mouseClick(L("Label_shouqi"), Qt::LeftButton);
    QCOMPARE(board->width(), board->px(15440));
    QCOMPARE(L("Label_shouqi")->text(), QStringLiteral("<<收起"));
  }

  // A collapsed board shows nothing of its right panel, on screen or in the saved picture.
  void aCollapsedBoardShowsItsLeftHalfOnly() {
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}), request, "", 0);
    board->show();
    // Waits until the window is on screen before collapsing it.
    QVERIFY(QTest::qWaitForWindowExposed(board.get()));
    QTest::mouseClick(L("Label_shouqi"), Qt::LeftButton);
    QVERIFY(!board->mask().isEmpty());
    // While collapsed, the mask excludes the right panel: the point at 8060 by 200 twips lies
    // outside it.
    QVERIFY(!board->mask().contains(QPoint(board->px(8060), board->px(200))));
    QVERIFY(board->savePage());
    QImage picture;
    QVERIFY(picture.load(board->lastSavedPath(), "BMP"));
    // The saved picture is no wider than the left half.
    QVERIFY(picture.width() <= board->px(AnalysisBoard::kLeftHalfWidth));
    QTest::mouseClick(L("Label_shouqi"), Qt::LeftButton);
    // Expanding clears the mask again.
    QVERIFY(board->mask().isEmpty());
  }

  // Measured in the fonts installed here: every text box holds the longest text it is given,
  // and the header's name never runs into the consultation date.
  void textBoxesHoldTheirTexts() {
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}), request, "", 0);
    // Every reading of every luck and annual cell, as the pointer brings them.
    for (int n = 0; n < 90; ++n) {
      // Pointing each of the ninety cells fills the five reading labels in turn. Each label must
      // need no more height at its width than it has.
      board->pointCell(n);
      for (const char* name : {"Label_ynzuoyong", "result_dyg_buding", "result_dyz_buding", "result_lng_buding",
                               "result_lnz_buding"}) {
        QLabel* l = L(QString::fromLatin1(name));
        QVERIFY2(l->heightForWidth(l->width()) <= l->height(),
                 qPrintable(QStringLiteral("cell %1: %2 needs %3 px, has %4").arg(n).arg(QString::fromLatin1(name))
                                .arg(l->heightForWidth(l->width())).arg(l->height())));
      }
      // The summary stays above the table line at 5160 twips; a note ends before the next begins.
      QVERIFY(L("Label_ynzuoyong")->geometry().bottom() < board->px(5160));
      const char* notes[] = {"result_dyg_buding", "result_dyz_buding", "result_lng_buding", "result_lnz_buding"};
      // Compares the three adjacent pairs of notes: the space each note needs must end at or above
      // the top of the next.
      for (int i = 0; i + 1 < 4; ++i) {
        const QLabel* upper = L(QString::fromLatin1(notes[i]));
        const int used = upper->y() + upper->heightForWidth(upper->width());
        QVERIFY2(used <= L(QString::fromLatin1(notes[i + 1]))->y(), notes[i]);
      }
    }

    request.name = "欧阳诸葛司马上官长孙慕容端木皇甫令狐东方西门南宫夏侯轩辕";
    // A 300-character predictor and a long name test the header fit. The full texts go to the
    // tooltips, and the predictor stays below two lines in height.
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}), request, std::string(300, 'x'), 0);
    QLabel* name = L("Label_xingming");
    QLabel* date = L("Label_date");
    QVERIFY(name->geometry().right() < date->x());
    QVERIFY(date->geometry().right() < board->px(AnalysisBoard::kLeftHalfWidth));
    QCOMPARE(name->toolTip(), QString::fromUtf8(request.name.c_str()));
    QLabel* predictor = L("Label_shi");
    QVERIFY(predictor->geometry().right() < L("Label_shouqi")->x());
    QCOMPARE(predictor->toolTip(), QString(300, u'x'));
    QVERIFY(predictor->height() < 2 * predictor->fontMetrics().height());
    QVERIFY(board->savePage());  // the picture is named after the whole name
    // The file name uses the full name, not the shortened text shown.
    QVERIFY(board->lastSavedPath().contains(QString::fromUtf8(request.name.c_str())));
  }

  void savedPageNamedAfterThePerson() {
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}), request, "", 0);
    // Command1 saves the page, and its caption turns to 存好了 until pointBackground sets it back to
    // 保存本页.
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QCOMPARE(button("Command1")->text(), QStringLiteral("存好了"));
    const QString path = programFolder() + QStringLiteral("/张三.BMP");
    QCOMPARE(board->lastSavedPath(), path);
    QImage picture;
    QVERIFY(picture.load(path, "BMP"));
    // The picture has the size of the board's grab.
    QCOMPARE(picture.size(), board->grab().size());
    board->pointBackground();
    QCOMPARE(button("Command1")->text(), QStringLiteral("保存本页"));
  }

  void savedPageWithoutANameIsNamedByTheTime() {
    request.name.clear();
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}), request, "", 0);
    QVERIFY(board->savePage());
    // With no name, the file is named after kNow as yyyyMMddhhmm-ss.
    QVERIFY(QFile::exists(programFolder() + QStringLiteral("/202401050903-07.BMP")));
  }

  void hostileNameStaysInsideTheProgramFolder() {
    request.name = "../../evil/x";
    board->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}), request, "", 0);
    QVERIFY(board->savePage());
    // Both ".." become "_" and each slash becomes "_", so the file lands in the program folder as
    // ____evil_x.BMP.
    QCOMPARE(board->lastSavedPath(), programFolder() + QStringLiteral("/____evil_x.BMP"));
    QVERIFY(QFile::exists(board->lastSavedPath()));
    QDir parent(programFolder());
    parent.cdUp();
    parent.cdUp();
    // Nothing is written two levels up, where the unaltered path would have pointed.
    QVERIFY(!QFile::exists(parent.filePath(QStringLiteral("evil/x.BMP"))));
  }

  void aFailedSaveSaysSo() {
    // A plain file where the program folder should be: nothing can be written there.
    QDir().mkpath(QFileInfo(programFolder()).path());
    // Creates the parent folder, then a plain file at the program folder's own path, so the save
    // cannot create the picture there.
    QFile blocker(programFolder());
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!board->savePage());
    QCOMPARE(button("Command1")->text(), QStringLiteral("保存失败"));
    // The blocking file is removed afterwards.
    QFile::remove(programFolder());
  }

  void monthlyMenuOfAJiaZiYearThroughTheMainWindow() {
    auto window = std::make_unique<MainWindow>();
    testing::RecordingBirthForm* form = nullptr;
    MainWindow::ChildFactories factories;
    // The factory records the form it builds, so the test can read the date the menu entries move
    // it to.
    factories.birthDataForm = [&form](MainWindow&) { return form = new testing::RecordingBirthForm; };
    factories.analysisBoard = createAnalysisBoard;
    window->startUp(factories);
    auto* b = qobject_cast<AnalysisBoard*>(window->analysisBoard());
    QVERIFY(b);
    QVERIFY(form);
    // The board starts with its subwindow hidden.
    QVERIFY(!window->subWindowOf(b)->isVisible());
    // A reference to the form's calendarDate, which each menu entry sets.
    QDate& moved = form->calendarDate;

    // Luck from 1984: cell 0 is the 甲子 year.
    b->fillBoard(boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}, 1984), request, "", 0);
    b->pointCell(0);
    QLabel* branch = b->findChild<QLabel*>(QStringLiteral("Label_lnz_0"));
    QCOMPARE(branch->text(), QStringLiteral("子"));
    QMenu* menu = b->showMonthlyPillars(0, QPoint(10, 10));
    QVERIFY(menu);
    // The board fills and returns the main window's mnuLiunian menu rather than a menu of its own.
    QCOMPARE(menu, window->menu(QStringLiteral("mnuLiunian")));
    const QList<QAction*> items = menu->actions();
    // 17 items = the title, four separators (one before each group of three months) and twelve
    // months. The title and the separators all share the key miliuNian0.
    QCOMPARE(items.size(), 17);
    QStringList keys;
    for (QAction* a : items) keys << a->objectName();
    QCOMPARE(keys, (QStringList{"miliuNian0", "miliuNian0", "miliuNian1", "miliuNian2", "miliuNian3",
                                "miliuNian0", "miliuNian4", "miliuNian5", "miliuNian6", "miliuNian0",
                                "miliuNian7", "miliuNian8", "miliuNian9", "miliuNian0", "miliuNian10",
                                "miliuNian11", "miliuNian12"}));
    QCOMPARE(items[0]->text(), QStringLiteral("             <<<-流月->>>"));
    for (int i : {1, 5, 9, 13}) QVERIFY(items[i]->isSeparator());
    QVERIFY(items[2]->text().startsWith(QStringLiteral("01丙寅  立春 ")));
    QVERIFY(items[16]->text().startsWith(QStringLiteral("12丁丑  小寒 ")));
    const QLocale locale = QLocale();
    // The term dates, 1984-02-04 for 立春 and 1985-01-05 for 小寒, appear in the locale's short date
    // format.
    QVERIFY(items[2]->text().contains(locale.toString(QDate(1984, 2, 4), QLocale::ShortFormat)));
    QVERIFY(items[16]->text().contains(locale.toString(QDate(1985, 1, 5), QLocale::ShortFormat)));

    // The entries go through the main window's dispatcher with the pointed year.
    items[16]->trigger();
    QCOMPARE(moved, QDate(1985, 1, 1));
    items[2]->trigger();
    QCOMPARE(moved, QDate(1984, 2, 1));
    moved = {};
    // The title entry sets nothing, so the date stays null.
    items[0]->trigger();
    QVERIFY(moved.isNull());
    menu->hide();

    // The board hides instead of closing.
    QMdiSubWindow* sub = window->subWindowOf(b);
    QVERIFY(sub);
    sub->show();
    // Closing the subwindow only hides it, and the main window still maps the board to it.
    sub->close();
    QVERIFY(window->subWindowOf(b));
    QVERIFY(sub->isHidden());
  }
};

QTEST_MAIN(BoardTest)
#include "board_qtest.moc"
