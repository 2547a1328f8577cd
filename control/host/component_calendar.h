#pragma once
// A live Vestrel control asked through its dispatch numbers: its thirteen methods as it answers
// them, and the typed questions of chart computation, whose answers are read from those texts
// here, once. A failed call (the control gone, say) answers the empty text, or 0 for a date, as
// the methods do for questions they cannot answer; the typed questions then answer nothing.
#include <QtGlobal>

#include "calendar/calendar_methods.h"
#include "calendar/chart_calendar.h"

namespace component {

class ComponentHost;

class ComponentCalendar : public vestrel::CalendarMethods, public vestrel::ChartCalendar {
 public:
  explicit ComponentCalendar(ComponentHost& host) : host_(host) {}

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
  double getChineseSolarDay(std::int16_t Y, std::int16_t n) override;

  // ChartCalendar
  std::optional<vestrel::LunarDate> lunarDate(vestrel::DateTime t) override;
  std::optional<vestrel::Pillar> yearPillar(vestrel::DateTime t) override;
  std::optional<vestrel::Pillar> monthPillar(vestrel::DateTime t) override;
  std::optional<vestrel::Pillar> dayPillar(vestrel::DateTime t) override;
  std::optional<vestrel::Pillar> hourPillar(vestrel::DateTime t) override;
  std::optional<vestrel::LuckAge> startOfLuck(vestrel::DateTime t, vestrel::Sex sex) override;
  std::optional<vestrel::DateTime> termInstant(int year, int n) override;

 private:
  std::string textOf(qint32 dispId, double thedate);
  ComponentHost& host_;
};

}  // namespace component
