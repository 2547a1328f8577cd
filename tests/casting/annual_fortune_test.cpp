// The annual fortune texts: the four telling rows word for word, and every text in the stated
// form "流年" + the annual ten god's full name + "，" + a quoted couplet + a comment.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/annual_fortune.h"

namespace {

TEST(AnnualFortune, TellingRows) {
  EXPECT_EQ(tess::AnnualFortuneTexts[1][1],
            "流年比肩，“千里风云凋玉树，三分雨露萎荆花”，此年办事多阻，图谋难成，凡事不遂。");
  EXPECT_EQ(tess::AnnualFortuneTexts[5][1],
            "流年偏财，“作福途中遇风雨，待放花木枝叶枯”，此年要以守为安，事多烦扰，运途艰难，易患病灾，"
            "同性交往防止嫉妒，异性交往防止误会和麻烦！");
  EXPECT_EQ(tess::AnnualFortuneTexts[7][4],
            "流年七杀，“一池春水今朝雨，满地残花昨夜风。”此年是非多官司连累，提防小人亲友有变。");
  EXPECT_EQ(tess::AnnualFortuneTexts[10][10],
            "流年正印，“口念弥陀不脱尘，在家修道散鬼神。”此年家事不宁，劳苦奔波，孝服凶灾注。");
}

TEST(AnnualFortune, EveryTextHasTheStatedForm) {
  const char* const fullNames[] = {"比肩", "劫财", "食神", "伤官", "偏财",
                                   "正财", "偏官", "正官", "偏印", "正印"};
  std::set<std::string> distinct;
  for (int annual = 1; annual <= 10; ++annual) {
    for (int luck = 1; luck <= 10; ++luck) {
      const std::string text(tess::annualFortuneText(static_cast<tess::TenGod>(annual - 1),
                                                     static_cast<tess::TenGod>(luck - 1)));
      const bool sevenKillings = annual == 7 && luck >= 4 && luck <= 6;
      const std::string head =
          std::string("流年") + (sevenKillings ? "七杀" : fullNames[annual - 1]) + "，“";
      EXPECT_EQ(text.rfind(head, 0), 0u) << annual << "," << luck << " " << text;
      const auto close = text.find("”");
      ASSERT_NE(close, std::string::npos) << text;
      EXPECT_GT(text.size(), close + 3) << "a comment follows the couplet: " << text;
      distinct.insert(text);
    }
  }
  EXPECT_EQ(distinct.size(), 100u);
}

// The year's ten god picks the row, the luck pillar's the column.
TEST(AnnualFortune, TheYearsTenGodPicksTheRow) {
  using tess::TenGod;
  EXPECT_EQ(tess::annualFortuneText(TenGod::BiJian, TenGod::BiJian), tess::AnnualFortuneTexts[1][1]);
  EXPECT_EQ(tess::annualFortuneText(TenGod::PianCai, TenGod::BiJian), tess::AnnualFortuneTexts[5][1]);
  EXPECT_EQ(tess::annualFortuneText(TenGod::QiSha, TenGod::ShangGuan),
            "流年七杀，“一池春水今朝雨，满地残花昨夜风。”此年是非多官司连累，提防小人亲友有变。");
  EXPECT_EQ(tess::annualFortuneText(TenGod::ZhengYin, TenGod::ZhengYin), tess::AnnualFortuneTexts[10][10]);
}

}  // namespace
