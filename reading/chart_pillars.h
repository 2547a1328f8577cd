#pragma once
// The four pillars of a chart, and the void branches (空亡) of its day pillar: the two branches
// the day pillar's decade (旬) leaves out.
#include "calendar/stem_branch.h"

namespace tess {

struct ChartPillars {
  vestrel::Pillar year = vestrel::Pillar::fromCycle(1);
  vestrel::Pillar month = vestrel::Pillar::fromCycle(1);
  vestrel::Pillar day = vestrel::Pillar::fromCycle(1);  // its stem is the day master
  vestrel::Pillar hour = vestrel::Pillar::fromCycle(1);
  friend bool operator==(const ChartPillars&, const ChartPillars&) = default;
};

struct VoidBranches {
  vestrel::Branch first{11};   // the earlier of the two; 戌 亥 for the decade of 甲子
  vestrel::Branch second{12};
  constexpr bool contains(vestrel::Branch b) const { return b == first || b == second; }
  friend constexpr bool operator==(const VoidBranches&, const VoidBranches&) = default;
};

constexpr VoidBranches voidBranchesOf(vestrel::Pillar day) {
  const int pair = day.cycleNumber();
  const int head = pair % 10 == 0 ? pair - 9 : 10 * (pair / 10) + 1;  // the decade's 甲
  const vestrel::Branch headBranch = vestrel::Branch::cyclic(head);
  return {vestrel::Branch::cyclic(headBranch.number() - 2),
          vestrel::Branch::cyclic(headBranch.number() - 1)};
}

}  // namespace tess
