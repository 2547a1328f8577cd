#pragma once
// The astronomical calendar's data, generated from the sky by scripts/tools/precise_calendar
// (calendar/precise_tables.cpp). Read it through the precise calendar source
// (calendar/calendar_source.h).
#include <cstddef>
#include <cstdint>

namespace vestrel::precise_tables {

constexpr int kFirstTermYear = 1890;
constexpr int kLastTermYear = 2110;
constexpr int kFirstLunarYear = 1900;
constexpr int kLastLunarYear = 2100;

// Term n (1..24) of year y: seconds from y-01-01 00:00 Beijing time to the instant at which
// the Sun's apparent longitude reaches the term's angle, rounded to the nearest second.
extern const std::int32_t kTermSeconds[kLastTermYear - kFirstTermYear + 1][24];
// Lunar years, packed as the standard table packs them (see calendar/tables.h).
extern const std::uint32_t kLunarYearWords[kLastLunarYear - kFirstLunarYear + 1];
// Day number (days since 1899-12-30) of the first day of lunar kFirstLunarYear.
extern const std::int64_t kFirstNewYearDay;

// The new moons of kFirstLunarYear..kLastLunarYear within kNearMidnightSeconds of a midnight of
// the calendar's reckoning (Beijing time; Beijing's meridian in 1914-1928), in order: the day
// number of the first day of the month each opens, and the instant's offset from the midnight
// nearest it in tenths of a second (negative before it: the month opens on the day that
// midnight ends). More than any uncertainty of the model over the tables' years.
constexpr double kNearMidnightSeconds = 300;
struct NewMoonNearMidnight {
  std::int32_t firstDay;
  std::int32_t tenthsFromMidnight;
};
extern const NewMoonNearMidnight kNewMoonsNearMidnight[];
extern const std::size_t kNewMoonsNearMidnightCount;

}  // namespace vestrel::precise_tables
