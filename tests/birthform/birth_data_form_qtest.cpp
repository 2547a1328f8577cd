// The birth-data form driven as a user drives it, inside the main window with the analysis
// board: picking a day on Vestrel1, the province and county lists, casting into a new report
// document (compared with the command line's report text), the report's colours and look from
// option.ini, the true-solar refusal, and hiding on close.
#include "app/window_wiring.h"
#include "board/ui/analysis_board.h"
#include "calendar/engine.h"
#include "birthform/form_layout.h"
#include "birthform/birth_data_form.h"
#include "birthform/message_label.h"
#include "birthform/report_writer.h"
#include "casting/chart_state.h"
#include "reverse/ui/reverse_lookup_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QFontInfo>
#include <QStyle>
#include <QtTest>

#include "shell/app_setup.h"
#include "shell/command_dispatcher.h"
#include "shell/main_window.h"
#include "shell/option_store.h"
#include "shell/program_folder.h"
#include "shell/report_document.h"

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

class FrmwnlTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    tess::setUpApplication();
    // A program folder of its own, so that tests running beside it keep their option.ini.
    QCoreApplication::setOrganizationName(QStringLiteral("frmwnl_qtest"));
    QDir().mkpath(tess::programFolder());
    QVERIFY(tess::programFolder().contains(QStringLiteral("frmwnl_qtest")));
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
             QStringLiteral("单击此按钮开始           八字排盘"));
    QCOMPARE(p.calendar()->toolTip(), QStringLiteral("单击选定出生日期"));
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
        {"Vestrel1", QString(), QStringLiteral("单击选定出生日期")},
        {"Frame1", QStringLiteral("性别"), QString()},
        {"Option1_1", QStringLiteral("男"), QString()},
        {"Option1_2", QStringLiteral("女"), QString()},
        {"Frame2", QStringLiteral("时辰"), QString()},
        {"Text1", QStringLiteral("某君"), QStringLiteral("输入姓名方便保存")},
        {"Check1", QStringLiteral("称骨算命"), QString()},
        {"Check2", QStringLiteral("流年运程"), QString()},
        {"Check_szhp", QStringLiteral("四柱横排"), QString()},
        {"Check3", QStringLiteral("真太阳时"), QStringLiteral("勾选后排八字采用真太阳时，否则用北京时间")},
        {"ComSheng", QString(), QStringLiteral("选择出生地的省份")},
        {"ComXian", QString(), QStringLiteral("选择省下的地区")},
        {"Command1", QStringLiteral("单击此按钮开始           八字排盘"), QString()},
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
  void aCaseIsCastAgainInItsOwnCalendar_data() {
    QTest::addColumn<bool>("optionPrecise");
    QTest::addColumn<bool>("casePrecise");
    QTest::addColumn<bool>("summerTime");
    QTest::newRow("standard case, standard options") << false << false << false;
    QTest::newRow("precise case, standard options") << false << true << false;
    QTest::newRow("standard case, precise options") << true << false << false;
    QTest::newRow("summer time, standard") << false << false << true;
    QTest::newRow("summer time, precise case, precise options") << true << true << true;
  }

  void aCaseIsCastAgainInItsOwnCalendar() {
    QFETCH(bool, optionPrecise);
    QFETCH(bool, casePrecise);
    QFETCH(bool, summerTime);
    if (optionPrecise) {
      QFile file(tess::optionFilePath());
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("字体=宋体\r\n字号=12\r\n前景色=0\r\n背景色=13625548\r\n六亲原则=0\r\n个人信息=\r\n精确节气=1\r\n");
    }
    Program p;
    p.child<QCheckBox>("Check4")->setChecked(!summerTime);  // the case decides, not the form
    tess::ChartRequest saved;
    saved.pickedDate = DateTime::fromCivil(1988, 7, 1);
    saved.hour = 1;
    saved.minute = 30;
    saved.sex = vestrel::Sex::Female;
    saved.name = "夏例";
    saved.precise = casePrecise;
    saved.summerTime = summerTime;

    const auto before = p.window.documents();
    QVERIFY(p.form->castAgain(saved));
    QCOMPARE(p.window.documents().size(), before.size() + 1);
    tess::ReportDocument* document = p.window.documents().last();
    QCOMPARE(p.child<QCheckBox>("Check4")->isChecked(), summerTime);
    QVERIFY(p.form->chart());
    QCOMPARE(p.form->chart()->precise, casePrecise);
    QCOMPARE(p.form->chart()->summerTimeMinutes, summerTime ? 60 : 0);
    QStringList arguments{"--date", "1988-07-01", "--time", "01:30", "--sex", "女", "--name", "夏例"};
    if (casePrecise) arguments << QStringLiteral("--precise");
    if (summerTime) arguments << QStringLiteral("--summer-time");
    QCOMPARE(document->editor()->toPlainText(), commandLineReport(arguments));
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
    // The hour stem 丙 is corrected to 戊午; the search runs on the form's calendar control.
    lookup->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("甲子 丙寅 戊辰 丙午"));
    QTest::mouseClick(lookup->findChild<QPushButton*>(QStringLiteral("Command2")), Qt::LeftButton);
    QCOMPARE(lookup->findChild<QLabel*>(QStringLiteral("Label8"))->text(),
             QStringLiteral("方式二  ?戊日午时应是:戊午"));
    QCOMPARE(lookup->findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("1924/02/19 12:00"));
    QCOMPARE(form->pickedDate(), DateTime::fromCivil(1924, 2, 19));
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("Combo2"))->currentText(), QStringLiteral("12时"));
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("Combo3"))->currentText(), QStringLiteral("30分"));
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("Label1"))->text(),
             pickedMessage(1924, 2, 19, QStringLiteral("某君先生出生于:--"), kStandard));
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

QTEST_MAIN(FrmwnlTest)
#include "birth_data_form_qtest.moc"
