#pragma once
// The two conventions for the hour 23:00-24:00 (子时换日), applied to a local date-time.
// - DayChangesAt23: the 子 hour from 23:00 opens the next day; a 23:xx birth has the next
//   day's day pillar and the next day's 子 hour.
// - DayChangesAtMidnight (晚子时): the day pillar stays on the calendar day until 24:00; the
//   hour from 23:00 is 子 with the stem the next day's 子 hour takes.
// The hour pillar is the same under both; only the day pillar of 23:xx differs. Year and month
// pillars do not depend on the convention: they are read at the instant itself.
#include <optional>
#include <string_view>

#include "calendar/calendar_source.h"
#include "calendar/datetime.h"
#include "calendar/pillars.h"
#include "calendar/stem_branch.h"

namespace vestrel {

enum class ZiHourConvention { DayChangesAt23, DayChangesAtMidnight };

constexpr bool movesDayAt23(DateTime local) { return local.hour() == 23; }

// The date-time whose calendar day carries the day pillar of local date-time t.
constexpr DateTime dayPillarDate(DateTime t, ZiHourConvention c) {
  return c == ZiHourConvention::DayChangesAt23 && movesDayAt23(t) ? t.addDays(1) : t;
}
// The date-time at which the control's hour pillar (hourPillar(), 子 of the same day at 23:00)
// answers the hour pillar of local date-time t: a 23:xx time is read on the next day.
constexpr DateTime hourPillarDate(DateTime t) { return movesDayAt23(t) ? t.addDays(1) : t; }

Pillar dayPillar(DateTime t, ZiHourConvention c);
Pillar hourPillar(DateTime t, ZiHourConvention c);
// Year and month at t itself against the calendar's terms, day and hour by the convention.
FourPillars fourPillars(DateTime t, ZiHourConvention c,
                        const CalendarSource& calendar = standardCalendar());

// The convention a key names: "23" or "0" (the command-line and request spelling).
std::optional<ZiHourConvention> ziHourConventionOfKey(std::string_view key);
std::string_view ziHourConventionKey(ZiHourConvention c);

}  // namespace vestrel
