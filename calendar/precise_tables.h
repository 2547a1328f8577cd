#pragma once
// The astronomical calendar's data, generated from the sky by scripts/tools/precise_calendar
// (calendar/precise_tables.cpp). Read it through the precise calendar source
// (calendar/calendar_source.h).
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

}  // namespace vestrel::precise_tables
