#include "details/terms.h"

#include <cstddef>

namespace tess {
namespace {

template <typename E, std::size_t N>
std::string_view nameIn(const std::array<std::string_view, N>& names, E e) {
  const auto i = static_cast<std::size_t>(e);
  return i < N ? names[i] : std::string_view{};
}

constexpr std::array<std::string_view, kTenGodCount> kTenGodNames{
    "比肩", "劫财", "食神", "伤官", "偏财", "正财", "七杀", "正官", "偏印", "正印"};
constexpr std::array<std::string_view, kStageCount> kStageNames{
    "长生", "沐浴", "冠带", "临官", "帝旺", "衰", "病", "死", "墓", "绝", "胎", "养"};
constexpr std::array<std::string_view, kElementCount> kElementNames{"木", "火", "土", "金", "水"};
constexpr std::array<std::string_view, 12> kPositionNames{
    "年干", "月干", "日干", "时干", "年支", "月支", "日支", "时支", "运干", "运支", "年运干", "年运支"};
constexpr std::array<std::string_view, kRelationKindCount> kRelationKindNames{
    "五合", "相冲", "六合", "三合", "半合", "三会", "六冲", "六害", "三刑", "相刑", "自刑", "相破"};

// The standard sound elements, one for each two pairs in the order of the sixty pairs.
constexpr std::array<std::string_view, 30> kNayinNames{
    "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水", "城头土", "白蜡金", "杨柳木",
    "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金", "山下火", "平地木", "壁上土", "金箔金",
    "覆灯火", "天河水", "大驿土", "钗钏金", "桑柘木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};

// Element of each branch 子..亥: 水 土 木 木 土 火 火 土 金 金 土 水.
constexpr std::array<Element, 12> kBranchElements{
    Element::Water, Element::Earth, Element::Wood,  Element::Wood,  Element::Earth, Element::Fire,
    Element::Fire,  Element::Earth, Element::Metal, Element::Metal, Element::Earth, Element::Water};

// Hidden stems of 子..亥 by stem number, main qi first; unused entries are 0.
constexpr std::array<std::array<int, 3>, 12> kHiddenStems{{
    {10, 0, 0},  // 子 癸
    {6, 10, 8},  // 丑 己癸辛
    {1, 3, 5},   // 寅 甲丙戊
    {2, 0, 0},   // 卯 乙
    {5, 2, 10},  // 辰 戊乙癸
    {3, 7, 5},   // 巳 丙庚戊
    {4, 6, 0},   // 午 丁己
    {6, 4, 2},   // 未 己丁乙
    {7, 9, 5},   // 申 庚壬戊
    {8, 0, 0},   // 酉 辛
    {5, 8, 4},   // 戌 戊辛丁
    {9, 1, 0},   // 亥 壬甲
}};

// The branch (1 子 .. 12 亥) of 长生 for stems 甲..癸: 甲亥 乙午 丙寅 丁酉 戊寅 己酉 庚巳 辛子 壬申 癸卯.
constexpr std::array<int, 10> kBirthBranch{12, 7, 3, 10, 3, 10, 6, 1, 9, 4};

}  // namespace

std::string_view tenGodName(TenGod god) { return nameIn(kTenGodNames, god); }
std::string_view stageName(Stage stage) { return nameIn(kStageNames, stage); }
std::string_view elementName(Element element) { return nameIn(kElementNames, element); }
std::string_view positionName(Position position) { return nameIn(kPositionNames, position); }
std::string_view relationKindName(RelationKind kind) { return nameIn(kRelationKindNames, kind); }

bool relationKindNamed(std::string_view name, RelationKind& kind) {
  for (std::size_t i = 0; i < kRelationKindNames.size(); ++i)
    if (kRelationKindNames[i] == name) {
      kind = static_cast<RelationKind>(i);
      return true;
    }
  return false;
}

std::string_view nayinName(int nayin) {
  return nayin >= 1 && nayin <= 30 ? kNayinNames[static_cast<std::size_t>(nayin - 1)]
                                   : std::string_view{};
}

Element elementOf(vestrel::Branch b) { return kBranchElements[static_cast<std::size_t>(b.number() - 1)]; }

Stage stageOf(vestrel::Stem stem, vestrel::Branch branch) {
  const int birth = kBirthBranch[static_cast<std::size_t>(stem.number() - 1)];
  const int steps = stem.isYang() ? branch.number() - birth : birth - branch.number();
  return static_cast<Stage>((steps % 12 + 12) % 12);
}

HiddenStemList hiddenStemsOf(vestrel::Branch branch) {
  HiddenStemList list;
  for (const int stem : kHiddenStems[static_cast<std::size_t>(branch.number() - 1)])
    if (stem != 0) list.items[static_cast<std::size_t>(list.count++)] = vestrel::Stem(stem);
  return list;
}

std::array<vestrel::Branch, 2> voidPairOf(vestrel::Pillar p) {
  // The decade opens at 甲 on the branch (stem - 1) before this one and covers ten branches.
  const int first = p.branch.number() - p.stem.number() + 1;
  return {vestrel::Branch::cyclic(first + 10), vestrel::Branch::cyclic(first + 11)};
}

}  // namespace tess
