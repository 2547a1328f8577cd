// The Vestrel control through the host layer: found by its identity, every dispatch number
// reaching its property or method with the declared types, the engine's answers unchanged,
// and clear failures for wrong numbers, counts and types.
#include <QSignalSpy>

#include "calendar/engine.h"
#include "control/host/component_calendar.h"
#include "control/host/component_registry.h"
#include "vestrel_test_support.h"

using component::AutomationValue;
using component::Status;
using component::ValueType;
using namespace vestrel_test;
namespace d = vestrel::dispid;

Q_DECLARE_METATYPE(AutomationValue)

class DispatchTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void identityIsReadFromTheComponentFolder() {
    QString error;
    const auto byProgId = component::ComponentRegistry::find(QStringLiteral("vestrel2.VESTREL"), &error);
    QVERIFY2(byProgId, qPrintable(error));
    QCOMPARE(byProgId->typeLibrary, QStringLiteral("Vestrel2"));
    QCOMPARE(byProgId->className, QStringLiteral("Vestrel"));
    QCOMPARE(byProgId->progId, QStringLiteral("Vestrel2.Vestrel"));
    QCOMPARE(byProgId->classId, QUuid(QStringLiteral("{D8327C80-F563-484E-9F06-57D3EDB4C9C1}")));
    QCOMPARE(byProgId->defaultInterfaceName, QStringLiteral("_Vestrel"));
    QCOMPARE(byProgId->defaultInterfaceId, QUuid(QStringLiteral("{C5B14AEB-D87E-4E7D-A53E-F4D9BEDE3A79}")));
    QCOMPARE(byProgId->eventInterfaceName, QStringLiteral("__Vestrel"));
    QCOMPARE(byProgId->eventInterfaceId, QUuid(QStringLiteral("{597869DC-C497-4BF6-8039-411ED8467DE5}")));
    const auto byClassId =
        component::ComponentRegistry::find(QStringLiteral("{d8327c80-f563-484e-9f06-57d3edb4c9c1}"));
    QVERIFY(byClassId);
    QCOMPARE(byClassId->libraryPath, byProgId->libraryPath);
  }

  void unknownIdentityFailsClearly() {
    QWidget window;
    component::ComponentHost host;
    for (const char* id : {"Vestrel2.Nothing", "{00000000-0000-0000-0000-000000000001}", ""}) {
      const auto r = host.create(QString::fromLatin1(id), &window);
      QCOMPARE(r.status, Status::ClassNotRegistered);
      QVERIFY(!r.message.isEmpty());
    }
    QVERIFY(!host.isCreated());
    QCOMPARE(host.call(d::getyearGZH, {AutomationValue::date(38021)}).status, Status::ObjectGone);
  }

  void createdAsChildWidgetOfTheHostWindow() {
    HostedVestrel v;
    QCOMPARE(v.control()->parentWidget(), v.window.get());
    QCOMPARE(v.control()->size(), QSize(290, 235));
    QCOMPARE(v.host.create(QStringLiteral("Vestrel2.Vestrel"), v.window.get()).ok(), false);
  }

  void propertiesReadBackWhatIsWritten_data() {
    QTest::addColumn<int>("dispId");
    QTest::addColumn<QString>("name");
    QTest::addColumn<AutomationValue>("defaultValue");
    QTest::addColumn<AutomationValue>("written");
    const auto colour = AutomationValue::colour;
    QTest::newRow("BottomBackColor") << d::BottomBackColor << "BottomBackColor" << colour(0xC0C0C0) << colour(0x123456);
    QTest::newRow("DateBackColor") << d::DateBackColor << "DateBackColor" << colour(0xE0E0E0) << colour(0x00FF00);
    QTest::newRow("GridLinesColor") << d::GridLinesColor << "GridLinesColor" << colour(0x800000) << colour(0x0000FF);
    QTest::newRow("SelectColor") << d::SelectColor << "SelectColor" << colour(0xFFC0C0) << colour(0x80000005);
    QTest::newRow("ShowVerticalGrid") << d::ShowVerticalGrid << "ShowVerticalGrid" << AutomationValue::flag(true) << AutomationValue::flag(false);
    QTest::newRow("ShowHorizontalGrid") << d::ShowHorizontalGrid << "ShowHorizontalGrid" << AutomationValue::flag(true) << AutomationValue::flag(false);
    QTest::newRow("TitleBackColor") << d::TitleBackColor << "TitleBackColor" << colour(0xC0C0C0) << colour(0xFFFFFF);
    QTest::newRow("WeekBackColor") << d::WeekBackColor << "WeekBackColor" << colour(0xFFFFC0) << colour(0x000000);
    QTest::newRow("Value") << d::Value << "Value" << AutomationValue::date(toAutomationToday()) << AutomationValue::date(38021.75);
    QTest::newRow("Big") << d::Big << "Big" << AutomationValue::int16(0) << AutomationValue::int16(-7);
  }

  void propertiesReadBackWhatIsWritten() {
    QFETCH(int, dispId);
    QFETCH(QString, name);
    QFETCH(AutomationValue, defaultValue);
    QFETCH(AutomationValue, written);
    HostedVestrel v;
    QCOMPARE(v.get(dispId), defaultValue);
    // A late-bound read without arguments reaches the property too.
    QCOMPARE(v.host.call(dispId).value, defaultValue);
    QSignalSpy changed(&v.host, &component::ComponentHost::propertyChanged);
    QVERIFY(v.host.set(dispId, written).ok());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toString(), name);
    QCOMPARE(v.get(dispId), written);
    QCOMPARE(v.get(dispId).type(), written.type());
  }

  void propertyArgumentsAreConvertedOrRefused() {
    HostedVestrel v;
    // Numbers convert among numeric types, as automation does.
    QVERIFY(v.host.set(d::Big, AutomationValue::int32(3)).ok());
    QCOMPARE(v.get(d::Big), AutomationValue::int16(3));
    QVERIFY(v.host.set(d::Value, AutomationValue::real(38021.5)).ok());
    QCOMPARE(v.get(d::Value), AutomationValue::date(38021.5));
    QVERIFY(v.host.set(d::ShowVerticalGrid, AutomationValue::int16(0)).ok());
    QCOMPARE(v.get(d::ShowVerticalGrid), AutomationValue::flag(false));
    // Text never stands in for a number; out-of-range integers overflow. Nothing changes.
    const auto mismatch = v.host.set(d::Value, AutomationValue::text(QStringLiteral("2004-02-04")));
    QCOMPARE(mismatch.status, Status::TypeMismatch);
    QCOMPARE(mismatch.argumentIndex, 0);
    QCOMPARE(v.host.set(d::Big, AutomationValue::int32(40000)).status, Status::Overflow);
    QCOMPARE(v.host.set(d::Big, AutomationValue()).status, Status::TypeMismatch);
    QCOMPARE(v.get(d::Big), AutomationValue::int16(3));
    QCOMPARE(v.get(d::Value), AutomationValue::date(38021.5));
    QCOMPARE(v.host.invoke(d::Value, component::InvokePropertyPut, {}).status, Status::BadParamCount);
    QCOMPARE(v.host.call(d::Value, {AutomationValue::date(1)}).status, Status::BadParamCount);
  }

  void methodsAnswerLikeTheEngine_data() {
    QTest::addColumn<double>("when");
    QTest::newRow("立春 2004 instant") << date(2004, 2, 4, 18, 23);
    QTest::newRow("before 立春") << date(2004, 2, 4, 18, 22);
    QTest::newRow("leap month") << date(2004, 3, 21);
    QTest::newRow("first day") << date(1901, 1, 1);
    QTest::newRow("last day") << date(2100, 12, 31);
    QTest::newRow("after range") << date(2100, 12, 31, 8);
    QTest::newRow("1850") << date(1850, 6, 1);
    QTest::newRow("epoch") << 0.0;
    QTest::newRow("noon tie") << date(2004, 2, 5, 12);
    QTest::newRow("late hour") << date(1984, 2, 10, 23, 30);
  }

  void methodsAnswerLikeTheEngine() {
    QFETCH(double, when);
    HostedVestrel v;
    v.setValue(date(1999, 9, 9, 9, 9));
    vestrel::EngineCalendar engine(v.value());
    component::ComponentCalendar calendar(v.host);
    using Text = std::string (vestrel::CalendarMethods::*)(double);
    const std::pair<qint32, Text> oneDate[] = {
        {d::GetChineseDate, &vestrel::CalendarMethods::GetChineseDate},
        {d::GetChineseNumber, &vestrel::CalendarMethods::GetChineseNumber},
        {d::GetChineseYear, &vestrel::CalendarMethods::GetChineseYear},
        {d::GetChineseMonth, &vestrel::CalendarMethods::GetChineseMonth},
        {d::GetChineseDay, &vestrel::CalendarMethods::GetChineseDay},
        {d::GetChineseAnimal, &vestrel::CalendarMethods::GetChineseAnimal},
        {d::GetConstellation, &vestrel::CalendarMethods::GetConstellation},
        {d::getyearGZH, &vestrel::CalendarMethods::getyearGZH},
        {d::getmonthGZH, &vestrel::CalendarMethods::getmonthGZH},
        {d::getdayGZH, &vestrel::CalendarMethods::getdayGZH},
        {d::gettimeGZH, &vestrel::CalendarMethods::gettimeGZH},
    };
    for (const auto& [dispId, method] : oneDate) {
      const auto r = v.host.call(dispId, {AutomationValue::date(when)});
      QVERIFY2(r.ok(), qPrintable(r.message));
      QCOMPARE(r.value.type(), ValueType::Text);
      const std::string expected = (engine.*method)(when);
      QCOMPARE(r.value.textValue().toStdString(), expected);
      QCOMPARE((calendar.*method)(when), expected);
    }
    for (const char* sex : {"男", "女", "", "x"}) {
      const auto r = v.host.call(d::getqiyun, {AutomationValue::date(when),
                                               AutomationValue::text(QString::fromUtf8(sex))});
      QVERIFY(r.ok());
      QCOMPARE(r.value.textValue().toStdString(), engine.getqiyun(when, sex));
      QCOMPARE(calendar.getqiyun(when, sex), engine.getqiyun(when, sex));
    }
    // The typed answers read from the control's texts are the engine's own.
    const vestrel::DateTime t = vestrel::DateTime::fromAutomation(when);
    QVERIFY(calendar.lunarDate(t) == engine.lunarDate(t));
    QVERIFY(calendar.yearPillar(t) == engine.yearPillar(t));
    QVERIFY(calendar.monthPillar(t) == engine.monthPillar(t));
    QVERIFY(calendar.dayPillar(t) == engine.dayPillar(t));
    QVERIFY(calendar.hourPillar(t) == engine.hourPillar(t));
    for (const vestrel::Sex sex : {vestrel::Sex::Male, vestrel::Sex::Female})
      QVERIFY(calendar.startOfLuck(t, sex) == engine.startOfLuck(t, sex));
  }

  void rangeRuleSubstitutesTheControlsValue() {
    HostedVestrel v;
    v.setValue(date(2004, 2, 4));
    const auto call = [&](qint32 dispId, double when) {
      return v.host.call(dispId, {AutomationValue::date(when)}).value.textValue();
    };
    QCOMPARE(call(d::GetChineseDate, date(1850, 3, 3)), QStringLiteral("农历 甲申年一月十四"));
    QCOMPARE(call(d::GetConstellation, date(2101, 1, 1)), QStringLiteral("水瓶座"));
    // The pillars are not limited by the control.
    QCOMPARE(call(d::getdayGZH, date(1850, 3, 3)),
             QString::fromStdString(vestrel::EngineCalendar().getdayGZH(date(1850, 3, 3))));
    v.setValue(date(2004, 3, 21));
    QCOMPARE(call(d::GetChineseDate, date(1850, 3, 3)), QStringLiteral("农历 甲申年(闰)二月初一"));
  }

  void solarDayTakesTwoSmallIntegers() {
    HostedVestrel v;
    const auto r = v.host.call(d::getChineseSolarDay, {AutomationValue::int16(2004), AutomationValue::int16(3)});
    QVERIFY(r.ok());
    QCOMPARE(r.value.type(), ValueType::Date);
    QCOMPARE(component::formatAutomationDate(r.value.toDate()), QStringLiteral("2004-02-04 18:23"));
    component::ComponentCalendar calendar(v.host);
    QCOMPARE(calendar.getChineseSolarDay(2004, 23), vestrel::EngineCalendar().getChineseSolarDay(2004, 23));
    QVERIFY(calendar.termInstant(2004, 23) == vestrel::EngineCalendar().termInstant(2004, 23));
    QVERIFY(!calendar.termInstant(2004, 25));  // no such term: the control answers no date
    // 32-bit integers within range convert; beyond a 16-bit integer they overflow.
    QVERIFY(v.host.call(d::getChineseSolarDay, {AutomationValue::int32(1984), AutomationValue::int32(3)}).ok());
    const auto overflow = v.host.call(d::getChineseSolarDay, {AutomationValue::int32(70000), AutomationValue::int16(3)});
    QCOMPARE(overflow.status, Status::Overflow);
    QCOMPARE(overflow.argumentIndex, 0);
  }

  void wrongCallsFailWithoutHarm_data() {
    QTest::addColumn<int>("dispId");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<AutomationValue>>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("argument");
    const int call = component::InvokeMethod | component::InvokePropertyGet;
    const auto date = AutomationValue::date(38021);
    const auto text = AutomationValue::text(QStringLiteral("男"));
    QTest::newRow("unknown number") << 0x60030032 << call << QList<AutomationValue>{date} << int(Status::MemberNotFound) << -1;
    QTest::newRow("event number on the default interface") << 1 << call << QList<AutomationValue>{} << int(Status::MemberNotFound) << -1;
    QTest::newRow("too few") << int(d::getqiyun) << call << QList<AutomationValue>{date} << int(Status::BadParamCount) << -1;
    QTest::newRow("too many") << int(d::getdayGZH) << call << QList<AutomationValue>{date, date} << int(Status::BadParamCount) << -1;
    QTest::newRow("none") << int(d::getdayGZH) << call << QList<AutomationValue>{} << int(Status::BadParamCount) << -1;
    QTest::newRow("text for date") << int(d::getdayGZH) << call << QList<AutomationValue>{text} << int(Status::TypeMismatch) << 0;
    QTest::newRow("date for text") << int(d::getqiyun) << call << QList<AutomationValue>{date, date} << int(Status::TypeMismatch) << 1;
    QTest::newRow("empty argument") << int(d::getyearGZH) << call << QList<AutomationValue>{AutomationValue()} << int(Status::TypeMismatch) << 0;
    QTest::newRow("put on a method") << int(d::getdayGZH) << int(component::InvokePropertyPut) << QList<AutomationValue>{date} << int(Status::MemberNotFound) << -1;
    QTest::newRow("infinite date") << int(d::getdayGZH) << call << QList<AutomationValue>{AutomationValue::real(qInf())} << int(Status::Overflow) << 0;
  }

  void wrongCallsFailWithoutHarm() {
    QFETCH(int, dispId);
    QFETCH(int, flags);
    QFETCH(QList<AutomationValue>, args);
    QFETCH(int, status);
    QFETCH(int, argument);
    HostedVestrel v;
    const auto r = v.host.invoke(dispId, flags, args);
    QCOMPARE(int(r.status), status);
    QCOMPARE(r.argumentIndex, argument);
    QVERIFY(!r.message.isEmpty());
    QVERIFY(r.value.isEmpty());
  }

  void nanDatesAreAnsweredNotCrashed() {
    HostedVestrel v;
    for (const auto& row : {d::GetChineseDate, d::getyearGZH, d::getdayGZH, d::gettimeGZH})
      QVERIFY(v.host.call(row, {AutomationValue::date(qQNaN())}).ok());
    QVERIFY(v.host.set(d::Value, AutomationValue::date(1e300)).ok());
    QVERIFY(!v.face().isNull());
  }

  void destroyedControlAnswersWithAnError() {
    HostedVestrel v;
    delete v.control();
    QCOMPARE(v.host.call(d::getyearGZH, {AutomationValue::date(38021)}).status, Status::ObjectGone);
    QVERIFY(!v.host.isCreated());
    component::ComponentCalendar calendar(v.host);
    QCOMPARE(calendar.getyearGZH(38021), std::string());
    QCOMPARE(calendar.getChineseSolarDay(2004, 3), 0.0);
  }

 private:
  static double toAutomationToday() { return component::toAutomationDate(QDate::currentDate()); }
};

QTEST_MAIN(DispatchTest)
#include "dispatch_qtest.moc"
