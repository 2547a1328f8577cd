#pragma once
// The board's constant tables: the stem that stands for each branch (same element and polarity,
// used to name a branch's ten god) and the colours the board paints with (red + 256 × green + 65536 × blue).
#include <cstdint>
#include <string>
#include <string_view>

#include "details/terms.h"
#include "vocabulary/vocabulary.h"

namespace tess::board {

inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kRed = 0x0000FF;          // (255, 0, 0)
inline constexpr std::uint32_t kBlue = 0xFF0000;         // (0, 0, 255)
inline constexpr std::uint32_t kCurrentYear = 0x0028E4;  // (228, 40, 0)

// 子 壬, 丑 己, 寅 甲, 卯 乙, 辰 戊, 巳 丁, 午 丙, 未 己, 申 庚, 酉 辛, 戌 戊, 亥 癸, by stem number.
inline constexpr OneBased<int, kBranchCount> kBranchStem{{9, 6, 1, 2, 5, 4, 3, 6, 7, 8, 5, 10}};
constexpr vestrel::Stem stemStandingFor(vestrel::Branch branch) {
  return vestrel::Stem(kBranchStem[branch.number()]);
}

// A stem or branch followed by its element character: 甲木, 辰土, 亥水.
inline std::string stemWithElement(vestrel::Stem stem) {
  return std::string(stem.name()).append(elementName(elementOf(stem)));
}
inline std::string branchWithElement(vestrel::Branch branch) {
  return std::string(branch.name()).append(elementName(elementOf(branch)));
}

// Whether two stems or two branches share a polarity.
constexpr bool samePolarity(vestrel::Stem a, vestrel::Stem b) { return a.isYang() == b.isYang(); }
constexpr bool samePolarity(vestrel::Branch a, vestrel::Branch b) { return a.isYang() == b.isYang(); }

}  // namespace tess::board
