#pragma once
// The search for the birth date-time that carries four pillars, asked of the chart calendar.
// The hour pillar only fixes the clock hour (its branch: 子 0:00 … 亥 22:00); each day of the
// month pillar's window is tested at that clock time, so a found date-time carries all four.
#include <optional>
#include <string>
#include <vector>

#include "calendar/chart_calendar.h"

namespace tess {

// Four pillars to look for, as the lists hold them.
struct BirthQuery {
  int yearPair = 1;    // 1..60
  int monthIndex = 0;  // 0..11, month counted from 寅 (10 子, 11 丑)
  int dayPair = 1;     // 1..60
  int hourIndex = 0;   // 0..11, hour of branch hourIndex + 1
  // Under 晚子时 (0:00 换日), a 子 hour with the next day's 子 stem: 23:00-24:00 of the day
  // itself, searched at 23:00 instead of 0:00.
  bool lateZiHour = false;
};

// The month pillar a query asks for: entry monthIndex of its year stem's month list.
int monthPairOf(const BirthQuery& query);

// The date-time (automation date) in the month window of stem year candidateYear whose year,
// month and day pillars, cast at the query's clock hour, are those asked for; none when no day
// of the window carries them.
std::optional<double> searchBirthDate(vestrel::ChartCalendar& calendar, int candidateYear,
                                      const BirthQuery& query);

// Every such date-time from 1901-01-01 to 2100-12-31, earliest first.
std::vector<double> searchAllBirthDates(vestrel::ChartCalendar& calendar, const BirthQuery& query);

// "yyyy/mm/dd h:00" of a found date-time, as the lookup window shows it ("1984/02/05 14:00").
std::string formatFoundBirth(double dateTime);
// "YYYY-MM-DD HH:MM", as the command line lists found date-times.
std::string formatIsoMinute(double dateTime);
// The calendar day of a date-time at 00:00.
double dayOf(double dateTime);

}  // namespace tess
