#pragma once
// The 24 solar terms of a Gregorian year (1 小寒, 3 立春, 23 大雪, 24 冬至). solarTermInstant()
// is the standard calendar's source of term instants; the engine reaches it, or the precise
// calendar's, through CalendarSource (calendar/calendar_source.h).
#include <optional>
#include <string>

#include "calendar/calendar_source.h"
#include "calendar/datetime.h"

namespace vestrel {

constexpr int kTermCount = 24;

// Instant of term n (1..24) of year y, to the minute (seconds are 0): 1900-01-06 02:05 plus
// (y - 1900) tropical years of 31556925.9747 s plus the term's minute offset, rounded to the
// nearest second and then cut to the minute. Any year within ten million years of 1900;
// nothing for n outside 1..24.
std::optional<DateTime> solarTermInstant(int y, int n);

// The term whose instant falls on date d (a date at exactly 00:00; any other time matches
// nothing): checks terms 2m-1 and 2m of d's month m. Term number, or nothing.
std::optional<int> termNumberOfDay(DateTime d, const CalendarSource& calendar = standardCalendar());
// Its name, or " " (one space).
std::string termNameOfDay(DateTime d, const CalendarSource& calendar = standardCalendar());
// Its time "HH:MM", or " ".
std::string termTimeOfDay(DateTime d, const CalendarSource& calendar = standardCalendar());

}  // namespace vestrel
