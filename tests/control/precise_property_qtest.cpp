// The control's Precise property: its own dispatch number, off by default and for a store
// without it, stored only when on, and every calculation method and the month grid answering
// from the astronomical calendar while it is on.
#include <QSignalSpy>

#include "calendar/engine.h"
#include "control/host/component_calendar.h"
#include "control/host/property_store.h"
#include "control/month_view.h"
#include "vestrel_test_support.h"

using component::AutomationValue;
using component::PropertyStore;
using vestrel_test::date;
using vestrel_test::HostedVestrel;
namespace d = vestrel::dispid;

class PrecisePropertyTest : public QObject {
  Q_OBJECT

 private slots:
  void offByDefaultAndNotAnnouncedOnANewInstance() {
    HostedVestrel v;
    QCOMPARE(v.get(d::Precise), AutomationValue::flag(false));
    PropertyStore store;
    QVERIFY(v.host.save(store));
    QVERIFY(!store.contains(QStringLiteral("Precise")));
  }

  void methodsAnswerFromTheChosenCalendar() {
    HostedVestrel v;
    v.setValue(date(2004, 3, 21));
    const auto text = [&](qint32 dispId, double when) {
      return v.host.call(dispId, {AutomationValue::date(when)}).value.textValue();
    };
    const auto term = [&] {
      const auto r = v.host.call(d::getChineseSolarDay, {AutomationValue::int16(2004), AutomationValue::int16(3)});
      return r.value.toDate();
    };
    QCOMPARE(text(d::getmonthGZH, date(2004, 2, 4, 19, 0)), QStringLiteral("丙寅"));
    QCOMPARE(text(d::GetChineseNumber, date(2033, 8, 25)), QStringLiteral("120330701"));
    QCOMPARE(term(), vestrel::DateTime::fromCivil(2004, 2, 4, 18, 23).toAutomation());

    QSignalSpy changed(&v.host, &component::ComponentHost::propertyChanged);
    v.set(d::Precise, AutomationValue::flag(true));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(text(d::getmonthGZH, date(2004, 2, 4, 19, 0)), QStringLiteral("乙丑"));
    QCOMPARE(text(d::getyearGZH, date(2004, 2, 4, 19, 0)), QStringLiteral("癸未"));
    QCOMPARE(text(d::GetChineseNumber, date(2033, 8, 25)), QStringLiteral("020330801"));
    QCOMPARE(term(), vestrel::DateTime::fromCivil(2004, 2, 4, 19, 56, 12).toAutomation());
    component::ComponentCalendar calendar(v.host);
    QCOMPARE(calendar.getqiyun(date(2004, 2, 4, 20, 0), "男"),
             vestrel::EngineCalendar(0, vestrel::CalendarKind::Precise).getqiyun(date(2004, 2, 4, 20, 0), "男"));
  }

  void storedWhenOnAndLoadedBack() {
    PropertyStore store;
    {
      HostedVestrel v;
      v.set(d::Precise, AutomationValue::flag(true));
      QVERIFY(v.host.save(store));
    }
    QCOMPARE(store.names(), QStringList{QStringLiteral("Precise")});
    HostedVestrel loaded(&store);
    QCOMPARE(loaded.get(d::Precise), AutomationValue::flag(true));
    const PropertyStore empty;  // a store written before the property existed
    HostedVestrel older(&empty);
    QCOMPARE(older.get(d::Precise), AutomationValue::flag(false));
  }

  void theMonthGridShowsThePreciseTermMinute() {
    const double feb = date(2004, 2, 4);
    QCOMPARE(QString::fromStdString(vestrel::bottomTexts(feb).left), QStringLiteral("立春：4日 18:23"));
    QCOMPARE(QString::fromStdString(vestrel::bottomTexts(feb, vestrel::CalendarKind::Precise).left),
             QStringLiteral("立春：4日 19:56"));
    HostedVestrel standard, precise;
    standard.setValue(feb);
    precise.setValue(feb);
    precise.set(d::Precise, AutomationValue::flag(true));
    QVERIFY(standard.face() != precise.face());
  }
};

QTEST_MAIN(PrecisePropertyTest)
#include "precise_property_qtest.moc"
