#pragma once
// The sexagenary vocabulary the chart, its readings, the board and the reverse lookup share:
// stem and branch names, the sixty pairs, their sound elements (纳音) and the ten gods.
// Everything is numbered from 1: stem 1..10, branch 1..12, pair 1..60, ten god 1..10.
// Texts are UTF-8; every stem, branch and ten-god name is one character.
#include <array>
#include <cstddef>
#include <string_view>

#include "calendar/tables.h"

namespace tess {

inline constexpr int kStemCount = 10;
inline constexpr int kBranchCount = 12;
inline constexpr int kPairCount = 60;
inline constexpr int kTenGodCount = 10;

// A constant table read by positions 1..N.
template <typename T, int N>
struct OneBased {
  std::array<T, N> items;
  constexpr const T& operator[](int i) const { return items[static_cast<std::size_t>(i - 1)]; }
  static constexpr int size() { return N; }
};

// "甲乙丙丁戊己庚辛壬癸" and "子丑寅卯辰巳午未申酉戌亥", one UTF-8 character per entry.
extern const OneBased<std::string_view, kStemCount> StemNames;
extern const OneBased<std::string_view, kBranchCount> BranchNames;
inline constexpr std::string_view kStemText = vestrel::kStemCharacters;
inline constexpr std::string_view kBranchText = vestrel::kBranchCharacters;

// PairNames[i]: stem (i-1) mod 10 + 1 followed by branch (i-1) mod 12 + 1 (1 甲子 … 60 癸亥).
extern const OneBased<std::string_view, kPairCount> PairNames;
// SoundElementNames[i]: the sound element of pair i; name 10 ("杨柳木 ") keeps its trailing blank.
extern const OneBased<std::string_view, kPairCount> SoundElementNames;
// TenGodTable[other][day]: the ten-god name the other stem bears seen from the day stem.
extern const OneBased<OneBased<std::string_view, kStemCount>, kStemCount> TenGodTable;
// The ten-god order 比 劫 食 伤 财 才 杀 官 枭 印 (numbers 1..10), the row of day stem 甲.
extern const OneBased<std::string_view, kTenGodCount> TenGodOrder;

constexpr bool isYangStem(int stem) { return stem % 2 == 1; }
// Element of a stem: 0 wood, 1 fire, 2 earth, 3 metal, 4 water.
constexpr int stemElement(int stem) { return (stem - 1) / 2; }

// Number 1..10 of the ten god the other stem bears towards the day stem.
int tenGodNumber(int otherStem, int dayStem);
// Number 1..10 of a ten-god name in the ten-god order, 0 for any other text.
int tenGodNumber(std::string_view name);

// Stem and branch numbers of pair i (1..60).
constexpr int stemOfPair(int pair) { return (pair - 1) % kStemCount + 1; }
constexpr int branchOfPair(int pair) { return (pair - 1) % kBranchCount + 1; }
// The pair 1..60 of a stem and a branch, 0 when their polarities differ (no such pair).
int pairOf(int stem, int branch);

// Position of a two-character pair in PairNames, of a stem or branch character in its list;
// 0 when not found.
int pairPosition(std::string_view pair);
int stemNumber(std::string_view character);
int branchNumber(std::string_view character);

// The pair of Gregorian year y: (y - 3) mod 60, 60 for remainder 0 (1984 → 1 甲子).
int pairOfYear(int year);

}  // namespace tess
