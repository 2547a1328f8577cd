// The reverse lookup window driven through its controls' object names.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QAction>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>

#include "calendar/engine.h"
#include "commands/command_dispatcher.h"
#include "frame/about_box.h"
#include "frame/main_window.h"
#include "options/ui/options_window.h"
#include "reverse/birth_form_target.h"
#include "reverse/birth_search.h"
#include "reverse/ui/reverse_lookup_window.h"
#include "tests/support/recording_birth_form.h"

namespace {

using RecordingForm = tess::testing::RecordingBirthForm;

// The engine, counting the day pillars it is asked for.
class CountingCalendar : public vestrel::EngineCalendar {
 public:
  // Counts each request and then delegates to the engine, so the answers are unchanged and a test
  // can see which calendar the window consulted.
  std::optional<vestrel::Pillar> dayPillar(vestrel::DateTime t) override {
    ++dayQuestions;
    return EngineCalendar::dayPillar(t);
  }
  int dayQuestions = 0;
};

}  // namespace

// Each test slot gets a fresh window and recording form from init and drops them in cleanup, so no
// combo or radio state leaks between tests. QTEST_MAIN runs the slots in declaration order.
class FrmftbzTest : public QObject {
  Q_OBJECT

 private slots:
  // Points QStandardPaths at test locations for the whole run, so anything the window or main
  // window stores stays apart from the user's own files.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // The window receives a callback rather than the form itself, and calls it whenever it needs the
  // form. The form must therefore outlive the window.
  void init() {
    form_ = std::make_unique<RecordingForm>();
    window_ = std::make_unique<tess::ReverseLookupWindow>([this] { return form_.get(); });
  }
  // The window is destroyed first because its callback dereferences form_; resetting the form
  // first would leave the callback pointing at a deleted object.
  void cleanup() {
    window_.reset();
    form_.reset();
  }

  // Initial state for a 甲 year: ten stems, the six yang branches, the twelve months of a 甲 year
  // starting at 丙寅, the twelve hours of a 甲 day, every list at index 0, and the 甲子 years 1924,
  // 1984 and 2044 with the first one chosen.
  void loadFillsTheListsForJiaYearAndJiaDay() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Tessarimbolux反推八字"));
    QCOMPARE(entries("Combo1"), QStringLiteral("甲乙丙丁戊己庚辛壬癸"));
    QCOMPARE(entries("Combo11"), QStringLiteral("子寅辰午申戌"));
    QCOMPARE(entries("Combo2"), QStringLiteral("丙寅丁卯戊辰己巳庚午辛未壬申癸酉甲戌乙亥丙子丁丑"));
    QCOMPARE(entries("Combo31"), QStringLiteral("子寅辰午申戌"));
    QCOMPARE(entries("Combo4"), QStringLiteral("甲子乙丑丙寅丁卯戊辰己巳庚午辛未壬申癸酉甲戌乙亥"));
    for (const char* name : {"Combo1", "Combo11", "Combo2", "Combo3", "Combo31", "Combo4"})
      QCOMPARE(combo(name)->currentIndex(), 0);
    QCOMPARE(candidates(), QStringList({"1924", "1984", "2044"}));
    QVERIFY(option(1)->isChecked());
    QCOMPARE(label("Label8")->text(), QStringLiteral("方式二"));
  }

  // Changing the year stem refills the branch and month lists and recomputes the candidate years.
  // Those years step by sixty and only those up to 2100 are shown, so 癸亥 offers two years while 癸丑
  // offers three.
  void yearPillarSetsTheCandidateYears() {
    combo("Combo1")->setCurrentIndex(9);  // 癸: the yin branches and the 戊/癸 months
    QCOMPARE(entries("Combo11"), QStringLiteral("丑卯巳未酉亥"));
    QCOMPARE(combo("Combo2")->itemText(0), QStringLiteral("甲寅"));
    QCOMPARE(combo("Combo2")->itemText(11), QStringLiteral("乙丑"));
    QCOMPARE(candidates(), QStringList({"1973", "2033", "2093"}));  // 癸丑
    combo("Combo11")->setCurrentIndex(5);                   // 癸亥
    QCOMPARE(candidates(), QStringList({"1983", "2043"}));
    combo("Combo1")->setCurrentIndex(0);  // back to 甲, first branch 子: 甲子
    QCOMPARE(candidates(), QStringList({"1924", "1984", "2044"}));
    // Changing the day stem refills the hour list; 戊 is yang, so the day-branch list keeps its
    // yang branches.
    combo("Combo3")->setCurrentIndex(4);  // 戊 day: hours from 壬子
    QCOMPARE(combo("Combo4")->itemText(0), QStringLiteral("壬子"));
    QCOMPARE(entries("Combo31"), QStringLiteral("子寅辰午申戌"));
  }

  // A list search hands the day at 00:00 to the form, then the hour separately. Clicking a result
  // hands that result over and moves the chosen candidate year to the one whose 丑 month holds it.
  void listSearchFindsAndHandsOver() {
    // 甲子 丁丑 甲子 甲子 in 1984: the 丑 month lies in January 1985.
    combo("Combo2")->setCurrentIndex(11);
    option(2)->setChecked(true);
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QCOMPARE(label("Label1")->text(), QStringLiteral("1985/01/25 0:00"));
    QCOMPARE(form_->calls, QStringList({"pick 1985-01-25 00:00", "hour 0"}));
    QCOMPARE(resultTexts(), QStringList({"1985/01/25 0:00", "2045/01/10 0:00"}));

    form_->calls.clear();
    auto* list = window_->findChild<QListWidget*>(QStringLiteral("ResultList"));
    const QRect second = list->visualItemRect(list->item(1));
    // The window must be shown and exposed before item rectangles are valid and viewport clicks
    // reach the list.
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(form_->calls, QStringList({"pick 2045-01-10 00:00", "hour 0"}));
    QCOMPARE(label("Label1")->text(), QStringLiteral("2045/01/10 0:00"));
    QVERIFY(option(3)->isChecked());  // the result lies in the 甲子 year of 2044
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QVERIFY(option(2)->isChecked());
  }

  // The chosen year holds none, the list below holds one: the message does not deny it.
  void noMatchInTheChosenYearLeavesTheFormAlone() {
    // This first search, in the default year 1924, gives the form a result. Its calls are saved so
    // the test can show that the failing search below adds none.
    typeAndSearch("甲子 丙寅 戊辰 戊午");
    const QStringList calls = form_->calls;
    option(2)->setChecked(true);  // 1984 has no 戊辰 day in its 寅 month
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QCOMPARE(label("Label1")->text(), QStringLiteral("所选范围内无结果，下列为1901–2100年全部结果"));
    QCOMPARE(resultTexts(), QStringList({"1924/02/19 12:00"}));
    QCOMPARE(form_->calls, calls);
  }

  // Extra spaces are tolerated. Both the corrected month and the corrected hour appear in the
  // caption and are written back into the lists before the search runs.
  void typedPillarsAreCorrectedAndSearched() {
    typeAndSearch("甲子  戊寅 戊辰   庚午");
    QCOMPARE(label("Label8")->text(), QStringLiteral("方式二  ?甲年寅月应是:丙寅  ?戊日午时应是:戊午  已按 甲子 丙寅 戊辰 戊午 查找"));
    QCOMPARE(combo("Combo2")->currentText(), QStringLiteral("丙寅"));
    QCOMPARE(combo("Combo3")->currentText(), QStringLiteral("戊"));
    QCOMPARE(combo("Combo31")->currentText(), QStringLiteral("辰"));
    QCOMPARE(combo("Combo4")->currentText(), QStringLiteral("戊午"));
    QCOMPARE(label("Label1")->text(), QStringLiteral("1924/02/19 12:00"));
    QCOMPARE(form_->calls, QStringList({"pick 1924-02-19 00:00", "hour 12"}));
  }

  // A stem-branch mismatch and unreadable text each stop before the search, and both clear the
  // previous answer and result list.
  void typedMistakesStopBeforeTheSearch() {
    typeAndSearch("甲子 丙寅 戊辰 戊午");  // a result and a list from before
    QVERIFY(!resultTexts().isEmpty());
    form_->calls.clear();
    typeAndSearch("甲子 丁寅 戊辰 庚午");
    QCOMPARE(label("Label8")->text(), QStringLiteral("方式二  干支不匹配!"));
    QCOMPARE(label("Label1")->text(), QString());  // no stale answer beside the mistake
    QCOMPARE(resultTexts(), QStringList());
    // Puts text back into the answer label so the later check that it is empty proves a fresh
    // clear rather than a leftover one.
    label("Label1")->setText(QStringLiteral("earlier"));
    typeAndSearch("甲子 丙寅 戊辰 庚x");
    QCOMPARE(label("Label8")->text(), QStringLiteral("方式二  输入文字有误!"));
    // Too short: the lists go back to their first entries and the last answer goes; no search.
    combo("Combo1")->setCurrentIndex(3);
    typeAndSearch("甲子 丙寅");
    QCOMPARE(combo("Combo1")->currentIndex(), 0);
    QCOMPARE(label("Label8")->text(), QStringLiteral("方式二  输入文字有误!"));
    QCOMPARE(label("Label1")->text(), QString());
    QVERIFY(form_->calls.isEmpty());
    // A click on the window's background resets the caption; one on a label does not.
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QTest::mouseClick(label("Label8"), Qt::LeftButton);
    QCOMPARE(label("Label8")->text(), QStringLiteral("方式二  输入文字有误!"));
    QTest::mouseClick(window_.get(), Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(label("Label8")->text(), QStringLiteral("方式二"));
  }

  // Text typed into the editable month list matches no entry, so the search is refused with a
  // prompt and the form is left untouched.
  void freeTextInAListIsNotSearched() {
    combo("Combo2")->setEditText(QStringLiteral("乱码"));
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QCOMPARE(label("Label1")->text(), QStringLiteral("请从列表中选择月柱。"));
    QVERIFY(form_->calls.isEmpty());
    QCOMPARE(resultTexts(), QStringList());
  }

  // The window searches with the calendar the form exposes; a nonzero count of day-pillar requests
  // shows the form's calendar was used rather than one of the window's own.
  void theFormsCalendarAnswers() {
    CountingCalendar control;
    form_->calendar = &control;
    typeAndSearch("甲子 丙寅 戊辰 戊午");
    QCOMPARE(label("Label1")->text(), QStringLiteral("1924/02/19 12:00"));
    QVERIFY(control.dayQuestions > 0);
  }

  // The main window is built with both children. The reverse lookup starts hidden, is shown by the
  // miVFtbz command beside the form's frame, and on close is hidden with its action unchecked, not
  // destroyed.
  void opensBesideTheFormAndHidesOnClose() {
    tess::MainWindow main;
    tess::MainWindow::ChildFactories children;
    children.birthDataForm = [](tess::MainWindow&) { return new RecordingForm; };
    children.reverseLookup = [](tess::MainWindow& w) {
      return new tess::ReverseLookupWindow([&w] { return w.birthDataForm(); });
    };
    main.startUp(children);
    main.show();
    QMdiSubWindow* formFrame = main.subWindowOf(main.birthDataForm());
    QMdiSubWindow* frame = main.subWindowOf(main.reverseLookup());
    QVERIFY(frame && frame->isHidden());
    main.commands().dispatch(QStringLiteral("miVFtbz"));
    QVERIFY(!frame->isHidden());
    // Placed directly to the right of the form's frame: x is the form frame's width and y matches
    // its top.
    QCOMPARE(frame->pos(), QPoint(formFrame->width(), formFrame->y()));
    // A fixed-size window: a close box only, and a frame that keeps its size.
    QVERIFY(!(frame->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint)));
    QVERIFY(frame->windowFlags() & Qt::WindowCloseButtonHint);
    const QSize size = frame->size();
    frame->resize(size * 2);
    QCOMPARE(frame->size(), size);
    QVERIFY(size.width() >= main.reverseLookup()->width() && size.height() >= main.reverseLookup()->height());
    QVERIFY(main.commands().action(QStringLiteral("miVFtbz"))->isChecked());
    frame->close();
    QVERIFY(frame->isHidden());
    QVERIFY(!main.commands().action(QStringLiteral("miVFtbz"))->isChecked());
    QVERIFY(main.reverseLookup());  // hidden, not closed
  }

  // Choosing 癸亥 hides the still-checked 2044 option, because its year becomes 2103. The search
  // then reports the year as beyond 2100 instead of searching it.
  void aHiddenCandidateYearIsNotSearched() {
    option(3)->setChecked(true);           // 2044 for 甲子
    combo("Combo1")->setCurrentIndex(9);   // 癸
    combo("Combo11")->setCurrentIndex(5);  // 癸亥: 2103, hidden
    QVERIFY(option(3)->isHidden());
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    QCOMPARE(label("Label1")->text(), QStringLiteral("所选年份超出2100年,未查找。"));
    QVERIFY(form_->calls.isEmpty());
  }

 private:
  // qFatal aborts the run when a control name is missing, so a renamed control fails loudly
  // instead of crashing on a null pointer later.
  template <typename T>
  T* child(const char* name) const {
    auto* w = window_->findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
  }
  QComboBox* combo(const char* name) const { return child<QComboBox>(name); }
  QLabel* label(const char* name) const { return child<QLabel>(name); }
  QPushButton* button(const char* name) const { return child<QPushButton>(name); }
  // The candidate-year radio buttons are named Option1_1 to Option1_4.
  QRadioButton* option(int i) const {
    return child<QRadioButton>(QStringLiteral("Option1_%1").arg(i).toLatin1().constData());
  }
  // Joins every item text with no separator, so list contents can be compared as a single string.
  QString entries(const char* name) const {
    QString all;
    for (int i = 0; i < combo(name)->count(); ++i) all += combo(name)->itemText(i);
    return all;
  }
  // Only visible options count, so hidden candidate years beyond 2100 drop out of the list.
  QStringList candidates() const {
    QStringList shown;
    for (int i = 1; i <= 4; ++i)
      if (!option(i)->isHidden()) shown << option(i)->text();
    return shown;
  }
  QStringList resultTexts() const {
    QStringList texts;
    auto* list = child<QListWidget>("ResultList");
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  // Fills the free-text field and presses the button that parses and searches typed pillars.
  void typeAndSearch(const char* typed) {
    child<QLineEdit>("Text1")->setText(QString::fromUtf8(typed));
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
  }

  std::unique_ptr<RecordingForm> form_;
  std::unique_ptr<tess::ReverseLookupWindow> window_;
};

QTEST_MAIN(FrmftbzTest)
#include "reverse_lookup_window_qtest.moc"
