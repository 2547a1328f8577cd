#pragma once
// The typed terms of the professional chart and the small rules that produce them: ten gods,
// twelve stages, hidden stems, sound elements, void pairs, the five elements, the positions
// of the chart and the kinds of relation. Each has its name for the edges.
#include <array>
#include <cstdint>
#include <string_view>

#include "calendar/stem_branch.h"
#include "vocabulary/vocabulary.h"

namespace tess {

// The ten gods (TenGod) and the five elements (Element) are the vocabulary's.
std::string_view tenGodName(TenGod god);  // the full name, "七杀"

// In the order 长生 沐浴 冠带 临官 帝旺 衰 病 死 墓 绝 胎 养.
enum class Stage : std::uint8_t {
  ChangSheng, MuYu, GuanDai, LinGuan, DiWang, Shuai, Bing, Si, Mu, Jue, Tai, Yang
};
inline constexpr int kStageCount = 12;
std::string_view stageName(Stage stage);

std::string_view elementName(Element element);
Element elementOf(vestrel::Branch b);

// The twelve stage of a stem at a branch: 长生 at 甲亥 丙寅 戊寅 庚巳 壬申 乙午 丁酉 己酉 辛子
// 癸卯, yang stems counting forward, yin stems backward.
Stage stageOf(vestrel::Stem stem, vestrel::Branch branch);

// The one to three hidden stems of a branch, main qi first.
struct HiddenStemList {
  std::array<vestrel::Stem, 3> items{vestrel::Stem(1), vestrel::Stem(1), vestrel::Stem(1)};
  int count = 0;
  const vestrel::Stem* begin() const { return items.data(); }
  const vestrel::Stem* end() const { return items.data() + count; }
  vestrel::Stem mainQi() const { return items[0]; }
};
// 子 癸; 丑 己癸辛; 寅 甲丙戊; 卯 乙; 辰 戊乙癸; 巳 丙庚戊; 午 丁己; 未 己丁乙; 申 庚壬戊; 酉 辛;
// 戌 戊辛丁; 亥 壬甲.
HiddenStemList hiddenStemsOf(vestrel::Branch branch);
// The weight of a hidden stem by its place: main 1, middle 0.5, residual 0.3.
inline constexpr std::array<double, 3> kHiddenStemWeights{1.0, 0.5, 0.3};

// The sound element (纳音) 1..30 of a pillar: one for each two pairs from 甲子 乙丑.
constexpr int nayinOf(vestrel::Pillar p) { return (p.cycleNumber() + 1) / 2; }
// The standard names: 海中金 炉中火 … 大海水.
std::string_view nayinName(int nayin);

// The two branches left out of the pillar's decade (旬空), 甲子's decade leaving 戌亥.
std::array<vestrel::Branch, 2> voidPairOf(vestrel::Pillar p);

// Positions of the chart and of a chosen luck pillar and year.
enum class Position : std::uint8_t {
  YearStem, MonthStem, DayStem, HourStem, YearBranch, MonthBranch, DayBranch, HourBranch,
  LuckStem, LuckBranch, AnnualStem, AnnualBranch
};
// 年干 月干 日干 时干 年支 月支 日支 时支 运干 运支 年运干 年运支
std::string_view positionName(Position position);
constexpr bool isStemPosition(Position p) {
  return p <= Position::HourStem || p == Position::LuckStem || p == Position::AnnualStem;
}

// In the order the relations are listed: the stems' 五合 and 相冲, then the branches'.
enum class RelationKind : std::uint8_t {
  StemCombination,   // 五合
  StemClash,         // 相冲
  SixCombination,    // 六合
  ThreeCombination,  // 三合
  HalfCombination,   // 半合
  ThreeMeeting,      // 三会
  SixClash,          // 六冲
  SixHarm,           // 六害
  ThreePunishment,   // 三刑
  MutualPunishment,  // 相刑
  SelfPunishment,    // 自刑
  Destruction,       // 相破
};
inline constexpr int kRelationKindCount = 12;
std::string_view relationKindName(RelationKind kind);
// The kind of a name ("六冲"), or false when it names none.
bool relationKindNamed(std::string_view name, RelationKind& kind);

}  // namespace tess
