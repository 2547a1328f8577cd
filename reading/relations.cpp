#include "reading/relations.h"

#include <cstddef>
#include <cstdint>

namespace tess {
namespace {

// 1 supports, 2 restrains, 3 neither. Rows are sources, columns targets.

// A stem supports its own element and the element it produces; all else counts as restraint.
constexpr std::uint8_t kStemOnStem[10][10] = {
    //甲 乙 丙 丁 戊 己 庚 辛 壬 癸
    {1, 1, 1, 1, 2, 2, 2, 2, 2, 2},  // 甲
    {1, 1, 1, 1, 2, 2, 2, 2, 2, 2},  // 乙
    {2, 2, 1, 1, 1, 1, 2, 2, 2, 2},  // 丙
    {2, 2, 1, 1, 1, 1, 2, 2, 2, 2},  // 丁
    {2, 2, 2, 2, 1, 1, 1, 1, 2, 2},  // 戊
    {2, 2, 2, 2, 1, 1, 1, 1, 2, 2},  // 己
    {2, 2, 2, 2, 2, 2, 1, 1, 1, 1},  // 庚
    {2, 2, 2, 2, 2, 2, 1, 1, 1, 1},  // 辛
    {1, 1, 2, 2, 2, 2, 2, 2, 1, 1},  // 壬
    {1, 1, 2, 2, 2, 2, 2, 2, 1, 1},  // 癸
};

// The tomb branches are irregular: 丑 supports 癸 not 壬, 辰 壬 not 癸, 未 丁 not 丙, 戌 丙 not 丁.
constexpr std::uint8_t kBranchOnStem[12][10] = {
    //甲 乙 丙 丁 戊 己 庚 辛 壬 癸
    {1, 1, 2, 2, 2, 2, 2, 2, 1, 1},  // 子
    {2, 2, 2, 2, 1, 1, 1, 1, 2, 1},  // 丑
    {1, 1, 1, 1, 2, 2, 2, 2, 2, 2},  // 寅
    {1, 1, 1, 1, 2, 2, 2, 2, 2, 2},  // 卯
    {2, 2, 2, 2, 1, 1, 1, 1, 1, 2},  // 辰
    {2, 2, 1, 1, 1, 1, 2, 2, 2, 2},  // 巳
    {2, 2, 1, 1, 1, 1, 2, 2, 2, 2},  // 午
    {2, 2, 2, 1, 1, 1, 2, 2, 2, 2},  // 未
    {2, 2, 2, 2, 2, 2, 1, 1, 1, 1},  // 申
    {2, 2, 2, 2, 2, 2, 1, 1, 1, 1},  // 酉
    {2, 2, 1, 2, 1, 1, 2, 2, 2, 2},  // 戌
    {1, 1, 2, 2, 2, 2, 2, 2, 1, 1},  // 亥
};

constexpr std::uint8_t kBranchOnBranch[12][12] = {
    //子 丑 寅 卯 辰 巳 午 未 申 酉 戌 亥
    {1, 2, 1, 1, 3, 2, 2, 3, 2, 2, 3, 1},  // 子
    {2, 1, 3, 3, 1, 2, 2, 2, 1, 1, 2, 3},  // 丑
    {2, 2, 1, 1, 2, 1, 1, 2, 2, 3, 2, 2},  // 寅
    {2, 2, 1, 1, 2, 1, 1, 2, 3, 2, 2, 2},  // 卯
    {3, 1, 3, 3, 1, 2, 2, 2, 1, 1, 2, 3},  // 辰
    {3, 1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 2},  // 巳
    {2, 1, 2, 2, 1, 1, 1, 1, 2, 2, 1, 3},  // 午
    {2, 2, 3, 3, 2, 3, 2, 1, 2, 2, 1, 2},  // 未
    {1, 2, 2, 2, 2, 2, 3, 3, 1, 1, 3, 1},  // 申
    {1, 2, 2, 2, 2, 3, 3, 3, 1, 1, 3, 1},  // 酉
    {2, 2, 3, 2, 2, 3, 2, 1, 2, 2, 1, 2},  // 戌
    {1, 3, 1, 1, 3, 2, 2, 3, 2, 2, 3, 1},  // 亥
};

// The tables are read by stem and branch numbers from 1.
template <std::size_t Rows, std::size_t Columns>
Relation cell(const std::uint8_t (&table)[Rows][Columns], int row, int column) {
  return static_cast<Relation>(table[row - 1][column - 1]);
}

}  // namespace

Relation stemOnStem(vestrel::Stem source, vestrel::Stem target) {
  return cell(kStemOnStem, source.number(), target.number());
}

Relation branchOnStem(vestrel::Branch source, vestrel::Stem target) {
  return cell(kBranchOnStem, source.number(), target.number());
}

Relation branchOnBranch(vestrel::Branch source, vestrel::Branch target) {
  return cell(kBranchOnBranch, source.number(), target.number());
}

}  // namespace tess
