// Instants near an edge of the model: new moons near midnight and births near a sectional term.
#include "calendar/edge_instants.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "calendar/lunar.h"
#include "calendar/precise_tables.h"

namespace vestrel {
namespace {

namespace pt = precise_tables;

const pt::NewMoonNearMidnight* storedOn(DateTime day) {
  for (std::size_t i = 0; i < pt::kNewMoonsNearMidnightCount; ++i)
    if (pt::kNewMoonsNearMidnight[i].firstDay == day.dayNumber()) return &pt::kNewMoonsNearMidnight[i];
  return nullptr;
}

// The model's uncertainty: 60 s up to 2025, then 3 s more a year.
TEST(EdgeInstants, UncertaintyWidensAfter2025) {
  EXPECT_EQ(newMoonUncertaintySeconds(1901), 60);
  EXPECT_EQ(newMoonUncertaintySeconds(2025), 60);
  EXPECT_EQ(newMoonUncertaintySeconds(2026), 63);
  EXPECT_EQ(newMoonUncertaintySeconds(2057), 156);
  EXPECT_EQ(newMoonUncertaintySeconds(2089), 252);
}

// The new moon of 2057-09-28 is at 23:59:58.6 by the theory: its month opens that day and is
// flagged, as is every day of that month; the day before keeps its lunar date elsewhere too.
TEST(EdgeInstants, NewMoonOf2057September28IsFlagged) {
  const DateTime day = DateTime::fromCivil(2057, 9, 28);
  const auto* stored = storedOn(day);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->tenthsFromMidnight, -14);
  EXPECT_TRUE(monthOpensNearMidnight(day));
  EXPECT_FALSE(monthOpensNearMidnight(day.addDays(1)));
  EXPECT_TRUE(lunarDateMayShift(day));
  EXPECT_TRUE(lunarDateMayShift(day.addDays(15)));
  EXPECT_FALSE(lunarDateMayShift(day.addDays(-1)));
}

// Whole range: each stored new moon opens a month of the tables on its day, and is flagged
// exactly when it lies within the uncertainty of its year; a month after a new moon just past
// midnight also flags the day before it, one just before midnight does not.
TEST(EdgeInstants, EveryStoredNewMoonOpensAMonthAndIsFlaggedWithinTheUncertainty) {
  ASSERT_GT(pt::kNewMoonsNearMidnightCount, 0u);
  for (std::size_t i = 0; i < pt::kNewMoonsNearMidnightCount; ++i) {
    const auto& n = pt::kNewMoonsNearMidnight[i];
    const DateTime day = DateTime::fromDayNumber(n.firstDay);
    const auto lunar = lunarDateOf(day, preciseCalendar());
    ASSERT_TRUE(lunar) << day.toString();
    EXPECT_EQ(lunar->day, 1) << day.toString();
    const bool within = std::abs(n.tenthsFromMidnight) <= newMoonUncertaintySeconds(day.year()) * 10;
    EXPECT_EQ(monthOpensNearMidnight(day), within) << day.toString();
    EXPECT_EQ(lunarDateMayShift(day), within) << day.toString();
    if (!within) continue;
    EXPECT_EQ(lunarDateMayShift(day.addDays(-1)), n.tenthsFromMidnight > 0) << day.toString();
  }
  // A day whose month opened far from midnight: 1995-09-08 (八月十四 of 乙亥).
  EXPECT_FALSE(lunarDateMayShift(DateTime::fromCivil(1995, 9, 8)));
}

// A birth 90 s after 白露 is flagged, 130 s after it is not; the same on the other side, and
// the boundary of 120 s counts as near.
TEST(EdgeInstants, BirthNearASectionalTerm) {
  const DateTime bailu = *preciseCalendar().termInstant(1995, 17);
  EXPECT_EQ(sectionalTermWithin(bailu.addSeconds(90), kBirthNearTermSeconds, preciseCalendar()), 17);
  EXPECT_EQ(sectionalTermWithin(bailu.addSeconds(-90), kBirthNearTermSeconds, preciseCalendar()), 17);
  EXPECT_EQ(sectionalTermWithin(bailu.addSeconds(120), kBirthNearTermSeconds, preciseCalendar()), 17);
  EXPECT_EQ(sectionalTermWithin(bailu.addSeconds(130), kBirthNearTermSeconds, preciseCalendar()), std::nullopt);
  EXPECT_EQ(sectionalTermWithin(bailu.addSeconds(-130), kBirthNearTermSeconds, preciseCalendar()), std::nullopt);
  // A principal term (秋分) moves no month pillar.
  const DateTime qiufen = *preciseCalendar().termInstant(1995, 18);
  EXPECT_EQ(sectionalTermWithin(qiufen.addSeconds(30), kBirthNearTermSeconds, preciseCalendar()), std::nullopt);
  // 小寒, the first term of its year.
  const DateTime xiaohan = *preciseCalendar().termInstant(2001, 1);
  EXPECT_EQ(sectionalTermWithin(xiaohan.addSeconds(-60), kBirthNearTermSeconds, preciseCalendar()), 1);
}

TEST(EdgeInstants, TextsAndKeys) {
  EXPECT_EQ(edgeWarningText(EdgeWarning::NewMoonNearMidnight), "朔日时刻接近子夜，各家历书可能相差一日");
  EXPECT_EQ(edgeWarningText(EdgeWarning::BirthNearTerm), "出生时刻距节气交接不足两分钟，月柱请核对出生时间");
  EXPECT_EQ(edgeWarningKey(EdgeWarning::NewMoonNearMidnight), "newMoonNearMidnight");
  EXPECT_EQ(edgeWarningKey(EdgeWarning::BirthNearTerm), "birthNearTerm");
}

}  // namespace
}  // namespace vestrel
