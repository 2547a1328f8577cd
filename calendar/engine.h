#pragma once
// The calendar engine as a whole: the number-level operations of the headers below, and
// EngineCalendar, which answers the control's thirteen methods with their exact texts, and the
// typed questions of chart computation, from the standard or the precise calendar
// (calendar/calendar_source.h).
#include <cstdint>
#include <string>

#include "calendar/calendar_methods.h"
#include "calendar/calendar_source.h"
#include "calendar/chart_calendar.h"
#include "calendar/datetime.h"
#include "calendar/luck.h"
#include "calendar/lunar.h"
#include "calendar/lunar_year.h"
#include "calendar/pillars.h"
#include "calendar/solar_terms.h"
#include "calendar/stem_branch.h"
#include "calendar/tables.h"

namespace vestrel {

// The lunar and zodiac answers serve date-times from 1901-01-01 00:00 to 2100-12-31 00:00;
// outside that span (NaN included) they answer for the control's Value instead. The
// astronomical calendar, whose tables know the whole of 2100-12-31, serves that day to its end.
bool inPublicRange(double automationDate);
bool inPublicRange(double automationDate, CalendarKind kind);

class EngineCalendar : public CalendarMethods, public ChartCalendar {
 public:
  // value: the control's current Value (an automation date).
  explicit EngineCalendar(double value = 0.0, CalendarKind kind = CalendarKind::Standard)
      : value_(value), calendar_(&calendarSource(kind)) {}
  void setValue(double value) { value_ = value; }
  double value() const { return value_; }
  void setCalendar(CalendarKind kind) { calendar_ = &calendarSource(kind); }
  CalendarKind calendarKind() const { return calendar_->kind(); }
  const CalendarSource& calendar() const { return *calendar_; }

  std::string GetChineseDate(double thedate) override;
  std::string GetChineseNumber(double thedate) override;
  std::string GetChineseYear(double thedate) override;
  std::string GetChineseMonth(double thedate) override;
  std::string GetChineseDay(double thedate) override;
  std::string GetChineseAnimal(double thedate) override;
  std::string GetConstellation(double thedate) override;
  std::string getyearGZH(double thedate) override;
  std::string getmonthGZH(double thedate) override;
  std::string getdayGZH(double thedate) override;
  std::string gettimeGZH(double thedate) override;
  std::string getqiyun(double thedate, const std::string& sexName) override;
  // The term instant as an automation date; 0.0 for a term number outside 1..24.
  double getChineseSolarDay(std::int16_t Y, std::int16_t n) override;

  // ChartCalendar
  std::optional<LunarDate> lunarDate(DateTime t) override;
  std::optional<Pillar> yearPillar(DateTime t) override;
  std::optional<Pillar> monthPillar(DateTime t) override;
  std::optional<Pillar> dayPillar(DateTime t) override;
  std::optional<Pillar> hourPillar(DateTime t) override;
  std::optional<LuckAge> startOfLuck(DateTime t, Sex sex) override;
  std::optional<DateTime> termInstant(int year, int n) override;

 private:
  // thedate, or Value when thedate lies outside the public range.
  DateTime effective(double thedate) const;
  double value_;
  const CalendarSource* calendar_;
};

}  // namespace vestrel
