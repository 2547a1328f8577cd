// The 命例库 window: its table and filters, the watcher picking up a file copied in, tags and
// note written back into the document, recast and delete.
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "cases/case_file.h"
#include "cases/ui/case_library_window.h"
#include "cases/ui/case_table_model.h"
#include "tests/cases/case_fixture.h"

using namespace tess::cases;

// Qt Test runs these private slots in declaration order against one shared case folder, so later
// tests see what earlier ones leave behind: tags and note on 赵四, and 王一 deleted last.
class CaseLibraryTest : public QObject {
  Q_OBJECT

 private:
  // Holds the library folder and the sqlite index, so every window() opens the same index; it
  // lives for the whole test class and goes away with it.
  QTemporaryDir dir_;
  QString folder() const { return dir_.filePath(QStringLiteral("保存命例")); }

  // If the file cannot be opened, nothing is written but the path is still returned; the later
  // row-count checks are what would notice.
  QString addReport(const tess::ChartRequest& r, const QString& fileName) {
    const QString path = QDir(folder()).filePath(fileName);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(testing::reportFile(r));
    return path;
  }

  // Reads through the view's model, so only rows passing the current filters count; sorting makes
  // comparisons independent of table order.
  QStringList shownNames(CaseLibraryWindow& w) {
    QStringList names;
    QAbstractItemModel* m = w.table()->model();
    for (int r = 0; r < m->rowCount(); ++r) names << m->index(r, CaseTableModel::Name).data().toString();
    names.sort();
    return names;
  }

  // The question prompt records each question and answers with answer_; the message prompt only
  // records, so no dialog blocks the test.
  std::unique_ptr<CaseLibraryWindow> window() {
    auto w = std::make_unique<CaseLibraryWindow>(dir_.filePath(QStringLiteral("cases.sqlite")), folder());
    w->setPrompts({[this](QWidget*, const QString& q) { questions_ << q; return answer_; },
                   [this](QWidget*, const QString& m) { messages_ << m; }});
    return w;
  }

  // messages_ being non-empty after a delete is taken by recastAndDelete to mean the trash could
  // not be used.
  QStringList questions_, messages_;
  bool answer_ = true;

 private slots:
  // Test mode keeps QStandardPaths away from the user's real locations; the three reports are
  // written once and shared by every test below.
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir_.isValid());
    QDir().mkpath(folder());
    addReport(testing::request(1990, 6, 10, "05", "男", "王一"), QStringLiteral("王一.rtf"));
    addReport(testing::request(1984, 2, 10, "10", "女", "李二"), QStringLiteral("李二.rtf"));
    addReport(testing::request(1975, 3, 4, "12", "女", "赵四"), QStringLiteral("赵四.rtf"));
  }

  void tableAndFilters() {
    auto w = window();
    w->show();
    // Polled, since the rows may arrive after show() returns rather than during it.
    QTRY_COMPARE(w->table()->model()->rowCount(), 3);
    QCOMPARE(w->table()->model()->columnCount(), int(CaseTableModel::ColumnCount));
    QCOMPARE(w->table()->model()->headerData(CaseTableModel::DayPillar, Qt::Horizontal).toString(), QStringLiteral("日柱"));

    auto* day = w->findChild<QComboBox*>(QStringLiteral("dayFilter"));
    // Only 李二 has the day pillar 甲戌 (see the pillars listed before setCurrentChart below).
    day->setCurrentText(QStringLiteral("甲戌"));
    QTRY_COMPARE(shownNames(*w), QStringList{QStringLiteral("李二")});
    // Index 0 is the unrestricted entry; each filter is put back this way before the next is
    // tried.
    day->setCurrentIndex(0);
    w->findChild<QComboBox*>(QStringLiteral("monthFilter"))->setCurrentText(QStringLiteral("寅"));
    w->findChild<QComboBox*>(QStringLiteral("sexFilter"))->setCurrentText(QStringLiteral("女"));
    // Month 寅 and female together keep 李二 and 赵四, so separate filters combine by all having to
    // match.
    QTRY_COMPARE(shownNames(*w), (QStringList{QStringLiteral("李二"), QStringLiteral("赵四")}));
    // A lower bound of 1980 drops 赵四 (born 1975) and leaves 李二 (1984).
    w->findChild<QSpinBox*>(QStringLiteral("bornFrom"))->setValue(1980);
    QTRY_COMPARE(shownNames(*w), QStringList{QStringLiteral("李二")});
    // Lowering the bound and resetting month and sex brings back all three rows, so the search box
    // alone decides the next result.
    w->findChild<QSpinBox*>(QStringLiteral("bornFrom"))->setValue(1900);
    w->findChild<QComboBox*>(QStringLiteral("monthFilter"))->setCurrentIndex(0);
    w->findChild<QComboBox*>(QStringLiteral("sexFilter"))->setCurrentIndex(0);
    w->findChild<QLineEdit*>(QStringLiteral("searchBox"))->setText(QStringLiteral("王"));
    QTRY_COMPARE(shownNames(*w), QStringList{QStringLiteral("王一")});
    w->findChild<QLineEdit*>(QStringLiteral("searchBox"))->clear();

    // Same pillars as the chart last cast (the day and month pillars of 王三, same day as 李二).
    tess::FourPillars current{"甲子", "丙寅", "甲戌", "庚午"};
    // The window asks this callback for the chart last cast when it compares pillars.
    w->setCurrentChart([&current] { return std::optional<tess::FourPillars>(current); });
    auto* same = w->findChild<QComboBox*>(QStringLiteral("samePillars"));
    // 李二 shares the day 甲戌 and month 丙寅 of the current pillars, so only 李二 matches.
    same->setCurrentIndex(int(CaseLibraryWindow::SamePillars::DayAndMonth));
    QTRY_COMPARE(shownNames(*w), QStringList{QStringLiteral("李二")});
    same->setCurrentIndex(int(CaseLibraryWindow::SamePillars::AllFour));
    // Requiring all four also compares the hour pillar, which 李二 does not share.
    QTRY_COMPARE(shownNames(*w), QStringList{});  // 李二 was born at 巳 hour
    same->setCurrentIndex(0);
    QTRY_COMPARE(shownNames(*w), (QStringList{QStringLiteral("李二"), QStringLiteral("王一"), QStringLiteral("赵四")}));

    // Sorting by a column.
    w->table()->sortByColumn(CaseTableModel::Birth, Qt::AscendingOrder);
    // Births 1975, 1984 and 1990: ascending puts 赵四 first, descending puts 王一 first.
    QCOMPARE(w->table()->model()->index(0, CaseTableModel::Name).data().toString(), QStringLiteral("赵四"));
    w->table()->sortByColumn(CaseTableModel::Birth, Qt::DescendingOrder);
    QCOMPARE(w->table()->model()->index(0, CaseTableModel::Name).data().toString(), QStringLiteral("王一"));
  }

  // A star on any pillar and a relation kind among the eight characters, each 不限 by default:
  // 王一 (庚午 壬午 丙午 辛卯) has 丙's blade 午, 赵四 (乙卯 戊寅 己酉 庚午) the clash 卯酉.
  void starAndRelationFilters() {
    auto w = window();
    w->show();
    QTRY_COMPARE(w->table()->model()->rowCount(), 3);
    auto* star = w->findChild<QComboBox*>(QStringLiteral("starFilter"));
    auto* relation = w->findChild<QComboBox*>(QStringLiteral("relationFilter"));
    QVERIFY(star && relation);
    QCOMPARE(star->currentText(), QStringLiteral("不限"));
    QCOMPARE(relation->currentText(), QStringLiteral("不限"));
    // One unrestricted entry plus one per star or relation kind.
    QCOMPARE(star->count(), 1 + tess::kStarCount);
    QCOMPARE(relation->count(), 1 + tess::kRelationKindCount);
    star->setCurrentText(QStringLiteral("羊刃"));
    QTRY_COMPARE(shownNames(*w), QStringList{QStringLiteral("王一")});
    star->setCurrentIndex(0);
    relation->setCurrentText(QStringLiteral("六冲"));
    QTRY_COMPARE(shownNames(*w), QStringList{QStringLiteral("赵四")});
    w->findChild<QComboBox*>(QStringLiteral("sexFilter"))->setCurrentText(QStringLiteral("男"));
    // 赵四 is the only 六冲 case and is female, so adding 男 leaves nothing.
    QTRY_COMPARE(shownNames(*w), QStringList{});
    w->findChild<QComboBox*>(QStringLiteral("sexFilter"))->setCurrentIndex(0);
    relation->setCurrentIndex(0);
    QTRY_COMPARE(shownNames(*w).size(), 3);
  }

  // A case whose record says 甲子 for a 1990 birth's year: the row lists the recast 庚午, in red,
  // with a tooltip telling why; a sound case has neither.
  void forgedPillarsAreMarkedOnTheRow() {
    // A separate folder and index, so the two files made here never reach the shared library.
    QTemporaryDir other;
    const QString lib = other.filePath(QStringLiteral("保存命例"));
    QDir().mkpath(lib);
    tess::cases::CaseRecord record;
    const QByteArray rtf = testing::reportFile(testing::request(1990, 6, 10, "05", "男", "王一"), &record);
    QByteArray forged = rtf;
    // The year 庚午 written as 甲子 in the record's 7-bit JSON inside its RTF group.
    forged.replace("\"year\":\"\\\\u5e9a\\\\u5348\"", "\"year\":\"\\\\u7532\\\\u5b50\"");
    // Confirms the replace matched; if it had not, both files would be sound and the test would
    // prove nothing.
    QVERIFY(forged != rtf);
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("改.rtf"), forged}, std::pair{QStringLiteral("原.rtf"), rtf}}) {
      QFile f(QDir(lib).filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    CaseLibraryWindow w(other.filePath(QStringLiteral("cases.sqlite")), lib);
    // Both prompts are silenced; this test expects no question or message.
    w.setPrompts({[](QWidget*, const QString&) { return true; }, [](QWidget*, const QString&) {}});
    w.show();
    QTRY_COMPARE(w.model()->rowCount(), 2);
    int marked = 0;
    for (int row = 0; row < 2; ++row) {
      // Row order is not assumed; the forged row is recognised by its file name.
      const bool isForged = QFileInfo(w.model()->rowAt(row)->path).fileName() == QStringLiteral("改.rtf");
      const QModelIndex year = w.model()->index(row, CaseTableModel::YearPillar);
      // Both rows show 庚午, so the column lists recast pillars rather than the forged 甲子 from the
      // record.
      QCOMPARE(year.data().toString(), QStringLiteral("庚午"));
      QCOMPARE(year.data(Qt::ToolTipRole).toString(), isForged ? pillarsMismatchTip() : QString());
      QCOMPARE(w.model()->index(row, CaseTableModel::Name).data(Qt::ToolTipRole).toString(),
               isForged ? pillarsMismatchTip() : QString());
      // Only the forged row gets a foreground colour; the sound row leaves the role unset.
      QCOMPARE(year.data(Qt::ForegroundRole).isValid(), isForged);
      marked += isForged;
    }
    QCOMPARE(marked, 1);
    // The screenshot goes one level above the test executable's directory.
    const QDir build(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("..")));
    QVERIFY(w.grab().save(build.filePath(QStringLiteral("case_library_mismatch.png")), "PNG"));
  }

  // The birth-year bounds: the lower one cleared at its bottom, the upper one at its top
  // (one step above 2100, or by typing 不限).
  void birthYearBoundsAreClearedAtTheirEnds() {
    auto w = window();
    w->show();
    QTRY_COMPARE(w->table()->model()->rowCount(), 3);
    auto* to = w->findChild<QSpinBox*>(QStringLiteral("bornTo"));
    // The upper bound starts at its special 不限 text, and the query then has no bornTo.
    QCOMPARE(to->text(), QStringLiteral("不限"));
    QVERIFY(!w->query().bornTo);
    // Stepping down from 不限 lands on 2100, the highest real year.
    to->stepDown();
    QCOMPARE(to->text(), QStringLiteral("2100"));
    QCOMPARE(w->query().bornTo, std::optional<int>(2100));
    to->setValue(1980);
    // Only 赵四 (1975) is born before 1980; 李二 (1984) and 王一 (1990) fall outside.
    QTRY_COMPARE(shownNames(*w), QStringList{QStringLiteral("赵四")});
    to->stepUp();
    QCOMPARE(w->query().bornTo, std::optional<int>(1981));
    to->setValue(2100);
    // One step above 2100 goes back to 不限 and clears the bound.
    to->stepUp();
    QCOMPARE(to->text(), QStringLiteral("不限"));
    QVERIFY(!w->query().bornTo);
    to->setValue(1980);
    // The spin box's own line edit; typing 不限 and pressing Return must clear the bound just as
    // stepping does.
    auto* typed = to->findChild<QLineEdit*>();
    typed->setText(QStringLiteral("不限"));
    QTest::keyClick(typed, Qt::Key_Return);
    QCOMPARE(to->text(), QStringLiteral("不限"));
    QVERIFY(!w->query().bornTo);
    QTRY_COMPARE(shownNames(*w).size(), 3);
  }

  // Each filter box has its label; the columns fit their contents (nothing cut) until the user
  // sets a width, which a new search keeps.
  void filtersAreLabelledAndColumnsFitTheirContents() {
    auto w = window();
    w->show();
    QTRY_COMPARE(w->table()->model()->rowCount(), 3);
    // Each of these five boxes needs a visible label with text whose buddy is that box.
    for (const char* name : {"dayMasterFilter", "verdictFilter", "sexFilter", "starFilter", "relationFilter"}) {
      auto* box = w->findChild<QComboBox*>(QString::fromLatin1(name));
      bool labelled = false;
      for (QLabel* label : w->findChildren<QLabel*>())
        labelled = labelled || (label->buddy() == box && !label->text().isEmpty() && label->isVisible());
      QVERIFY2(labelled, name);
    }
    QTableView* table = w->table();
    // Each cell's text must fit its column in the table's font; cell padding is not counted.
    for (int column : {int(CaseTableModel::Birth), int(CaseTableModel::Lunar), int(CaseTableModel::Name)})
      for (int row = 0; row < table->model()->rowCount(); ++row) {
        const QString text = table->model()->index(row, column).data().toString();
        QVERIFY2(table->columnWidth(column) >= table->fontMetrics().horizontalAdvance(text),
                 qPrintable(text));
      }
    // A width set by hand on Lunar must survive the refit that a new search triggers.
    table->horizontalHeader()->resizeSection(CaseTableModel::Lunar, 40);
    w->findChild<QLineEdit*>(QStringLiteral("searchBox"))->setText(QStringLiteral("王"));
    QTRY_COMPARE(shownNames(*w), QStringList{QStringLiteral("王一")});  // the search has refitted the columns
    QCOMPARE(table->columnWidth(CaseTableModel::Lunar), 40);
  }

  // The library at its default size and maximised in a workspace of 1600 x 900, kept as
  // artifacts: in both, every column shows its whole contents.
  void screenshotsAtDefaultSizeAndMaximised() {
    // Gives the maximised sub-window a fixed 1600 x 900 to fill.
    QMdiArea area;
    area.resize(1600, 900);
    auto w = window();
    CaseLibraryWindow* library = w.get();
    // The area's sub-window takes ownership, so library stays valid only as long as area does.
    QMdiSubWindow* sub = area.addSubWindow(w.release());
    area.show();
    sub->show();
    // Columns are measured only once the area is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QTRY_COMPARE(library->table()->model()->rowCount(), 3);
    const QDir build(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("..")));
    const auto wholeContents = [library] {
      QTableView* table = library->table();
      // Every column before Note is checked; Note is not held to its contents.
      for (int column = 0; column < CaseTableModel::Note; ++column)
        for (int row = 0; row < table->model()->rowCount(); ++row) {
          const QString text = table->model()->index(row, column).data().toString();
          if (table->columnWidth(column) < table->fontMetrics().horizontalAdvance(text)) return false;
        }
      return true;
    };
    QVERIFY(wholeContents());
    QVERIFY(area.grab().save(build.filePath(QStringLiteral("case_library_default.png")), "PNG"));
    sub->showMaximized();
    // Lets the maximise and its relayout take effect before measuring again.
    QCoreApplication::processEvents();
    QVERIFY(wholeContents());
    QVERIFY(area.grab().save(build.filePath(QStringLiteral("case_library_maximised.png")), "PNG"));
  }

  void watcherPicksUpACopiedFile() {
    auto w = window();
    w->show();
    QTRY_COMPARE(w->table()->model()->rowCount(), 3);
    QSignalSpy synced(w.get(), &CaseLibraryWindow::synced);
    QVERIFY(QFile::copy(QDir(folder()).filePath(QStringLiteral("王一.rtf")), QDir(folder()).filePath(QStringLiteral("复制.rtf"))));
    // File-system notices can be slow, so up to five seconds are allowed for the window to sync.
    QTRY_VERIFY_WITH_TIMEOUT(synced.count() > 0, 5000);
    QTRY_COMPARE(w->table()->model()->rowCount(), 4);
    // Removing the copy puts the shared folder back to three files for the tests after this one.
    QFile::remove(QDir(folder()).filePath(QStringLiteral("复制.rtf")));
    QTRY_COMPARE_WITH_TIMEOUT(w->table()->model()->rowCount(), 3, 5000);
  }

  void tagsAndNoteAreWrittenIntoTheDocument() {
    auto w = window();
    w->show();
    QTRY_COMPARE(w->table()->model()->rowCount(), 3);
    QAbstractItemModel* m = w->table()->model();
    int row = -1;
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, CaseTableModel::Name).data().toString() == QStringLiteral("赵四")) row = r;
    QVERIFY(row >= 0);
    // Tags can be edited but the name cannot.
    QVERIFY(m->flags(m->index(row, CaseTableModel::Tags)) & Qt::ItemIsEditable);
    QVERIFY(!(m->flags(m->index(row, CaseTableModel::Name)) & Qt::ItemIsEditable));
    // Tags are given with a full-width comma and read back from the file as two separate tags.
    QVERIFY(m->setData(m->index(row, CaseTableModel::Tags), QStringLiteral("婚姻，事业")));
    QVERIFY(m->setData(m->index(row, CaseTableModel::Note), QStringLiteral("回访\n已应验")));
    // Read straight from the document on disk, so the edit must reach the file, not just the
    // index.
    const CaseFile file = readCaseFile(QDir(folder()).filePath(QStringLiteral("赵四.rtf")));
    QVERIFY(file.record);
    QCOMPARE(file.record->tags, (std::vector<std::string>{"婚姻", "事业"}));
    // The line break in the note is stored as a space.
    QCOMPARE(file.record->note, std::string("回访 已应验"));
    // The search matches the note's text as well as names.
    w->findChild<QLineEdit*>(QStringLiteral("searchBox"))->setText(QStringLiteral("应验"));
    QTRY_COMPARE(shownNames(*w), QStringList{QStringLiteral("赵四")});
  }

  void recastAndDelete() {
    auto w = window();
    w->show();
    QTRY_COMPARE(w->table()->model()->rowCount(), 3);
    // Only 王一 has the day pillar 丙午, leaving a single row to select.
    w->findChild<QComboBox*>(QStringLiteral("dayFilter"))->setCurrentText(QStringLiteral("丙午"));
    QTRY_COMPARE(w->table()->model()->rowCount(), 1);
    w->table()->setCurrentIndex(w->table()->model()->index(0, 0));
    QSignalSpy recast(w.get(), &CaseLibraryWindow::recastRequested);
    w->recastSelected();
    QCOMPARE(recast.count(), 1);
    // Unpacking the signal argument needs the metatype declaration at the end of the file.
    const auto request = recast.at(0).at(0).value<tess::ChartRequest>();
    QCOMPARE(request.name, std::string("王一"));
    // The request carries the hour the report was made with, "05" read back as 5.
    QCOMPARE(request.hour, 5);
    QSignalSpy open(w.get(), &CaseLibraryWindow::openRequested);
    w->openSelected();
    QCOMPARE(open.at(0).at(0).toString(), QDir(folder()).filePath(QStringLiteral("王一.rtf")));

    // A refusal asks once and leaves the file in place.
    answer_ = false;
    w->deleteSelected();
    QCOMPARE(questions_.size(), 1);
    QVERIFY(QFile::exists(QDir(folder()).filePath(QStringLiteral("王一.rtf"))));
    answer_ = true;
    w->deleteSelected();
    // Any message here means the move to trash failed, so the test skips rather than fails.
    if (!messages_.isEmpty()) QSKIP("the desktop's trash is not available here");
    QVERIFY(!QFile::exists(QDir(folder()).filePath(QStringLiteral("王一.rtf"))));
    // The 丙午 day filter is still set and its only case has gone, so no rows remain.
    QCOMPARE(w->table()->model()->rowCount(), 0);
    // The index keeps the other two cases, 李二 and 赵四.
    QCOMPARE(w->index()->count(), 2);
  }
};

// Lets QVariant carry a ChartRequest so the spy's argument can be read with value<>().
Q_DECLARE_METATYPE(tess::ChartRequest)

QTEST_MAIN(CaseLibraryTest)
#include "case_library_qtest.moc"
