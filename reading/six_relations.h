#pragma once
// The six-relations (六亲) reading: a paragraph each for the year stem, month stem, day branch
// and hour stem, then the career (事业) paragraph around the direct officer (官). sixRelationsMarks
// gives what the board and the report mark of it; sixRelationsText writes the paragraphs.
#include <array>
#include <string>

#include "reading/chart_pillars.h"
#include "reading/strength.h"

namespace tess {

// Whether the chart's month and hour branches are void (空亡).
struct VoidPlaces {
  bool month = false;
  bool hour = false;
};
constexpr VoidPlaces voidPlacesOf(const ChartPillars& p, const VoidBranches& voids) {
  return {voids.contains(p.month.branch), voids.contains(p.hour.branch)};
}

// How a position stands: useful (用) or harmful (忌), and its branch thriving (旺), weak (弱)
// or void.
enum class BranchState { Thriving, Weak, Void };
struct RelationMark {
  bool useful = false;
  BranchState state = BranchState::Weak;
  friend bool operator==(const RelationMark&, const RelationMark&) = default;
};
struct SixRelationsMarks {
  RelationMark yearStem, monthStem, dayBranch, hourStem;
  friend bool operator==(const SixRelationsMarks&, const SixRelationsMarks&) = default;
};

// The useful flags come from the judgement of the same chart (its reversal codes are not read).
SixRelationsMarks sixRelationsMarks(const ChartPillars& pillars, VoidPlaces voids,
                        const StrengthJudgement& strength);
std::string sixRelationsText(const ChartPillars& pillars, VoidPlaces voids,
                       const StrengthJudgement& strength);

// The marks as eight one-character texts, as the command-line tool publishes them: year stem
// use (用/忌), year branch state (旺/弱), month stem use, month branch state, day branch use,
// day branch state, hour stem use, hour branch state. A void branch's state is written "现",
// the character its void sentence has at that place.
std::array<std::string, 8> sixRelationsMarkTexts(const SixRelationsMarks& marks);

}  // namespace tess
