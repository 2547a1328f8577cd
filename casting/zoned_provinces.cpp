/*
 * Maps the provinces that keep clocks of their own to their tz zones, and turns a chosen county of
 * one into a WorldPlace. Both go through the gazetteer's findProvince, so a province is matched by
 * the name the gazetteer resolves it to.
 */
#include "casting/zoned_provinces.h"

#include <array>
#include <string>
#include <utility>

#include "casting/gazetteer.h"

namespace tess {

namespace {

// Each with the zone of the tz database that keeps its clock's history.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kZonedProvinces{{
    {"香港", "Asia/Hong_Kong"},
    {"澳门", "Asia/Macau"},
    {"台湾", "Asia/Taipei"},
}};

}  // namespace

std::optional<std::string_view> provinceZone(std::string_view province) {
  const Province* p = findProvince(province);
  if (!p) return std::nullopt;
  for (const auto& [name, zone] : kZonedProvinces)
    if (p->name == name) return zone;
  return std::nullopt;
}

std::optional<WorldPlace> zonedCountyPlace(const BirthPlace& place) {
  const auto zone = provinceZone(place.province);
  if (!zone) return std::nullopt;
  const auto county = countyPlace(place.province, place.countyIndex);
  if (!county) return std::nullopt;
  // findProvince cannot fail here, because provinceZone has just found the province.
  return WorldPlace{std::string(county->name), std::string(findProvince(place.province)->name),
                    std::string(*zone), county->latitude, county->longitude};
}

}  // namespace tess
