#pragma once
// What the index derives from a case, beyond what its record says: the four pillars cast again
// from the birth data under the case's own calendar and conventions (and whether the record's
// pillars agree with them), and the stars on any pillar and the kinds of relation among the
// eight characters of its professional chart.
#include <optional>
#include <string>
#include <vector>

#include "cases/case_record.h"
#include "details/stars.h"
#include "details/terms.h"

namespace tess::cases {

// Rows derived under an older version are derived again when the index opens: raise it when
// what is derived changes (the star table, the relations, the cast).
inline constexpr int kDerivationVersion = 1;

struct CaseChart {
  // The pillars the index lists: the recast ones when the birth data could be cast, else the
  // record's own. Empty when neither gives a pillar.
  FourPillars pillars;
  std::string verdict;  // of those pillars: the recast's judgement, else the record's
  // Whether the record's pillars differ from the recast ones; nothing when no recast was made.
  // A record that writes no pillars at all says nothing that could differ.
  std::optional<bool> pillarsMismatch;
  // Each star found on any pillar once, in the order of the star table; each relation kind
  // found among the eight characters once, in the order of the kinds. Empty when the pillars
  // are not four of the sixty pairs.
  std::vector<Star> stars;
  std::vector<RelationKind> relations;
};

// `recast`: the birth data is the case's truth and is cast again on the calendar engine with
// the record's calendar, summer time, place and every convention its request carries (the 子
// hour's among them; a record that does not say takes the default), as the program's own
// records tell them all. Without it
// the record's pillars are taken as they are (a case read back from a report's text, which
// does not tell every choice it was cast with).
CaseChart caseChartOf(const CaseRecord& record, bool recast);

// The chart the birth data of `record` gives with the record's own choices, or nothing when the
// birth data cannot be cast (a date out of the calendar's range, true solar time without a place).
std::optional<ChartState> recastCase(const CaseRecord& record);

}  // namespace tess::cases
