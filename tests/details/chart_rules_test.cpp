// The pillar rules of the professional chart, each against its rule or worked example.
#include <gtest/gtest.h>

#include <string>

#include "details/chart_details.h"

namespace {

using tess::ChartDetailsInput;
using vestrel::Branch;
using vestrel::Pillar;
using vestrel::Stem;

Stem stem(std::string_view name) {
  for (int i = 1; i <= 10; ++i)
    if (Stem(i).name() == name) return Stem(i);
  ADD_FAILURE() << "no stem " << name;
  return Stem(1);
}
Branch branch(std::string_view name) {
  for (int i = 1; i <= 12; ++i)
    if (Branch(i).name() == name) return Branch(i);
  ADD_FAILURE() << "no branch " << name;
  return Branch(1);
}
Pillar pillar(std::string_view text) { return Pillar{stem(text.substr(0, 3)), branch(text.substr(3, 3))}; }

ChartDetailsInput input(std::string_view y, std::string_view m, std::string_view d, std::string_view h,
                        vestrel::Sex sex, int birthYear, int luckStartYear) {
  ChartDetailsInput in;
  in.year = pillar(y);
  in.month = pillar(m);
  in.day = pillar(d);
  in.hour = pillar(h);
  in.sex = sex;
  in.birthYear = birthYear;
  in.luckStartYear = luckStartYear;
  return in;
}

tess::ChartDetails details(const ChartDetailsInput& in) {
  auto r = tess::chartDetails(in);
  EXPECT_TRUE(r.details) << r.error;
  return r.details.value_or(tess::ChartDetails{});
}

// Ten gods by the elements' cycle: seen from 甲, 甲乙 比劫, 丙丁 食伤, 戊己 财, 庚辛 杀官, 壬癸 印.
TEST(TenGods, FromJiaDayFollowTheProducingAndControllingCycle) {
  const char* expected[] = {"比肩", "劫财", "食神", "伤官", "偏财", "正财", "七杀", "正官", "偏印", "正印"};
  for (int s = 1; s <= 10; ++s)
    EXPECT_EQ(tess::tenGodName(tess::tenGodOf(Stem(s), Stem(1))), expected[s - 1]) << Stem(s).name();
}

// Seen from a yin day stem the same polarity is the partial god: 乙 sees 乙 比肩, 甲 劫财, 辛 七杀, 庚 正官.
TEST(TenGods, FromYiDayTheSamePolarityIsThePartialGod) {
  EXPECT_EQ(tess::tenGodName(tess::tenGodOf(stem("乙"), stem("乙"))), "比肩");
  EXPECT_EQ(tess::tenGodName(tess::tenGodOf(stem("甲"), stem("乙"))), "劫财");
  EXPECT_EQ(tess::tenGodName(tess::tenGodOf(stem("辛"), stem("乙"))), "七杀");
  EXPECT_EQ(tess::tenGodName(tess::tenGodOf(stem("庚"), stem("乙"))), "正官");
  EXPECT_EQ(tess::tenGodName(tess::tenGodOf(stem("己"), stem("乙"))), "偏财");
  EXPECT_EQ(tess::tenGodName(tess::tenGodOf(stem("壬"), stem("乙"))), "正印");
  EXPECT_EQ(tess::tenGodName(tess::tenGodOf(stem("癸"), stem("壬"))), "劫财");
}

// 长生 at 甲亥 丙寅 戊寅 庚巳 壬申 乙午 丁酉 己酉 辛子 癸卯.
TEST(TwelveStages, ChangShengOfEachStem) {
  const std::pair<const char*, const char*> births[] = {{"甲", "亥"}, {"丙", "寅"}, {"戊", "寅"}, {"庚", "巳"},
                                                        {"壬", "申"}, {"乙", "午"}, {"丁", "酉"}, {"己", "酉"},
                                                        {"辛", "子"}, {"癸", "卯"}};
  for (const auto& [s, b] : births)
    EXPECT_EQ(tess::stageName(tess::stageOf(stem(s), branch(b))), "长生") << s << b;
}

// Yang stems count forward, yin stems backward: 甲 子 沐浴 寅 临官 卯 帝旺 未 墓 申 绝;
// 乙 巳 沐浴 卯 临官 寅 帝旺 戌 墓 酉 绝.
TEST(TwelveStages, YangForwardYinBackward) {
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("甲"), branch("子"))), "沐浴");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("甲"), branch("寅"))), "临官");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("甲"), branch("卯"))), "帝旺");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("甲"), branch("未"))), "墓");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("甲"), branch("申"))), "绝");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("甲"), branch("戌"))), "养");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("乙"), branch("巳"))), "沐浴");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("乙"), branch("卯"))), "临官");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("乙"), branch("寅"))), "帝旺");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("乙"), branch("戌"))), "墓");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("乙"), branch("酉"))), "绝");
  EXPECT_EQ(tess::stageName(tess::stageOf(stem("癸"), branch("寅"))), "沐浴");
}

// 子 癸; 丑 己癸辛; 寅 甲丙戊; 卯 乙; 辰 戊乙癸; 巳 丙庚戊; 午 丁己; 未 己丁乙; 申 庚壬戊; 酉 辛; 戌 戊辛丁; 亥 壬甲.
TEST(HiddenStems, MainQiFirstThenMiddleThenResidual) {
  const char* expected[] = {"癸", "己癸辛", "甲丙戊", "乙", "戊乙癸", "丙庚戊", "丁己", "己丁乙", "庚壬戊", "辛", "戊辛丁", "壬甲"};
  for (int b = 1; b <= 12; ++b) {
    std::string text;
    for (const Stem s : tess::hiddenStemsOf(Branch(b))) text += s.name();
    EXPECT_EQ(text, expected[b - 1]) << Branch(b).name();
  }
}

// The standard sound elements in the order of the sixty pairs from 甲子 乙丑; the report's own
// table (洞下水, 城墙土, …) is not this one.
TEST(Nayin, StandardNamesOfTheSixtyPairs) {
  const char* names[] = {"海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水", "城头土", "白蜡金", "杨柳木",
                         "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金", "山下火", "平地木", "壁上土", "金箔金",
                         "覆灯火", "天河水", "大驿土", "钗钏金", "桑柘木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};
  for (int n = 1; n <= 60; ++n)
    EXPECT_EQ(tess::nayinName(tess::nayinOf(Pillar::fromCycle(n))), names[(n - 1) / 2]) << Pillar::fromCycle(n).text();
  EXPECT_EQ(tess::nayinName(tess::nayinOf(pillar("丙子"))), "涧下水");
  EXPECT_EQ(tess::nayinName(tess::nayinOf(pillar("壬午"))), "杨柳木");
}

// 旬空: 甲子旬 戌亥, 甲戌旬 申酉, 甲申旬 午未, 甲午旬 辰巳, 甲辰旬 寅卯, 甲寅旬 子丑.
TEST(VoidPair, OfThePillarsOwnDecade) {
  const std::pair<const char*, const char*> cases[] = {{"甲子", "戌亥"}, {"癸酉", "戌亥"}, {"甲戌", "申酉"},
                                                       {"乙酉", "午未"}, {"丙申", "辰巳"}, {"戊申", "寅卯"},
                                                       {"癸亥", "子丑"}, {"庚申", "子丑"}};
  for (const auto& [p, v] : cases) {
    const auto pair = tess::voidPairOf(pillar(p));
    EXPECT_EQ(std::string(pair[0].name()) + std::string(pair[1].name()), v) << p;
  }
}

// The worked examples of the palaces: 命宫 (5 − m − h), 身宫 (m + h + 1), stems by 五虎遁 with
// 子 and 丑 as the year's 11th and 12th months.
TEST(Palaces, WorkedExamples) {
  struct Case {
    const char *y, *m, *d, *h, *ming, *shen;
  } cases[] = {
      {"己亥", "丁丑", "戊申", "丙辰", "丙子", "庚午"},  // 1960-01-21 07:11
      {"甲寅", "甲戌", "乙丑", "壬午", "丁丑", "己巳"},  // 2034-11-05 11:31
      {"己亥", "癸酉", "戊申", "戊午", "丙寅", "戊辰"},  // 2019-09-08 12:10
  };
  for (const Case& c : cases) {
    const auto d = details(input(c.y, c.m, c.d, c.h, vestrel::Sex::Male, 2000, 2005));
    EXPECT_EQ(d.mingGong.text(), c.ming) << c.y << c.m << c.d << c.h;
    EXPECT_EQ(d.shenGong.text(), c.shen) << c.y << c.m << c.d << c.h;
  }
}

// 胎元: month stem + 1, month branch + 3; 胎息: the stem and branch combining with the day's.
// Worked example 2019-09-08 12:10 (己亥 癸酉 戊申 戊午): 胎元 甲子, 胎息 癸巳.
TEST(Conception, WorkedExample) {
  const auto d = details(input("己亥", "癸酉", "戊申", "戊午", vestrel::Sex::Female, 2019, 2026));
  EXPECT_EQ(d.taiYuan.text(), "甲子");
  EXPECT_EQ(d.taiXi.text(), "癸巳");
}

TEST(Pillars, DayPillarShowsTheDayMasterBySex) {
  const auto man = details(input("己亥", "癸酉", "戊申", "戊午", vestrel::Sex::Male, 2019, 2026));
  const auto woman = details(input("己亥", "癸酉", "戊申", "戊午", vestrel::Sex::Female, 2019, 2026));
  EXPECT_EQ(tess::stemGodName(man.pillars[2], man.sex), "元男");
  EXPECT_EQ(tess::stemGodName(woman.pillars[2], woman.sex), "元女");
  EXPECT_EQ(tess::stemGodName(man.pillars[0], man.sex), "劫财");  // 己 seen from 戊
}

// 星运 is the day stem at the branch, 自坐 the pillar's own stem at its own branch.
TEST(Pillars, StageAndSelfStage) {
  const auto d = details(input("己亥", "癸酉", "戊申", "戊午", vestrel::Sex::Female, 2019, 2026));
  EXPECT_EQ(tess::stageName(d.pillars[0].stage), "绝");      // 戊 at 亥
  EXPECT_EQ(tess::stageName(d.pillars[0].selfStage), "胎");  // 己 at 亥
  EXPECT_EQ(tess::stageName(d.pillars[1].stage), "死");      // 戊 at 酉
  EXPECT_EQ(tess::stageName(d.pillars[1].selfStage), "病");  // 癸 at 酉
  EXPECT_EQ(tess::stageName(d.pillars[3].stage), "帝旺");    // 戊 at 午
  EXPECT_EQ(tess::voidText(d.pillars[2]), "寅卯");           // 戊申 in the 甲辰 decade
}

// Counts by each character's own element; shares by stems (1) and hidden stems (1, 0.5, 0.3).
TEST(Elements, CountsAndWeightedShares) {
  const auto d = details(input("甲子", "丙寅", "戊辰", "庚申", vestrel::Sex::Male, 1984, 1990));
  // 甲木 丙火 戊土 庚金; 子水 寅木 辰土 申金.
  EXPECT_EQ(d.elementCounts, (std::array<int, 5>{2, 1, 2, 2, 1}));
  // Weights: stems 木1 火1 土1 金1; 子 癸1; 寅 甲1 丙.5 戊.3; 辰 戊1 乙.5 癸.3; 申 庚1 壬.5 戊.3.
  const double total = 4 + 1 + 1.8 + 1.8 + 1.8;
  EXPECT_NEAR(d.elementShares[0], 2.5 / total, 1e-12);
  EXPECT_NEAR(d.elementShares[1], 1.5 / total, 1e-12);
  EXPECT_NEAR(d.elementShares[2], 2.6 / total, 1e-12);
  EXPECT_NEAR(d.elementShares[3], 2.0 / total, 1e-12);
  EXPECT_NEAR(d.elementShares[4], 1.8 / total, 1e-12);
}

// 小运 of age 1 is the pillar after the hour pillar for 阳男阴女: 2019-09-08 12:10 女 (己亥 year,
// 戊午 hour) gives 己未 at age 1 (2019) and 庚申 at age 2 (2020); before it for 阴男阳女.
TEST(MinorLuck, WorkedExampleAndDirection) {
  const auto woman = details(input("己亥", "癸酉", "戊申", "戊午", vestrel::Sex::Female, 2019, 2026));
  ASSERT_EQ(woman.minorLuck.size(), 7u);
  EXPECT_EQ(woman.minorLuck[0].pillar.text(), "己未");
  EXPECT_EQ(woman.minorLuck[0].age, 1);
  EXPECT_EQ(woman.minorLuck[0].year, 2019);
  EXPECT_EQ(woman.minorLuck[1].pillar.text(), "庚申");
  EXPECT_EQ(woman.minorLuck[1].year, 2020);
  const auto man = details(input("己亥", "癸酉", "戊申", "戊午", vestrel::Sex::Male, 2019, 2022));
  ASSERT_EQ(man.minorLuck.size(), 3u);
  EXPECT_EQ(man.minorLuck[0].pillar.text(), "丁巳");
  EXPECT_EQ(man.minorLuck[2].pillar.text(), "乙卯");
}

// Luck pillars step from the month pillar in the same direction; ages and years as the cast
// counts them; stage is the day stem's at the luck branch; the branch god is its main qi's.
TEST(Luck, StepsFromTheMonthPillar) {
  const auto woman = details(input("己亥", "癸酉", "戊申", "戊午", vestrel::Sex::Female, 2019, 2026));
  EXPECT_EQ(woman.luck[0].pillar.text(), "甲戌");
  EXPECT_EQ(woman.luck[0].startYear, 2026);
  EXPECT_EQ(woman.luck[0].startAge, 8);
  EXPECT_EQ(tess::tenGodName(woman.luck[0].stemGod), "七杀");
  EXPECT_EQ(tess::tenGodName(woman.luck[0].branchGod), "比肩");
  EXPECT_EQ(tess::stageName(woman.luck[0].stage), "墓");
  EXPECT_EQ(woman.luck[8].pillar.text(), "壬午");
  EXPECT_EQ(woman.luck[8].startYear, 2106);
  const auto man = details(input("己亥", "癸酉", "戊申", "戊午", vestrel::Sex::Male, 2019, 2022));
  EXPECT_EQ(man.luck[0].pillar.text(), "壬申");
  EXPECT_EQ(man.luck[1].pillar.text(), "辛未");
}

// 流年 are the years of the luck pillar; 流月 open at 寅 with the stem by 五虎遁 (甲己之年丙寅首).
TEST(Luck, YearsAndMonths) {
  const auto d = details(input("己亥", "癸酉", "戊申", "戊午", vestrel::Sex::Female, 2019, 2026));
  const auto years = tess::luckYears(d, 0);
  EXPECT_EQ(years[0].year, 2026);
  EXPECT_EQ(years[0].age, 8);
  EXPECT_EQ(years[0].pillar.text(), "丙午");
  EXPECT_EQ(years[9].pillar.text(), "乙卯");
  EXPECT_EQ(tess::tenGodName(years[0].stemGod), "偏印");
  const auto months = tess::yearMonths(d, 2024);  // 甲辰 year
  EXPECT_EQ(months[0].pillar.text(), "丙寅");
  EXPECT_EQ(months[10].pillar.text(), "丙子");
  EXPECT_EQ(months[11].pillar.text(), "丁丑");
  EXPECT_EQ(months[11].month, 12);
  EXPECT_EQ(tess::yearMonths(d, 2025)[0].pillar.text(), "戊寅");  // 乙巳 year: 乙庚之岁戊为头
}

TEST(Errors, NoStartOfLuckGivesAMessageNotAHalfChart) {
  ChartDetailsInput in = input("己亥", "癸酉", "戊申", "戊午", vestrel::Sex::Female, 2019, 2026);
  in.luckStartYear.reset();
  const auto r = tess::chartDetails(in);
  EXPECT_FALSE(r.details);
  EXPECT_FALSE(r.error.empty());
  in.luckStartYear = 2026;
  in.day = Pillar{Stem(1), Branch(2)};  // 甲丑 is none of the sixty pairs
  EXPECT_FALSE(tess::chartDetails(in).details);
}

}  // namespace
