// Lists, candidate years and the reading of typed pillars.
#include "reverse/typed_pillars.h"

#include <gtest/gtest.h>

#include "vocabulary/vocabulary.h"
#include "reverse/pillar_choice.h"
#include "reverse/pillar_lists.h"

namespace tess {
namespace {

// Turns a cycle number, 1 to 60 in these tests, into its two-character name so that results can be
// compared as text.
std::string pairName(int pair) { return vestrel::Pillar::fromCycle(pair).text(); }
// The inverse of pairName; every name passed in here is one of the sixty pairs.
int pairNumber(std::string_view pair) { return pillarNamed(pair).value().cycleNumber(); }

// Stems are numbered 1 to 10 here, so 1 is 甲, 5 is 戊 and 6 is 己.
TEST(PillarLists, MonthAndHourListsStartAtTheFiveTigersAndFiveRats) {
  const auto jiaMonths = monthPairsOfYearStem(1);
  EXPECT_EQ(pairName(jiaMonths[0]), "丙寅");
  EXPECT_EQ(pairName(jiaMonths[11]), "丁丑");
  // The 戊 year's list is the only one that wraps past 癸亥.
  const auto wuMonths = monthPairsOfYearStem(5);
  EXPECT_EQ(pairName(wuMonths[0]), "甲寅");
  EXPECT_EQ(pairName(wuMonths[9]), "癸亥");
  // Index 10 wraps from the sixtieth pair, 癸亥, back to the first, 甲子.
  EXPECT_EQ(pairName(wuMonths[10]), "甲子");
  EXPECT_EQ(pairName(wuMonths[11]), "乙丑");
  EXPECT_EQ(monthPairsOfYearStem(6), monthPairsOfYearStem(1));  // 己 as 甲
  const auto wuHours = hourPairsOfDayStem(5);
  EXPECT_EQ(pairName(wuHours[0]), "壬子");
  EXPECT_EQ(pairName(wuHours[6]), "戊午");
  EXPECT_EQ(pairName(wuHours[11]), "癸亥");
  // Month lists are checked against the low end of 1 to 60 and hour lists against the high end,
  // which catches an off-by-one at the wrap.
  for (int stem = 1; stem <= 10; ++stem) {
    for (int pair : monthPairsOfYearStem(stem)) EXPECT_GE(pair, 1);
    for (int pair : hourPairsOfDayStem(stem)) EXPECT_LE(pair, 60);
  }
  // Odd stems pair only with the six odd-numbered branches and even stems only with the even ones.
  EXPECT_EQ(branchesOfPolarity(1), (std::array<int, 6>{1, 3, 5, 7, 9, 11}));
  EXPECT_EQ(branchesOfPolarity(10), (std::array<int, 6>{2, 4, 6, 8, 10, 12}));
}

TEST(PillarLists, CandidateYearsOfTheCycle) {
  // A pair recurs every 60 years, and four candidates are listed from 1924 on.
  const auto jiazi = candidateYearsOfPair(pairNumber("甲子"));
  EXPECT_EQ(jiazi.years, (std::array<int, 4>{1924, 1984, 2044, 2104}));
  // visible(i) tells whether the i-th candidate is offered: 2044 at index 2 is offered and 2104 at
  // index 3 is not.
  EXPECT_TRUE(jiazi.visible(2));
  EXPECT_FALSE(jiazi.visible(3));
  const auto guihai = candidateYearsOfPair(pairNumber("癸亥"));
  EXPECT_EQ(guihai.years[0], 1983);
  EXPECT_EQ(guihai.years[1], 2043);
  // 癸亥's third candidate is 2103, which is hidden, as are 辛酉's 2101 and 壬戌's 2102, while 庚申's 2100
  // stays visible.
  EXPECT_FALSE(guihai.visible(2));
  for (const char* pillar : {"辛酉", "壬戌"}) EXPECT_FALSE(candidateYearsOfPair(pairNumber(pillar)).visible(2));
  EXPECT_TRUE(candidateYearsOfPair(pairNumber("庚申")).visible(2));  // 2100
}

TEST(ListTexts, EntriesAreReadAndFreeTextNamesItsList) {
  // Six list entries in order: year stem, year branch, month pair, day stem, day branch and hour
  // pair.
  const ListTexts good{"戊", "辰", "甲子", "癸", "亥", "壬戌"};
  const auto read = readListTexts(good);
  ASSERT_TRUE(read.choice);
  // The choice holds list positions rather than cycle numbers: 戊 is stem 4, 辰 is position 2 among
  // the odd branches 子寅辰午申戌, 甲子 is position 10 of the 戊 months, 亥 is position 5 among the even
  // branches, and 壬戌 is position 10 of the 癸 hours.
  EXPECT_EQ(*read.choice, (PillarChoice{4, 2, 10, 9, 5, 10}));
  const BirthQuery q = queryOf(*read.choice);
  // queryOf turns the positions back into cycle pairs.
  EXPECT_EQ(pairName(q.yearPair), "戊辰");
  EXPECT_EQ(pairName(monthPairOf(q)), "甲子");
  EXPECT_EQ(pairName(q.dayPair), "癸亥");

  // Each row spoils a single entry, and the message names that entry's list; a whole pair typed
  // into a one-character slot is refused as well.
  const struct {
    ListTexts texts;
    const char* message;
  } refused[] = {
      {{"", "辰", "甲子", "癸", "亥", "壬戌"}, "请从列表中选择年干。"},
      {{"戊辰", "辰", "甲子", "癸", "亥", "壬戌"}, "请从列表中选择年干。"},
      {{"戊", "丑", "甲子", "癸", "亥", "壬戌"}, "请从列表中选择年支。"},  // unlike polarity
      {{"戊", "辰", "丙子", "癸", "亥", "壬戌"}, "请从列表中选择月柱。"},  // not a 戊 month
      {{"戊", "辰", "甲子", "x", "亥", "壬戌"}, "请从列表中选择日干。"},
      {{"戊", "辰", "甲子", "癸", "子", "壬戌"}, "请从列表中选择日支。"},
      {{"戊", "辰", "甲子", "癸", "亥", "甲戌"}, "请从列表中选择时柱。"},
  };
  for (const auto& c : refused) {
    const auto r = readListTexts(c.texts);
    // The message is streamed in only to label a failure.
    EXPECT_FALSE(r.choice) << c.message;
    EXPECT_EQ(r.message, c.message);
  }
}

TEST(TypedPillars, ReadsCorrectsAndRefuses) {
  using O = TypedPillars::Outcome;
  // Positions for 甲子 丙寅 戊辰 戊午: 丙寅 opens the 甲 year's month list, and 戊午 is position 6 of the 戊
  // day's hour list.
  const PillarChoice jiaziBingyinWuchenWu{0, 0, 0, 4, 2, 6};
  // Extra blanks and any text after the fourth pair are accepted; a stem and branch of unlike
  // polarity, such as 丁寅, are refused; a real pair in the wrong list, such as 戊寅 for a 甲 year, is
  // corrected, and the caption names each correction.
  const struct {
    const char* typed;
    O outcome;
    const char* caption;
  } cases[] = {
      {"甲子 丙寅 戊辰 戊午", O::Parsed, "方式二"},
      {"甲子  丙寅 戊辰   戊午", O::Parsed, "方式二"},
      {"   甲子 丙寅 戊辰 戊午  ", O::Parsed, "方式二"},
      {"甲子 丙寅 戊辰 戊午 多余的字", O::Parsed, "方式二"},
      {"甲子 丁寅 戊辰 庚午", O::Refused, "方式二  干支不匹配!"},
      {"甲子 丙寅 戊辰 丙未", O::Refused, "方式二  干支不匹配!"},
      {"甲子 戊寅 戊辰 戊午", O::Parsed, "方式二  ?甲年寅月应是:丙寅  已按 甲子 丙寅 戊辰 戊午 查找"},
      {"甲子 丙寅 戊辰 丙午", O::Parsed, "方式二  ?戊日午时应是:戊午  已按 甲子 丙寅 戊辰 戊午 查找"},
      {"甲子 戊寅 戊辰 庚午", O::Parsed, "方式二  ?甲年寅月应是:丙寅  ?戊日午时应是:戊午  已按 甲子 丙寅 戊辰 戊午 查找"},
      {"甲子 丙寅 戊辰 戊x", O::Refused, "方式二  输入文字有误!"},
      {"abcdefghijk", O::Refused, "方式二  输入文字有误!"},
      {"甲子    丙寅戊辰庚午", O::Refused, "方式二  输入文字有误!"},  // 10 characters once collapsed
      {"甲子 丙寅 戊辰 戊", O::TooShort, ""},
      {"", O::TooShort, ""},
  };
  for (const auto& c : cases) {
    const TypedPillars t = parseTypedPillars(c.typed);
    EXPECT_EQ(t.outcome, c.outcome) << c.typed;
    EXPECT_EQ(t.caption, c.caption) << c.typed;
    // A choice is compared only for parsed text; refused and too-short results have no choice that
    // is checked.
    if (c.outcome == O::Parsed) {
      EXPECT_EQ(t.choice, jiaziBingyinWuchenWu) << c.typed;
    }
  }
}

// The box takes 32,767 characters and a paste may hold more: the blanks are collapsed in one
// pass, so a long text is read at once instead of after minutes of repeated passes.
TEST(TypedPillars, LongTextsAreReadLikeShortOnes) {
  // A million blanks sit between the first two pairs; collapsed to one, the text reads as the
  // usual four pairs.
  const std::string wide = "甲子" + std::string(1'000'000, ' ') + "丙寅 戊辰 戊午";
  const TypedPillars spaced = parseTypedPillars(wide);
  EXPECT_EQ(spaced.outcome, TypedPillars::Outcome::Parsed);
  EXPECT_EQ(spaced.caption, "方式二");
  EXPECT_EQ(spaced.choice, (PillarChoice{0, 0, 0, 4, 2, 6}));

  // The fillers after the four mismatched pairs lengthen the input without changing the refusal.
  std::string tail = "甲子 丁寅 戊辰 庚午 ";
  for (int i = 0; i < 100'000; ++i) tail += "天  地 ";
  EXPECT_EQ(parseTypedPillars(tail).caption, "方式二  干支不匹配!");
}

TEST(TypedPillars, BranchesPlaceTheMonthAndHour) {
  // 癸亥 sits at branch position 5 among the even branches, and 乙丑 is position 11 of the 癸 year's
  // months, as is 癸亥 of the 癸 day's hours.
  const TypedPillars t = parseTypedPillars("癸亥 乙丑 癸亥 癸亥");
  ASSERT_EQ(t.outcome, TypedPillars::Outcome::Parsed);
  EXPECT_EQ(t.choice, (PillarChoice{9, 5, 11, 9, 5, 11}));
  EXPECT_EQ(t.caption, "方式二");
  // 丙子 is placed by its branch as the eleventh month of a 甲 year, position 10, and is not taken as
  // the first.
  EXPECT_EQ(parseTypedPillars("甲子 丙子 甲子 甲子").choice.monthIndex, 10);
}

}  // namespace
}  // namespace tess
