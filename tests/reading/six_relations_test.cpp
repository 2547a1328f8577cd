// The six-relations reading: its four paragraphs, every form of the career paragraph and the
// marks the board and the report show of it.
#include "reading/six_relations.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/reading/chart_fixture.h"

namespace tess {
namespace {

using testing::chartOf;

// Useful flags as the judgement would set them: year, month, day branch, hour.
struct Useful {
  // The fields match the four usefulness flags of StrengthJudgement: year stem, month stem, day
  // branch and hour stem.
  bool year, month, dayBranch, hour;
};

// Leaves every other StrengthJudgement field at its default, so the six-relations text can be
// tested without running judgeStrength.
StrengthJudgement judgement(Useful useful) {
  StrengthJudgement j;
  j.yearStemUseful = useful.year;
  j.monthStemUseful = useful.month;
  j.dayBranchUseful = useful.dayBranch;
  j.hourStemUseful = useful.hour;
  return j;
}

// The void flags are passed in directly rather than derived from the day pillar, so a test can
// mark the month or hour branch void on any chart.
std::string reading(const char* year, const char* month, const char* day, const char* hour,
                    bool monthVoid, bool hourVoid, Useful useful) {
  return sixRelationsText(chartOf(year, month, day, hour).pillars(), {monthVoid, hourVoid},
                    judgement(useful));
}

// The marks of the same reading, as one-character texts.
std::array<std::string, 8> marksOf(const char* year, const char* month, const char* day,
                                   const char* hour, bool monthVoid, bool hourVoid,
                                   Useful useful) {
  // Returns eight marks: a use mark (用 or 忌) and then a state mark for the year stem, month stem,
  // day branch and hour stem, in that order.
  return sixRelationsMarkTexts(sixRelationsMarks(chartOf(year, month, day, hour).pillars(),
                                     {monthVoid, hourVoid}, judgement(useful)));
}

// Skips index CRLFs and returns the following line. It expects the text to have at least that many
// lines.
std::string line(const std::string& text, int index) {
  std::size_t start = 0;
  for (int i = 0; i < index; ++i) start = text.find("\r\n", start) + 2;
  return text.substr(start, text.find("\r\n", start) - start);
}

// Everything after the first blank line, which is the career paragraph.
std::string career(const std::string& text) { return text.substr(text.find("\r\n\r\n") + 4); }

TEST(SixRelations, WorkedExample) {
  // 己酉 丙寅 甲子 辛未: only the month stem is useful; 辛 is the officer of 甲, in the hour.
  const auto chart = chartOf("己酉", "丙寅", "甲子", "辛未");
  // This path runs the real judgeStrength. The voids come from day 甲子, and neither month 寅 nor
  // hour 未 is void.
  const std::string text = chart.sixRelations();
  EXPECT_EQ(text,
            "1、年干己正六亲为：才, 是个忌神,年支酉克制年干,酉旺了,此六亲吉。\r\n"
            "2、月干丙正六亲为：食, 是个用神,月支寅生扶月干,寅旺了,此六亲吉。\r\n"
            "3、日支子代表命主本人的身体。是个忌神,生扶日干,子弱身体好。\r\n"
            "4、时干辛正六亲为：官, 是个忌神,时支未克制时干,未旺了,此六亲吉。\r\n"
            "\r\n"
            "时干辛为正官为第一事业,是个忌神,时支未克制时干,未旺了,工作顺利。");
  const std::array<std::string, 8> marks = chart.marks();
  // Each pair repeats one paragraph's usefulness and its state word, e.g. the day branch is 忌 and
  // 弱, matching "子弱身体好".
  const std::array<std::string, 8> expected = {"忌", "旺", "用", "旺", "忌", "弱", "忌", "旺"};
  EXPECT_EQ(marks, expected);
}

// The state word depends on both flags: supported and useful gives 旺, supported and harmful gives
// 弱, restrained and useful gives 弱, restrained and harmful gives 旺. The closing 此六亲吉 never
// changes.
TEST(SixRelations, StemParagraphClosings) {
  // Year stem 甲 of a 甲 day: 子 supports it, 申 restrains it.
  const struct { const char* year; bool useful; const char* paragraph; } cases[] = {
      {"甲子", true, "1、年干甲正六亲为：比, 是个用神,年支子生扶年干,子旺了,此六亲吉。"},
      {"甲子", false, "1、年干甲正六亲为：比, 是个忌神,年支子生扶年干,子弱了,此六亲吉。"},
      {"甲申", true, "1、年干甲正六亲为：比, 是个用神,年支申克制年干,申弱了,此六亲吉。"},
      {"甲申", false, "1、年干甲正六亲为：比, 是个忌神,年支申克制年干,申旺了,此六亲吉。"},
  };
  for (const auto& c : cases) {
    // Only the year pillar and its usefulness flag vary; all other inputs stay fixed.
    const std::string text =
        reading(c.year, "丙寅", "甲子", "甲子", false, false, {c.useful, false, false, false});
    EXPECT_EQ(line(text, 0), c.paragraph);
  }
}

// For the day branch, the state word follows usefulness alone (用 gives 旺, 忌 gives 弱), whether the
// branch supports or restrains the day stem.
TEST(SixRelations, DayBranchParagraph) {
  const struct { const char* day; bool useful; const char* paragraph; const char* state; } cases[] = {
      {"甲子", true, "3、日支子代表命主本人的身体。是个用神,生扶日干,子旺身体好。", "旺"},
      {"甲子", false, "3、日支子代表命主本人的身体。是个忌神,生扶日干,子弱身体好。", "弱"},
      {"甲申", true, "3、日支申代表命主本人的身体。是个用神,克制日干,申旺身体好。", "旺"},
      {"甲申", false, "3、日支申代表命主本人的身体。是个忌神,克制日干,申弱身体好。", "弱"},
  };
  for (const auto& c : cases) {
    const std::string text =
        reading("甲子", "丙寅", c.day, "甲子", false, false, {false, false, c.useful, false});
    EXPECT_EQ(line(text, 2), c.paragraph);
    // marks[4] and marks[5] are the day branch's use mark and state mark.
    const auto marks = marksOf("甲子", "丙寅", c.day, "甲子", false, false, {false, false, c.useful, false});
    EXPECT_EQ(marks[4], c.useful ? "用" : "忌");
    EXPECT_EQ(marks[5], c.state);
  }
}

// The sentence shared by both void paragraphs, appended after "但…空亡,".
constexpr const char* kVoidTail =
    "大运出现时仍然没有，流年出现时，吉凶反断。大运地支可直接填实到局中空亡处，"
    "此时大运支可直接作用其坐上天干。";

// With the month void, its paragraph drops the branch analysis for the void tail, and the month
// state mark is neither 旺 nor 弱.
TEST(SixRelations, VoidMonthBranch) {
  const std::string text =
      reading("甲子", "丙戌", "甲子", "甲子", true, false, {false, true, false, false});
  EXPECT_EQ(line(text, 1),
            std::string("2、月干丙正六亲为：食, 是个用神,但月令空亡,") + kVoidTail);
  const auto marks = marksOf("甲子", "丙戌", "甲子", "甲子", true, false, {false, true, false, false});
  EXPECT_EQ(marks[2], "用");
  EXPECT_NE(marks[3], "旺");
  EXPECT_NE(marks[3], "弱");
}

// The same rule applies to a void hour branch; marks[6] and marks[7] belong to the hour stem.
TEST(SixRelations, VoidHourBranch) {
  const std::string text =
      reading("甲子", "丙寅", "甲子", "乙亥", false, true, {false, false, false, false});
  EXPECT_EQ(line(text, 3),
            std::string("4、时干乙正六亲为：劫, 是个忌神,但时支空亡,") + kVoidTail);
  const auto marks = marksOf("甲子", "丙寅", "甲子", "乙亥", false, true, {false, false, false, false});
  EXPECT_EQ(marks[6], "忌");
  EXPECT_NE(marks[7], "旺");
  EXPECT_NE(marks[7], "弱");
}

// The day pillar is always 甲子. note names the form under test and is printed when a case fails.
struct CareerCase {
  const char* note;
  const char* year;
  const char* month;
  const char* hour;
  bool monthVoid;
  bool hourVoid;
  Useful useful;
  const char* paragraph;
};

// Both suites reuse this fixture. In the substitute forms the state words and void endings are
// reversed against the officer forms: supported and useful gives 弱, restrained and useful gives
// 旺了, and a void useful stem reads 越克制越吉. A void month there still reads 旬空.
class SixRelationsCareer : public ::testing::TestWithParam<CareerCase> {};

TEST_P(SixRelationsCareer, ReadsExactly) {
  const CareerCase& c = GetParam();
  const std::string text = reading(c.year, c.month, "甲子", c.hour, c.monthVoid, c.hourVoid,
                                   c.useful);
  // The career paragraph must match exactly, spaces and punctuation included.
  EXPECT_EQ(career(text), c.paragraph) << c.note;
  // The whole reading must not end with a CRLF.
  EXPECT_EQ(text.substr(text.size() - 2) == "\r\n", false) << c.note;
}

// Day stem 甲 throughout: its officer (官) is 辛. 酉 supports 辛, 卯 restrains it.
constexpr Useful kNone{false, false, false, false};
// Each constant marks exactly one stem position as useful.
constexpr Useful kYear{true, false, false, false};
constexpr Useful kMonth{false, true, false, false};
constexpr Useful kHour{false, false, false, true};

// The officer forms follow the stem paragraphs' state words, and a void stem ends 越生扶越吉 if useful
// and 越克制越吉 if harmful. The expected texts keep the blank after the first comma in the useful
// month forms. With several officers the month is chosen over the others; for year and hour
// together the hour is chosen, with the prefix 年时. A void month does not affect a year officer.
INSTANTIATE_TEST_SUITE_P(
    OfficerForms, SixRelationsCareer,
    ::testing::Values(
        CareerCase{"month, supported, useful", "甲子", "辛酉", "甲子", false, false, kMonth,
                   "月干辛为正官为第一事业, 是个用神,月支酉生扶月干,酉旺,工作顺利。"},
        CareerCase{"month, supported, harmful", "甲子", "辛酉", "甲子", false, false, kNone,
                   "月干辛为正官为第一事业,是个忌神,月支酉生扶月干,酉弱,工作顺利。"},
        CareerCase{"month, restrained, useful", "甲子", "辛卯", "甲子", false, false, kMonth,
                   "月干辛为正官为第一事业, 是个用神,月支卯克制月干,卯弱,工作顺利。"},
        CareerCase{"month, restrained, harmful", "甲子", "辛卯", "甲子", false, false, kNone,
                   "月干辛为正官为第一事业,是个忌神,月支卯克制月干,卯旺了,工作顺利。"},
        CareerCase{"month, void, useful", "甲子", "辛卯", "甲子", true, false, kMonth,
                   "月干辛为正官为第一事业,是个用神,但月令旬空,运支填实后越生扶越吉。"},
        CareerCase{"month, void, harmful", "甲子", "辛卯", "甲子", true, false, kNone,
                   "月干辛为正官为第一事业,是个忌神,但月令旬空,运支填实后越克制越吉。"},
        CareerCase{"hour, supported, useful", "甲子", "丙寅", "辛酉", false, false, kHour,
                   "时干辛为正官为第一事业,是个用神,时支酉生扶时干,酉旺,工作顺利。"},
        CareerCase{"hour, supported, harmful", "甲子", "丙寅", "辛酉", false, false, kNone,
                   "时干辛为正官为第一事业,是个忌神,时支酉生扶时干,酉弱,工作顺利。"},
        CareerCase{"hour, restrained, useful", "甲子", "丙寅", "辛卯", false, false, kHour,
                   "时干辛为正官为第一事业,是个用神,时支卯克制时干,卯弱,工作顺利。"},
        CareerCase{"hour, restrained, harmful", "甲子", "丙寅", "辛卯", false, false, kNone,
                   "时干辛为正官为第一事业,是个忌神,时支卯克制时干,卯旺了,工作顺利。"},
        CareerCase{"hour, void, useful", "甲子", "丙寅", "辛卯", false, true, kHour,
                   "时干辛为正官为第一事业,是个用神,但时支空亡,运支填实后越生扶越吉。"},
        CareerCase{"hour, void, harmful", "甲子", "丙寅", "辛卯", false, true, kNone,
                   "时干辛为正官为第一事业,是个忌神,但时支空亡,运支填实后越克制越吉。"},
        CareerCase{"year, supported, useful", "辛酉", "丙寅", "甲子", false, false, kYear,
                   "年干辛为正官为第一事业,是个用神,年支酉生扶年干,酉旺,工作顺利。"},
        CareerCase{"year, supported, harmful", "辛酉", "丙寅", "甲子", false, false, kNone,
                   "年干辛为正官为第一事业,是个忌神,年支酉生扶年干,酉弱,工作顺利。"},
        CareerCase{"year, restrained, useful", "辛卯", "丙寅", "甲子", false, false, kYear,
                   "年干辛为正官为第一事业,是个用神,年支卯克制年干,卯弱,工作顺利。"},
        CareerCase{"year, restrained, harmful; a void month does not matter", "辛卯", "丙寅",
                   "甲子", true, false, kNone,
                   "年干辛为正官为第一事业,是个忌神,年支卯克制年干,卯旺了,工作顺利。"},
        CareerCase{"year and month", "辛卯", "辛酉", "甲子", false, false, kMonth,
                   "天干两官,以月干辛为正官为第一事业, 是个用神,月支酉生扶月干,酉旺,工作顺利。"},
        CareerCase{"month and hour", "甲子", "辛酉", "辛卯", false, false, kNone,
                   "天干两官,以月干辛为正官为第一事业,是个忌神,月支酉生扶月干,酉弱,工作顺利。"},
        CareerCase{"year and hour", "辛酉", "丙寅", "辛卯", false, false, kHour,
                   "天干年时两官,以时干辛为正官为第一事业,是个用神,时支卯克制时干,卯弱,工作顺利。"},
        CareerCase{"all three", "辛酉", "辛卯", "辛丑", false, false, kNone,
                   "天干三官,以月干辛为正官为第一事业,是个忌神,月支卯克制月干,卯旺了,工作顺利。"}));

// No officer. Day stem 甲 is yang: the hour stem stands in when the month stem is yang and the
// hour stem yin, the month stem otherwise. 卯 supports 丁, 酉 restrains it; 亥 supports 乙,
// 酉 restrains it.
INSTANTIATE_TEST_SUITE_P(
    SubstituteForms, SixRelationsCareer,
    ::testing::Values(
        CareerCase{"yin month stem, supported, useful", "甲子", "丁卯", "乙亥", false, false,
                   kMonth, "月干丁为正官的百神六亲为第一事业,是个用神,月支卯生扶月干,卯弱,工作顺利。"},
        CareerCase{"yin month stem, supported, harmful", "甲子", "丁卯", "乙亥", false, false,
                   kNone, "月干丁为正官的百神六亲为第一事业,是个忌神,月支卯生扶月干,卯旺,工作顺利。"},
        CareerCase{"yin month stem, restrained, useful", "甲子", "丁酉", "丙子", false, false,
                   kMonth, "月干丁为正官的百神六亲为第一事业,是个用神,月支酉克制月干,酉旺了,工作顺利。"},
        CareerCase{"yin month stem, restrained, harmful", "甲子", "丁酉", "丙子", false, false,
                   kNone, "月干丁为正官的百神六亲为第一事业,是个忌神,月支酉克制月干,酉弱,工作顺利。"},
        CareerCase{"yin month stem, void, useful", "甲子", "丁酉", "乙亥", true, false, kMonth,
                   "月干丁为正官的百神六亲为第一事业,是个用神,但月令旬空,运支填实后越克制越吉。"},
        CareerCase{"yin month stem, void, harmful", "甲子", "丁酉", "乙亥", true, false, kNone,
                   "月干丁为正官的百神六亲为第一事业,是个忌神,但月令旬空,运支填实后越生扶越吉。"},
        CareerCase{"yang month and hour stems: the month", "甲子", "丙寅", "丙寅", false, false,
                   kMonth, "月干丙为正官的百神六亲为第一事业,是个用神,月支寅生扶月干,寅弱,工作顺利。"},
        CareerCase{"yang month, yin hour: the hour, supported, useful", "甲子", "丙寅", "乙亥",
                   false, false, kHour,
                   "时干乙为正官的百神六亲为第一事业,是个用神,时支亥生扶时干,亥弱,工作顺利。"},
        CareerCase{"the hour, supported, harmful", "甲子", "丙寅", "乙亥", false, false, kNone,
                   "时干乙为正官的百神六亲为第一事业,是个忌神,时支亥生扶时干,亥旺,工作顺利。"},
        CareerCase{"the hour, restrained, useful", "甲子", "丙寅", "乙酉", false, false, kHour,
                   "时干乙为正官的百神六亲为第一事业,是个用神,时支酉克制时干,酉旺了,工作顺利。"},
        CareerCase{"the hour, restrained, harmful", "甲子", "丙寅", "乙酉", false, false, kNone,
                   "时干乙为正官的百神六亲为第一事业,是个忌神,时支酉克制时干,酉弱,工作顺利。"},
        CareerCase{"the hour, void, useful", "甲子", "丙寅", "乙亥", false, true, kHour,
                   "时干乙为正官的百神六亲为第一事业,是个用神,但时支旬空,运支填实后越克制越吉。"},
        CareerCase{"the hour, void, harmful", "甲子", "丙寅", "乙亥", false, true, kNone,
                   "时干乙为正官的百神六亲为第一事业,是个忌神,但时支旬空,运支填实后越生扶越吉。"}));

}  // namespace
}  // namespace tess
