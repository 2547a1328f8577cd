#pragma once
// Day-master strength (身旺 身弱 从强 从弱) with the useful (用神) and harmful (忌神) gods among
// the year stem, month stem, day branch and hour stem. judgeStrength works out the judgement
// as values; strengthText writes the sentences the report and the board show.
#include <array>
#include <string>
#include <string_view>

#include "reading/chart_pillars.h"
#include "reading/relations.h"

namespace tess {

// Reversal codes of the month and hour stems.
enum ReversalCode : int {
  kBecameUsefulByReversal = 1,   // useful by reversed judgement (反断)
  kBecameHarmfulByReversal = 2,  // harmful by reversed judgement
  kNoReversal = 3,
};

// The verdict on the day master.
enum class Verdict { Strong, Weak, FollowStrong, FollowWeak };
std::string_view verdictName(Verdict verdict);  // 身旺, 身弱, 从强, 从弱
std::string_view verdictSign(Verdict verdict);  // △, ▽, ▲, ▼: the day stem's mark in the report

// The rule that gave the verdict. A..P judge by the month branch, in the order they are tried
// (the last that applies wins); VoidMonth1..4 judge by the year branch when the month branch
// is void.
enum class VerdictRule { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P,
                         VoidMonth1, VoidMonth2, VoidMonth3, VoidMonth4 };
Verdict verdictOf(VerdictRule rule);

// How the day stem stands in its month, as the month-strength step found it.
enum class MonthStrength {
  Undecided,             // the month twice injured, the day branch not: left to rules C..G, K..O
  StrongNotInjured,
  StrongBothInjured,     // month branch and day branch both twice injured
  WeakNotInjured,
  WeakBothInjured,
  VoidMonthStrong,       // the month branch void, the year branch standing in
  VoidMonthWeak,
  YangStemInTombMonth,   // 丙戌 戊戌 庚丑 壬辰: weak whatever else holds
  EarthStemInEarthTombMonth,  // 戊 己 in a 辰 or 丑 month
};

struct StrengthJudgement {
  Verdict verdict = Verdict::Strong;
  VerdictRule rule = VerdictRule::A;
  MonthStrength month = MonthStrength::Undecided;
  // The systems (体系) found restraining (1..5) and supporting (1..6) the day stem; index 0 is
  // unused.
  std::array<bool, 6> restraining{};
  std::array<bool, 7> supporting{};
  bool yearStemUseful = false;
  bool monthStemUseful = false;
  bool dayBranchUseful = false;
  bool hourStemUseful = false;
  ReversalCode monthStemReversal = kNoReversal;
  ReversalCode hourStemReversal = kNoReversal;
  // The fifteen relation slots the verdict was drawn from; slot k is slotCodes[k - 1].
  std::array<Relation, 15> slotCodes{};

  friend bool operator==(const StrengthJudgement&, const StrengthJudgement&) = default;
};

StrengthJudgement judgeStrength(const ChartPillars& pillars, const VoidBranches& voids);

// The verdict sentence, "\r\n", the useful-god line, "\r\n", the harmful-god line, of a
// judgement of `pillars`.
std::string strengthText(const StrengthJudgement& judgement, const ChartPillars& pillars);

}  // namespace tess
