// Day-master strength: slots, month strength, tomb overrides, systems, the verdict rules in their
// order and the useful/harmful gods.
#include "reading/strength.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/reading/chart_fixture.h"

namespace tess {
namespace {

using testing::Chart;
using testing::chartOf;

// Takes the text up to the first CRLF, which is the verdict line. If the text has no CRLF, find
// returns npos and substr returns the whole text.
std::string verdictLine(const testing::Judged& j) { return j.text.substr(0, j.text.find("\r\n")); }

// Writes each slot's Relation as its decimal integer, with no separator. For the worked example
// this gives the 15-character string "221112222212221".
std::string slotCodes(const StrengthJudgement& j) {
  std::string codes;
  for (Relation r : j.slotCodes) codes += std::to_string(static_cast<int>(r));
  return codes;
}

// The chart is traced by hand from its void branches through to the gods. The expected slot codes,
// text, flags and reversal values are pinned together, so any change in the rule order shows up in
// several assertions at once.
TEST(Strength, WorkedExample) {
  // 己酉 丙寅 甲子 辛未, void 戌 亥: test 1 of the month strength, only R4, rule A.
  const Chart chart = chartOf("己酉", "丙寅", "甲子", "辛未");
  // ASSERT rather than EXPECT: every expectation below depends on the void pair being 11 and 12,
  // so the test stops here if the fixture computes different voids.
  ASSERT_EQ(chart.void1, 11);
  ASSERT_EQ(chart.void2, 12);
  const testing::Judged j = chart.judge();
  EXPECT_EQ(slotCodes(j), "221112222212221");
  // The text has three CRLF-separated lines. The first is the verdict with its reasons. The other
  // two are the useful and harmful lines, each indented by four spaces. The harmful line keeps a
  // trailing "(反断)" on the hour stem.
  EXPECT_EQ(j.text,
            "身旺,日干旺于月令，且月令不为二次受伤。月令不二次受伤,月令生扶月干月干克制日干,成体系。"
            "\r\n    用神为:月干丙 "
            "\r\n    忌神为:年干己 日支子 时干辛(反断)");
  EXPECT_EQ(verdictName(j.verdict), "身旺");
  // Only the month stem appears on the useful line, so it is the only slot flagged useful; the
  // harmful hour stem reads false here even though it is reversed.
  EXPECT_FALSE(j.yearStemUseful);
  EXPECT_TRUE(j.monthStemUseful);
  EXPECT_FALSE(j.dayBranchUseful);
  EXPECT_FALSE(j.hourStemUseful);
  EXPECT_EQ(j.monthStemReversal, kNoReversal);
  EXPECT_EQ(j.hourStemReversal, kBecameHarmfulByReversal);
}

// Judges one chart, then a different chart, then the first again. Equal records show that judging
// carries nothing over from one chart to the next.
TEST(Strength, SameChartTwiceGivesSameRecord) {
  const Chart first = chartOf("甲子", "庚午", "壬戌", "甲辰");
  const Chart second = chartOf("己酉", "丙寅", "甲子", "辛未");
  const StrengthJudgement a = first.judge();
  // The result is discarded on purpose; this call only has to run between the two judgements of
  // the first chart.
  second.judge();
  EXPECT_EQ(first.judge(), a);
}

// One row of the verdict table. rule labels the row in failure messages, and the four pillar names
// build the chart.
struct VerdictCase {
  const char* rule;
  const char* year;
  const char* month;
  const char* day;
  const char* hour;
  // A std::string rather than const char*, so that rows built by concatenation, such as the tomb
  // texts, can be stored.
  std::string verdict;
};

class StrengthVerdict : public ::testing::TestWithParam<VerdictCase> {};

// Checks both the full first line of the text and the verdict enum's name, so the text and the
// enum cannot drift apart.
TEST_P(StrengthVerdict, ReadsExactly) {
  const VerdictCase& c = GetParam();
  const testing::Judged j = chartOf(c.year, c.month, c.day, c.hour).judge();
  EXPECT_EQ(verdictLine(j), c.verdict) << c.rule;
  // The first six bytes of the expected line are the two-character verdict name in UTF-8, for
  // example 身旺 or 从弱.
  EXPECT_EQ(verdictName(j.verdict), std::string(c.verdict).substr(0, 6)) << c.rule;
}

// One row per verdict rule in lettered order. Some rows also name the system reasons (R for
// restraining, P for supporting) that must be appended to the verdict line, in the order shown.
INSTANTIATE_TEST_SUITE_P(
    Rules, StrengthVerdict,
    ::testing::Values(
        VerdictCase{"A with R1 R3 R4 R5", "甲子", "丙寅", "甲子", "丙寅",
                    "身旺,日干旺于月令，且月令不为二次受伤。时支生扶时干,时干克制日干,成体系。"
                    "年干生扶月干,月干克制日干,成体系。月令不二次受伤,月令生扶月干月干克制日干,成体系。"
                    "年干生扶月干,月干克制日干,时干也克制日干,天干财官伤一气克制日干成体系。"},
        VerdictCase{"B", "甲子", "丙寅", "丙寅", "戊子",
                    "从强,日干旺于月令，且月令不为二次受伤。克制日干的力量不成体系。"},
        VerdictCase{"C", "甲子", "己巳", "辛亥", "己丑",
                    "身弱,日干弱于月令,月令二次受伤,但年支、日支均克制日干,日干以弱论。"},
        VerdictCase{"D", "甲子", "己巳", "辛亥", "戊子",
                    "从弱,日干弱于月令,月令二次受伤,但年支、日支均克制日干,日干以弱论，"
                    "而且天干没有生扶日干的成体系力量。"},
        VerdictCase{"E", "甲子", "己巳", "甲子", "甲子",
                    "身旺,日干弱于月令,月令二次受伤,但年支、日支均生扶日干,日干以旺论,但绝不从强。"},
        VerdictCase{"F", "甲子", "己巳", "庚辰", "丙子",
                    "身弱,日干弱于月令,月令二次受伤,伤月令的两个字一个帮日干一个克制日干,"
                    "但生扶日干的力量成体系,日干仍以弱论。"},
        VerdictCase{"G", "甲子", "己巳", "乙丑", "丙子",
                    "从弱,日干弱于月令,月令二次受伤,伤月令的两个字一个帮日干一个克制日干,"
                    "但没有生扶日干的成体系力量，日干从弱。"},
        VerdictCase{"I with P1 P2 P3 P4 P5", "甲子", "丙寅", "戊辰", "丁巳",
                    "身弱,日干弱于月令,且月令不为二次受伤。时支生扶时干,时干生扶日干,成体系。"
                    "日支不为二次受伤,日支生扶日干成体系。年干生扶月干,月干生扶日干,成体系。"
                    "月令不为二次受伤,月令生扶月干月干生扶日干,成体系。"
                    "年干生扶月干,月干生扶日干,时干也生扶日干,天干印比一气生扶日干成体系。"},
        VerdictCase{"I with P6 alone (庚 day, 丑 year branch)", "乙丑", "壬午", "庚午", "丙子",
                    "身弱,日干弱于月令,且月令不为二次受伤。 阳干见年、日、时支墓库为同根。"
                    "此根能够帮扶此阳干。（丙戌、戊戌、庚丑、壬辰）"
                    "甲墓未土无论在何干都为克制甲木的力量,不扶甲木。"},
        VerdictCase{"J", "甲子", "丙寅", "庚午", "丙子",
                    "从弱,日干弱于月令,且月令不为二次受伤。生扶日干的力量不成体系。"},
        VerdictCase{"J: a 庚 day with 丑 only as hour branch has no P6", "甲子", "丙寅", "庚午",
                    "丁丑", "从弱,日干弱于月令,且月令不为二次受伤。生扶日干的力量不成体系。"},
        VerdictCase{"K", "甲子", "壬申", "壬子", "丙午",
                    "身旺,日干旺于月令,月令二次受伤,但年支、日支均生扶日干,日干以旺论。"},
        VerdictCase{"L", "甲子", "壬申", "壬子", "庚子",
                    "从强,日干旺于月令,月令二次受伤,但年支、日支均生扶日干,日干以旺论，"
                    "而且天干没有成体系的克制日干的力量。"},
        VerdictCase{"M", "甲子", "己巳", "丙子", "戊子",
                    "身弱,日干旺于月令,月令二次受伤,但年支、日支均克制日干,日干以弱论,绝不从弱。"},
        VerdictCase{"N", "甲子", "己巳", "戊辰", "壬子",
                    "身旺,日干旺于月令,月令二次受伤,伤月令的两个字一个生扶日干,一个克制日干,"
                    "坐下生扶日干时以旺论。"},
        VerdictCase{"O", "甲子", "壬申", "癸巳", "甲寅",
                    "身弱,日干旺于月令,月令二次受伤,伤月令的两个字一个生扶日干,一个克制日干,"
                    "坐下克制日干时以弱论。"},
        VerdictCase{"V1 with R2 judged by the year branch", "甲子", "丙寅", "甲辰", "甲子",
                    "身旺,月令空亡以年支论日干旺衰,日干旺于年支。日支不为二次受伤,日支克制日干成体系。"
                    "年干生扶月干,月干克制日干,成体系。"},
        VerdictCase{"V2", "乙丑", "丙戌", "戊辰", "丙辰",
                    "从强,月令空亡以年支论日干旺衰,日干旺于年支,克制日干的力量不成体系。"},
        VerdictCase{"V3 with P6 appended", "甲子", "丙寅", "丙午", "戊戌",
                    "身弱,月令空亡以年支论日干旺衰,日干弱于年支。年干生扶月干,月干生扶日干,成体系。"
                    "年干生扶月干,月干生扶日干,时干也生扶日干,天干印比一气生扶日干成体系。"
                    " 阳干见年、日、时支墓库为同根。此根能够帮扶此阳干。（丙戌、戊戌、庚丑、壬辰）"
                    "甲墓未土无论在何干都为克制甲木的力量,不扶甲木。"},
        VerdictCase{"V4", "甲子", "丙寅", "庚戌", "丙子",
                    "从弱,月令空亡以年支论日干旺衰,日干弱于年支,且生扶日干的力量不成体系。"},
        // The day-branch injury of the systems counts the month branch when it is not void…
        VerdictCase{"P2 with year and hour branch restraining the day branch", "甲子", "丙寅",
                    "己巳", "甲子",
                    "身弱,日干弱于月令,且月令不为二次受伤。日支不为二次受伤,日支生扶日干成体系。"
                    "年干生扶月干,月干生扶日干,成体系。月令不为二次受伤,月令生扶月干月干生扶日干,成体系。"},
        // …and the year branch in its place when it is void (here the void month branch 寅
        // restrains the day branch 辰 with the hour branch, yet R2 stands).
        VerdictCase{"R2 with a void month branch restraining the day branch", "甲子", "丙寅",
                    "甲辰", "丙寅",
                    "身旺,月令空亡以年支论日干旺衰,日干旺于年支。时支生扶时干,时干克制日干,成体系。"
                    "日支不为二次受伤,日支克制日干成体系。年干生扶月干,月干克制日干,成体系。"
                    "年干生扶月干,月干克制日干,时干也克制日干,天干财官伤一气克制日干成体系。"}));

// Shared middle text for a yang day stem born in its tomb month. Rows build the expected line as
// verdict name, then this text, then any system reasons.
constexpr const char* kYangTomb =
    "阳日干生在墓库月不旺，月令对阳日干的力量等于没有。月令墓库相对于坐上阳干来说却仍然为帮扶。"
    "（丙戌、戊戌、庚丑、壬辰）";
// Shared middle text for a 戊 or 己 day in a tomb month. It is concatenated the same way as
// kYangTomb.
constexpr const char* kEarthTomb =
    "戊辰、己丑两柱，辰丑土可以帮扶其坐上戊己士，但力量很小，不在一柱不帮。";

// Rows where the month branch is a tomb of the day stem. The override makes the month count as
// weak unless a later month-injury rule or a void month branch takes precedence, as the last two
// rows show.
INSTANTIATE_TEST_SUITE_P(
    TombOverrides, StrengthVerdict,
    ::testing::Values(
        // 丙 in a 戌 month: the month supports it, yet counts as weak.
        VerdictCase{"丙 day, 戌 month", "甲子", "甲戌", "丙子", "戊子",
                    (std::string("身弱,") + kYangTomb +
                     "年支生扶月干,月干生扶日干,成体系。年干生扶月干,月干生扶日干,成体系。")
                        },
        VerdictCase{"壬 day, 辰 month, I", "甲子", "戊辰", "壬申", "庚子",
                    (std::string("身弱,") + kYangTomb + "日支不为二次受伤,日支生扶日干成体系。")},
        VerdictCase{"壬 day, 辰 month, J", "甲子", "戊辰", "壬午", "庚子",
                    (std::string("从弱,") + kYangTomb + "生扶日干的力量不成体系。")},
        VerdictCase{"戊 day, 辰 month", "甲子", "戊辰", "戊辰", "壬子",
                    (std::string("身弱,") + kEarthTomb +
                     "日支不为二次受伤,日支生扶日干成体系。月令不为二次受伤,月令生扶月干月干生扶日干,成体系。")
                        },
        VerdictCase{"己 day, 辰 month", "乙丑", "庚辰", "己巳", "甲子",
                    (std::string("从弱,") + kEarthTomb + "生扶日干的力量不成体系。")},
        // A month-injury rule overwrites the tomb's weak month (己 day, 辰 month, rule K).
        VerdictCase{"K over the tomb override", "辛未", "壬辰", "己未", "甲子",
                    "身旺,日干旺于月令,月令二次受伤,但年支、日支均生扶日干,日干以旺论。"},
        // With the month branch void the override changes nothing.
        VerdictCase{"void 戌 month of a 戊 day", "乙丑", "丙戌", "戊辰", "丙辰",
                    "从强,月令空亡以年支论日干旺衰,日干旺于年支,克制日干的力量不成体系。"}));

// Rules H and P override B and G for particular hour branches. These rows pin both the override
// and the conditions under which it does not fire: another rule already chosen, a void month, or a
// 庚 day.
INSTANTIATE_TEST_SUITE_P(
    RulesHAndP, StrengthVerdict,
    ::testing::Values(
        VerdictCase{"H over B, 丁 day, 辰 hour", "甲子", "丙寅", "丁卯", "甲辰",
                    "身旺,日干为丙丁,时支为辰丑,日干永远不从强。"},
        // No real 丙 day reaches B with a 辰 hour (its 壬辰 hour always forms R1), so the hour
        // pillar here is set by hand.
        VerdictCase{"H over B, 丙 day, 辰 hour", "甲子", "甲寅", "丙寅", "甲辰",
                    "身旺,日干为丙丁,时支为辰丑,日干永远不从强。"},
        VerdictCase{"H does not look at L", "丙寅", "乙未", "丁卯", "甲辰",
                    "从强,日干旺于月令,月令二次受伤,但年支、日支均生扶日干,日干以旺论，"
                    "而且天干没有成体系的克制日干的力量。"},
        VerdictCase{"H does not apply with a void month", "丙寅", "庚寅", "丁未", "甲辰",
                    "从强,月令空亡以年支论日干旺衰,日干旺于年支,克制日干的力量不成体系。"},
        VerdictCase{"P over G, 壬 day, 辰 hour", "甲子", "庚午", "壬戌", "甲辰",
                    "身弱,时支为阳日干的库根（庚甲除外）日干不从弱。（丙戌、戊戌、壬辰）"},
        VerdictCase{"P does not apply with a void month", "甲子", "戊辰", "丙申", "戊戌",
                    "从弱,月令空亡以年支论日干旺衰,日干弱于年支,且生扶日干的力量不成体系。"},
        VerdictCase{"P leaves a 庚 day with a 丑 hour", "甲子", "丙寅", "庚寅", "丁丑",
                    "从弱,日干弱于月令,且月令不为二次受伤。生扶日干的力量不成体系。"}));

// One row of the gods table. usefulLine and harmfulLine are the exact second and third lines of
// the text, including the four-space indent and any trailing space. In the rows below, a reversal
// value of 1 goes with "(反断)" on the useful line, 2 with "(反断)" on the harmful line, and 3 with no
// mark.
struct GodsCase {
  const char* note;
  const char* year;
  const char* month;
  const char* day;
  const char* hour;
  const char* usefulLine;
  const char* harmfulLine;
  int monthReversal;
  int hourReversal;
};

class StrengthGods : public ::testing::TestWithParam<GodsCase> {};

// The text is split at its first two CRLFs. The ASSERT stops the test before substr is used on a
// missing second break.
TEST_P(StrengthGods, ListsUsefulAndHarmful) {
  const GodsCase& c = GetParam();
  const testing::Judged j = chartOf(c.year, c.month, c.day, c.hour).judge();
  const std::size_t first = j.text.find("\r\n");
  const std::size_t second = j.text.find("\r\n", first + 2);
  ASSERT_NE(second, std::string::npos);
  // The useful line starts two bytes past the first CRLF and ends just before the second.
  // Everything after the second CRLF is the harmful line.
  EXPECT_EQ(j.text.substr(first + 2, second - first - 2), c.usefulLine) << c.note;
  EXPECT_EQ(j.text.substr(second + 2), c.harmfulLine) << c.note;
  EXPECT_EQ(j.monthStemReversal, c.monthReversal) << c.note;
  EXPECT_EQ(j.hourStemReversal, c.hourReversal) << c.note;
  // Each useful flag must be true exactly when its slot label appears on the useful line; a slot
  // listed only as harmful must read false.
  EXPECT_EQ(j.yearStemUseful, std::string(c.usefulLine).find("年干") != std::string::npos);
  EXPECT_EQ(j.monthStemUseful, std::string(c.usefulLine).find("月干") != std::string::npos);
  EXPECT_EQ(j.dayBranchUseful, std::string(c.usefulLine).find("日支") != std::string::npos);
  EXPECT_EQ(j.hourStemUseful, std::string(c.usefulLine).find("时干") != std::string::npos);
}

// Each row covers one verdict, a void slot, or a reversal pattern. When nothing is useful, the
// useful line is just its label with no trailing space, as the second row shows.
INSTANTIATE_TEST_SUITE_P(
    Gods, StrengthGods,
    ::testing::Values(
        GodsCase{"身旺, void hour: a supporting hour stem on a supporting branch is useful reversed",
                 "甲子", "丙寅", "甲子", "乙亥", "    用神为:年干甲 月干丙 时干乙(反断)",
                 "    忌神为:日支子 ", 3, 1},
        GodsCase{"身旺, nothing useful: the useful line is empty", "甲子", "丙寅", "丙寅", "戊戌",
                 "    用神为:", "    忌神为:年干甲 月干丙 日支寅 时干戊(反断)", 3, 2},
        GodsCase{"身弱, void hour: a restraining hour stem is useful reversed", "甲子", "丙寅",
                 "戊辰", "癸亥", "    用神为:年干甲 月干丙 日支辰 时干癸(反断)", "    忌神为:", 3, 1},
        GodsCase{"身弱: month and hour stems harmful reversed (P)", "甲子", "庚午", "壬戌", "甲辰",
                 "    用神为:年干甲 时干甲(反断)", "    忌神为:月干庚(反断) 日支戌 ", 2, 1},
        GodsCase{"身弱: both stems useful reversed", "乙丑", "壬午", "庚午", "丙子",
                 "    用神为:月干壬(反断) 时干丙(反断)", "    忌神为:年干乙 日支午 ", 1, 1},
        GodsCase{"身旺, void month: supporting month stem useful reversed", "甲子", "庚午", "壬辰",
                 "丙午", "    用神为:月干庚(反断) ", "    忌神为:年干甲 日支辰 时干丙(反断)", 1, 2},
        GodsCase{"身弱, void month: restraining month stem useful reversed", "甲子", "戊辰", "丁酉",
                 "丙午", "    用神为:月干戊(反断) 时干丙", "    忌神为:年干甲 日支酉 ", 1, 3},
        GodsCase{"从强: supporters useful, no reversal", "乙丑", "丙戌", "戊辰", "丙辰",
                 "    用神为:年干乙 月干丙 日支辰 时干丙", "    忌神为:", 3, 3},
        GodsCase{"从弱: restrainers useful, no reversal", "甲子", "丙寅", "庚午", "丁丑",
                 "    用神为:年干甲 月干丙 日支午 时干丁", "    忌神为:", 3, 3},
        GodsCase{"身旺 by H", "甲子", "丙寅", "丁卯", "甲辰", "    用神为:时干甲(反断)",
                 "    忌神为:年干甲 月干丙 日支卯 ", 3, 1}));

}  // namespace
}  // namespace tess
