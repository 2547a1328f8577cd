#pragma once
// The lunar-year data the engine works from, decoded. lunarYearInfo() is the only source of
// lunar month lengths for the whole engine: an astronomical source can replace it here
// without touching its callers.
#include <array>
#include <cstdint>
#include <optional>

namespace vestrel {

struct LunarYearInfo {
  int leapMonth = 0;               // 0 none, else the ordinary month it follows (1..12)
  std::array<int, 12> monthDays{};  // days of ordinary months 1..12 (index 0 = month 1)
  int leapMonthDays = 0;           // 0 when there is no leap month, else 29 or 30

  int yearDays() const;
};

// A packed lunar-year word (bits as calendar/tables.h describes them), decoded.
LunarYearInfo decodeLunarYear(std::uint32_t word);

// Lunar years 1900..2100 from the packed table. Years before 1900 answer with no leap month
// and the month lengths of 1900; years after 2100 have no data (nothing is returned).
std::optional<LunarYearInfo> lunarYearInfo(int y);

}  // namespace vestrel
