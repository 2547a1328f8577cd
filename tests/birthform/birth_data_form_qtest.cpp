// The birth-data form driven as a user drives it, inside the main window with the analysis
// board: picking a day on Vestrel1, the province and county lists, casting into a new report
// document (compared with the command line's report text), the report's colours and look from
// option.ini, the true-solar refusal, and hiding on close.
#include "app/window_wiring.h"
#include "birthform/birth_data_form.h"
#include "birthform/form_layout.h"
#include "birthform/message_label.h"
#include "birthform/report_writer.h"
#include "board/ui/analysis_board.h"
#include "calendar/engine.h"
#include "cases/case_record.h"
#include "casting/chart_state.h"
#include "casting/cast_chart.h"
#include "places/city_index.h"
#include "reverse/ui/reverse_lookup_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QStyle>
#include <QtTest>
#include <algorithm>

#include "commands/command_dispatcher.h"
#include "documents/report_document.h"
#include "frame/app_setup.h"
#include "frame/main_window.h"
#include "options/option_store.h"
#include "options/program_folder.h"
#include "options/ui/options_window.h"
#include "tests/support/gui_test_environment.h"

namespace {

using vestrel::DateTime;

constexpr DateTime kClock = DateTime::fromCivil(2026, 1, 2, 3, 4, 5);
const QString kClockText = QStringLiteral("2026-01-02 03:04:05");
const QString kRefusal =
    QStringLiteral("要用真太阳时排盘,请选择出生地点。如果没有准确的,请选择最近的地点!!");
const QString kTips = QStringLiteral(
    "提示1：输入姓名方便保存。\r\n提示2：默认用北京时间排盘；勾选真太阳时，用真太阳时排盘。\r\n"
    "提示3：在万年历中单击鼠标选定出生日期。\r\n提示4：常用的命例请用菜单保存在<保存命例〉文件夹中。\r\n"
    "提示5：单击最下面的按钮开始排盘。可同时打开多个文件。");

QString q(const std::string& s) { return QString::fromStdString(s); }

// The main window as the program starts it, with the birth-data form and the analysis board.
struct Program {
  tess::MainWindow window;
  tess::BirthDataForm* form = nullptr;
  tess::AnalysisBoard* board = nullptr;

  Program() {
    tess::MainWindow::ChildFactories children;
    children.birthDataForm = [this](tess::MainWindow& w) -> QWidget* {
      form = new tess::BirthDataForm;
      tess::wireBirthForm(w, *form);
      return form;
    };
    children.analysisBoard = [this](tess::MainWindow&) -> QWidget* {
      return board = new tess::AnalysisBoard;
    };
    window.startUp(children);
    window.loadDeferredChildren();  // the board the tests look at, made now instead of when idle
    form->setClock([] { return kClock; });
    window.show();
  }

  template <typename T>
  T* child(const char* name) const {
    T* w = form->findChild<T*>(QLatin1String(name));
    if (!w) qFatal("no control %s", name);
    return w;
  }
  QWidget* calendar() const { return child<QWidget>("Vestrel1"); }
  QString message() const { return child<QLabel>("Label1")->text(); }

  // A click on day `day` of the month the calendar shows, at the middle of its cell.
  void clickDay(int year, int month, int day) {
    const int cell = DateTime::fromCivil(year, month, 1).weekday() + day - 1;
    const int cw = (calendar()->width() - 10) / 7 + 1;
    QTest::mouseClick(calendar(), Qt::LeftButton, {},
                      QPoint(cw * (cell % 7) + 2 + cw / 2, 28 * (cell / 7) + 46 + 14));
  }
  // Shows that month on the calendar and clicks the day.
  void pick(int year, int month, int day) {
    form->setCalendarValue(DateTime::fromCivil(year, month, 1).toAutomation());
    clickDay(year, month, day);
  }
  void choose(const char* list, const QString& entry) {
    auto* combo = child<QComboBox>(list);
    const int index = combo->findText(entry);
    QVERIFY2(index >= 0, qPrintable(entry));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  tess::ReportDocument* castByButton() {
    const auto before = window.documents();
    QTest::mouseClick(child<QPushButton>("Command1"), Qt::LeftButton);
    const auto after = window.documents();
    return after.size() == before.size() + 1 ? after.last() : nullptr;
  }
};

QString pickedMessage(int y, int m, int d, const QString& person, const QString& method) {
  vestrel::EngineCalendar engine;
  const double at = DateTime::fromCivil(y, m, d).toAutomation();
  return QStringLiteral("你选择的日期是:\r\n公历%1年%2月%3日  ")
             .arg(y, 4, 10, QLatin1Char('0'))
             .arg(m, 2, 10, QLatin1Char('0'))
             .arg(d, 2, 10, QLatin1Char('0')) +
         q(engine.GetChineseDate(at)) + QStringLiteral("  [") + q(engine.getmonthGZH(at)) +
         QStringLiteral("月 ") + q(engine.getdayGZH(at)) + QStringLiteral("日]\r\n") + person +
         QStringLiteral("\r\n\r\n你选择的排盘方式是:") + method;
}

const QString kStandard = QStringLiteral("用北京时间排盘!(默认方式)");

// The report text the command line writes for the same request and clock, with the line
// breaks a text document keeps.
QString commandLineReport(const QStringList& arguments) {
  QProcess cli;
  cli.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tessarimbolux-cli"),
            QStringList{QStringLiteral("cast")} + arguments +
                QStringList{QStringLiteral("--format"), QStringLiteral("report"),
                            QStringLiteral("--clock"), kClockText});
  if (!cli.waitForFinished(30000) || cli.exitCode() != 0)
    qWarning("cli failed: %s", cli.readAllStandardError().constData());
  return QString::fromUtf8(cli.readAllStandardOutput()).replace(QStringLiteral("\r\n"),
                                                                QStringLiteral("\n"));
}

// Calls f(character, its format, its position) for every character of the document.
template <typename F>
void eachCharacter(const QTextDocument& document, F f) {
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QString text = fragment.text();
      for (int i = 0; i < text.size(); ++i) f(text[i], fragment.charFormat(), fragment.position() + i);
    }
}

void removeOptionFile() { QFile::remove(tess::optionFilePath()); }

}  // namespace

class BirthDataFormTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    tess::setUpApplication();
    // A program folder of its own, so that tests running beside it keep their option.ini.
    tess::testing::freshProgramFolder();
    QDir().mkpath(tess::programFolder());
    QVERIFY(tess::programFolder().startsWith(QDir::homePath()));
    places::useChineseCatalogues();  // as the program does: the world's cities in Chinese
  }
  void init() { removeOptionFile(); }

  void startsAsLoadingLeavesIt() {
    Program p;
    QCOMPARE(p.form->windowTitle(), QStringLiteral("Tessarimbolux万年历"));
    QCOMPARE(p.message(), kTips);
    auto* hours = p.child<QComboBox>("Combo2");
    auto* minutes = p.child<QComboBox>("Combo3");
    QCOMPARE(hours->count(), 24);
    QCOMPARE(hours->itemText(23), QStringLiteral("23时"));
    QCOMPARE(hours->currentText(), QStringLiteral("00时"));
    QCOMPARE(minutes->count(), 60);
    QCOMPARE(minutes->itemText(59), QStringLiteral("59分"));
    QCOMPARE(minutes->currentText(), QStringLiteral("00分"));
    auto* provinces = p.child<QComboBox>("ComSheng");
    QCOMPARE(provinces->count(), 34);
    QCOMPARE(provinces->itemText(0), QStringLiteral("安徵"));
    QCOMPARE(provinces->itemText(19), QStringLiteral("青海"));
    QCOMPARE(provinces->currentIndex(), -1);
    QCOMPARE(p.child<QComboBox>("ComXian")->count(), 0);
    QVERIFY(p.child<QRadioButton>("Option1_1")->isChecked());
    for (const char* box : {"Check1", "Check2", "Check_szhp", "Check3"})
      QVERIFY(!p.child<QCheckBox>(box)->isChecked());
    QCOMPARE(p.child<QLineEdit>("Text1")->text(), QStringLiteral("某君"));
    QCOMPARE(p.child<QPushButton>("Command1")->text(),
             QStringLiteral("单击此按钮开始           八字排盘(&B)"));
    QCOMPARE(p.calendar()->toolTip(), QStringLiteral("单击选定出生日期(Alt+D)"));
    const QDate today = QDate::currentDate();
    QCOMPARE(p.form->pickedDate(), DateTime::fromCivil(today.year(), today.month(), today.day()));
    QVERIFY(p.window.commands().action(QStringLiteral("miVWnl"))->isChecked());

    // Every control at its design place, the options inside their frames.
    const int dx = p.form->logicalDpiX(), dy = p.form->logicalDpiY();
    const auto px = [](int twips, int dpi) { return (twips * dpi + 720) / 1440; };
    for (const auto& place : tess::form_layout::kPlaces) {
      const QString name = QString::fromLatin1(place.name.data(), qsizetype(place.name.size()));
      auto* w = p.child<QWidget>(place.name.data());
      QCOMPARE(w->pos(), QPoint(px(place.left, dx), px(place.top, dy)));
      if (qobject_cast<QCheckBox*>(w)) {  // check boxes take the height their box needs
        QCOMPARE(w->width(), px(place.width, dx));
        QVERIFY(w->height() >= px(place.height, dy));
      } else if (name != QStringLiteral("Vestrel1")) {  // the calendar has the height it always has
        QCOMPARE(w->size(), QSize(px(place.width, dx), px(place.height, dy)));
      }
    }
    QCOMPARE(p.child<QWidget>("Option1_2")->parentWidget(), p.child<QWidget>("Frame1"));
    QCOMPARE(p.child<QWidget>("Combo3")->parentWidget(), p.child<QWidget>("Frame2"));
  }

  // Measured in the fonts installed here: each check box holds its box and caption without
  // reaching into the control above or below it, and the message label's lines do not touch.
  void textBoxesHoldTheirTexts() {
    Program p;
    const QStyle* style = p.form->style();
    const struct {
      const char* box;
      const char* above;
      const char* below;
    } rows[] = {{"Check1", "Text1", "Check2"},      {"Check2", "Check1", "Check_szhp"},
                {"Check_szhp", "Check2", "Label1"}, {"Check3", nullptr, "ComSheng"},
                {"Check4", "ComXian", "Label1"}};
    for (const auto& row : rows) {
      auto* box = p.child<QCheckBox>(row.box);
      const QRect text = box->fontMetrics().boundingRect(box->text());
      // The whole caption, its Alt letter included, fits the box's width.
      QVERIFY2(box->sizeHint().width() <= box->width(),
               qPrintable(QStringLiteral("%1 needs %2 px, has %3").arg(QLatin1String(row.box)).arg(box->sizeHint().width()).arg(box->width())));
      QVERIFY2(box->height() >= std::max(text.height() - 2, style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box)),
               row.box);
      for (const char* neighbour : {row.above, row.below}) {
        if (!neighbour) continue;
        const QRect other = p.child<QWidget>(neighbour)->geometry();
        const auto span = [](const QRect& r) { return QStringLiteral("rows %1..%2").arg(r.top()).arg(r.bottom()); };
        QVERIFY2(!other.intersects(box->geometry()),
                 qPrintable(QStringLiteral("%1 (%2) meets %3 (%4)")
                                .arg(QLatin1String(row.box), span(box->geometry()), QLatin1String(neighbour), span(other))));
      }
    }
    for (const char* option : {"Option1_1", "Option1_2"}) {
      auto* button = p.child<QRadioButton>(option);
      QVERIFY2(button->sizeHint().width() <= button->width(),
               qPrintable(QStringLiteral("%1 needs %2 px, has %3").arg(QLatin1String(option)).arg(button->sizeHint().width()).arg(button->width())));
      QVERIFY(button->geometry().right() < p.child<QWidget>("Frame1")->width());
    }
    auto* message = p.child<tess::MessageLabel>("Label1");
    const qreal size = QFontInfo(message->font()).pixelSize();
    QVERIFY2(message->lineStep() >= size + 2,
             qPrintable(QStringLiteral("%1 rows of %2 px in %3 px").arg(message->rowCount()).arg(size).arg(message->height())));
    QVERIFY(message->geometry().bottom() < p.child<QPushButton>("Command1")->geometry().top());
  }

  void controlsCarryTheirTextsAndTooltips() {
    Program p;
    const struct {
      const char* name;
      QString text;
      QString tooltip;
    } controls[] = {
        {"Vestrel1", QString(), QStringLiteral("单击选定出生日期(Alt+D)")},
        {"Frame1", QStringLiteral("性别"), QString()},
        {"Option1_1", QStringLiteral("男(&N)"), QString()},
        {"Option1_2", QStringLiteral("女(&U)"), QString()},
        {"Frame2", QStringLiteral("时辰(&S)"), QString()},
        {"Combo3", QString(), QStringLiteral("分钟(Alt+M)")},
        {"Text1", QStringLiteral("某君"), QStringLiteral("输入姓名方便保存(Alt+X)")},
        {"Check1", QStringLiteral("称骨算命(&C)"), QString()},
        {"Check2", QStringLiteral("流年运程(&L)"), QString()},
        {"Check_szhp", QStringLiteral("四柱横排(&Z)"), QString()},
        {"Check3", QStringLiteral("真太阳时(&T)"), QStringLiteral("勾选后排八字采用真太阳时，否则用北京时间")},
        {"ComSheng", QString(), QStringLiteral("选择出生地的省份(Alt+P)")},
        {"ComXian", QString(), QStringLiteral("选择省下的地区(Alt+K)")},
        {"Command1", QStringLiteral("单击此按钮开始           八字排盘(&B)"), QString()},
    };
    for (const auto& c : controls) {
      auto* w = p.child<QWidget>(c.name);
      QString text;
      if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
      if (auto* g = qobject_cast<QGroupBox*>(w)) text = g->title();
      if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
      QCOMPARE(text, c.text);
      QCOMPARE(w->toolTip(), c.tooltip);
    }
    QCOMPARE(p.child<QLineEdit>("Text1")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(p.child<QPushButton>("Command1")->palette().color(QPalette::Button), QColor(128, 128, 128));
  }

  void clickingADayPicksIt() {
    Program p;
    p.pick(1990, 6, 10);
    QCOMPARE(p.form->pickedDate(), DateTime::fromCivil(1990, 6, 10));
    const QString shown = pickedMessage(1990, 6, 10, QStringLiteral("某君先生出生于:--"), kStandard);
    QCOMPARE(p.message(), shown);

    // Moving the calendar without a click on a day picks nothing: its month-forward button
    // (held for one step of the auto-repeat), or a Value written by another window.
    auto* monthStrip = p.calendar()->findChild<QWidget*>(QStringLiteral("Picture2"));
    QVERIFY(monthStrip);
    auto* monthList = p.calendar()->findChild<QComboBox*>(QStringLiteral("Combo2"));
    QVERIFY(monthList);
    QTest::mousePress(monthStrip, Qt::LeftButton, {}, QPoint(44, 10));
    // Released as soon as the first step shows, however late the repeat timer fires on a busy
    // machine, so the calendar moves exactly one month.
    QDeadlineTimer deadline(5000);
    while (monthList->currentIndex() != 6 && !deadline.hasExpired()) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      QThread::msleep(1);
    }
    QTest::mouseRelease(monthStrip, Qt::LeftButton, {}, QPoint(44, 10));
    QCOMPARE(monthList->currentIndex(), 6);
    QCOMPARE(p.form->pickedDate(), DateTime::fromCivil(1990, 6, 10));
    QCOMPARE(p.message(), shown);
    p.clickDay(1990, 7, 15);  // the calendar shows July now
    QCOMPARE(p.form->pickedDate(), DateTime::fromCivil(1990, 7, 15));
    p.clickDay(1990, 7, 10);
    p.form->setCalendarValue(DateTime::fromCivil(1991, 3, 1).toAutomation());
    QCOMPARE(p.form->pickedDate(), DateTime::fromCivil(1990, 7, 10));
    p.pick(1990, 6, 10);
    QCOMPARE(p.message(), shown);
    // A click on the message label is the label's own; a click on the form's empty area
    // shows the tips again.
    QTest::mouseClick(p.child<QLabel>("Label1"), Qt::LeftButton);
    QCOMPARE(p.message(), shown);
    QTest::mouseClick(p.form, Qt::LeftButton, {}, QPoint(p.form->logicalDpiX() * 1100 / 1440,
                                                         p.form->logicalDpiY() * 4000 / 1440));
    QCOMPARE(p.message(), kTips);

    // The person, the place and the way of casting as the form shows them at the click.
    p.child<QRadioButton>("Option1_2")->click();
    p.child<QLineEdit>("Text1")->setText(QStringLiteral("李四"));
    p.child<QCheckBox>("Check3")->click();
    p.choose("ComSheng", QStringLiteral("北京"));
    p.choose("ComXian", QStringLiteral("北京"));
    p.pick(1991, 3, 31);
    QCOMPARE(p.message(), pickedMessage(1991, 3, 31, QStringLiteral("李四女士出生于:北京--北京"),
                                        QStringLiteral("用真太阳时排盘!")));
  }

  void theCountyListFollowsTheProvince() {
    Program p;
    auto* provinces = p.child<QComboBox>("ComSheng");
    auto* counties = p.child<QComboBox>("ComXian");
    p.choose("ComSheng", QStringLiteral("四川"));
    QCOMPARE(counties->count(), 173);
    QCOMPARE(counties->itemText(0), QStringLiteral("成都"));
    QCOMPARE(counties->currentIndex(), -1);
    p.choose("ComSheng", QStringLiteral("天津"));
    QCOMPARE(counties->count(), 6);
    p.choose("ComSheng", QStringLiteral("香港"));
    QCOMPARE(counties->count(), 1);
    QCOMPARE(counties->itemText(0), QStringLiteral("香港"));

    // Moving on from the province list rebuilds the county list without a selection.
    p.choose("ComSheng", QStringLiteral("青海"));
    p.choose("ComXian", QStringLiteral("西宁"));
    QApplication::setActiveWindow(&p.window);
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    p.window.mdiArea()->setActiveSubWindow(p.window.subWindowOf(p.form));
    provinces->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), provinces);
    QCOMPARE(counties->currentIndex(), 0);
    counties->setFocus(Qt::MouseFocusReason);
    QCOMPARE(QApplication::focusWidget(), counties);
    QCOMPARE(counties->currentIndex(), -1);
    QCOMPARE(counties->itemText(0), QStringLiteral("西宁"));

    // Opening the province list clears the county selection and keeps the entries.
    p.choose("ComXian", QStringLiteral("西宁"));
    provinces->showPopup();
    QCOMPARE(counties->currentIndex(), -1);
    QCOMPARE(counties->count(), 39);
    provinces->hidePopup();

    // Unticking 真太阳时 clears both lists' choices and empties the county list; ticking
    // again changes nothing.
    auto* trueSolar = p.child<QCheckBox>("Check3");
    QTest::mouseClick(trueSolar, Qt::LeftButton);
    p.choose("ComXian", QStringLiteral("西宁"));
    QTest::mouseClick(trueSolar, Qt::LeftButton);
    QCOMPARE(provinces->currentIndex(), -1);
    QCOMPARE(provinces->currentText(), QString());
    QCOMPARE(counties->count(), 0);
    QTest::mouseClick(trueSolar, Qt::LeftButton);
    QCOMPARE(counties->count(), 0);
    QCOMPARE(provinces->count(), 34);
  }

  void aClickAnywhereOnABoxIsTheBoxs() {
    Program p;
    // Near the right edge of each box, past its caption: the box changes, the tips stay away.
    const struct {
      const char* name;
      bool checkedAfter;
    } boxes[] = {{"Check1", true}, {"Check2", true}, {"Check_szhp", true}, {"Check3", true},
                 {"Option1_2", true}, {"Option1_1", true}};
    for (const auto& b : boxes) {
      auto* box = p.child<QAbstractButton>(b.name);
      p.child<QLabel>("Label1")->setText(QStringLiteral("before"));
      QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
      QVERIFY2(box->isChecked() == b.checkedAfter, b.name);
      QCOMPARE(p.message(), QStringLiteral("before"));
    }
  }

  void aClickEmptiesTheNameBox() {
    Program p;
    auto* name = p.child<QLineEdit>("Text1");
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(name->text(), QString());
    QTest::keyClicks(name, QStringLiteral("Wang"));
    QCOMPARE(name->text(), QStringLiteral("Wang"));
    QTest::mouseClick(name, Qt::LeftButton);
    QCOMPARE(name->text(), QString());
  }

  void castWritesTheCommandLineReport_data() {
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("county");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("arguments");
    const QStringList birth{"--date", "1990-06-10", "--time", "05:30"};
    QTest::newRow("defaults") << "男" << "某君" << "" << "" << QStringList()
                              << birth + QStringList{"--sex", "男", "--name", "某君"};
    QTest::newRow("every option") << "女" << "李四" << "" << ""
                                  << QStringList{"Check1", "Check2", "Check_szhp"}
                                  << birth + QStringList{"--sex", "女", "--name", "李四", "--bone",
                                                         "--fortune", "--horizontal"};
    QTest::newRow("true solar time") << "男" << "" << "北京" << "北京" << QStringList{"Check3"}
                                     << birth + QStringList{"--sex", "男", "--name", "",
                                                            "--province", "北京", "--county",
                                                            "北京", "--true-solar"};
  }

  void castWritesTheCommandLineReport() {
    QFETCH(QString, sex);
    QFETCH(QString, name);
    QFETCH(QString, province);
    QFETCH(QString, county);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, arguments);
    Program p;
    p.pick(1990, 6, 10);
    p.child<QComboBox>("Combo2")->setCurrentIndex(5);
    p.child<QComboBox>("Combo3")->setCurrentIndex(30);
    p.child<QRadioButton>(sex == QStringLiteral("男") ? "Option1_1" : "Option1_2")->click();
    p.child<QLineEdit>("Text1")->setText(name);
    for (const QString& box : boxes) p.child<QCheckBox>(box.toLatin1().constData())->click();
    if (!province.isEmpty()) {
      p.choose("ComSheng", province);
      p.choose("ComXian", county);
    }
    const QString before = p.message();

    tess::ReportDocument* document = p.castByButton();
    QVERIFY(document);
    QCOMPARE(document->editor()->toPlainText(), commandLineReport(arguments));
    QCOMPARE(document->caption(), name);
    QCOMPARE(p.message(), before);
    QCOMPARE(document->editor()->textCursor().position(), 0);
    const QMdiSubWindow* formFrame = p.window.subWindowOf(p.form);
    const QMdiSubWindow* documentFrame = p.window.subWindowOf(document);
    QCOMPARE(documentFrame->pos(), QPoint(formFrame->width(), formFrame->y()));

    // The board shows the same chart and comes to the front.
    QVERIFY(p.board->hasChart());
    QVERIFY(p.window.subWindowOf(p.board)->isVisible());
    QCOMPARE(p.window.mdiArea()->activeSubWindow(), p.window.subWindowOf(p.board));
    QVERIFY(p.form->chart());

    // Each cast opens its own document.
    QVERIFY(p.castByButton() != nullptr);
    QCOMPARE(p.window.documents().size(), 2);
  }

  void upArrowsAreRedAndNothingElseIs() {
    Program p;
    p.pick(1990, 6, 10);
    p.child<QCheckBox>("Check2")->click();  // the fortune texts add text to search through
    tess::ReportDocument* document = p.castByButton();
    QVERIFY(document);
    // Each character's colour written as "r" (red), "." (the text colour, black) or "?".
    QString colours, expected;
    eachCharacter(*document->editor()->document(), [&](QChar c, const QTextCharFormat& f, int) {
      const QColor colour = f.foreground().color();
      colours += colour == QColor(255, 0, 0) ? u'r' : colour == QColor(0, 0, 0) ? u'.' : u'?';
      expected += c == QChar(0x2191) ? u'r' : u'.';
    });
    QVERIFY(expected.contains(u'r'));
    QVERIFY(document->editor()->toPlainText().contains(QChar(0x2193)));  // down-arrows stay black
    QCOMPARE(colours, expected);
  }

  void setColorFindsWithoutRegardToCase() {
    tess::ReportDocument document;
    document.editor()->setPlainText(QStringLiteral("xAAAx aA"));
    tess::setColor(*document.editor(), QStringLiteral("aa"), 255);
    // Every occurrence is written over in the colour, and the search goes on one character
    // after each start, so overlapping occurrences are coloured too.
    QCOMPARE(document.editor()->toPlainText(), QStringLiteral("xaaax aa"));
    QString coloured;
    eachCharacter(*document.editor()->document(), [&](QChar c, const QTextCharFormat& f, int) {
      coloured += f.foreground().color() == QColor(255, 0, 0) ? c : QChar(u'.');
    });
    QCOMPARE(coloured, QStringLiteral(".aaa..aa"));
    QCOMPARE(document.editor()->textCursor().position(), 0);
  }

  // A saved case cast again from the case library: its birth data, summer time included, goes
  // into the controls and it is cast in the calendar it was cast in, whatever option.ini says.
  // A saved case cast again reproduces its own choices: calendar, summer time, layout, bone
  // weight and annual fortune, whatever option.ini and the form's boxes say.
  // A place abroad by its search field: the completer offers the world's best matches, Enter
  // picks the first; the zone shows, 真太阳时 is ticked and locked, summer time is off; Enter
  // then casts the chart the command line casts for that city.
  void aCityAbroadIsPickedAndCast() {
    Program p;
    auto* button = p.child<QPushButton>("CmdWorldCity");
    auto* box = p.child<QLineEdit>("TextWorldCity");
    auto* trueSolar = p.child<QCheckBox>("Check3");
    auto* summer = p.child<QCheckBox>("Check4");
    QVERIFY(button->isVisible());
    QVERIFY(!box->isVisible());
    summer->setChecked(true);
    p.pick(1975, 7, 1);
    p.child<QComboBox>("Combo2")->setCurrentIndex(12);
    button->click();
    QVERIFY(box->isVisible());
    QVERIFY(!button->isVisible());
    QInputMethodEvent typed;  // as an input method commits Chinese text
    typed.setCommitString(QStringLiteral("纽约"));
    QApplication::sendEvent(box, &typed);
    QVERIFY(p.form->request().worldPlace == std::nullopt);  // nothing picked while typing
    const auto before = p.window.documents();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(p.window.documents().size(), before.size());  // Enter picked, did not cast
    const std::optional<tess::WorldPlace> picked = p.form->request().worldPlace;
    QVERIFY(picked);
    QCOMPARE(q(picked->zone), QStringLiteral("America/New_York"));
    QVERIFY(box->text().startsWith(q(picked->name) + QStringLiteral(" · ")));
    QVERIFY2(p.message().contains(QStringLiteral("时区 America/New_York")), qPrintable(p.message()));
    QVERIFY(trueSolar->isChecked());
    QVERIFY(!trueSolar->isEnabled());
    QVERIFY(!summer->isChecked());
    QVERIFY(!summer->isEnabled());
    QVERIFY(!p.child<QComboBox>("ComboFold")->isVisible());

    QTest::keyClick(box, Qt::Key_Return);  // a city picked: Enter is the form's
    QCOMPARE(p.window.documents().size(), before.size() + 1);
    QVERIFY(p.form->chart() && p.form->chart()->abroad);
    QCOMPARE(p.form->chart()->clockOffset.seconds, -4 * 3600);
    QCOMPARE(p.window.documents().last()->editor()->toPlainText(),
             commandLineReport({"--date", "1975-07-01", "--time", "12:00", "--sex", "男", "--city", "纽约"}));

    // A province of the lists is Beijing time again: the field closes, the box is free.
    p.choose("ComSheng", QStringLiteral("北京"));
    QVERIFY(!box->isVisible());
    QVERIFY(button->isVisible());
    QVERIFY(trueSolar->isEnabled());
    QVERIFY(summer->isEnabled());
    QVERIFY(!p.form->request().worldPlace);
  }

  // A clock reading the zone skipped is refused naming both choices; the earlier/later list
  // then shows and picks one (northamerica: Rule US 2007 max, 02:00 on the second Sunday in
  // March).
  void aSkippedClockReadingTakesTheFoldChosen() {
    Program p;
    p.pick(2021, 3, 14);
    p.child<QComboBox>("Combo2")->setCurrentIndex(2);
    p.child<QComboBox>("Combo3")->setCurrentIndex(30);
    p.child<QPushButton>("CmdWorldCity")->click();
    auto* box = p.child<QLineEdit>("TextWorldCity");
    QTest::keyClicks(box, QStringLiteral("New York"));
    QTest::keyClick(box, Qt::Key_Return);
    auto* fold = p.child<QComboBox>("ComboFold");
    QVERIFY(fold->isVisible());
    QVERIFY(!p.castByButton());
    QVERIFY2(p.message().contains(QStringLiteral("较早的时刻")) && p.message().contains(QStringLiteral("较晚的时刻")),
             qPrintable(p.message()));
    fold->setCurrentIndex(1);
    QVERIFY(p.castByButton());
    QCOMPARE(p.form->request().fold, std::optional<places::Fold>(places::Fold::Later));
    p.child<QComboBox>("Combo2")->setCurrentIndex(4);
    QVERIFY(!fold->isVisible());
  }

  // 香港, 澳门 and 台湾 keep clocks of their own: chosen in the lists they cast as the city of
  // the zone does (asia: Rule HK 1975, summer time UTC+9), the rest of China on Beijing time.
  void hongKongOfTheListsTakesItsOwnZone() {
    Program p;
    p.pick(1975, 7, 1);
    p.child<QComboBox>("Combo2")->setCurrentIndex(12);
    p.choose("ComSheng", QStringLiteral("香港"));
    p.choose("ComXian", QStringLiteral("香港"));
    auto* trueSolar = p.child<QCheckBox>("Check3");
    QVERIFY(trueSolar->isChecked());
    QVERIFY(!trueSolar->isEnabled());
    QVERIFY(!p.child<QCheckBox>("Check4")->isEnabled());
    QVERIFY(p.message().contains(QStringLiteral("香港--香港  时区 Asia/Hong_Kong")));
    QVERIFY(p.castByButton());
    QCOMPARE(p.form->chart()->clockOffset.seconds, 9 * 3600);
    const tess::ChartRequest r = p.form->request();
    QCOMPARE(q(r.place.province), QStringLiteral("香港"));
    QCOMPARE(q(r.worldPlace->zone), QStringLiteral("Asia/Hong_Kong"));
    tess::ChartState byCity;
    {
      tess::ChartRequest city = r;
      city.place = {};
      const places::City& c = *places::CityIndex::world().search("香港", 1).front();
      city.worldPlace = tess::WorldPlace{c.name, c.country, c.zone, c.latitude, c.longitude};
      QVERIFY(p.form->chartCalendar());
      QVERIFY(tess::castChart(city, *p.form->chartCalendar(), byCity));
    }
    QCOMPARE(tess::pillarTexts(p.form->chart()->pillars), tess::pillarTexts(byCity.pillars));
    p.choose("ComSheng", QStringLiteral("广东"));
    QVERIFY(trueSolar->isEnabled());
    QVERIFY(!p.form->request().worldPlace);
  }

  // A case abroad cast again shows its city and zone, and reads the clock with the offset its
  // cast applied, whatever the zone's history says; a reverse-lookup result drops the place,
  // whose clock would move the pillars looked up.
  void aCaseAbroadIsCastAgainWithItsOffset() {
    Program p;
    tess::ChartRequest saved;
    saved.pickedDate = DateTime::fromCivil(1975, 7, 1);
    saved.hour = 12;
    saved.name = "纽约例";
    saved.useTrueSolar = true;
    saved.worldPlace = tess::WorldPlace{"纽约市", "美国", "America/New_York", 40.7143, -74.006};
    saved.recordedOffset = places::ClockOffset{-5 * 3600, false, "EST"};
    QVERIFY(p.form->castAgain(saved));
    QCOMPARE(p.form->chart()->clockOffset.seconds, -5 * 3600);
    auto* box = p.child<QLineEdit>("TextWorldCity");
    QVERIFY(box->isVisible());
    QCOMPARE(box->text(), QStringLiteral("纽约市 · 美国"));
    QVERIFY(!p.child<QCheckBox>("Check3")->isEnabled());
    QCOMPARE(p.form->request().recordedOffset, saved.recordedOffset);
    // Another hour is no longer the case's clock reading: the zone's history counts.
    p.child<QComboBox>("Combo2")->setCurrentIndex(13);
    QVERIFY(!p.form->request().recordedOffset);
    QVERIFY(p.castByButton());
    QCOMPARE(p.form->chart()->clockOffset.seconds, -4 * 3600);

    p.form->takeFoundBirth(DateTime::fromCivil(1975, 7, 1, 12, 0).toAutomation());
    QVERIFY(!box->isVisible());
    QVERIFY(!p.form->request().worldPlace);
    QVERIFY(p.child<QCheckBox>("Check3")->isEnabled());
    QVERIFY(!p.child<QCheckBox>("Check3")->isChecked());
  }

  void aCaseIsCastAgainInItsOwnCalendar_data() {
    QTest::addColumn<bool>("optionPrecise");
    QTest::addColumn<bool>("casePrecise");
    QTest::addColumn<bool>("summerTime");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("bone");
    QTest::addColumn<bool>("fortune");
    QTest::newRow("standard case, standard options") << false << false << false << false << false << false;
    QTest::newRow("precise case, standard options") << false << true << false << false << false << false;
    QTest::newRow("standard case, precise options") << true << false << false << false << false << false;
    QTest::newRow("summer time, standard") << false << false << true << false << false << false;
    QTest::newRow("summer time, precise case, precise options") << true << true << true << false << false << false;
    QTest::newRow("horizontal case") << false << false << false << true << false << false;
    QTest::newRow("bone weight case") << false << false << false << false << true << false;
    QTest::newRow("annual fortune case") << false << false << false << false << false << true;
    QTest::newRow("every report choice") << false << true << true << true << true << true;
  }

  void aCaseIsCastAgainInItsOwnCalendar() {
    QFETCH(bool, optionPrecise);
    QFETCH(bool, casePrecise);
    QFETCH(bool, summerTime);
    QFETCH(bool, horizontal);
    QFETCH(bool, bone);
    QFETCH(bool, fortune);
    if (optionPrecise) {
      QFile file(tess::optionFilePath());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("字体=宋体\r\n字号=12\r\n前景色=0\r\n背景色=13625548\r\n六亲原则=0\r\n个人信息=\r\n精确节气=1\r\n");
    }
    Program p;
    // The case decides, not the form.
    p.child<QCheckBox>("Check4")->setChecked(!summerTime);
    p.child<QCheckBox>("Check_szhp")->setChecked(!horizontal);
    p.child<QCheckBox>("Check1")->setChecked(!bone);
    p.child<QCheckBox>("Check2")->setChecked(!fortune);
    tess::ChartRequest saved;
    saved.pickedDate = DateTime::fromCivil(1988, 7, 1);
    saved.hour = 1;
    saved.minute = 30;
    saved.sex = vestrel::Sex::Female;
    saved.name = "夏例";
    saved.precise = casePrecise;
    saved.summerTime = summerTime;
    saved.horizontalLayout = horizontal;
    saved.withBoneWeight = bone;
    saved.withAnnualFortune = fortune;

    const auto before = p.window.documents();
    QVERIFY(p.form->castAgain(saved));
    QCOMPARE(p.window.documents().size(), before.size() + 1);
    tess::ReportDocument* document = p.window.documents().last();
    QCOMPARE(p.child<QCheckBox>("Check4")->isChecked(), summerTime);
    QCOMPARE(p.child<QCheckBox>("Check_szhp")->isChecked(), horizontal);
    QCOMPARE(p.child<QCheckBox>("Check1")->isChecked(), bone);
    QCOMPARE(p.child<QCheckBox>("Check2")->isChecked(), fortune);
    QVERIFY(p.form->chart());
    QCOMPARE(p.form->chart()->precise, casePrecise);
    QCOMPARE(p.form->chart()->summerTimeMinutes, summerTime ? 60 : 0);
    QStringList arguments{"--date", "1988-07-01", "--time", "01:30", "--sex", "女", "--name", "夏例"};
    if (casePrecise) arguments << QStringLiteral("--precise");
    if (summerTime) arguments << QStringLiteral("--summer-time");
    if (horizontal) arguments << QStringLiteral("--horizontal");
    if (bone) arguments << QStringLiteral("--bone");
    if (fortune) arguments << QStringLiteral("--fortune");
    QCOMPARE(document->editor()->toPlainText(), commandLineReport(arguments));
  }

  // 子时换日 on the form reaches the cast: 1995-09-08 23:43 has the next day's day pillar under
  // 23:00 换日 and its own under 0:00 换日（晚子时）, the year, month and hour pillars the same.
  // The form's choice starts from the saved option, and options saved later set it anew.
  void theFormsZiDayReachesTheCast_data() {
    QTest::addColumn<QByteArray>("optionFile");
    QTest::addColumn<int>("formChoice");  // -1: as the options set it
    QTest::addColumn<QString>("dayPillar");
    QTest::newRow("no option file, form as set") << QByteArray() << -1 << "癸卯";
    QTest::newRow("no option file, form 0:00") << QByteArray() << 1 << "壬寅";
    QTest::newRow("option 0:00, form as set")
        << QByteArray("字体=宋体\r\n字号=12\r\n前景色=0\r\n背景色=13625548\r\n六亲原则=0\r\n个人信息=\r\n"
                      "精确节气=0\r\n报告附专业细盘=0\r\n子时换日=0\r\n")
        << -1 << "壬寅";
    QTest::newRow("option 0:00, form 23:00")
        << QByteArray("字体=宋体\r\n字号=12\r\n前景色=0\r\n背景色=13625548\r\n六亲原则=0\r\n个人信息=\r\n"
                      "精确节气=0\r\n报告附专业细盘=0\r\n子时换日=0\r\n")
        << 0 << "癸卯";
    QTest::newRow("seed-era option file") << QByteArray("字体=宋体\r\n字号=12\r\n前景色=0\r\n背景色=13625548\r\n")
                                          << -1 << "癸卯";
  }
  void theFormsZiDayReachesTheCast() {
    QFETCH(QByteArray, optionFile);
    QFETCH(int, formChoice);
    QFETCH(QString, dayPillar);
    if (!optionFile.isEmpty()) {
      QFile file(tess::optionFilePath());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(optionFile);
    }
    Program p;
    auto* ziDay = p.child<QComboBox>("Combo_ziDay");
    QCOMPARE(ziDay->currentIndex(), QString::fromUtf8(optionFile).contains(QStringLiteral("子时换日=0")) ? 1 : 0);
    if (formChoice >= 0) ziDay->setCurrentIndex(formChoice);
    p.pick(1995, 9, 8);
    p.child<QComboBox>("Combo2")->setCurrentIndex(23);
    p.child<QComboBox>("Combo3")->setCurrentIndex(43);
    tess::ReportDocument* document = p.castByButton();
    QVERIFY(document);
    const tess::FourPillars pillars = tess::pillarTexts(p.form->chart()->pillars);
    QCOMPARE(q(pillars.year), QStringLiteral("乙亥"));
    QCOMPARE(q(pillars.month), QStringLiteral("乙酉"));
    QCOMPARE(q(pillars.day), dayPillar);
    QCOMPARE(q(pillars.hour), QStringLiteral("壬子"));
    // The board shows the chart cast, under the same convention.
    QVERIFY2(p.board->label(QStringLiteral("Label_rzhu"))->text().contains(QStringLiteral("日柱:") + dayPillar),
             qPrintable(p.board->label(QStringLiteral("Label_rzhu"))->text()));
    const bool late = dayPillar == QStringLiteral("壬寅");
    QStringList arguments{"--date", "1995-09-08", "--time", "23:43", "--sex", "男", "--name", "某君"};
    if (late) arguments << QStringLiteral("--zi-day") << QStringLiteral("0");
    QCOMPARE(document->editor()->toPlainText(), commandLineReport(arguments));
  }

  // Options saved in the options window set the form's 子时换日 at once, and the next cast
  // follows them.
  void savedZiDayReachesTheFormAtOnce() {
    Program p;
    p.window.showOptions();
    tess::OptionsWindow* options = p.window.optionsWindow();
    QVERIFY(options);
    auto* choice = options->findChild<QComboBox*>(QStringLiteral("Combo_ziDay"));
    QVERIFY(choice);
    choice->setCurrentIndex(1);
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    QCOMPARE(p.child<QComboBox>("Combo_ziDay")->currentIndex(), 1);
    QCOMPARE(p.form->options().ziHour, vestrel::ZiHourConvention::DayChangesAtMidnight);
    p.pick(1995, 9, 8);
    p.child<QComboBox>("Combo2")->setCurrentIndex(23);
    p.child<QComboBox>("Combo3")->setCurrentIndex(43);
    QVERIFY(p.castByButton());
    QCOMPARE(q(p.form->chart()->pillars.day.text()), QStringLiteral("壬寅"));
  }

  // 重新排盘 of a case saved under 0:00 换日 casts it under that convention, whatever the form
  // and the options say; the record read back from its JSON carries it.
  void aCaseIsCastAgainUnderItsOwnZiDay() {
    Program p;
    QCOMPARE(p.child<QComboBox>("Combo_ziDay")->currentIndex(), 0);
    tess::ChartRequest saved;
    saved.pickedDate = DateTime::fromCivil(1995, 9, 8);
    saved.hour = 23;
    saved.minute = 43;
    saved.name = "晚子";
    saved.ziHour = vestrel::ZiHourConvention::DayChangesAtMidnight;
    tess::ChartState state;
    vestrel::EngineCalendar calendar(saved.pickedDate.toAutomation());
    QVERIFY(tess::castChart(saved, calendar, state));
    const auto record = tess::cases::caseFromJson(tess::cases::toJson(tess::cases::caseRecordOf(saved, state)));
    QVERIFY(record);
    QCOMPARE(record->pillars.day, std::string("壬寅"));
    QVERIFY(p.form->castAgain(record->request));
    QCOMPARE(q(p.form->chart()->pillars.day.text()), QStringLiteral("壬寅"));
    QCOMPARE(p.child<QComboBox>("Combo_ziDay")->currentIndex(), 1);
    // The next cast of the form's own entries follows the list, which now shows the case's.
    QVERIFY(p.castByButton());
    QCOMPARE(q(p.form->chart()->pillars.day.text()), QStringLiteral("壬寅"));
    p.child<QComboBox>("Combo_ziDay")->setCurrentIndex(0);
    QVERIFY(p.castByButton());
    QCOMPARE(q(p.form->chart()->pillars.day.text()), QStringLiteral("癸卯"));
  }

  // The board and the report of one cast name the same moment, the clock's at the cast, and
  // each cast its own (not when the program started).
  void theBoardIsDatedWhenCast() {
    Program p;
    DateTime now = DateTime::fromCivil(2026, 3, 1, 8, 53, 36);
    p.form->setClock([&now] { return now; });
    p.pick(1990, 6, 10);
    for (const DateTime castAt : {DateTime::fromCivil(2026, 3, 1, 8, 55, 0),
                                  DateTime::fromCivil(2026, 3, 1, 8, 57, 30),
                                  DateTime::fromCivil(2026, 3, 2, 0, 0, 1)}) {
      now = castAt;
      tess::ReportDocument* document = p.castByButton();
      QVERIFY(document);
      const QString shown = QStringLiteral("求测日期 %1年%2月%3日 %4:%5:%6")
                                .arg(castAt.year(), 4, 10, QLatin1Char('0'))
                                .arg(castAt.month(), 2, 10, QLatin1Char('0'))
                                .arg(castAt.day(), 2, 10, QLatin1Char('0'))
                                .arg(castAt.hour(), 2, 10, QLatin1Char('0'))
                                .arg(castAt.minute(), 2, 10, QLatin1Char('0'))
                                .arg(castAt.second(), 2, 10, QLatin1Char('0'));
      QCOMPARE(p.board->label(QStringLiteral("Label_date"))->text(), shown);
      QVERIFY2(document->editor()->document()->firstBlock().text().endsWith(shown),
               qPrintable(document->editor()->document()->firstBlock().text()));
    }
  }

  // Options saved in the options window take effect at once: the calendar control redraws in
  // the calendar they choose (its footer's term times), and saving the old choice again
  // brings the old face back.
  void savedOptionsReachTheCalendarAtOnce() {
    Program p;
    p.pick(2026, 9, 7);
    QWidget* control = p.calendar();
    const QImage standard = control->grab().toImage();
    p.window.showOptions();
    tess::OptionsWindow* options = p.window.optionsWindow();
    QVERIFY(options);
    auto* precise = options->findChild<QCheckBox*>(QStringLiteral("Check2"));
    QVERIFY(precise);
    precise->setChecked(true);
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    QVERIFY(tess::readOptionFile(tess::optionFilePath()).precise);
    QVERIFY(control->grab().toImage() != standard);
    tess::ReportDocument* document = p.castByButton();
    QVERIFY(document);
    QVERIFY(p.form->chart()->precise);
    precise->setChecked(false);
    QTest::mouseClick(options->findChild<QPushButton*>(QStringLiteral("Command3")), Qt::LeftButton);
    QCOMPARE(control->grab().toImage(), standard);
    QVERIFY(p.form->chart()->precise);  // the chart cast before stays as it was cast
  }

  // The summary in the message line follows every change of the form once a day is picked;
  // the tips stay until then.
  void theSummaryFollowsTheEntries_data() {
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("person");
    QTest::addColumn<bool>("trueSolar");
    QTest::newRow("name typed") << true << "name" << "Li先生出生于:--" << false;
    QTest::newRow("female chosen") << true << "female" << "某君女士出生于:--" << false;
    QTest::newRow("true solar ticked") << true << "true solar" << "某君先生出生于:--" << true;
    QTest::newRow("province chosen") << true << "province" << "某君先生出生于:北京--" << true;
    QTest::newRow("county chosen") << true << "county" << "某君先生出生于:北京--门头沟" << true;
    QTest::newRow("true solar cleared") << true << "true solar cleared" << "某君先生出生于:--" << false;
    QTest::newRow("no day picked yet") << false << "name" << "" << false;
  }
  void theSummaryFollowsTheEntries() {
    QFETCH(bool, picked);
    QFETCH(QString, change);
    QFETCH(QString, person);
    QFETCH(bool, trueSolar);
    Program p;
    if (picked) p.pick(1990, 6, 10);
    if (change == QLatin1String("name")) {
      auto* name = p.child<QLineEdit>("Text1");
      name->clear();
      QTest::keyClicks(name, QStringLiteral("Li"));
    } else if (change == QLatin1String("female")) {
      p.child<QRadioButton>("Option1_2")->click();
    } else {
      p.child<QCheckBox>("Check3")->click();
      if (change != QLatin1String("true solar")) p.choose("ComSheng", QStringLiteral("北京"));
      if (change == QLatin1String("county")) p.choose("ComXian", QStringLiteral("门头沟"));
      if (change == QLatin1String("true solar cleared")) p.child<QCheckBox>("Check3")->click();
    }
    QCOMPARE(p.message(), picked ? pickedMessage(1990, 6, 10, person,
                                                 trueSolar ? QStringLiteral("用真太阳时排盘!") : kStandard)
                                 : kTips);
  }

  // After a refusal the message line shows the summary again as soon as the entries change.
  void aRefusalGivesWayToTheSummary() {
    Program p;
    p.pick(1990, 6, 10);
    p.child<QCheckBox>("Check3")->click();
    QVERIFY(!p.castByButton());
    QCOMPARE(p.message(), kRefusal);
    p.choose("ComSheng", QStringLiteral("北京"));
    QCOMPARE(p.message(), pickedMessage(1990, 6, 10, QStringLiteral("某君先生出生于:北京--"),
                                        QStringLiteral("用真太阳时排盘!")));
  }

  void trueSolarTimeWithoutAPlaceIsRefused() {
    Program p;
    p.pick(1990, 6, 10);
    p.child<QCheckBox>("Check3")->click();
    p.choose("ComSheng", QStringLiteral("北京"));  // a province but no county
    QVERIFY(!p.castByButton());
    QCOMPARE(p.message(), kRefusal);
    QVERIFY(p.window.documents().isEmpty());
    QVERIFY(!p.form->chart());
    QVERIFY(!p.window.subWindowOf(p.board)->isVisible());
  }

  void optionFileGivesTheLook() {
    QFile file(tess::optionFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Navy text (blue 128) on a yellow page, 五号 = 14 points in this program.
    file.write(QStringLiteral("  字体=楷体  \r\n字号=五号\r\n前景色=8388608\r\n背景色=65535\r\n"
                              "六亲原则=1\r\n个人信息=预测师:王五\r\n").toUtf8());
    file.close();
    Program p;
    p.pick(1990, 6, 10);
    tess::ReportDocument* document = p.castByButton();
    QVERIFY(document);
    QCOMPARE(document->backgroundColor(), QColor(255, 255, 0));
    const QTextDocument& text = *document->editor()->document();
    QVERIFY(text.firstBlock().next().text().endsWith(QStringLiteral("预测师:王五")));
    // The header (its two lines) is bold, the rest not; every character has the font, the size
    // and the text colour, up-arrows red.
    const int headerEnd = text.firstBlock().next().position() + text.firstBlock().next().length() - 1;
    int wrong = 0;
    eachCharacter(text, [&](QChar c, const QTextCharFormat& f, int position) {
      const bool right =
          f.fontFamilies().toStringList() == QStringList{QStringLiteral("楷体")} &&
          f.fontPointSize() == 14.0 &&
          f.foreground().color() == (c == QChar(0x2191) ? QColor(255, 0, 0) : QColor(0, 0, 128)) &&
          (f.fontWeight() == QFont::Bold) == (position < headerEnd);
      if (!right && wrong++ == 0)
        qWarning("first wrong character at %d: %s", position, qPrintable(QString(c)));
    });
    QCOMPARE(wrong, 0);
  }

  void closingHidesTheFormWithItsEntries() {
    Program p;
    p.pick(1990, 6, 10);
    p.child<QComboBox>("Combo2")->setCurrentIndex(7);
    p.child<QRadioButton>("Option1_2")->click();
    p.child<QLineEdit>("Text1")->setText(QStringLiteral("张三"));
    p.child<QCheckBox>("Check1")->click();
    const QString shown = p.message();

    QMdiSubWindow* frame = p.window.subWindowOf(p.form);
    QVERIFY(frame->isVisible());
    frame->close();
    QVERIFY(!frame->isVisible());
    QVERIFY(p.window.subWindowOf(p.form));
    QVERIFY(!p.window.commands().action(QStringLiteral("miVWnl"))->isChecked());

    p.window.commands().dispatch(QStringLiteral("miVWnl"));
    QVERIFY(frame->isVisible());
    QVERIFY(p.window.commands().action(QStringLiteral("miVWnl"))->isChecked());
    QCOMPARE(p.form->pickedDate(), DateTime::fromCivil(1990, 6, 10));
    QCOMPARE(p.child<QComboBox>("Combo2")->currentText(), QStringLiteral("07时"));
    QVERIFY(p.child<QRadioButton>("Option1_2")->isChecked());
    QCOMPARE(p.child<QLineEdit>("Text1")->text(), QStringLiteral("张三"));
    QVERIFY(p.child<QCheckBox>("Check1")->isChecked());
    QCOMPARE(p.message(), shown);
  }

  void theReverseLookupWindowMovesTheForm() {
    tess::BirthDataForm* form = nullptr;
    tess::MainWindow window;
    tess::MainWindow::ChildFactories children;
    children.birthDataForm = [&form](tess::MainWindow& w) -> QWidget* {
      form = new tess::BirthDataForm;
      tess::wireBirthForm(w, *form);
      return form;
    };
    children.reverseLookup = [](tess::MainWindow& w) -> QWidget* {
      return new tess::ReverseLookupWindow([&w] { return w.birthDataForm(); });
    };
    window.startUp(children);
    QWidget* lookup = window.reverseLookup();
    QVERIFY(lookup);
    form->findChild<QComboBox*>(QStringLiteral("Combo3"))->setCurrentIndex(30);
    form->findChild<QCheckBox*>(QStringLiteral("Check3"))->click();
    form->findChild<QCheckBox*>(QStringLiteral("Check4"))->click();
    // The hour stem 丙 is corrected to 戊午; the search runs on the form's calendar control.
    lookup->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("甲子 丙寅 戊辰 丙午"));
    QTest::mouseClick(lookup->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(lookup->findChild<QLabel*>(QStringLiteral("Label8"))->text(),
             QStringLiteral("方式二  ?戊日午时应是:戊午  已按 甲子 丙寅 戊辰 戊午 查找"));
    QCOMPARE(lookup->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("1924/02/19 12:00"));
    QCOMPARE(form->pickedDate(), DateTime::fromCivil(1924, 2, 19));
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("Combo2"))->currentText(), QStringLiteral("12时"));
    // The whole birth time is set, so that a cast gives the pillars looked up.
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("Combo3"))->currentText(), QStringLiteral("00分"));
    QVERIFY(!form->findChild<QCheckBox*>(QStringLiteral("Check3"))->isChecked());
    QVERIFY(!form->findChild<QCheckBox*>(QStringLiteral("Check4"))->isChecked());
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             pickedMessage(1924, 2, 19, QStringLiteral("某君先生出生于:--"), kStandard) +
                 QStringLiteral("\r\n反推结果已填入:12时00分,已取消真太阳时和夏令时校正。"));
  }

  // A found date-time cast from the form gives back the four pillars that were looked up,
  // whatever minute, true solar time and summer time the form held before.
  void aLookedUpBirthCastsItsPillars_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pillars");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("trueSolar");
    QTest::addColumn<bool>("summerTime");
    QTest::newRow("minute 59") << "庚午 丁亥 甲午 戊辰" << "庚午 丁亥 甲午 戊辰" << 59 << false << false;
    QTest::newRow("true solar in the far west")
        << "庚午 丁亥 甲午 戊辰" << "庚午 丁亥 甲午 戊辰" << 30 << true << false;
    QTest::newRow("summer time of 1988") << "戊辰 戊午 丁巳 壬寅" << "戊辰 戊午 丁巳 壬寅" << 0 << false << true;
    QTest::newRow("corrected hour stem") << "甲子 丙寅 戊辰 丙午" << "甲子 丙寅 戊辰 戊午" << 45 << true << true;
  }
  void aLookedUpBirthCastsItsPillars() {
    QFETCH(QString, typed);
    QFETCH(QString, pillars);
    QFETCH(int, minute);
    QFETCH(bool, trueSolar);
    QFETCH(bool, summerTime);
    Program p;
    p.child<QComboBox>("Combo3")->setCurrentIndex(minute);
    if (trueSolar) {
      p.child<QCheckBox>("Check3")->click();
      p.choose("ComSheng", QStringLiteral("新疆"));
      p.choose("ComXian", p.child<QComboBox>("ComXian")->itemText(0));
    }
    p.child<QCheckBox>("Check4")->setChecked(summerTime);
    tess::ReverseLookupWindow lookup([&p] { return p.window.birthDataForm(); });
    lookup.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(typed);
    QTest::mouseClick(lookup.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    auto* results = lookup.findChild<QListWidget*>(QStringLiteral("ResultList"));
    QVERIFY(results->count() > 0);
    // Each listed date-time, handed to the form and cast.
    for (int i = 0; i < results->count(); ++i) {
      QListWidget* list = results;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
      QVERIFY(p.castByButton());
      const tess::FourPillars cast = tess::pillarTexts(p.form->chart()->pillars);
      QCOMPARE(q(cast.year + " " + cast.month + " " + cast.day + " " + cast.hour), pillars);
    }
  }

  // The month grid by keyboard: each key picks a day as a click does (the summary follows),
  // within 1901-2100.
  void theGridIsDrivenByTheKeyboard_data() {
    QTest::addColumn<QDate>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QDate>("picked");
    QTest::newRow("left") << QDate(1990, 6, 1) << int(Qt::Key_Left) << 0 << QDate(1990, 5, 31);
    QTest::newRow("right") << QDate(1990, 6, 30) << int(Qt::Key_Right) << 0 << QDate(1990, 7, 1);
    QTest::newRow("up a week") << QDate(1990, 6, 3) << int(Qt::Key_Up) << 0 << QDate(1990, 5, 27);
    QTest::newRow("down a week") << QDate(1990, 6, 28) << int(Qt::Key_Down) << 0 << QDate(1990, 7, 5);
    QTest::newRow("page up, day kept") << QDate(1990, 6, 10) << int(Qt::Key_PageUp) << 0 << QDate(1990, 5, 10);
    QTest::newRow("page down into a short month") << QDate(1990, 1, 31) << int(Qt::Key_PageDown) << 0 << QDate(1990, 2, 28);
    QTest::newRow("ctrl page up: a year") << QDate(1992, 2, 29) << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << QDate(1991, 2, 28);
    QTest::newRow("ctrl page down: a year") << QDate(1990, 6, 10) << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << QDate(1991, 6, 10);
    QTest::newRow("home: today") << QDate(1990, 6, 10) << int(Qt::Key_Home) << 0 << QDate::currentDate();
    QTest::newRow("first day stays") << QDate(1901, 1, 1) << int(Qt::Key_Left) << 0 << QDate(1901, 1, 1);
    QTest::newRow("last year stays") << QDate(2100, 6, 10) << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << QDate(2100, 6, 10);
  }
  void theGridIsDrivenByTheKeyboard() {
    QFETCH(QDate, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QDate, picked);
    Program p;
    p.form->pickDate(DateTime::fromCivil(start.year(), start.month(), start.day()).toAutomation());
    p.calendar()->setFocus();
    QTest::keyClick(p.calendar(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(p.form->pickedDate(), DateTime::fromCivil(picked.year(), picked.month(), picked.day()));
    QCOMPARE(p.message(), pickedMessage(picked.year(), picked.month(), picked.day(),
                                        QStringLiteral("某君先生出生于:--"), kStandard));
  }

  // The grid shows where the keyboard is: its face differs with and without the focus, only
  // around the selected day.
  void theGridShowsItsFocus() {
    Program p;
    QVERIFY(QTest::qWaitForWindowExposed(&p.window));
    p.pick(1990, 6, 13);
    p.child<QLineEdit>("Text1")->setFocus();
    QTRY_VERIFY(!p.calendar()->hasFocus());
    const QImage without = p.calendar()->grab().toImage();
    p.calendar()->setFocus();
    QTRY_VERIFY(p.calendar()->hasFocus());
    const QImage with = p.calendar()->grab().toImage();
    QVERIFY(with != without);
    // 1990-06-13 is a Wednesday in the third row: every changed pixel lies in its cell.
    const int cw = (p.calendar()->width() - 10) / 7 + 1;
    const QRect cell(cw * 3 + 2, 46 + 28 * 2, cw, 28);
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x)
        if (with.pixel(x, y) != without.pixel(x, y))
          QVERIFY2(cell.adjusted(-1, -1, 1, 1).contains(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
  }

  // Tab goes round the form's controls in reading order, the grid first, and back to the grid;
  // Shift+Tab the other way. The sex options are one stop, at the chosen one.
  void tabGoesRoundTheFormInOrder() {
    Program p;
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    p.child<QRadioButton>("Option1_2")->click();
    const QStringList order{"Vestrel1", "Option1_2", "Combo2", "Combo3", "Text1", "Check1", "Check2",
                            "Check_szhp", "Check3", "ComSheng", "ComXian", "CmdWorldCity", "Check4",
                            "Combo_ziDay", "Command1", "Vestrel1"};
    p.calendar()->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), p.calendar());
    QStringList seen{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, order);
    QStringList back{QApplication::focusWidget()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      back << QApplication::focusWidget()->objectName();
    }
    std::reverse(back.begin(), back.end());
    QCOMPARE(back, order);
    for (const char* name : {"Vestrel1", "Option1_1", "Option1_2", "Combo2", "Combo3", "Text1", "Check1",
                             "Check2", "Check_szhp", "Check3", "ComSheng", "ComXian", "CmdWorldCity",
                             "TextWorldCity", "ComboFold", "Check4", "Combo_ziDay", "Command1"})
      QVERIFY2(!p.child<QWidget>(name)->accessibleName().isEmpty(), name);
    // The grid's own lists take no focus: the control is one stop.
    for (QWidget* inner : p.calendar()->findChildren<QWidget*>())
      QVERIFY2(!(inner->focusPolicy() & Qt::TabFocus), qPrintable(inner->objectName()));
  }

  // Enter casts from every control of the form; inside an open list it picks the entry.
  void enterCastsFromAnywhere_data() {
    QTest::addColumn<QString>("control");
    for (const char* name : {"Vestrel1", "Option1_1", "Combo2", "Combo3", "Text1", "Check1", "Check3",
                             "ComSheng", "Check4", "Command1"})
      QTest::newRow(name) << QString::fromLatin1(name);
  }
  void enterCastsFromAnywhere() {
    QFETCH(QString, control);
    Program p;
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    p.pick(1990, 6, 10);
    QWidget* w = p.child<QWidget>(control.toLatin1().constData());
    w->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), w);
    QTest::keyClick(w, Qt::Key_Return);
    QCOMPARE(p.window.documents().size(), 1);
    QTest::keyClick(w, Qt::Key_Enter);
    QCOMPARE(p.window.documents().size(), 2);
  }
  void enterInAnOpenListPicks() {
    Program p;
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    auto* hours = p.child<QComboBox>("Combo2");
    hours->setFocus();
    hours->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(hours->view(), Qt::Key_Down);
    QTest::keyClick(hours->view(), Qt::Key_Return);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(hours->currentText(), QStringLiteral("01时"));
    QVERIFY(p.window.documents().isEmpty());
  }

  // Alt letters reach every control: the captions' own and those of the controls without one.
  void altLettersReachEveryControl_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("control");
    const struct { Qt::Key key; const char* control; } letters[] = {
        {Qt::Key_D, "Vestrel1"}, {Qt::Key_N, "Option1_1"}, {Qt::Key_U, "Option1_2"}, {Qt::Key_S, "Combo2"},
        {Qt::Key_M, "Combo3"},   {Qt::Key_X, "Text1"},     {Qt::Key_C, "Check1"},    {Qt::Key_L, "Check2"},
        {Qt::Key_Z, "Check_szhp"}, {Qt::Key_T, "Check3"},  {Qt::Key_P, "ComSheng"},  {Qt::Key_K, "ComXian"},
        {Qt::Key_J, "Check4"},   {Qt::Key_B, "Command1"}};
    for (const auto& l : letters) QTest::newRow(l.control) << int(l.key) << QString::fromLatin1(l.control);
  }
  void altLettersReachEveryControl() {
    QFETCH(int, key);
    QFETCH(QString, control);
    Program p;
    QVERIFY(QTest::qWaitForWindowActive(&p.window));
    p.pick(1990, 6, 10);
    p.child<QLineEdit>("Text1")->setFocus();
    if (control == QLatin1String("Text1")) p.calendar()->setFocus();
    QWidget* target = p.child<QWidget>(control.toLatin1().constData());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    if (control == QLatin1String("Command1")) {
      QTRY_COMPARE(p.window.documents().size(), 1);
    } else {
      QTRY_COMPARE(QApplication::focusWidget(), target);
    }
  }

  void reverseLookupPicksADateAndAnHour() {
    Program p;
    p.form->pickDate(DateTime::fromCivil(1984, 2, 5).toAutomation());
    p.form->setBirthHourEntry(14);
    QCOMPARE(p.form->pickedDate(), DateTime::fromCivil(1984, 2, 5));
    QCOMPARE(p.child<QComboBox>("Combo2")->currentText(), QStringLiteral("14时"));
    QCOMPARE(p.message(), pickedMessage(1984, 2, 5, QStringLiteral("某君先生出生于:--"), kStandard));
    QVERIFY(p.form->chartCalendar());
  }
};

QTEST_MAIN(BirthDataFormTest)
#include "birth_data_form_qtest.moc"
