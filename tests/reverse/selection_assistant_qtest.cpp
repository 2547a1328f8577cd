// The selection assistant: alone with a recording form, and wired into the main window where
// selecting text in a report document moves the form and fills the status pane.
#include <QStandardPaths>
#include <QTextCursor>
#include <QtTest>
#include <stdexcept>

#include "calendar/datetime.h"
#include "documents/report_document.h"
#include "frame/about_box.h"
#include "frame/main_window.h"
#include "frame/selection_assistant.h"
#include "options/ui/options_window.h"
#include "reverse/birth_form_target.h"
#include "reverse/birth_search.h"
#include "tests/support/recording_birth_form.h"

namespace {

using RecordingForm = tess::testing::RecordingBirthForm;

// The status texts expected for the stem, branch and blank-padded stem rows; they are compared
// exactly, so any change to the assistant's wording must be matched here.
const QString kGeng = QStringLiteral("生扶庚:(干)戊己庚辛 (支)丑辰申酉 ◆克制庚:(干)甲乙丙丁壬癸 (支)子寅卯巳午未戌亥");
const QString kZi = QStringLiteral("生扶子:(支)亥子申酉  ◆克制子:(支)丑寅卯午未戌");
const QString kJia = QStringLiteral("生扶甲:(干)甲乙壬癸 (支)寅卯亥子 ◆克制甲:(干)丙丁戊己庚辛 (支)丑辰巳午未申酉戌");
// Seeded into the status before each call, so a row that expects kBefore shows that the assistant
// left the status untouched.
const QString kBefore = QStringLiteral("before");

}  // namespace

class SelectionAssistantTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  // Each row gives a selection, the status expected afterwards and the calls the recording form
  // should log; kBefore means nothing was shown, and an empty string means the status was set to
  // empty.
  void eachSelection_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("stem") << QStringLiteral("庚") << kGeng << QStringList();
    QTest::newRow("branch") << QStringLiteral("子") << kZi << QStringList();
    QTest::newRow("blanks") << QStringLiteral(" 甲 ") << kJia << QStringList();
    // A two-character pair is not read as a single stem or branch, so it leaves both the status
    // and the form alone.
    QTest::newRow("pair") << QStringLiteral("甲子") << kBefore << QStringList();
    QTest::newRow("date") << QStringLiteral("2013-2-17") << kBefore << QStringList{"value 2013-02-17 00:00"};
    // Unlike 2013-2-17, this 1900 date logs no call, so dates this early never reach the form.
    QTest::newRow("1900") << QStringLiteral("1900-5-1") << kBefore << QStringList();
    QTest::newRow("hour") << QStringLiteral("8") << kBefore << QStringList{"hour 8"};
    // 23.6 rounds to 24, which is past the last hour of a day, so no hour call is logged.
    QTest::newRow("rounds to 24") << QStringLiteral("23.6") << kBefore << QStringList();
    QTest::newRow("negative") << QStringLiteral("-1") << kBefore << QStringList();
    // A blank selection sets an empty status rather than keeping the earlier text.
    QTest::newRow("empty") << QStringLiteral("  ") << QString() << QStringList();
  }

  void eachSelection() {
    QFETCH(QString, selected);
    QFETCH(QString, status);
    QFETCH(QStringList, calls);
    // A fresh form for each row, so its calls hold only what this selection triggered.
    RecordingForm form;
    QString shown = kBefore;
    // The lambda stands in for the status pane, so the test sees each text the assistant shows.
    tess::assistSelection(selected, &form, [&](const QString& text) { shown = text; });
    QCOMPARE(shown, status);
    QCOMPARE(form.calls, calls);
  }

  // A form that fails is reported, and the assistant goes on.
  void aFailingHelpIsLogged() {
    struct FailingForm : RecordingForm {
      // Throws on every calendar move, so the date selection below reaches the assistant's failure
      // path.
      void setCalendarValue(double) override { throw std::out_of_range("no such day on the calendar"); }
    } form;
    // ignoreMessage both silences this exact warning and requires it; the test fails if the
    // warning is not logged.
    QTest::ignoreMessage(QtWarningMsg,
                         "Selection assistant: moving the calendar failed: no such day on the calendar");
    QString shown = kBefore;
    tess::assistSelection(QStringLiteral("2013-2-17"), &form, [&](const QString& text) { shown = text; });
    // The failed date leaves the status as it was, and the stem selection that follows still fills
    // it.
    QCOMPARE(shown, kBefore);
    tess::assistSelection(QStringLiteral("庚"), &form, [&](const QString& text) { shown = text; });
    QCOMPARE(shown, kGeng);
  }

  void withoutAFormOnlyTheStatusIsHelped() {
    QString shown;
    // With a null form, the hour selection has no form to move; the stem that follows still fills
    // the status.
    tess::assistSelection(QStringLiteral("8"), nullptr, [&](const QString& text) { shown = text; });
    tess::assistSelection(QStringLiteral("庚"), nullptr, [&](const QString& text) { shown = text; });
    QCOMPARE(shown, kGeng);
  }

  void selectingInAReportDocument() {
    RecordingForm* form = nullptr;
    tess::MainWindow window;
    tess::MainWindow::ChildFactories children;
    // The factory keeps a pointer to the form the window asks for, so the test can read the calls
    // made on it.
    children.birthDataForm = [&form](tess::MainWindow&) { return form = new RecordingForm; };
    window.startUp(children);
    tess::installSelectionAssistant(window);
    tess::ReportDocument* doc = window.loadNewDoc();
    doc->editor()->setPlainText(QStringLiteral("庚 2013-2-17 08"));
    // Drops the calls logged during startup and while the text was set, so only the selections
    // below are compared.
    form->calls.clear();

    // Offsets into "庚 2013-2-17 08": 0 to 1 is the stem, 2 to 11 the date and 12 to 14 the hour.
    select(doc, 0, 1);
    QCOMPARE(window.statusMessage(), kGeng);
    select(doc, 2, 11);
    QCOMPARE(window.statusMessage(), kGeng);  // a date keeps the status text
    select(doc, 12, 14);
    form->calls.removeDuplicates();  // the caret and the selection each report the change
    QCOMPARE(form->calls, QStringList({"value 2013-02-17 00:00", "hour 8"}));
    // Losing editor focus clears the status pane.
    emit doc->editorFocusLost(doc);
    QCOMPARE(window.statusMessage(), QString());
  }

 private:
  // Places the anchor at from and the caret at to, so the editor reports a selection of exactly
  // that range.
  static void select(tess::ReportDocument* doc, int from, int to) {
    QTextCursor cursor(doc->editor()->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    doc->editor()->setTextCursor(cursor);
  }
};

QTEST_MAIN(SelectionAssistantTest)
#include "selection_assistant_qtest.moc"
