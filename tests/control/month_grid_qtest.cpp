// Using the month grid: picking a day raises exactly one Click; the spinners, lists and the
// today button move the month without raising one, within 1901-01 .. 2100-12.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTimer>

#include "vestrel_test_support.h"

using component::AutomationValue;
using namespace vestrel_test;
namespace d = vestrel::dispid;

namespace {

// Centre of day cell i at width 290 (column width 41, rows 28 pixels from y = 46).
QPoint cellCentre(int i) { return QPoint(41 * (i % 7) + 2 + 20, 28 * (i / 7) + 46 + 14); }

// The strips' buttons, in strip coordinates.
const QPoint kBack(7, 10);
const QPoint kForward(44, 10);
const QPoint kDropDown(56, 10);

}  // namespace

class MonthGridTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void pickingADayRaisesOneClickAfterValueIsSet() {
    HostedVestrel v;
    v.setValue(date(2004, 2, 4));
    QSignalSpy clicks(&v.host, &component::ComponentHost::click);
    QDate seenInHandler;
    connect(&v.host, &component::ComponentHost::click, this, [&] { seenInHandler = v.valueDate(); });
    // February 2004 starts on a Sunday: cell 17 is the 18th.
    QTest::mousePress(v.control(), Qt::LeftButton, {}, cellCentre(17));
    QCOMPARE(v.valueDate(), QDate(2004, 2, 18));
    QCOMPARE(clicks.count(), 0);
    QTest::mouseRelease(v.control(), Qt::LeftButton, {}, cellCentre(17));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(seenInHandler, QDate(2004, 2, 18));
    // A second release alone raises nothing more.
    QTest::mouseRelease(v.control(), Qt::LeftButton, {}, cellCentre(17));
    QCOMPARE(clicks.count(), 1);
  }

  void doubleClickPicksOnce() {
    HostedVestrel v;
    v.setValue(date(2004, 2, 4));
    QSignalSpy clicks(&v.host, &component::ComponentHost::click);
    // What a double click delivers: press, release, double click, release.
    QTest::mouseClick(v.control(), Qt::LeftButton, {}, cellCentre(20));
    QTest::mouseDClick(v.control(), Qt::LeftButton, {}, cellCentre(20));
    QTest::mouseRelease(v.control(), Qt::LeftButton, {}, cellCentre(20));
    QCOMPARE(v.valueDate(), QDate(2004, 2, 21));
    QCOMPARE(clicks.count(), 1);
  }

  void pressesOutsideTheDaysChangeNothing_data() {
    QTest::addColumn<QPoint>("at");
    QTest::newRow("empty cell after the month") << cellCentre(30);
    QTest::newRow("empty sixth row") << cellCentre(35);
    QTest::newRow("title") << QPoint(60, 12);
    QTest::newRow("week header") << QPoint(60, 35);
    QTest::newRow("bottom panel") << QPoint(60, 224);
    QTest::newRow("right-hand frame") << QPoint(289, 60);
  }

  void pressesOutsideTheDaysChangeNothing() {
    QFETCH(QPoint, at);
    HostedVestrel v;
    v.setValue(date(2004, 2, 4));
    QSignalSpy clicks(&v.host, &component::ComponentHost::click);
    QTest::mouseClick(v.control(), Qt::LeftButton, {}, at);
    QCOMPARE(v.valueDate(), QDate(2004, 2, 4));
    QCOMPARE(clicks.count(), 0);
  }

  void monthStartingOnSaturdayReachesTheSixthRow() {
    // May 2004 starts on a Saturday and has 31 days: cells 6 .. 36.
    HostedVestrel v;
    v.setValue(date(2004, 5, 1));
    QSignalSpy clicks(&v.host, &component::ComponentHost::click);
    QTest::mouseClick(v.control(), Qt::LeftButton, {}, cellCentre(36));
    QCOMPARE(v.valueDate(), QDate(2004, 5, 31));
    QTest::mouseClick(v.control(), Qt::LeftButton, {}, cellCentre(6));
    QCOMPARE(v.valueDate(), QDate(2004, 5, 1));
    QTest::mouseClick(v.control(), Qt::LeftButton, {}, cellCentre(5));
    QCOMPARE(v.valueDate(), QDate(2004, 5, 1));
    QCOMPARE(clicks.count(), 2);
  }

  void shortPressOnASpinnerChangesNothing() {
    HostedVestrel v;
    v.setValue(date(2004, 2, 4));
    auto* strip = v.child<QWidget>("Picture2");
    auto* timer = v.child<QTimer>("Timer1");
    QTest::mousePress(strip, Qt::LeftButton, {}, kForward);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 100);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, kForward);
    QVERIFY(!timer->isActive());
    QCOMPARE(v.valueDate(), QDate(2004, 2, 4));
  }

  void stepsLimitTheDayOfMonth_data() {
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("month forward from 31 January") << "Picture2" << kForward << QDate(2004, 1, 31) << QDate(2004, 2, 29);
    QTest::newRow("year forward from 29 February") << "Picture1" << kForward << QDate(2004, 2, 29) << QDate(2005, 2, 28);
    QTest::newRow("month back over the year") << "Picture2" << kBack << QDate(2004, 1, 15) << QDate(2003, 12, 15);
    QTest::newRow("month forward over the year") << "Picture2" << kForward << QDate(2003, 12, 31) << QDate(2004, 1, 31);
    QTest::newRow("year back") << "Picture1" << kBack << QDate(2000, 2, 29) << QDate(1999, 2, 28);
    QTest::newRow("year back at 1901 stays") << "Picture1" << kBack << QDate(1901, 5, 5) << QDate(1901, 5, 5);
    QTest::newRow("month back at 1901-01 stays") << "Picture2" << kBack << QDate(1901, 1, 9) << QDate(1901, 1, 9);
    QTest::newRow("year forward at 2100 stays") << "Picture1" << kForward << QDate(2100, 3, 3) << QDate(2100, 3, 3);
  }

  void stepsLimitTheDayOfMonth() {
    QFETCH(QString, strip);
    QFETCH(QPoint, button);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    HostedVestrel v;
    v.setValue(component::toAutomationDate(from));
    QSignalSpy clicks(&v.host, &component::ComponentHost::click);
    auto* s = v.child<QWidget>(qPrintable(strip));
    auto* timer = v.child<QTimer>("Timer1");
    QTest::mousePress(s, Qt::LeftButton, {}, button);
    // Exactly one tick, whatever the machine's speed.
    timer->stop();
    QMetaObject::invokeMethod(timer, "timeout");
    QTest::mouseRelease(s, Qt::LeftButton, {}, button);
    QCOMPARE(v.valueDate(), to);
    QCOMPARE(v.child<QComboBox>("Combo1")->currentText(), QStringLiteral("%1年").arg(to.year()));
    QCOMPARE(v.child<QComboBox>("Combo2")->currentText(), QStringLiteral("%1月").arg(to.month(), 2, 10, QLatin1Char('0')));
    QCOMPARE(v.child<QLabel>("Label1")->text(), QString::number(to.year()));
    QCOMPARE(v.child<QLabel>("Label2")->text(), QString::number(to.month()));
    QCOMPARE(clicks.count(), 0);
  }

  void holdingStopsTheTimerAtTheLimits_data() {
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QPoint>("button");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::newRow("month forward from 2100-11") << "Picture2" << kForward << QDate(2100, 11, 30) << QDate(2100, 12, 30);
    QTest::newRow("month back from 1901-02") << "Picture2" << kBack << QDate(1901, 2, 10) << QDate(1901, 1, 10);
    QTest::newRow("year back from 1901") << "Picture1" << kBack << QDate(1901, 7, 7) << QDate(1901, 7, 7);
    QTest::newRow("year forward from 2099") << "Picture1" << kForward << QDate(2099, 7, 7) << QDate(2100, 7, 7);
  }

  void holdingStopsTheTimerAtTheLimits() {
    QFETCH(QString, strip);
    QFETCH(QPoint, button);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    HostedVestrel v;
    v.setValue(component::toAutomationDate(from));
    auto* s = v.child<QWidget>(qPrintable(strip));
    auto* timer = v.child<QTimer>("Timer1");
    QTest::mousePress(s, Qt::LeftButton, {}, button);
    QTRY_VERIFY_WITH_TIMEOUT(!timer->isActive(), 3000);
    // Still held, nothing moves past the limit. What is checked is that nothing happens, so no
    // condition can end the wait early: it lasts two repeat intervals, in which a timer started
    // again would have stepped at least once.
    QSignalSpy steps(timer, &QTimer::timeout);
    QTest::qWait(2 * timer->interval());
    QCOMPARE(steps.count(), 0);
    QVERIFY(!timer->isActive());
    QCOMPARE(v.valueDate(), to);
    QTest::mouseRelease(s, Qt::LeftButton, {}, button);
    QCOMPARE(v.valueDate(), to);
  }

  void listSelectionsMoveTheMonthWithoutClick() {
    HostedVestrel v;
    v.setValue(date(2004, 2, 29));
    QSignalSpy clicks(&v.host, &component::ComponentHost::click);
    auto* years = v.child<QComboBox>("Combo1");
    auto* months = v.child<QComboBox>("Combo2");
    QCOMPARE(years->count(), 200);
    QCOMPARE(years->itemText(0), QStringLiteral("1901年"));
    QCOMPARE(years->itemText(199), QStringLiteral("2100年"));
    QCOMPARE(months->count(), 12);
    QCOMPARE(months->itemText(0), QStringLiteral("01月"));
    QCOMPARE(months->itemText(11), QStringLiteral("12月"));
    emit years->activated(2001 - 1901);
    QCOMPARE(v.valueDate(), QDate(2001, 2, 28));
    QCOMPARE(v.child<QLabel>("Label1")->text(), QStringLiteral("2001"));
    v.setValue(date(2004, 3, 31));
    emit months->activated(3);  // April
    QCOMPARE(v.valueDate(), QDate(2004, 4, 30));
    QCOMPARE(v.child<QLabel>("Label2")->text(), QStringLiteral("4"));
    QCOMPARE(clicks.count(), 0);
  }

  void dropDownButtonsAndCaptionsOpenTheLists_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("list");
    QTest::newRow("year drop-down") << "Picture1" << kDropDown << "Combo1";
    QTest::newRow("month drop-down") << "Picture2" << kDropDown << "Combo2";
    QTest::newRow("year caption") << "Label1" << QPoint(3, 5) << "Combo1";
    QTest::newRow("month caption") << "Label2" << QPoint(2, 5) << "Combo2";
    QTest::newRow("month unit caption") << "Label3" << QPoint(3, 5) << "Combo2";
  }

  void dropDownButtonsAndCaptionsOpenTheLists() {
    QFETCH(QString, target);
    QFETCH(QPoint, at);
    QFETCH(QString, list);
    HostedVestrel v;
    v.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.window.get()));
    v.setValue(date(2004, 2, 4));
    auto* combo = v.child<QComboBox>(qPrintable(list));
    QTest::mouseClick(v.child<QWidget>(qPrintable(target)), Qt::LeftButton, {}, at);
    QTRY_VERIFY(combo->view()->isVisible());
    combo->hidePopup();
    QCOMPARE(v.valueDate(), QDate(2004, 2, 4));
  }

  void todayButtonShowsTodayWithoutClick() {
    HostedVestrel v;
    v.setValue(date(1950, 1, 1));
    QSignalSpy clicks(&v.host, &component::ComponentHost::click);
    QTest::mouseClick(v.child<QAbstractButton>("Command1"), Qt::LeftButton);
    const QDate today = QDate::currentDate();
    QVERIFY(v.valueDate() == today || v.valueDate() == today.addDays(-1));  // across midnight
    QCOMPARE(v.child<QLabel>("Label1")->text(), QString::number(v.valueDate().year()));
    QCOMPARE(clicks.count(), 0);
  }

  void writingValueSelectsTheLists() {
    HostedVestrel v;
    v.setValue(date(2090, 6, 15));
    QCOMPARE(v.child<QComboBox>("Combo1")->currentText(), QStringLiteral("2090年"));
    QCOMPARE(v.child<QComboBox>("Combo2")->currentText(), QStringLiteral("06月"));
    QCOMPARE(v.child<QLabel>("Label1")->text(), QStringLiteral("2090"));
    QCOMPARE(v.child<QLabel>("Label2")->text(), QStringLiteral("6"));
    // Outside the lists' years the value is kept and the captions follow it.
    v.setValue(date(1850, 3, 1));
    QCOMPARE(v.valueDate(), QDate(1850, 3, 1));
    QCOMPARE(v.child<QLabel>("Label1")->text(), QStringLiteral("1850"));
  }

  void resizeKeepsTheWidthOnTheColumnRaster_data() {
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("width");
    QTest::newRow("narrower") << 200 << 290;
    QTest::newRow("293") << 293 << 290;
    QTest::newRow("294") << 294 << 297;
    QTest::newRow("300") << 300 << 297;
    QTest::newRow("301") << 301 << 304;
    QTest::newRow("wide") << 640 << 640;
  }

  void resizeKeepsTheWidthOnTheColumnRaster() {
    QFETCH(int, asked);
    QFETCH(int, width);
    HostedVestrel v;
    v.window->show();
    v.control()->resize(asked, 400);
    QCOMPARE(v.control()->size(), QSize(width, 235));
    QCOMPARE(v.child<QWidget>("Picture1")->x(), width - 138);
    QCOMPARE(v.child<QWidget>("Picture2")->x(), width - 70);
    QCOMPARE(v.child<QWidget>("Combo1")->x(), width - 138);
    QCOMPARE(v.child<QWidget>("Combo2")->x(), width - 70);
    QCOMPARE(v.child<QWidget>("Command1")->geometry(), QRect(width - 158, 5, 20, 18));
    QCOMPARE(v.face().size(), QSize(width, 235));
  }
};

QTEST_MAIN(MonthGridTest)
#include "month_grid_qtest.moc"
