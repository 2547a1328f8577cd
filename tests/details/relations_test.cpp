// Relations among the eight characters and with a chosen luck pillar and year, each kind
// against its rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "details/chart_details.h"

namespace {

using vestrel::Branch;
using vestrel::Pillar;
using vestrel::Stem;

Pillar pillar(std::string_view text) {
  for (int n = 1; n <= 60; ++n)
    if (Pillar::fromCycle(n).text() == text) return Pillar::fromCycle(n);
  ADD_FAILURE() << "no pillar " << text;
  return Pillar::fromCycle(1);
}

tess::ChartDetails chart(std::string_view y, std::string_view m, std::string_view d, std::string_view h) {
  tess::ChartDetailsInput in;
  in.year = pillar(y);
  in.month = pillar(m);
  in.day = pillar(d);
  in.hour = pillar(h);
  in.birthYear = 2000;
  in.luckStartYear = 2005;
  auto r = tess::chartDetails(in);
  EXPECT_TRUE(r.details) << r.error;
  return r.details.value_or(tess::ChartDetails{});
}

// "子丑六合 年支月支" for each relation, to compare lists as texts.
std::vector<std::string> texts(const std::vector<tess::ChartRelation>& relations) {
  std::vector<std::string> out;
  for (const auto& r : relations) {
    std::string t = tess::relationText(r) + " ";
    for (int i = 0; i < r.size; ++i) t += tess::positionName(r.members[static_cast<std::size_t>(i)]);
    out.push_back(t);
  }
  return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Every pair of positions is compared, not only neighbours: 甲 year and 己 hour combine.
TEST(Relations, StemCombinationAndClashAcrossAllPairs) {
  const auto t = texts(chart("甲子", "丙寅", "庚午", "己卯").relations);
  EXPECT_TRUE(contains(t, "甲己五合 年干时干"));
  EXPECT_TRUE(contains(t, "甲庚相冲 年干日干"));
}

// 戊 and 己 clash with nothing: the stems' 相冲 is 甲庚 乙辛 丙壬 丁癸 only.
TEST(Relations, EarthStemsDoNotClash) {
  const auto t = texts(chart("戊子", "戊午", "己巳", "己亥").relations);
  for (const auto& x : t) EXPECT_EQ(x.find("相冲"), std::string::npos) << x;
}

// 六合 子丑, 六冲 子午, 六害 子未, 相破 子酉, 相刑 子卯.
TEST(Relations, BranchPairsOfEachKind) {
  auto t = texts(chart("甲子", "乙丑", "丙午", "丁酉").relations);
  EXPECT_TRUE(contains(t, "子丑六合 年支月支"));
  EXPECT_TRUE(contains(t, "子午六冲 年支日支"));
  EXPECT_TRUE(contains(t, "丑午六害 月支日支"));
  EXPECT_TRUE(contains(t, "子酉相破 年支时支"));
  t = texts(chart("甲子", "丁卯", "丙子", "乙未").relations);
  EXPECT_TRUE(contains(t, "子卯相刑 年支月支"));
  EXPECT_TRUE(contains(t, "卯子相刑 月支日支"));
  EXPECT_TRUE(contains(t, "子未六害 年支时支"));
  EXPECT_TRUE(contains(t, "卯未半合 月支时支"));
}

// 三合 with all three present; a repeated character makes one entry per set of positions, and
// the 半合 of a full 三合 is not listed.
TEST(Relations, FullTriadAndRepeatedCharacters) {
  const auto t = texts(chart("庚申", "甲子", "壬辰", "丙子").relations);
  EXPECT_TRUE(contains(t, "申子辰三合 年支月支日支"));
  EXPECT_TRUE(contains(t, "申子辰三合 年支时支日支"));
  for (const auto& x : t) EXPECT_EQ(x.find("半合"), std::string::npos) << x;
}

// 半合: the 旺 branch with its 生 or 墓 branch, never 生 with 墓.
TEST(Relations, HalfCombinationNeedsTheProsperousBranch) {
  auto t = texts(chart("庚申", "甲子", "甲戌", "甲戌").relations);
  EXPECT_TRUE(contains(t, "申子半合 年支月支"));
  t = texts(chart("庚申", "甲戌", "壬辰", "甲戌").relations);
  for (const auto& x : t) EXPECT_EQ(x.find("半合"), std::string::npos) << x;
}

// 三会 寅卯辰; 三刑 寅巳申 with all three, 相刑 of a pair when the third is absent; 自刑 辰辰.
TEST(Relations, MeetingsPunishmentsAndSelfPunishment) {
  auto t = texts(chart("甲寅", "丁卯", "戊辰", "丙辰").relations);
  EXPECT_TRUE(contains(t, "寅卯辰三会 年支月支日支"));
  EXPECT_TRUE(contains(t, "寅卯辰三会 年支月支时支"));
  EXPECT_TRUE(contains(t, "辰辰自刑 日支时支"));
  EXPECT_TRUE(contains(t, "卯辰六害 月支日支"));
  t = texts(chart("甲寅", "己巳", "壬申", "甲子").relations);
  EXPECT_TRUE(contains(t, "寅巳申三刑 年支月支日支"));
  for (const auto& x : t) EXPECT_EQ(x.find("相刑"), std::string::npos) << x;
  EXPECT_TRUE(contains(t, "巳申六合 月支日支"));
  EXPECT_TRUE(contains(t, "巳申相破 月支日支"));
  EXPECT_TRUE(contains(t, "寅巳六害 年支月支"));
  EXPECT_TRUE(contains(t, "寅申六冲 年支日支"));
  t = texts(chart("乙丑", "丙戌", "甲子", "甲子").relations);
  EXPECT_TRUE(contains(t, "丑戌相刑 年支月支"));
  EXPECT_TRUE(contains(t, "丑子六合 年支日支"));
  EXPECT_TRUE(contains(t, "丑子六合 年支时支"));
}

// 自刑 only for 辰 午 酉 亥: two 子 do not punish each other.
TEST(Relations, SelfPunishmentOnlyForItsFourBranches) {
  const auto t = texts(chart("甲子", "丙子", "戊午", "庚午").relations);
  EXPECT_TRUE(contains(t, "午午自刑 日支时支"));
  for (const auto& x : t) EXPECT_EQ(x.find("子子"), std::string::npos) << x;
}

// With a chosen luck pillar and year: only relations that take in a chosen character, and the
// luck and the year also with each other.
TEST(Relations, WithLuckPillarAndYear) {
  const auto c = chart("甲子", "丙寅", "戊辰", "庚申");
  const auto t = texts(tess::relationsWith(c, pillar("己未"), pillar("庚午")));
  EXPECT_TRUE(contains(t, "甲己五合 年干运干"));
  EXPECT_TRUE(contains(t, "子未六害 年支运支"));
  EXPECT_TRUE(contains(t, "子午六冲 年支年运支"));
  EXPECT_TRUE(contains(t, "未午六合 运支年运支"));
  EXPECT_TRUE(contains(t, "甲庚相冲 年干年运干"));
  for (const auto& x : t) EXPECT_NE(x.find("运"), std::string::npos) << x;
  // The chart's own 申子辰 is complete, so no 半合 of it appears with the luck either.
  EXPECT_TRUE(contains(texts(c.relations), "申子辰三合 时支年支日支"));
}

}  // namespace
