// The professional chart of cast charts, on random births: its pillars, void pair, luck grid,
// years and minor luck agree with what the cast and the board count.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/chart_details_of.h"
#include "vocabulary/vocabulary.h"

namespace {

// The board's one-character ten gods of the full names: its 财 is 偏财 (甲 seeing 戊) and its 才
// 正财 (甲 seeing 己).
std::string_view shortName(tess::TenGod god) {
  static constexpr std::string_view kShort[] = {"比", "劫", "食", "伤", "财", "才", "杀", "官", "枭", "印"};
  return kShort[static_cast<int>(god)];
}

TEST(ChartDetailsOf, RandomBirthsAgreeWithTheCastAndTheBoard) {
  std::mt19937 random(20240105);
  std::uniform_int_distribution<int> day(0, 73000), hour(0, 23), minute(0, 59), sex(0, 1);
  for (int n = 0; n < 1500; ++n) {
    tess::ChartRequest r;
    r.pickedDate = vestrel::DateTime::fromCivil(1901, 1, 1).addDays(day(random));
    r.hour = hour(random);
    r.minute = minute(random);
    r.sex = sex(random) ? vestrel::Sex::Male : vestrel::Sex::Female;
    vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
    tess::ChartState chart;
    ASSERT_TRUE(tess::castChart(r, calendar, chart));
    const auto result = tess::chartDetailsOf(r, chart);
    ASSERT_TRUE(result.details) << result.error;
    const tess::ChartDetails& d = *result.details;
    const std::string birth = r.pickedDate.toStringWithSeconds() + " " + std::to_string(r.hour);

    EXPECT_EQ(d.pillars[2].pillar, chart.pillars.day) << birth;
    EXPECT_EQ(d.pillars[2].voidPair[0], chart.voidBranches.first) << birth;
    EXPECT_EQ(d.pillars[2].voidPair[1], chart.voidBranches.second) << birth;
    for (int i = 0; i < 9; ++i) {
      const auto& mine = d.luck[static_cast<std::size_t>(i)];
      const auto& board = chart.luckPillars[static_cast<std::size_t>(i)];
      EXPECT_EQ(mine.pillar, board.pillar) << birth;
      EXPECT_EQ(mine.startYear, board.startYear) << birth;
      EXPECT_EQ(mine.startAge, board.startAge) << birth;
      EXPECT_EQ(shortName(mine.stemGod), board.tenGod) << birth;
      const auto years = tess::luckYears(d, i);
      for (int k = 0; k < 10; ++k) {
        const auto& annual = chart.annualPillars[static_cast<std::size_t>(10 * i + k)];
        EXPECT_EQ(years[static_cast<std::size_t>(k)].pillar, annual.pillar) << birth;
        EXPECT_EQ(years[static_cast<std::size_t>(k)].year, annual.year) << birth;
        EXPECT_EQ(years[static_cast<std::size_t>(k)].age, annual.age) << birth;
      }
    }
    // 小运 fills every year from the birth year to the year before luck starts, stepping one
    // pair a year from the hour pillar in the luck's direction.
    ASSERT_EQ(static_cast<int>(d.minorLuck.size()), chart.luckStartYears) << birth;
    const bool forward = tess::countsForward(chart.pillars.year.stem, r.sex);
    for (std::size_t a = 0; a < d.minorLuck.size(); ++a) {
      const auto& m = d.minorLuck[a];
      EXPECT_EQ(m.age, static_cast<int>(a) + 1);
      EXPECT_EQ(m.year, r.pickedDate.year() + static_cast<int>(a));
      const int step = static_cast<int>(a) + 1;
      EXPECT_EQ(m.pillar, vestrel::Pillar::fromCycle(chart.pillars.hour.cycleNumber() + (forward ? step : -step)));
    }
    if (!d.minorLuck.empty()) {
      EXPECT_EQ(d.minorLuck.back().year + 1, d.luck[0].startYear) << birth;
    }
  }
}

}  // namespace
