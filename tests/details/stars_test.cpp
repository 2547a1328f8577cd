// The stars of the one table, each found on small charts worked by hand from its rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "details/chart_details.h"
#include "details/star_help.h"

namespace {

using vestrel::Pillar;

Pillar pillar(std::string_view text) {
  for (int n = 1; n <= 60; ++n)
    if (Pillar::fromCycle(n).text() == text) return Pillar::fromCycle(n);
  ADD_FAILURE() << "no pillar " << text;
  return Pillar::fromCycle(1);
}

tess::ChartDetails chart(std::string_view four, vestrel::Sex sex = vestrel::Sex::Male) {
  tess::ChartDetailsInput in;
  in.year = pillar(four.substr(0, 6));
  in.month = pillar(four.substr(7, 6));
  in.day = pillar(four.substr(14, 6));
  in.hour = pillar(four.substr(21, 6));
  in.sex = sex;
  in.birthYear = 2000;
  in.luckStartYear = 2005;
  auto r = tess::chartDetails(in);
  EXPECT_TRUE(r.details) << r.error;
  return r.details.value_or(tess::ChartDetails{});
}

// "天乙贵人(年干) 太极贵人(日干)": a pillar's stars as text, in their order.
std::string starsOf(const tess::ChartDetails& c, int pillar) {
  std::string out;
  for (const auto& s : c.pillars[static_cast<std::size_t>(pillar)].stars) {
    if (!out.empty()) out += ' ';
    out += std::string(tess::starName(s.star)) + "(" + std::string(tess::starSourceName(s.from)) + ")";
  }
  return out;
}

// 甲子 丙寅 戊辰 庚申: 太极 甲子午 戊辰戌丑未; 文昌 戊申; 飞刃 戊子 (冲午); 红艳 戊辰; 月德 寅月丙 on
// the month's own stem; 驿马 子年寅; 孤辰 子年寅; 丧门 子年寅; 华盖 子年辰; 将星 辰日子 (the year's
// own 子 finds none from itself).
TEST(Stars, JiaZiYearWuChenDay) {
  const auto c = chart("甲子 丙寅 戊辰 庚申");
  EXPECT_EQ(starsOf(c, 0), "太极贵人(年干) 飞刃(日干) 将星(日支)");
  EXPECT_EQ(starsOf(c, 1), "月德贵人(月支) 驿马(年支) 孤辰(年支) 丧门(年支)");
  EXPECT_EQ(starsOf(c, 2), "太极贵人(日干) 红艳煞(日干) 华盖(年支)");
  EXPECT_EQ(starsOf(c, 3), "文昌贵人(日干)");
}

// A 辰 year and a 辰 day each find 华盖 on the other, never on themselves. 壬辰 辛亥 庚辰 丙子:
// 国印 庚辰; 文昌 庚亥; 太极 庚寅亥; 天德合 亥月庚; 亡神 辰年亥; 红鸾 辰年亥; 元辰 阳男 戌后亥;
// 将星 辰子; 魁罡 and 十恶大败 庚辰日.
TEST(Stars, ChenYearAndChenDayFindHuaGaiOnEachOther) {
  const auto c = chart("壬辰 辛亥 庚辰 丙子");
  EXPECT_EQ(starsOf(c, 0), "国印贵人(日干) 华盖(日支)");
  EXPECT_EQ(starsOf(c, 1), "太极贵人(日干) 文昌贵人(日干) 亡神(年支) 红鸾(年支) 元辰(年支)");
  EXPECT_EQ(starsOf(c, 2), "国印贵人(日干) 天德合(月支) 华盖(年支) 魁罡(日柱) 十恶大败(日柱)");
  EXPECT_EQ(starsOf(c, 3), "将星(年支)");
  // 阴女 of a yang year counts 元辰 before the clash: 戌前酉, on no pillar here.
  EXPECT_FALSE(chart("壬辰 辛亥 庚辰 丙子", vestrel::Sex::Female).pillars[1].stars.has(tess::Star::YuanChen));
}

// 元辰: 阳男阴女 the branch after the clash of the year branch, 阴男阳女 the one before it.
TEST(Stars, YuanChenByYearPolarityAndSex) {
  const auto man = chart("甲子 己巳 辛未 癸巳");
  const auto woman = chart("甲子 己巳 辛未 癸巳", vestrel::Sex::Female);
  EXPECT_TRUE(man.pillars[2].stars.has(tess::Star::YuanChen));
  EXPECT_FALSE(man.pillars[1].stars.has(tess::Star::YuanChen));
  EXPECT_TRUE(woman.pillars[1].stars.has(tess::Star::YuanChen));
  EXPECT_TRUE(woman.pillars[3].stars.has(tess::Star::YuanChen));
  EXPECT_FALSE(woman.pillars[2].stars.has(tess::Star::YuanChen));
}

// 天德 卯月申 is a branch; 月德合 卯月己 on the month's own stem; 天乙 乙子申 壬卯巳; 太极 乙子午
// 壬巳申; 金舆 壬丑; 羊刃 壬子; 红艳 壬子; 亡神 丑年申; 灾煞 丑年卯; 红鸾 丑年寅, 天喜 申; 丧门
// 丑年卯; 将星 申日子; 十恶大败 壬申日.
TEST(Stars, TianDeAsABranchAndYueDeHeOnItsOwnMonth) {
  const auto c = chart("乙丑 己卯 壬申 庚子");
  EXPECT_EQ(starsOf(c, 0), "金舆(日干)");
  EXPECT_EQ(starsOf(c, 1), "天乙贵人(日干) 月德合(月支) 灾煞(年支) 丧门(年支)");
  EXPECT_EQ(starsOf(c, 2), "天乙贵人(年干) 太极贵人(日干) 天德贵人(月支) 亡神(年支) 天喜(年支) 十恶大败(日柱)");
  EXPECT_EQ(starsOf(c, 3), "天乙贵人(年干) 太极贵人(年干) 羊刃(日干) 红艳煞(日干) 将星(日支)");
}

// 天赦 春戊寅; 阴差阳错 戊寅; 空亡 of 戊寅's decade (甲戌旬 申酉) on the hour's 酉.
TEST(Stars, TianSheYinChaYangCuoAndKongWang) {
  const auto c = chart("甲子 丙寅 戊寅 辛酉");
  EXPECT_TRUE(c.pillars[2].stars.has(tess::Star::TianShe));
  EXPECT_TRUE(c.pillars[2].stars.has(tess::Star::YinChaYangCuo));
  EXPECT_TRUE(c.pillars[3].stars.has(tess::Star::KongWang));
  EXPECT_FALSE(c.pillars[2].stars.has(tess::Star::KongWang));
  // The same day in an autumn month is no 天赦 day.
  EXPECT_FALSE(chart("甲子 壬申 戊寅 辛酉").pillars[2].stars.has(tess::Star::TianShe));
}

// 金神 乙丑 己巳 癸酉 on the day and on the hour pillar.
TEST(Stars, JinShenOnDayAndHour) {
  const auto c = chart("庚午 己卯 己巳 癸酉");
  EXPECT_NE(starsOf(c, 2).find("金神(日柱)"), std::string::npos);
  EXPECT_NE(starsOf(c, 3).find("金神(时柱)"), std::string::npos);
}

// Each star of the table is named, with its lookup, where it is searched and its rule.
TEST(StarTable, EveryStarIsDocumented) {
  for (const auto& s : tess::starTable()) {
    EXPECT_FALSE(s.name.empty());
    EXPECT_FALSE(s.lookup.empty()) << s.name;
    EXPECT_FALSE(s.searchedIn.empty()) << s.name;
    EXPECT_FALSE(s.rule.empty()) << s.name;
    EXPECT_FALSE(s.meaning.empty()) << s.name;
    EXPECT_EQ(tess::starNamed(s.name), s.star) << s.name;
  }
}

// The help names every star of the table, in the table's order, each under its name with the
// lines of its lookup, its rule and its meaning exactly as the chart's tooltip has them.
TEST(StarTable, TheHelpShowsEveryStarsLookupInTheTablesOrder) {
  const std::string help = tess::starHelpText();
  std::size_t after = 0;
  for (const auto& s : tess::starTable()) {
    std::string block = "\n【" + std::string(s.name) + "】\n";
    const std::string lookup = tess::starLookupText(s);
    for (std::size_t from = 0; from <= lookup.size();) {
      const std::size_t end = std::min(lookup.find('\n', from), lookup.size());
      block += "    " + lookup.substr(from, end - from) + "\n";
      from = end + 1;
    }
    const std::size_t at = help.find(block, after);
    ASSERT_NE(at, std::string::npos) << s.name << " missing or out of order";
    after = at + block.size();
  }
  EXPECT_EQ(after, help.size()) << "the help ends with the table's last star";
}

// A star's lookup text is its three parts from the table, in the order the tooltip shows them.
TEST(StarTable, LookupTextIsTheTablesLookupRuleAndMeaning) {
  const tess::StarInfo& blade = tess::starInfo(tess::Star::YangRen);
  EXPECT_EQ(tess::starLookupText(blade),
            "查法:以日干查,查四柱地支\n"
            "口诀/规则:禄前一位为刃:甲刃在卯,乙刃在辰,丙戊刃在午,丁己刃在未,庚刃在酉,辛刃在戌,壬刃在子,癸刃在丑。\n"
            "刚烈之星,身弱喜之以助身,身强逢之主冲动、损伤。");
}

}  // namespace
