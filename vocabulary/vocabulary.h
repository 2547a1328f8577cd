#pragma once
// The sexagenary vocabulary the chart, its readings, the board and the reverse lookup share:
// the ten gods and the five elements of the stems, the sound elements (纳音) of the sixty
// pairs, and the lookups of a stem, branch, pair or ten god by its name. The stems, branches and
// pairs are the strong types of the calendar (vestrel::Stem, Branch, Pillar), which name
// themselves (Stem::name, Branch::name, Pillar::text).
// Texts are UTF-8; every stem, branch and ten-god character is one character.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "calendar/stem_branch.h"
#include "calendar/tables.h"

namespace tess {

inline constexpr int kStemCount = 10;
inline constexpr int kBranchCount = 12;
inline constexpr int kPairCount = 60;

// In the order 比肩 劫财 食神 伤官 偏财 正财 七杀 正官 偏印 正印.
enum class TenGod : std::uint8_t {
  BiJian, JieCai, ShiShen, ShangGuan, PianCai, ZhengCai, QiSha, ZhengGuan, PianYin, ZhengYin
};
inline constexpr int kTenGodCount = 10;

// In the order 木 火 土 金 水 (each produces the next).
enum class Element : std::uint8_t { Wood, Fire, Earth, Metal, Water };
inline constexpr int kElementCount = 5;

// 甲乙 wood, 丙丁 fire, 戊己 earth, 庚辛 metal, 壬癸 water.
constexpr Element elementOf(vestrel::Stem s) { return static_cast<Element>((s.number() - 1) / 2); }

// The ten god the other stem bears towards the day stem: by the elements' producing and
// controlling cycle, the same polarity giving 比肩 食神 偏财 七杀 偏印.
constexpr TenGod tenGodOf(vestrel::Stem other, vestrel::Stem dayStem) {
  // With the elements numbered along the producing cycle, the difference mod 5 is 0 same,
  // 1 produced by the day stem, 2 controlled by it, 3 controlling it, 4 producing it.
  const int relation = (static_cast<int>(elementOf(other)) - static_cast<int>(elementOf(dayStem)) + 5) % 5;
  const int opposite = other.isYang() == dayStem.isYang() ? 0 : 1;
  return static_cast<TenGod>(2 * relation + opposite);
}

// The one character the report and the board write for a ten god: 比 劫 食 伤 财 才 杀 官 枭 印.
std::string_view tenGodCharacter(TenGod god);
// The ten god of one of those characters, nothing for any other text.
std::optional<TenGod> tenGodOfCharacter(std::string_view character);

// The two characters of a pair ("甲子") as a view into a constant table, for a text kept beyond
// the call; the empty text for a stem and branch of different polarity (no pair).
std::string_view pillarName(vestrel::Pillar pillar);

// The sound element (纳音) of a pair as the report and the board write it: 甲子 海中金 …
// 癸亥 大海水, one name for each two pairs; 壬午 and 癸未 read "杨柳木 " with a trailing blank.
// The empty text for a stem and branch of different polarity (no pair).
std::string_view soundElement(vestrel::Pillar pillar);

// A stem, branch or pair by its characters ("甲", "子", "甲子"); nothing for any other text,
// and for a stem and branch of different polarity ("甲丑").
std::optional<vestrel::Stem> stemNamed(std::string_view character);
std::optional<vestrel::Branch> branchNamed(std::string_view character);
std::optional<vestrel::Pillar> pillarNamed(std::string_view pair);

// The pair of a stem and a branch, nothing when their polarities differ (no such pair).
std::optional<vestrel::Pillar> pillarOf(vestrel::Stem stem, vestrel::Branch branch);

// The pair of Gregorian year y by its stem and branch: 1984 甲子, 2026 丙午.
constexpr vestrel::Pillar pillarOfYear(int year) { return vestrel::Pillar::fromCycle(year - 3); }

// The ten stems, twelve branches and sixty pairs in their order, to list them.
namespace vocabulary_detail {
template <std::size_t N, typename Make>
constexpr auto inOrder(Make make) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return std::array{make(static_cast<int>(I) + 1)...};
  }(std::make_index_sequence<N>{});
}
}  // namespace vocabulary_detail
inline constexpr std::array<vestrel::Stem, kStemCount> kStems =
    vocabulary_detail::inOrder<kStemCount>([](int n) { return vestrel::Stem(n); });
inline constexpr std::array<vestrel::Branch, kBranchCount> kBranches =
    vocabulary_detail::inOrder<kBranchCount>([](int n) { return vestrel::Branch(n); });
inline constexpr std::array<vestrel::Pillar, kPairCount> kPillars =
    vocabulary_detail::inOrder<kPairCount>([](int n) { return vestrel::Pillar::fromCycle(n); });

// A constant table read by positions 1..N, for tables whose rows are numbered in the order of
// the stems, branches or ten gods.
template <typename T, int N>
struct OneBased {
  std::array<T, N> items;
  constexpr const T& operator[](int i) const { return items[static_cast<std::size_t>(i - 1)]; }
  static constexpr int size() { return N; }
};

}  // namespace tess
