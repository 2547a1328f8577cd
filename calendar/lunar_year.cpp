#include "calendar/lunar_year.h"

#include <numeric>

#include "calendar/tables.h"

namespace vestrel {

int LunarYearInfo::yearDays() const {
  return std::accumulate(monthDays.begin(), monthDays.end(), 0) + leapMonthDays;
}

LunarYearInfo decodeLunarYear(std::uint32_t word) {
  LunarYearInfo info;
  for (int m = 1; m <= 12; ++m) info.monthDays[m - 1] = (word & (0x10000u >> m)) ? 30 : 29;
  info.leapMonth = static_cast<int>(word & 0xF);
  if (info.leapMonth != 0) info.leapMonthDays = (word & 0x10000u) ? 30 : 29;
  return info;
}

std::optional<LunarYearInfo> lunarYearInfo(int y) {
  if (y > kLastLunarYear) return std::nullopt;
  // Years before the table have no leap month and borrow the month lengths of its first year.
  if (y < kFirstLunarYear) return decodeLunarYear(*packedLunarYear(kFirstLunarYear) & ~0xFu);
  return decodeLunarYear(*packedLunarYear(y));
}

}  // namespace vestrel
