#pragma once
// A birth-data form for the tests of the windows that use one: it records what it is asked
// ("value 2013-02-17 00:00" for the calendar moved, "pick …" for a date picked, "hour 8" for an
// hour chosen), keeps the date the calendar was last moved to, and gives the reverse lookup the
// calendar a test sets (none: the engine answers).
#include <QDate>
#include <QStringList>
#include <QWidget>

#include "calendar/chart_calendar.h"
#include "calendar/datetime.h"
#include "reverse/birth_form_target.h"
#include "reverse/birth_search.h"

namespace tess::testing {

class RecordingBirthForm : public QWidget, public BirthFormTarget {
 public:
  void setCalendarValue(double d) override {
    calls << "value " + iso(d);
    const vestrel::DateTime t = vestrel::DateTime::fromAutomation(d);
    calendarDate = QDate(t.year(), t.month(), t.day());
  }
  void pickDate(double d) override { calls << "pick " + iso(d); }
  void setBirthHourEntry(int i) override { calls << QStringLiteral("hour %1").arg(i); }
  vestrel::ChartCalendar* chartCalendar() override { return calendar; }

  static QString iso(double d) { return QString::fromStdString(formatIsoMinute(d)); }

  QStringList calls;
  QDate calendarDate;
  vestrel::ChartCalendar* calendar = nullptr;
};

}  // namespace tess::testing
