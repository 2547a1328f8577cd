#pragma once
// The fifteen relation slots of the strength judgement: which character acts on which, and the
// names its sentences give them. Internal to the reading rules.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "reading/relations.h"

namespace tess::strength_slots {

enum Position { kYearStem, kYearBranch, kMonthStem, kMonthBranch, kDayStem, kDayBranch,
                kHourStem, kHourBranch };
enum Table { kStemOnStem, kBranchOnStem, kBranchOnBranch };

struct SlotDefinition {
  Position source;
  Position target;
  Table table;
  std::string_view sourceName;
  std::string_view targetName;
};

// Slot k is kSlots[k - 1]; its text is source name + 生扶/克制 + target name + ",".
inline constexpr SlotDefinition kSlots[15] = {
    {kHourBranch, kHourStem, kBranchOnStem, "时支", "时干"},
    {kHourBranch, kDayStem, kBranchOnStem, "时支", "日干"},
    {kDayBranch, kDayStem, kBranchOnStem, "日支", "日干"},
    {kMonthBranch, kDayStem, kBranchOnStem, "月令", "日干"},
    {kMonthBranch, kMonthStem, kBranchOnStem, "月令", "月干"},
    {kYearBranch, kMonthStem, kBranchOnStem, "年支", "月干"},
    {kHourStem, kDayStem, kStemOnStem, "时干", "日干"},
    {kMonthStem, kDayStem, kStemOnStem, "月干", "日干"},
    {kYearStem, kMonthStem, kStemOnStem, "年干", "月干"},
    {kYearBranch, kMonthBranch, kBranchOnBranch, "年支", "月支"},
    {kDayBranch, kMonthBranch, kBranchOnBranch, "日支", "月支"},
    {kMonthBranch, kDayBranch, kBranchOnBranch, "月支", "日支"},
    {kHourBranch, kDayBranch, kBranchOnBranch, "时支", "日支"},
    {kYearBranch, kDayStem, kBranchOnStem, "年支", "日干"},
    {kYearBranch, kDayBranch, kBranchOnBranch, "年支", "日支"},
};

inline constexpr Relation kSup = Relation::Supports;
inline constexpr Relation kRes = Relation::Restrains;

struct Slots {
  std::array<Relation, 15> code{};
  Relation s(int k) const { return code[static_cast<std::size_t>(k - 1)]; }
  // The slot's text; slots that take part in a verdict always hold 1 or 2.
  std::string t(int k) const {
    const SlotDefinition& d = kSlots[k - 1];
    const Relation r = s(k);
    if (r != kSup && r != kRes) return {};
    return std::string(d.sourceName) + (r == kSup ? "生扶" : "克制") + std::string(d.targetName) +
           ",";
  }
};

}  // namespace tess::strength_slots
