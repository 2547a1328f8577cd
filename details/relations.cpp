// Relations among the characters of a chart: every pair or triple of positions, each
// relation listed once per set of positions.
#include <array>
#include <cstddef>
#include <cstdlib>
#include <vector>

#include "details/chart_details.h"

namespace tess {
namespace {

struct Item {
  Position position;
  int character;
};

struct Items {
  std::array<Item, 12> items{};
  int count = 0;
};

void add2(std::vector<ChartRelation>& out, RelationKind kind, const Item& a, const Item& b) {
  out.push_back(ChartRelation{kind, {a.position, b.position, Position::YearStem}, {a.character, b.character, 0}, 2});
}
void add3(std::vector<ChartRelation>& out, RelationKind kind, const Item& a, const Item& b, const Item& c) {
  out.push_back(ChartRelation{kind, {a.position, b.position, c.position}, {a.character, b.character, c.character}, 3});
}

template <typename Test>
void pairs(std::vector<ChartRelation>& out, const Items& s, RelationKind kind, Test test) {
  for (int i = 0; i < s.count; ++i)
    for (int j = i + 1; j < s.count; ++j) {
      const Item& a = s.items[static_cast<std::size_t>(i)];
      const Item& b = s.items[static_cast<std::size_t>(j)];
      if (test(a.character, b.character)) add2(out, kind, a, b);
    }
}

bool present(const Items& s, int branch) {
  for (int i = 0; i < s.count; ++i)
    if (s.items[static_cast<std::size_t>(i)].character == branch) return true;
  return false;
}
bool allPresent(const Items& s, const std::array<int, 3>& group) {
  return present(s, group[0]) && present(s, group[1]) && present(s, group[2]);
}

// Every pair of positions carrying branches x and y, x's member first.
void pairsOf(std::vector<ChartRelation>& out, const Items& s, RelationKind kind, int x, int y) {
  for (int i = 0; i < s.count; ++i) {
    const Item& a = s.items[static_cast<std::size_t>(i)];
    if (a.character != x) continue;
    for (int j = 0; j < s.count; ++j) {
      const Item& b = s.items[static_cast<std::size_t>(j)];
      if (j != i && b.character == y) add2(out, kind, a, b);
    }
  }
}

// Every triple of positions carrying the group's three branches, in the group's order.
void triplesOf(std::vector<ChartRelation>& out, const Items& s, RelationKind kind, const std::array<int, 3>& g) {
  for (int i = 0; i < s.count; ++i) {
    const Item& a = s.items[static_cast<std::size_t>(i)];
    if (a.character != g[0]) continue;
    for (int j = 0; j < s.count; ++j) {
      const Item& b = s.items[static_cast<std::size_t>(j)];
      if (b.character != g[1]) continue;
      for (int k = 0; k < s.count; ++k) {
        const Item& c = s.items[static_cast<std::size_t>(k)];
        if (c.character == g[2]) add3(out, kind, a, b, c);
      }
    }
  }
}

// Branch numbers 1 子 .. 12 亥. The 三合 groups as 生 旺 墓: 申子辰 亥卯未 寅午戌 巳酉丑.
constexpr std::array<std::array<int, 3>, 4> kTriads{{{9, 1, 5}, {12, 4, 8}, {3, 7, 11}, {6, 10, 2}}};
// 三会: 寅卯辰 巳午未 申酉戌 亥子丑.
constexpr std::array<std::array<int, 3>, 4> kMeetings{{{3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {12, 1, 2}}};
// 三刑: 寅巳申, 丑戌未.
constexpr std::array<std::array<int, 3>, 2> kPunishments{{{3, 6, 9}, {2, 11, 8}}};
// 相破: 子酉 卯午 辰丑 未戌 寅亥 巳申.
constexpr std::array<std::array<int, 2>, 6> kDestructions{{{1, 10}, {4, 7}, {5, 2}, {8, 11}, {3, 12}, {6, 9}}};

bool samePair(int a, int b, int x, int y) { return (a == x && b == y) || (a == y && b == x); }

}  // namespace

std::vector<ChartRelation> relationsAmong(const Position* positions, const int* characters, int count) {
  Items stems, branches;
  for (int i = 0; i < count && i < 12; ++i) {
    Items& to = isStemPosition(positions[i]) ? stems : branches;
    to.items[static_cast<std::size_t>(to.count++)] = {positions[i], characters[i]};
  }
  std::vector<ChartRelation> out;
  out.reserve(16);
  // Stems: 五合 甲己 乙庚 丙辛 丁壬 戊癸; 相冲 甲庚 乙辛 丙壬 丁癸.
  pairs(out, stems, RelationKind::StemCombination, [](int a, int b) { return std::abs(a - b) == 5; });
  pairs(out, stems, RelationKind::StemClash, [](int a, int b) { return std::abs(a - b) == 6; });
  // 六合 子丑 寅亥 卯戌 辰酉 巳申 午未: the numbers sum to 3 or 15.
  pairs(out, branches, RelationKind::SixCombination, [](int a, int b) { return (a + b) % 12 == 3; });
  for (const auto& g : kTriads)
    if (allPresent(branches, g)) triplesOf(out, branches, RelationKind::ThreeCombination, g);
  for (const auto& g : kTriads)
    if (!allPresent(branches, g)) {
      pairsOf(out, branches, RelationKind::HalfCombination, g[0], g[1]);
      pairsOf(out, branches, RelationKind::HalfCombination, g[1], g[2]);
    }
  for (const auto& g : kMeetings)
    if (allPresent(branches, g)) triplesOf(out, branches, RelationKind::ThreeMeeting, g);
  pairs(out, branches, RelationKind::SixClash, [](int a, int b) { return std::abs(a - b) == 6; });
  // 六害 子未 丑午 寅巳 卯辰 申亥 酉戌: the numbers sum to 9 or 21.
  pairs(out, branches, RelationKind::SixHarm, [](int a, int b) { return (a + b) % 12 == 9; });
  for (const auto& g : kPunishments)
    if (allPresent(branches, g)) triplesOf(out, branches, RelationKind::ThreePunishment, g);
  // 相刑: a pair of a 三刑 group whose third is absent, and 子卯.
  for (const auto& g : kPunishments)
    if (!allPresent(branches, g))
      pairs(out, branches, RelationKind::MutualPunishment, [&g](int a, int b) {
        return samePair(a, b, g[0], g[1]) || samePair(a, b, g[1], g[2]) || samePair(a, b, g[0], g[2]);
      });
  pairs(out, branches, RelationKind::MutualPunishment, [](int a, int b) { return samePair(a, b, 1, 4); });
  // 自刑: 辰 午 酉 亥 at two positions.
  pairs(out, branches, RelationKind::SelfPunishment,
        [](int a, int b) { return a == b && (a == 5 || a == 7 || a == 10 || a == 12); });
  pairs(out, branches, RelationKind::Destruction, [](int a, int b) {
    for (const auto& d : kDestructions)
      if (samePair(a, b, d[0], d[1])) return true;
    return false;
  });
  return out;
}

std::vector<ChartRelation> relationsWith(const ChartDetails& chart, std::optional<vestrel::Pillar> luck,
                                    std::optional<vestrel::Pillar> year) {
  std::array<Position, 12> positions{};
  std::array<int, 12> characters{};
  int n = 0;
  for (int i = 0; i < 4; ++i) {
    const vestrel::Pillar p = chart.pillars[static_cast<std::size_t>(i)].pillar;
    positions[static_cast<std::size_t>(n)] = static_cast<Position>(i);
    characters[static_cast<std::size_t>(n++)] = p.stem.number();
    positions[static_cast<std::size_t>(n)] = static_cast<Position>(4 + i);
    characters[static_cast<std::size_t>(n++)] = p.branch.number();
  }
  const auto addPillar = [&](const vestrel::Pillar& p, Position stem, Position branch) {
    positions[static_cast<std::size_t>(n)] = stem;
    characters[static_cast<std::size_t>(n++)] = p.stem.number();
    positions[static_cast<std::size_t>(n)] = branch;
    characters[static_cast<std::size_t>(n++)] = p.branch.number();
  };
  if (luck) addPillar(*luck, Position::LuckStem, Position::LuckBranch);
  if (year) addPillar(*year, Position::AnnualStem, Position::AnnualBranch);
  std::vector<ChartRelation> all = relationsAmong(positions.data(), characters.data(), n);
  std::vector<ChartRelation> out;
  for (const ChartRelation& r : all) {
    bool chosen = false;
    for (int i = 0; i < r.size; ++i) chosen = chosen || r.members[static_cast<std::size_t>(i)] >= Position::LuckStem;
    if (chosen) out.push_back(r);
  }
  return out;
}

std::string relationText(const ChartRelation& r) {
  std::string text;
  for (int i = 0; i < r.size; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const int c = r.characters[k];
    text += isStemPosition(r.members[k]) ? vestrel::Stem(c).name() : vestrel::Branch(c).name();
  }
  text += relationKindName(r.kind);
  return text;
}

}  // namespace tess
