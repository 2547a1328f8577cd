#pragma once
// The four stem-branch pillars of a date-time. Year and month change at the exact instants of
// 立春 and of the odd-numbered terms of the chosen calendar; the day changes at 00:00 (not at 23:00); the hour pillar
// follows the two-hour branches, 23:00 and 00:00 both giving the 子 hour of the same day.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_source.h"
#include "calendar/datetime.h"
#include "calendar/stem_branch.h"

namespace vestrel {

// Year and month pillars exist only after 1900-01-01 00:00.
bool hasYearPillar(DateTime t);

// The year whose stem and branch the year pillar carries: the Gregorian year of t once its
// 立春 instant is at or before t, the year before otherwise. Nothing until 1900-01-01 00:00.
std::optional<int> stemYear(DateTime t, const CalendarSource& calendar = standardCalendar());

std::optional<Pillar> yearPillar(DateTime t, const CalendarSource& calendar = standardCalendar());
std::optional<Pillar> monthPillar(DateTime t, const CalendarSource& calendar = standardCalendar());
Pillar dayPillar(DateTime t);   // 1900-01-01 is 甲戌; true cycle before 1899-12-31
Pillar hourPillar(DateTime t);

struct FourPillars {
  std::optional<Pillar> year;
  std::optional<Pillar> month;
  Pillar day;
  Pillar hour;
};
FourPillars fourPillars(DateTime t, const CalendarSource& calendar = standardCalendar());

// Texts as the control answers them: two characters, or the empty text.
std::string pillarText(const std::optional<Pillar>& p);
// The pillar of the sixty a text of two characters names; nothing for any other text.
std::optional<Pillar> pillarOfText(std::string_view text);

}  // namespace vestrel
