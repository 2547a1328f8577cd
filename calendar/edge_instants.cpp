/*
 * Decides when a day or a birth lies so near a boundary that the astronomical calendar's answer
 * may differ elsewhere, and gives the text and JSON key for each warning. A binary search over the
 * precise tables' new moons near midnight finds the one, if any, that opens a month on a given day
 * number. The year's uncertainty then decides whether that new moon's distance from midnight
 * counts. lunarDateMayShift checks both the first day of the current month and tomorrow.
 */
#include "calendar/edge_instants.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "calendar/lunar.h"
#include "calendar/precise_tables.h"

namespace vestrel {

namespace {

namespace pt = precise_tables;

// The new moon opening a month on day number `firstDay`, when it lies within the tables' margin
// of midnight.
const pt::NewMoonNearMidnight* nearMidnightOn(std::int64_t firstDay) {
  const auto* begin = pt::kNewMoonsNearMidnight;
  const auto* end = begin + pt::kNewMoonsNearMidnightCount;
  // lower_bound needs kNewMoonsNearMidnight ordered by firstDay; it yields the first entry not
  // before firstDay, which must then match exactly.
  const auto* it = std::lower_bound(begin, end, firstDay, [](const pt::NewMoonNearMidnight& n, std::int64_t d) {
    return n.firstDay < d;
  });
  return it != end && it->firstDay == firstDay ? it : nullptr;
}

bool withinUncertainty(const pt::NewMoonNearMidnight& n) {
  const int year = civilFromDays(n.firstDay).year;
  // The offset is in tenths of a second, so the bound is scaled by 10. For example, a 2057 new
  // moon (156 s) counts up to 1560 tenths either side of midnight.
  return std::abs(n.tenthsFromMidnight) <= newMoonUncertaintySeconds(year) * 10;
}

}  // namespace

std::string_view edgeWarningText(EdgeWarning w) {
  switch (w) {
    case EdgeWarning::NewMoonNearMidnight:
      return "朔日时刻接近子夜，各家历书可能相差一日";
    case EdgeWarning::BirthNearTerm:
      return "出生时刻距节气交接不足两分钟，月柱请核对出生时间";
  }
  return {};
}

std::string_view edgeWarningKey(EdgeWarning w) {
  switch (w) {
    case EdgeWarning::NewMoonNearMidnight:
      return "newMoonNearMidnight";
    case EdgeWarning::BirthNearTerm:
      return "birthNearTerm";
  }
  return {};
}

bool monthOpensNearMidnight(DateTime day) {
  const auto* n = nearMidnightOn(day.dayNumber());
  return n && withinUncertainty(*n);
}

bool lunarDateMayShift(DateTime day) {
  const std::optional<LunarDate> lunar = lunarDateOf(day.date(), preciseCalendar());
  if (!lunar) return false;
  // Steps back to the month's first day: lunar day 12 moves back 11 days.
  if (monthOpensNearMidnight(day.date().addDays(-(lunar->day - 1)))) return true;
  // A new moon just after the midnight that opens tomorrow may fall before it elsewhere.
  const auto* next = nearMidnightOn(day.dayNumber() + 1);
  // Only a new moon after tomorrow's midnight counts, since only that one could fall on this day
  // in another almanac.
  return next && next->tenthsFromMidnight > 0 && withinUncertainty(*next);
}

std::optional<int> sectionalTermWithin(DateTime t, long long seconds, const CalendarSource& calendar) {
  // Scanning the neighbouring years catches terms across a year end. The first match, by year then
  // term number, is returned.
  for (int y = t.year() - 1; y <= t.year() + 1; ++y)
    for (int n = 1; n <= 23; n += 2) {
      const std::optional<DateTime> term = calendar.termInstant(y, n);
      if (term && std::llabs(term->seconds() - t.seconds()) <= seconds) return n;
    }
  return std::nullopt;
}

}  // namespace vestrel
