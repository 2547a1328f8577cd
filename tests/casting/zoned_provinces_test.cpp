#include "casting/zoned_provinces.h"

#include <gtest/gtest.h>

#include <string>

#include "casting/cast_chart.h"
#include "casting/gazetteer.h"
#include "places/city_index.h"
#include "tests/support/cast_charts.h"

namespace tess {
namespace {

using vestrel::DateTime;

BirthPlace listed(const char* province, const char* county) {
  BirthPlace p;
  p.province = province;
  p.county = county;
  const Province* found = findProvince(province);
  for (std::size_t k = 0; found && k < found->places.size(); ++k)
    if (found->places[k].name == county) p.countyIndex = static_cast<int>(k);
  return p;
}

ChartRequest at(DateTime clock) {
  ChartRequest r;
  r.pickedDate = clock.date();
  r.hour = clock.hour();
  r.minute = clock.minute();
  return r;
}

using testing::cast;

TEST(ZonedProvinces, OnlyHongKongMacaoAndTaiwanKeepAClockOfTheirOwn) {
  EXPECT_EQ(provinceZone("香港"), "Asia/Hong_Kong");
  EXPECT_EQ(provinceZone("澳门"), "Asia/Macau");
  EXPECT_EQ(provinceZone(" 台湾 "), "Asia/Taipei");
  for (const Province& p : provinces()) {
    if (p.name != "香港" && p.name != "澳门" && p.name != "台湾") {
      EXPECT_FALSE(provinceZone(p.name)) << p.name;
    }
  }
  EXPECT_FALSE(provinceZone(""));
  EXPECT_FALSE(provinceZone("海外"));
}

TEST(ZonedProvinces, CountyIsAPlaceInTheZoneWithTheGazetteersCoordinates) {
  const auto taipei = zonedCountyPlace(listed("台湾", "台北"));
  ASSERT_TRUE(taipei);
  EXPECT_EQ(taipei->name, "台北");
  EXPECT_EQ(taipei->country, "台湾");
  EXPECT_EQ(taipei->zone, "Asia/Taipei");
  EXPECT_FLOAT_EQ(static_cast<float>(taipei->longitude), 121.50f);
  EXPECT_FLOAT_EQ(static_cast<float>(taipei->latitude), 25.03f);
  EXPECT_FALSE(zonedCountyPlace(listed("台湾", "")));        // no county chosen
  EXPECT_FALSE(zonedCountyPlace(listed("广东", "广州")));    // Beijing time
  BirthPlace outside = listed("香港", "香港");
  outside.countyIndex = 5;
  EXPECT_FALSE(zonedCountyPlace(outside));
}

// The lists' place and the world city of the same name give the same chart: the clock is read
// with the zone's history (asia: Rule HK 1975 Apr 20 to Oct 19, HKST UTC+9; asia: Rule Taiwan
// 1974-1975 Apr 1 to Sep 30, UTC+9), the pillars at local true solar time.
TEST(ZonedProvinces, ListedPlaceCastsAsTheWorldCity) {
  places::useChineseCatalogues();
  const struct {
    const char* province;
    const char* county;
    const char* city;
    const char* clock;
    int offsetSeconds;
  } rows[] = {
      {"香港", "香港", "Hong Kong", "1975-07-01 12:10", 9 * 3600},
      {"台湾", "台北", "Taipei", "1974-07-01 12:10", 9 * 3600},
      {"香港", "香港", "Hong Kong", "1975-07-01 00:30", 9 * 3600},
      {"澳门", "澳门", "Macau", "1980-01-01 23:40", 8 * 3600},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.city) + " " + row.clock);
    const DateTime clock = *DateTime::parse(row.clock);
    ChartRequest byList = at(clock);
    byList.place = listed(row.province, row.county);
    byList.worldPlace = zonedCountyPlace(byList.place);
    ASSERT_TRUE(byList.worldPlace);
    const auto found = places::CityIndex::world().search(row.city, 1);
    ASSERT_EQ(found.size(), 1u);
    ChartRequest byCity = at(clock);
    const places::City& c = *found.front();
    byCity.worldPlace = WorldPlace{c.name, c.country, c.zone, c.latitude, c.longitude};
    EXPECT_EQ(c.zone, byList.worldPlace->zone);
    for (bool precise : {false, true}) {
      byList.precise = byCity.precise = precise;
      const ChartState a = cast(byList), b = cast(byCity);
      EXPECT_TRUE(a.abroad);
      EXPECT_EQ(a.clockOffset.seconds, row.offsetSeconds);
      EXPECT_EQ(a.clockOffset, b.clockOffset);
      EXPECT_EQ(a.utcInstant, b.utcInstant);
      EXPECT_EQ(pillarTexts(a.pillars), pillarTexts(b.pillars));
      EXPECT_EQ(a.luckStartYear, b.luckStartYear);
      EXPECT_EQ(a.luckChangeMonth, b.luckChangeMonth);
      EXPECT_EQ(a.luckChangeDay, b.luckChangeDay);
      // Against Beijing time as these places were cast before: an hour apart in summer time.
      ChartRequest beijing = byList;
      beijing.worldPlace.reset();
      EXPECT_EQ(a.utcInstant.seconds() - cast(beijing).utcInstant.seconds(),
                8 * 3600 - row.offsetSeconds);
    }
  }
}

}  // namespace
}  // namespace tess
