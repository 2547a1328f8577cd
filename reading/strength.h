#pragma once
// Day-master strength (身旺 身弱 从强 从弱) with the useful (用神) and harmful (忌神) gods among
// the year stem, month stem, day branch and hour stem.
#include <array>
#include <string>
#include <string_view>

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

struct StrengthJudgement {
  // The verdict text, "\r\n", the useful-god line, "\r\n", the harmful-god line.
  std::string text;
  // The verdict the text begins with.
  Verdict verdict = Verdict::Strong;
  bool yearStemUseful = false;
  bool monthStemUseful = false;
  bool dayBranchUseful = false;
  bool hourStemUseful = false;
  int monthStemReversal = kNoReversal;
  int hourStemReversal = kNoReversal;
  // The fifteen relation slots the verdict was drawn from; slot k is slotCodes[k - 1].
  std::array<Relation, 15> slotCodes{};

  friend bool operator==(const StrengthJudgement&, const StrengthJudgement&) = default;
};

// Stems are 1..10, branches 1..12. monthVoid: the month branch is one of the day pillar's two
// void branches voidBranch1, voidBranch2 (the earlier first).
StrengthJudgement judgeStrength(int hourStem, int hourBranch, int dayStem, int dayBranch,
                                int monthStem, int monthBranch, int yearStem, int yearBranch,
                                bool monthVoid, int voidBranch1, int voidBranch2);

}  // namespace tess
