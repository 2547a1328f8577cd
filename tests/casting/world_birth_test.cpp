// Births abroad: the clock read in the place's zone, the day and hour pillars from local true
// solar time, the year and month from the instant. Clock histories are those of the tz
// database's zone files named with each case.
#include <gtest/gtest.h>

#include <string>

#include "casting/cast_chart.h"
#include "casting/chart_texts.h"
#include "tests/support/cast_charts.h"

namespace {

using tess::CastResult;
using tess::ChartRequest;
using tess::ChartState;
using tess::WorldPlace;
using vestrel::DateTime;

const WorldPlace kHonolulu{"檀香山", "美国", "Pacific/Honolulu", 21.3069, -157.8583};
const WorldPlace kAuckland{"奥克兰", "新西兰", "Pacific/Auckland", -36.8485, 174.7635};
const WorldPlace kLondon{"伦敦", "英国", "Europe/London", 51.5085, -0.1257};
const WorldPlace kNewYork{"纽约市", "美国", "America/New_York", 40.7143, -74.006};

ChartRequest request(const WorldPlace& place, DateTime clock, bool precise = false) {
  ChartRequest r;
  r.pickedDate = clock.date();
  r.hour = clock.hour();
  r.minute = clock.minute();
  r.worldPlace = place;
  r.precise = precise;
  return r;
}

using tess::testing::cast;
using tess::testing::castIn;
using tess::testing::pillarsText;

// Both sides of the date line, in both calendars: the local date gives the day (2000-01-01 is
// 戊午), Beijing's would not (2000-01-02 己未 for Honolulu, 1999-12-31 丁巳 for Auckland).
TEST(WorldBirth, DateLineLocalDayAgainstBeijingDay) {
  for (const bool precise : {false, true}) {
    // northamerica: Pacific/Honolulu, HST (UTC-10). True solar time about 19:25.
    const ChartState h = cast(request(kHonolulu, DateTime::fromCivil(2000, 1, 1, 20, 0), precise));
    EXPECT_EQ(h.utcInstant.toString(), "2000-01-02 06:00");
    EXPECT_EQ(h.beijingInstant.toString(), "2000-01-02 14:00");
    EXPECT_EQ(h.trueSolarInstant.date().toString(), "2000-01-01 00:00");
    EXPECT_EQ(pillarsText(h), "己卯 丙子 戊午 壬戌") << precise;
    // australasia: Pacific/Auckland, NZDT (UTC+13). True solar time about 01:36.
    const ChartState a = cast(request(kAuckland, DateTime::fromCivil(2000, 1, 1, 3, 0), precise));
    EXPECT_EQ(a.beijingInstant.toString(), "1999-12-31 22:00");
    EXPECT_EQ(pillarsText(a), "己卯 丙子 戊午 癸丑") << precise;
    EXPECT_EQ(a.clockOffset.seconds, 13 * 3600);
    EXPECT_TRUE(a.clockOffset.summerTime);
  }
}

// europe: Europe/London, BST (UTC+1) in June 2000. 00:30 on the clock is 23:29 true solar
// time of 06-15: under 23:00 换日 the day and hour are those of 06-16 (乙巳, 丙子), the year and
// month stay with the instant (庚辰, 壬午 after 芒种).
TEST(WorldBirth, ZiHourMovesOnlyTheDay) {
  const ChartState s = cast(request(kLondon, DateTime::fromCivil(2000, 6, 16, 0, 30)));
  EXPECT_EQ(s.trueSolarInstant.toString(), "2000-06-15 23:29");
  EXPECT_EQ(s.pillarInstant, s.trueSolarInstant.addDays(1));
  EXPECT_EQ(s.calendarInstant, s.beijingInstant);
  EXPECT_EQ(pillarsText(s), "庚辰 壬午 乙巳 丙子");
}

TEST(WorldBirth, TrueSolarTimeIsInstantPlusLongitudePlusEquation) {
  // northamerica: America/New_York, EDT (UTC-4) in July 1975.
  const ChartState s = cast(request(kNewYork, DateTime::fromCivil(1975, 7, 1, 15, 30)));
  EXPECT_EQ(s.birthInstant.toString(), "1975-07-01 15:30");  // the clock as entered
  EXPECT_EQ(s.utcInstant.toString(), "1975-07-01 19:30");
  EXPECT_EQ(s.clockOffset.seconds, -4 * 3600);
  EXPECT_TRUE(s.clockOffset.summerTime);
  // -74.006° is -4:56:01 of time.
  EXPECT_EQ(s.trueSolarInstant.seconds() - s.utcInstant.seconds(),
            -(4 * 3600 + 56 * 60 + 1) + s.equationOfTimeSeconds);
  EXPECT_TRUE(s.abroad);
  EXPECT_TRUE(s.placeChosen);
  EXPECT_EQ(s.pillars.hour.branch.name(), "未");  // about 14:30
}

// northamerica: Rule US 2007, 02:00 to 03:00 on 03-11. The clock reading is refused naming both
// choices until a fold picks one.
TEST(WorldBirth, SkippedClockIsRefusedUntilAFoldPicks) {
  ChartRequest r = request(kNewYork, DateTime::fromCivil(2007, 3, 11, 2, 30));
  ChartState s;
  s.boneText = "kept";
  const CastResult refused = castIn(r, s);
  EXPECT_EQ(refused.kind, CastResult::Kind::Refused);
  EXPECT_NE(refused.message.find("较早的时刻"), std::string::npos);
  EXPECT_NE(refused.message.find("较晚的时刻"), std::string::npos);
  EXPECT_EQ(s.boneText, "kept");
  r.fold = places::Fold::Later;
  EXPECT_EQ(cast(r).utcInstant.toString(), "2007-03-11 07:30");
  r.fold = places::Fold::Earlier;
  EXPECT_EQ(cast(r).utcInstant.toString(), "2007-03-11 06:30");
}

// A saved case's offset wins over the zone: the same chart whatever the database says.
TEST(WorldBirth, RecordedOffsetReplacesTheZone) {
  ChartRequest r = request(kNewYork, DateTime::fromCivil(1975, 7, 1, 15, 30));
  const ChartState fromZone = cast(r);
  r.recordedOffset = places::ClockOffset{-5 * 3600, false, "EST"};
  const ChartState recorded = cast(r);
  EXPECT_EQ(recorded.utcInstant.toString(), "1975-07-01 20:30");
  EXPECT_EQ(recorded.clockOffset.seconds, -5 * 3600);
  r.recordedOffset = fromZone.clockOffset;
  r.worldPlace->zone = "Nowhere/Gone";
  EXPECT_EQ(pillarsText(cast(r)), pillarsText(fromZone));
}

TEST(WorldBirth, UnknownZoneIsRefused) {
  ChartRequest r = request(kNewYork, DateTime::fromCivil(1975, 7, 1, 15, 30));
  r.worldPlace->zone = "Nowhere/Gone";
  ChartState s;
  const CastResult result = castIn(r, s);
  EXPECT_EQ(result.kind, CastResult::Kind::Refused);
  EXPECT_NE(result.message.find("Nowhere/Gone"), std::string::npos);
}

// A mainland chart gains the instant fields without changing anything else.
TEST(WorldBirth, MainlandChartKeepsItsInstants) {
  ChartRequest r;
  r.pickedDate = DateTime::fromCivil(1990, 11, 25);
  r.hour = 8;
  r.minute = 30;
  const ChartState s = cast(r);
  EXPECT_FALSE(s.abroad);
  EXPECT_EQ(s.beijingInstant, s.birthInstant);
  EXPECT_EQ(s.utcInstant.toString(), "1990-11-25 00:30");
  EXPECT_EQ(s.calendarInstant, s.pillarInstant);
}

}  // namespace
