// The readings of luck and annual pillars on a chart: the worked examples of the board's rules
// (chart 己酉 丙寅 甲子 辛未, void branches 戌 亥, only the month stem useful) and every void case.
#include <gtest/gtest.h>

#include "board/board_tables.h"
#include "board/interaction.h"
#include "tests/board/board_chart_fixture.h"

namespace tess {
namespace {

using boardtest::chartOf;
constexpr std::uint32_t B = board::kBlack, R = board::kRed, U = board::kBlue;

ChartState exampleChart(const char* luck, const char* year,
                        std::array<std::string, 4> pillars = {"己酉", "丙寅", "甲子", "辛未"}) {
  ChartState s = chartOf(pillars);
  boardtest::setLuck(s, 0, luck);
  boardtest::setAnnual(s, 0, year);
  return s;
}

TEST(Interaction, ExampleChartHasOnlyTheMonthStemUseful) {
  const ChartState s = chartOf({"己酉", "丙寅", "甲子", "辛未"});
  EXPECT_FALSE(s.strength.yearStemUseful);
  EXPECT_TRUE(s.strength.monthStemUseful);
  EXPECT_FALSE(s.strength.hourStemUseful);
  EXPECT_EQ(s.voidBranches.first.number(), 11);
  EXPECT_EQ(s.voidBranches.second.number(), 12);
}

// Luck 丁卯, year 甲辰: stems of opposite polarity, each chart stem taken by the one of its
// polarity; branches of opposite polarity likewise.
TEST(Interaction, LuckDingMaoYearJiaChenEveryLabel) {
  const InteractionReading r = readInteraction(exampleChart("丁卯", "甲辰"), 0);
  EXPECT_EQ(r.pointedYear, 2019);
  EXPECT_EQ(r.luckTitle, "大运:丁卯 炉中火  从2019年至2028");
  EXPECT_EQ(r.annualTitle, "流年:甲辰 佛灯火 2019年  命主6岁");
  EXPECT_FALSE(r.monthBranchStandIn);
  EXPECT_FALSE(r.hourBranchStandIn);
  EXPECT_EQ(r.luckStemGod, (ColouredText{"丁虚 伤", B}));
  EXPECT_EQ(r.luckBranchGod, (ColouredText{"卯虚 劫", B}));
  EXPECT_EQ(r.annualStemGod, (ColouredText{"甲实 比", U}));
  EXPECT_EQ(r.annualBranchGod, (ColouredText{"辰虚 财", B}));
  EXPECT_EQ(r.luckStemReading, "甲木异性扶丁火力小,丁火弱");
  EXPECT_EQ(r.annualStemReading, "丁火异性制甲木力小,甲木旺");
  EXPECT_TRUE(r.annualStemReadingShown);
  EXPECT_EQ(r.luckBranchReading, "辰土异性制卯木力小,卯木旺");
  EXPECT_EQ(r.annualBranchReading, "卯木异性制辰土力小,辰土旺");
  EXPECT_TRUE(r.annualBranchReadingShown);
  EXPECT_EQ(r.luckStemNote, "");
  EXPECT_EQ(r.luckBranchNote, "");
  EXPECT_EQ(r.annualStemNote, "流年实神,吉凶皆有\r\n,在流月使流年最旺及最弱的月份上应吉凶");
  EXPECT_EQ(r.annualBranchNote, "");
  EXPECT_EQ(r.luckAnnualSummary, "大运流年阴阳异性,分别作用命局中的同性字");
  const std::array<std::string, 4> g{"丁火同性扶己土力大,己土旺", "甲木同性扶丙火力大,丙火旺",
                                     "甲木同性扶甲木力大,甲木旺", "丁火同性制辛金力大,辛金弱"};
  const std::array<std::string, 4> z{"卯木同性制酉金力大,酉金弱", "辰土同性制寅木力大,寅木弱",
                                     "辰土同性制子水力大,子水弱", "卯木同性制未土力大,未土弱"};
  EXPECT_EQ(r.chartStemReadings, g);
  EXPECT_EQ(r.chartBranchReadings, z);
  // 己 harmful and raised: black; 丙 useful and raised: red; the day stem always black;
  // 辛 harmful and lowered: red.
  const std::array<ColouredText, 4> gbj{{{"↑", B}, {"↑", R}, {"↑", B}, {"↓", R}}};
  const std::array<ColouredText, 4> zbj{{{"↓", B}, {"↓", B}, {"↓", B}, {"↓", B}}};
  EXPECT_EQ(r.chartStemArrows, gbj);
  EXPECT_EQ(r.chartBranchArrows, zbj);
}

// Luck 戊辰, year 庚戌: stems of the same polarity act through the luck stem's state; the
// annual branch 戌 is void, so its action on the luck branch is powerless and reversed.
TEST(Interaction, LuckWuChenYearGengXuEveryLabel) {
  const InteractionReading r = readInteraction(exampleChart("戊辰", "庚戌"), 0);
  EXPECT_EQ(r.luckTitle, "大运:戊辰 大林木  从2019年至2028");
  EXPECT_EQ(r.annualTitle, "流年:庚戌 钗钐金 2019年  命主6岁");
  EXPECT_EQ(r.luckStemGod, (ColouredText{"戊虚 财", B}));
  EXPECT_EQ(r.luckBranchGod, (ColouredText{"辰虚 财", B}));
  EXPECT_EQ(r.annualStemGod, (ColouredText{"庚虚 杀", B}));
  EXPECT_EQ(r.annualBranchGod, (ColouredText{"戌虚 财", B}));
  EXPECT_EQ(r.luckStemReading, "庚金同性制戊土力大,戊土弱");
  EXPECT_EQ(r.annualStemReading, "戊土同性扶庚金力大,庚金旺");
  EXPECT_FALSE(r.annualStemReadingShown);
  EXPECT_EQ(r.luckBranchReading, "戌土空同性制辰土无力,辰土旺");
  EXPECT_EQ(r.annualBranchReading, "");
  EXPECT_FALSE(r.annualBranchReadingShown);
  EXPECT_EQ(r.luckStemNote + r.luckBranchNote + r.annualStemNote + r.annualBranchNote, "");
  EXPECT_EQ(r.luckAnnualSummary,
            "大运流年阴阳同性,流年作用大运,大运再作用命局;流年为实神,大运也可作用流年");
  const std::array<std::string, 4> g{"戊土弱扶己土力小,己土弱", "戊土弱制丙火力小,丙火旺",
                                     "戊土弱制甲木力小,甲木旺", "戊土弱扶辛金力小,辛金弱"};
  // 寅 and 子 share the luck branch's polarity: the reversed texts without a comma.
  const std::array<std::string, 4> z{"辰土弱扶酉金力小,酉金弱", "辰土旺同性制寅木力大寅木弱",
                                     "辰土旺同性制子水力大子水弱", "辰土弱制未土力小,未土旺"};
  EXPECT_EQ(r.chartStemReadings, g);
  EXPECT_EQ(r.chartBranchReadings, z);
  const std::array<ColouredText, 4> gbj{{{"↓", R}, {"↑", R}, {"↑", B}, {"↓", R}}};
  const std::array<ColouredText, 4> zbj{{{"↓", B}, {"↓", B}, {"↓", B}, {"↑", B}}};
  EXPECT_EQ(r.chartStemArrows, gbj);
  EXPECT_EQ(r.chartBranchArrows, zbj);
}

struct BranchCase {
  const char* what;
  std::array<std::string, 4> chart;
  const char *luck, *year;
  const char *dyz, *lnz;
  bool lnzVisible;
  const char *dyzBuding, *lnzBuding;
  std::array<std::string, 4> z;
  const char* zArrows;  // "↑" / "↓" per chart branch
  const char* monthShown;  // what the month branch label shows, "" for its own branch
};

const std::array<std::string, 4> kChart{"己酉", "丙寅", "甲子", "辛未"};
const std::array<std::string, 4> kVoidMonthChart{"己酉", "甲戌", "甲子", "辛未"};

class BranchVoids : public ::testing::TestWithParam<BranchCase> {};

TEST_P(BranchVoids, ResultLines) {
  const BranchCase& c = GetParam();
  const InteractionReading r = readInteraction(exampleChart(c.luck, c.year, c.chart), 0);
  EXPECT_EQ(r.luckBranchReading, c.dyz);
  EXPECT_EQ(r.annualBranchReading, c.lnz);
  EXPECT_EQ(r.annualBranchReadingShown, c.lnzVisible);
  EXPECT_EQ(r.luckBranchNote, c.dyzBuding);
  EXPECT_EQ(r.annualBranchNote, c.lnzBuding);
  EXPECT_EQ(r.chartBranchReadings, c.z);
  std::string arrows;
  for (const auto& a : r.chartBranchArrows) arrows += a.text;
  EXPECT_EQ(arrows, c.zArrows);
  EXPECT_EQ(r.monthBranchStandIn.value_or(""), c.monthShown);
}

INSTANTIATE_TEST_SUITE_P(
    Board, BranchVoids,
    ::testing::Values(
        BranchCase{"same polarity, luck branch void", kChart, "甲戌", "庚辰",
                   "戌土空同性制辰土无力,辰土旺", "", false,
                   "戌土空亡,相当于没有,运年同性,流年地支直接作用命局", "",
                   {"辰土异性扶酉金力小,酉金弱", "辰土同性制寅木力大,寅木弱",
                    "辰土同性制子水力大,子水弱", "辰土异性制未土力小,未土旺"},
                   "↓↓↓↑", ""},
        BranchCase{"opposite polarity, luck branch void", kChart, "乙亥", "甲辰",
                   "亥水空亡,当没有看", "亥水空亡,异性制辰土无力,辰土弱", true,
                   "亥水空亡,相当于没有,运年异性,分别作用命局中的同性字", "",
                   {"亥水空亡不制酉金,酉金旺", "辰土同性制寅木力大,寅木弱",
                    "辰土同性制子水力大,子水弱", "亥水空亡不制未土,未土旺"},
                   "↑↓↓↑", ""},
        BranchCase{"opposite polarity, annual branch void", kChart, "丁卯", "丙戌",
                   "戌土异性制卯木力小,卯木弱", "卯木异性制戌土力小,戌土弱", true, "",
                   "戌土空亡,结果反断",
                   {"卯木同性制酉金力大,酉金弱", "戌土空亡不制寅木,寅木旺",
                    "戌土空亡不制子水,子水旺", "卯木同性制未土力大,未土弱"},
                   "↓↑↑↓", ""},
        BranchCase{"luck and annual branch the same void branch", kChart, "甲戌", "甲戌",
                   "戌土同性扶戌土力大,戌土旺", "戌土同性扶戌土力大,戌土旺", false,
                   "大运流年同性皆空不为空,正断即可", "",
                   {"戌土旺制酉金力小,酉金旺", "戌土旺同性制寅木力大,寅木弱",
                    "戌土旺同性制子水力大,子水弱", "戌土旺扶未土力小,未土弱"},
                   "↑↓↓↓", ""},
        BranchCase{"opposite polarity, both void", kChart, "壬戌", "乙亥",
                   "亥水异性制戌土力小,戌土旺", "戌土异性制亥水力小,亥水旺", true,
                   "戌土空亡,相当于没有,运年异性,分别作用命局中的同性字", "",
                   {"亥水空亡不制酉金,酉金旺", "戌土空亡不制寅木,寅木旺",
                    "戌土空亡不制子水,子水旺", "亥水空亡不制未土,未土旺"},
                   "↑↑↑↑", ""},
        BranchCase{"real annual branch, virtual luck branch", kChart, "戊辰", "甲子",
                   "子水同性制辰土力大,辰土弱", "辰土同性制子水力大,子水弱", false, "", "",
                   {"辰土弱扶酉金力小,酉金弱", "辰土弱制寅木力小,寅木旺",
                    "辰土同性制子水力大,子水弱", "辰土弱制未土力小,未土旺"},
                   "↓↑↓↑", ""},
        // The void month branch shows the luck branch and repeats the luck branch's line.
        BranchCase{"void month branch, same polarity", kVoidMonthChart, "戊辰", "庚午",
                   "午火同性扶辰土力大,辰土旺", "辰土同性制午火力大,午火弱", false, "", "",
                   {"辰土旺扶酉金力小,酉金弱", "午火同性扶辰土力大,辰土旺",
                    "辰土旺同性制子水力大,子水弱", "辰土旺制未土力小,未土旺"},
                   "↓↑↓↑", "辰"},
        // With the luck branch void as well, the annual branch fills the month.
        BranchCase{"void month branch, luck branch void", kVoidMonthChart, "甲戌", "庚辰",
                   "戌土空同性制辰土无力,辰土旺", "", false,
                   "戌土空亡,相当于没有,运年同性,流年地支直接作用命局", "",
                   {"辰土异性扶酉金力小,酉金弱", "戌土空同性制辰土无力,辰土旺",
                    "辰土同性制子水力大,子水弱", "辰土异性制未土力小,未土旺"},
                   "↓↑↓↑", "辰"},
        // Opposite polarity: no repeat of the luck line; the later rules hold.
        BranchCase{"void month branch, opposite polarity", kVoidMonthChart, "丁卯", "甲辰",
                   "辰土异性制卯木力小,卯木旺", "卯木异性制辰土力小,辰土旺", true, "", "",
                   {"卯木同性制酉金力大,酉金弱", "辰土同性制戌土力大,戌土弱",
                    "辰土同性制子水力大,子水弱", "卯木同性制未土力大,未土弱"},
                   "↓↓↓↓", "卯"}),
    [](const auto& test) { return "Case" + std::to_string(test.index); });

// A real annual stem equal to a chart stem, under a virtual luck stem of the same polarity,
// acts on that stem with the luck stem's action on it.
TEST(Interaction, RealAnnualStemUnderVirtualLuckStem) {
  const InteractionReading r = readInteraction(exampleChart("戊辰", "甲子"), 0);
  EXPECT_EQ(r.chartStemReadings[2], "戊土同性制甲木力大,甲木弱");
  EXPECT_EQ(r.chartStemReadings[2], r.annualStemReading);
  EXPECT_EQ(r.luckStemNote, "大运虚,流年实,此实神即四柱中的同一干支");
  EXPECT_EQ(r.chartStemArrows[2], (ColouredText{"↓", B}));
  EXPECT_EQ(r.annualStemNote, "流年实神,吉凶皆有\r\n,在流月使流年最旺及最弱的月份上应吉凶");
}

TEST(Interaction, HourVoidShowsTheSameFillerAsTheMonth) {
  // Day 甲子: 戌 and 亥 are void; hour 乙亥 is void, month 甲戌 too.
  ChartState s = chartOf({"己酉", "甲戌", "甲子", "乙亥"});
  boardtest::setLuck(s, 0, "戊辰");
  boardtest::setAnnual(s, 0, "庚午");
  const InteractionReading r = readInteraction(s, 0);
  EXPECT_EQ(r.monthBranchStandIn.value_or(""), "辰");
  EXPECT_EQ(r.hourBranchStandIn.value_or(""), "辰");
}

TEST(Interaction, CellPicksItsLuckStepAndYear) {
  const ChartState s = chartOf({"己酉", "丙寅", "甲子", "辛未"});
  const InteractionReading r = readInteraction(s, 37);
  EXPECT_EQ(r.cell, 37);
  EXPECT_EQ(r.luckColumn, 3);
  EXPECT_EQ(r.pointedYear, 2056);
  EXPECT_EQ(r.luckTitle, "大运:庚午 路旁土  从2049年至2058");
  EXPECT_EQ(r.annualTitle, "流年:丙子 洞下水 2056年  命主43岁");
  EXPECT_EQ(readInteraction(s, 89).pointedYear, 2108);
}

}  // namespace
}  // namespace tess
