#pragma once
// The astronomical Chinese calendar worked out from the sky: the 24 solar terms to the second
// and the lunar years by the rules of GB/T 33661-2017. Times are Beijing civil seconds since
// 1899-12-30 00:00 and days are day numbers since that date, as in the calendar engine.
#include <array>
#include <cstdint>
#include <vector>

namespace sky {

// Term n (1 小寒 at 285 degrees, 3 立春, 6 春分, 24 冬至) of Gregorian year y, rounded to the
// nearest second.
std::int64_t termInstant(int y, int n);

struct LunarYear {
  int year = 0;
  std::int64_t newYearDay = 0;     // day number of the first day of month 1
  int leapMonth = 0;               // 0 none, else the ordinary month it follows
  std::array<int, 12> monthDays{};  // 29 or 30, ordinary months 1..12
  int leapMonthDays = 0;           // 0, 29 or 30
  // The engine's packed word: bits 0-3 leap month, bit 16-m for a 30-day month m, bit 16 for
  // a 30-day leap month.
  std::uint32_t packed() const;
};

// Lunar years first..last by GB/T 33661-2017: a month begins on the Beijing civil day of the
// true conjunction (for 1914-1928, as the official calendars of those years were computed, the
// civil day at Beijing's meridian, UTC+7:45:40); the month holding 冬至 is the eleventh; in a 岁 (from one 冬至 month to the
// next) of thirteen months, the first month without a 中气 (an even-numbered term) is the leap
// month and takes the number of the month before it.
std::vector<LunarYear> lunarYears(int first, int last);

// A new moon within a few minutes of a midnight of the calendar's reckoning: the day of the
// month it opens, and its offset from the midnight nearest it in tenths of a second (negative
// before that midnight, when the month opens on the day that midnight ends).
struct NewMoonNearMidnight {
  std::int64_t firstDay = 0;
  int tenthsFromMidnight = 0;
};

// Every new moon opening a month in Gregorian years first..last within `seconds` of midnight.
std::vector<NewMoonNearMidnight> newMoonsNearMidnight(int first, int last, double seconds);

}  // namespace sky
