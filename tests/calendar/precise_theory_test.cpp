// The embedded tables of the precise calendar against the theory they were generated from:
// a sample of years worked out again from the sky must equal the tables to the second and the
// day, and the engine's pillars must agree with the Sun's longitude at random instants.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "calendar/engine.h"
#include "calendar/precise_tables.h"
#include "sky.h"
#include "sky_calendar.h"

namespace vestrel {
namespace {

const int kSampleYears[] = {1900, 1901, 1949, 1984, 2004, 2033, 2057, 2099, 2100};

TEST(PreciseTheory, TermTablesEqualTheTheory) {
  for (int y : kSampleYears)
    for (int n = 1; n <= 24; ++n)
      EXPECT_EQ(preciseCalendar().termInstant(y, n)->seconds(), sky::termInstant(y, n))
          << y << " term " << n;
}

TEST(PreciseTheory, LunarTablesEqualTheTheory) {
  for (int y : kSampleYears) {
    const sky::LunarYear theory = sky::lunarYears(y, y).front();
    EXPECT_EQ(theory.packed(), precise_tables::kLunarYearWords[y - kFirstLunarYear]) << y;
    const LunarDate first = *lunarDateOf(DateTime::fromDayNumber(theory.newYearDay), preciseCalendar());
    EXPECT_EQ(first, (LunarDate{false, y, 1, 1})) << y;
  }
}

// Year and month pillars straight from the Sun's apparent longitude at the instant: the month
// of 寅 begins at 315 degrees, each month spans 30 degrees, the year turns at 立春.
// The new moons near midnight of sample years, the first of the Beijing-meridian years among
// them, as the theory finds them now.
TEST(PreciseTheory, NewMoonsNearMidnightEqualTheTheory) {
  namespace pt = precise_tables;
  for (const int year : {1900, 1916, 1976, 2057, 2089, 2100}) {
    std::vector<std::pair<std::int64_t, int>> stored, derived;
    for (std::size_t i = 0; i < pt::kNewMoonsNearMidnightCount; ++i)
      if (civilFromDays(pt::kNewMoonsNearMidnight[i].firstDay).year == year)
        stored.emplace_back(pt::kNewMoonsNearMidnight[i].firstDay, pt::kNewMoonsNearMidnight[i].tenthsFromMidnight);
    for (const auto& n : sky::newMoonsNearMidnight(year, year, pt::kNearMidnightSeconds))
      derived.emplace_back(n.firstDay, n.tenthsFromMidnight);
    EXPECT_EQ(stored, derived) << year;
  }
}

TEST(PreciseTheory, PillarsAgreeWithTheSunAtRandomInstants) {
  std::mt19937_64 rng(19760906);
  const std::int64_t first = DateTime::fromCivil(1901, 1, 1).seconds();
  const std::int64_t last = DateTime::fromCivil(2100, 12, 31).seconds();
  std::uniform_int_distribution<std::int64_t> pick(first, last);
  const double minuteOfArc = 360.0 / 365.2422 / 1440;  // the Sun's motion in a minute
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    const DateTime t = DateTime::fromSeconds(pick(rng));
    const double lambda = sky::sunLongitude(static_cast<double>(t.seconds())) * 180 / M_PI;
    const double fromYin = std::fmod(lambda - 315 + 720, 360);  // degrees into 寅 month
    const double toBoundary = std::fmod(fromYin, 30);
    if (toBoundary < minuteOfArc || 30 - toBoundary < minuteOfArc) continue;
    const int monthIndex = static_cast<int>(fromYin / 30);  // 0 寅 .. 11 丑
    const FourPillars p = fourPillars(t, preciseCalendar());
    EXPECT_EQ(p.month->branch.number(), cyclic(monthIndex + 3, 12)) << t.toStringWithSeconds();
    // 丑 month of a new Gregorian year and 子 month of the one before still count the old year
    const int stemYear = (monthIndex >= 10 && t.month() <= 2) ? t.year() - 1 : t.year();
    EXPECT_EQ(p.year->stem.number(), stemNumberOfYear(stemYear)) << t.toStringWithSeconds();
    EXPECT_EQ(p.year->branch.number(), branchNumberOfYear(stemYear)) << t.toStringWithSeconds();
    ++checked;
  }
  EXPECT_GT(checked, 390);
}

}  // namespace
}  // namespace vestrel
