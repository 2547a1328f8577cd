// Every realistic chart: 60 year pillars × the 12 month pillars of the year stem × 60 day
// pillars × the 12 hour pillars of the day stem, with the void branches of the day pillar.
// Each gets exactly one verdict, complete god lines and readable fixed-place marks.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/reading/chart_fixture.h"

namespace tess {
namespace {

using testing::Chart;

constexpr std::string_view kUsefulHead = "\r\n    用神为:";
constexpr std::string_view kHarmfulHead = "\r\n    忌神为:";

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Counts failures and keeps the first few for the message.
struct Findings {
  int count = 0;
  std::ostringstream first;
  void add(const Chart& c, const std::string& what) {
    if (count++ < 5) {
      const auto pair = [](int stem, int branch) {
        return pillarName(vestrel::Pillar::fromCycle(testing::pairNumber(stem, branch)));
      };
      first << pair(c.yearStem, c.yearBranch) << ' ' << pair(c.monthStem, c.monthBranch) << ' '
            << pair(c.dayStem, c.dayBranch) << ' ' << pair(c.hourStem, c.hourBranch) << ": " << what
            << '\n';
    }
  }
};

template <typename Visit>
void forEveryRealisticChart(Visit visit) {
  for (int year = 1; year <= kPairCount; ++year) {
    const int ys = vestrel::Pillar::fromCycle(year).stem.number();
    // The 寅 month of a 甲 or 己 year is 丙寅, of 乙 or 庚 戊寅, and so on.
    const int firstMonthStem = ((ys - 1) % 5 * 2 + 2) % 10 + 1;
    for (int m = 0; m < 12; ++m) {
      const int ms = (firstMonthStem - 1 + m) % 10 + 1;
      const int mb = (2 + m) % 12 + 1;
      for (int day = 1; day <= kPairCount; ++day) {
        const int ds = vestrel::Pillar::fromCycle(day).stem.number();
        // The 子 hour of a 甲 or 己 day is 甲子, of 乙 or 庚 丙子, and so on.
        const int firstHourStem = (ds - 1) % 5 * 2 + 1;
        for (int h = 0; h < 12; ++h) {
          visit(testing::chartFromNumbers(ys, vestrel::Pillar::fromCycle(year).branch.number(), ms, mb, ds,
                                          vestrel::Pillar::fromCycle(day).branch.number(),
                                          (firstHourStem - 1 + h) % 10 + 1, h + 1));
        }
      }
    }
  }
}

TEST(ChartSpace, EveryChartReadsCompletelyAndInRuleOrder) {
  Findings findings;
  Findings orderFindings;
  std::map<std::string, int> verdicts;
  int charts = 0;
  int tombCharts = 0;
  forEveryRealisticChart([&](const Chart& c) {
    ++charts;
    const testing::Judged j = c.judge();
    const std::string verdict(tess::verdictName(j.verdict));
    ++verdicts[verdict];
    if (verdict != "身旺" && verdict != "身弱" && verdict != "从强" && verdict != "从弱") {
      findings.add(c, "verdict '" + verdict + "'");
      return;
    }
    const std::size_t first = j.text.find("\r\n");
    const std::size_t second = j.text.find("\r\n", first + 2);
    if (j.text.compare(0, 7, verdict + ",") != 0 || second == std::string::npos ||
        j.text.find("\r\n", second + 2) != std::string::npos ||
        j.text.compare(first, kUsefulHead.size(), kUsefulHead) != 0 ||
        j.text.compare(second, kHarmfulHead.size(), kHarmfulHead) != 0) {
      findings.add(c, "layout of " + j.text);
    }
    // Every position stands in exactly one of the two lines.
    const std::string gods = j.text.substr(first);
    for (std::string_view label : {"年干", "月干", "日支", "时干"}) {
      const std::size_t at = gods.find(label);
      if (at == std::string::npos || gods.find(label, at + 1) != std::string::npos) {
        findings.add(c, "position listed other than once: " + gods);
      }
    }

    const auto marks = c.marks(j);
    const bool useful[4] = {j.yearStemUseful, j.monthStemUseful, j.dayBranchUseful,
                            j.hourStemUseful};
    const bool isVoid[4] = {false, c.monthVoid(), false, c.hourVoid()};
    for (int k = 0; k < 4; ++k) {
      if (marks[2 * k] != (useful[k] ? "用" : "忌")) findings.add(c, "use mark " + marks[2 * k]);
      const bool state = marks[2 * k + 1] == "旺" || marks[2 * k + 1] == "弱";
      if (state == isVoid[k]) findings.add(c, "state mark " + marks[2 * k + 1]);
    }

    // The order of the rules has consequences that hold over the whole space.
    if (c.monthVoid()) return;
    const std::string v = j.text.substr(0, j.text.find("\r\n"));
    const bool monthInjuryRule = contains(v, "日干旺于月令,月令二次受伤");  // K..O
    const bool ruleP = contains(v, "时支为阳日干的库根");
    const int ds = c.dayStem, mb = c.monthBranch, hb = c.hourBranch;
    // A tomb month weakens its yang day stem, or its earth day stem 戊 己, unless a
    // month-injury rule applies (or P lifts a 从弱).
    const bool yangTomb = (mb == 11 && (ds == 3 || ds == 5)) || (mb == 2 && ds == 7) ||
                          (mb == 5 && ds == 9);
    const bool earthTomb = (mb == 2 || mb == 5) && (ds == 5 || ds == 6);
    if (yangTomb || earthTomb) {
      ++tombCharts;
      const bool weakByTomb = (j.verdict == tess::Verdict::Weak || j.verdict == tess::Verdict::FollowWeak) &&
                              contains(v, yangTomb ? "阳日干生在墓库月不旺" : "戊辰、己丑两柱");
      if (!weakByTomb && !monthInjuryRule && !ruleP) orderFindings.add(c, "tomb month: " + v);
    }
    // A 从强 that survives for a 丙 or 丁 day with a 辰 or 丑 hour came from L.
    if (j.verdict == tess::Verdict::FollowStrong && (ds == 3 || ds == 4) && (hb == 5 || hb == 2) &&
        !contains(v, "而且天干没有成体系的克制日干的力量")) {
      orderFindings.add(c, "H missed: " + v);
    }
    // P leaves no 从弱 for a 丙 or 戊 day with a 戌 hour or a 壬 day with a 辰 hour.
    if (j.verdict == tess::Verdict::FollowWeak && (((ds == 3 || ds == 5) && hb == 11) || (ds == 9 && hb == 5))) {
      orderFindings.add(c, "P missed: " + v);
    }
  });
  EXPECT_EQ(charts, 518400);
  EXPECT_EQ(findings.count, 0) << findings.first.str();
  EXPECT_EQ(verdicts.size(), 4u);
  EXPECT_GT(tombCharts, 0);
  EXPECT_EQ(orderFindings.count, 0) << orderFindings.first.str();
}

}  // namespace
}  // namespace tess
