#include "calendar/solar_terms.h"

#include <array>
#include <cstdio>

#include "calendar/calendar_source.h"
#include "calendar/tables.h"

namespace vestrel {

namespace {

// 小寒 of 1900: the instant every term is counted from.
constexpr std::int64_t kBaseSeconds = DateTime::fromCivil(1900, 1, 6, 2, 5).seconds();
// The tropical year of 31556925.9747 s, in ten-thousandths of a second, so that the sum is
// exact in integers (no half-second tie occurs for any year that fits the range below).
constexpr std::int64_t kTropicalYear = 315569259747;
constexpr std::int64_t kTicksPerSecond = 10000;
constexpr int kYearLimit = 10'000'000;  // keeps the tick count inside 64 bits

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

DateTime computeInstant(int y, int n) {
  const std::int64_t ticks = static_cast<std::int64_t>(y - 1900) * kTropicalYear +
                             static_cast<std::int64_t>(termMinuteOffset(n)) * 60 * kTicksPerSecond;
  const std::int64_t seconds = kBaseSeconds + floorDiv(ticks + kTicksPerSecond / 2, kTicksPerSecond);
  return DateTime::fromSeconds(floorDiv(seconds, 60) * 60);  // minute precision
}

// The years every pillar and start-of-luck question of the calendar's range can touch, worked
// out once; other years are computed on each call.
constexpr int kTableFirst = 1899;
constexpr int kTableLast = 2101;

struct TermTable {
  std::array<std::array<DateTime, kTermCount>, kTableLast - kTableFirst + 1> instants;
  TermTable() {
    for (int y = kTableFirst; y <= kTableLast; ++y)
      for (int n = 1; n <= kTermCount; ++n) instants[y - kTableFirst][n - 1] = computeInstant(y, n);
  }
};

const TermTable& termTable() {
  static const TermTable table;
  return table;
}

}  // namespace

std::optional<DateTime> solarTermInstant(int y, int n) {
  if (n < 1 || n > kTermCount || y < -kYearLimit || y > kYearLimit) return std::nullopt;
  if (y >= kTableFirst && y <= kTableLast) return termTable().instants[y - kTableFirst][n - 1];
  return computeInstant(y, n);
}

std::optional<int> termNumberOfDay(DateTime d, const CalendarSource& calendar) {
  if (d.secondOfDay() != 0) return std::nullopt;
  const CivilDate c = d.civil();
  for (int n : {2 * c.month - 1, 2 * c.month}) {
    const auto t = calendar.termInstant(c.year, n);
    if (t && t->date() == d) return n;
  }
  return std::nullopt;
}

std::string termNameOfDay(DateTime d, const CalendarSource& calendar) {
  const auto n = termNumberOfDay(d, calendar);
  return n ? std::string(termName(*n)) : std::string(" ");
}

std::string termTimeOfDay(DateTime d, const CalendarSource& calendar) {
  const auto n = termNumberOfDay(d, calendar);
  if (!n) return " ";
  const DateTime t = *calendar.termInstant(d.year(), *n);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d", t.hour(), t.minute());
  return buf;
}

}  // namespace vestrel
