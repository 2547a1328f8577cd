#include "casting/request_place.h"

#include <limits>

#include "casting/gazetteer.h"

namespace tess {

std::optional<int> wholeIndex(double value) {
  constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  if (!(value >= kLow && value <= kHigh) || value != static_cast<double>(static_cast<int>(value)))
    return std::nullopt;
  return static_cast<int>(value);
}

std::string resolvePlace(BirthPlace& p, bool countyIndexGiven) {
  if (p.province.empty() && p.county.empty() && !countyIndexGiven) return {};
  const Province* province = findProvince(p.province);
  if (!province) return "unknown province \"" + p.province + "\"";
  const int count = static_cast<int>(province->places.size());
  if (countyIndexGiven) {
    if (p.countyIndex < -1 || p.countyIndex >= count)
      return "countyIndex " + std::to_string(p.countyIndex) + " is not in the county list of " +
             p.province;
    if (p.countyIndex >= 0 && p.county.empty())
      p.county = std::string(province->places[static_cast<std::size_t>(p.countyIndex)].name);
    return {};
  }
  if (p.county.empty()) return {};
  for (int k = 0; k < count; ++k) {
    if (province->places[static_cast<std::size_t>(k)].name == p.county) {
      p.countyIndex = k;
      return {};
    }
  }
  return "unknown county \"" + p.county + "\" in " + p.province;
}

}  // namespace tess
