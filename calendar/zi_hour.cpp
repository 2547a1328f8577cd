#include "calendar/zi_hour.h"

namespace vestrel {

Pillar dayPillar(DateTime t, ZiHourConvention c) { return dayPillar(dayPillarDate(t, c)); }

Pillar hourPillar(DateTime t, ZiHourConvention) { return hourPillar(hourPillarDate(t)); }

FourPillars fourPillars(DateTime t, ZiHourConvention c, const CalendarSource& calendar) {
  FourPillars p = fourPillars(t, calendar);
  if (movesDayAt23(t)) {
    const DateTime next = t.addDays(1);
    p.hour = hourPillar(next);
    if (c == ZiHourConvention::DayChangesAt23) p.day = dayPillar(next);
  }
  return p;
}

std::optional<ZiHourConvention> ziHourConventionOfKey(std::string_view key) {
  if (key == "23") return ZiHourConvention::DayChangesAt23;
  if (key == "0") return ZiHourConvention::DayChangesAtMidnight;
  return std::nullopt;
}

std::string_view ziHourConventionKey(ZiHourConvention c) {
  return c == ZiHourConvention::DayChangesAt23 ? "23" : "0";
}

}  // namespace vestrel
