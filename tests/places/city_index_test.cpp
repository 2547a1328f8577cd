#include "places/city_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace places {
namespace {

const City* best(std::string_view query) {
  const auto found = CityIndex::world().search(query, 5);
  return found.empty() ? nullptr : found.front();
}

struct Expected {
  const char* query;
  const char* name;
  const char* country;
  const char* zone;
  double latitude, longitude;  // to a tenth of a degree
};

// Found in either script and in English; the city-states the library lacks come from the
// principal locations of zone1970.tab (Asia/Singapore +0117+10351, Asia/Macau +221150+1133230).
const Expected kCities[] = {
    {"新加坡", "新加坡", "新加坡", "Asia/Singapore", 1.3, 103.9},
    {"Singapore", "新加坡", "新加坡", "Asia/Singapore", 1.3, 103.9},
    {"澳门", "澳门", "澳门", "Asia/Macau", 22.2, 113.6},
    {"澳門", "澳门", "澳门", "Asia/Macau", 22.2, 113.6},
    {"Macau", "澳门", "澳门", "Asia/Macau", 22.2, 113.6},
    {"纽约", "纽约市", "美国", "America/New_York", 40.7, -74.0},
    {"紐約", "纽约市", "美国", "America/New_York", 40.7, -74.0},
    {"New York", "纽约市", "美国", "America/New_York", 40.7, -74.0},
    {"温哥华", "温哥华", "加拿大", "America/Vancouver", 49.2, -123.1},
    {"vancouver", "温哥华", "加拿大", "America/Vancouver", 49.2, -123.1},
    {"吉隆坡", "吉隆坡", "马来西亚", "Asia/Kuala_Lumpur", 3.1, 101.7},
    {"  Kuala Lumpur ", "吉隆坡", "马来西亚", "Asia/Kuala_Lumpur", 3.1, 101.7},
};

TEST(CityIndex, FindsCitiesInEitherScriptAndInEnglish) {
  for (const Expected& e : kCities) {
    SCOPED_TRACE(e.query);
    const City* c = best(e.query);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->name, e.name);
    EXPECT_EQ(c->country, e.country);
    EXPECT_EQ(c->zone, e.zone);
    EXPECT_NEAR(c->latitude, e.latitude, 0.1);
    EXPECT_NEAR(c->longitude, e.longitude, 0.1);
  }
}

TEST(CityIndex, LabelNamesCityStateAndCountryInChinese) {
  EXPECT_EQ(best("吉隆坡")->label(), "吉隆坡 · Kuala Lumpur · 马来西亚");
  EXPECT_EQ(best("纽约")->label(), "纽约市 · 纽约州 · 美国");
}

// The principal city of a zone first, then by population: "London" is the capital, before
// London, Ontario; "Vancouver" the Canadian city before Vancouver, Washington.
TEST(CityIndex, RanksPrincipalCityThenPopulation) {
  const auto london = CityIndex::world().search("London", 3);
  ASSERT_GE(london.size(), 2u);
  EXPECT_EQ(london[0]->zone, "Europe/London");
  EXPECT_EQ(london[1]->zone, "America/Toronto");
  const auto vancouver = CityIndex::world().search("Vancouver", 2);
  ASSERT_EQ(vancouver.size(), 2u);
  EXPECT_EQ(vancouver[0]->countryCode, "CA");
  EXPECT_EQ(vancouver[1]->countryCode, "US");
}

TEST(CityIndex, OddQueriesFindNothingOrAreBounded) {
  EXPECT_TRUE(CityIndex::world().search("").empty());
  EXPECT_TRUE(CityIndex::world().search("   ").empty());
  EXPECT_TRUE(CityIndex::world().search("Xyzzyqq").empty());
  EXPECT_TRUE(CityIndex::world().search("???").empty());
  EXPECT_EQ(CityIndex::world().search("a", 7).size(), 7u);
  EXPECT_TRUE(CityIndex::world().search("a", 0).empty());
  const std::string huge(100000, 'a');
  EXPECT_TRUE(CityIndex::world().search(huge).empty());
  (void)CityIndex::world().search("\xff\xfe\xe7");  // broken UTF-8 is searched, not trusted
}

// Every city has a zone the index can name and coordinates on the globe.
TEST(CityIndex, EveryCityIsUsable) {
  const auto& cities = CityIndex::world().cities();
  EXPECT_GT(cities.size(), 24000u);
  for (const City& c : cities) {
    ASSERT_FALSE(c.zone.empty()) << c.englishName;
    ASSERT_FALSE(c.name.empty()) << c.zone;
    ASSERT_LE(std::abs(c.latitude), 90.0) << c.englishName;
    ASSERT_LE(std::abs(c.longitude), 180.0) << c.englishName;
  }
}

TEST(CityIndex, ZoneTablesMissingLeaveTheLibraryCities) {
  const CityIndex index = CityIndex::load("/nonexistent");
  EXPECT_GT(index.cities().size(), 24000u);
  EXPECT_TRUE(index.search("新加坡").empty());
}

TEST(CityIndex, Simplified) {
  EXPECT_EQ(toSimplified("紐約市"), "纽约市");
  EXPECT_EQ(toSimplified("溫哥華"), "温哥华");
  EXPECT_EQ(toSimplified("Kuala Lumpur"), "Kuala Lumpur");
  EXPECT_EQ(foldLatin("São Paulo"), "sao paulo");
}

}  // namespace
}  // namespace places

int main(int argc, char** argv) {
  places::useChineseCatalogues();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
