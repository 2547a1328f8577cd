// The sentences of a strength judgement: the verdict with the rule and the systems it was
// drawn from, then the useful and the harmful gods.
#include <initializer_list>
#include <string>
#include <string_view>

#include "reading/strength.h"
#include "reading/strength_slots.h"
#include "reading/strength_texts.h"

namespace tess {
namespace {

namespace T = strength_texts;
using namespace strength_slots;

// Joins the parts in the order given; an empty list yields an empty string, so string views and
// built strings can mix in one expression.
std::string cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view p : parts) text += p;
  return text;
}

// Undecided is what the month step leaves when the month branch is twice injured and the day
// branch is not. It maps to an empty view, so a sentence built with it has no month clause.
std::string_view monthStrengthText(MonthStrength m) {
  switch (m) {
    case MonthStrength::StrongNotInjured: return T::kMonthStrongNotInjured;
    case MonthStrength::StrongBothInjured: return T::kMonthStrongBothInjured;
    case MonthStrength::WeakNotInjured: return T::kMonthWeakNotInjured;
    case MonthStrength::WeakBothInjured: return T::kMonthWeakBothInjured;
    case MonthStrength::VoidMonthStrong: return T::kVoidMonthStrong;
    case MonthStrength::VoidMonthWeak: return T::kVoidMonthWeak;
    case MonthStrength::YangStemInTombMonth: return T::kYangStemInTombMonth;
    case MonthStrength::EarthStemInEarthTombMonth: return T::kEarthStemInEarthTombMonth;
    case MonthStrength::Undecided: return {};
  }
  return {};
}

// The texts of R3 and P3: the year branch or the year stem feeding the month stem that acts on
// the day stem.
std::string monthStemChain(const Slots& sl) {
  // Slots 6 and 9 are tested separately, so if both support the month stem, two chains are written
  // one after the other. Slot 8's text reads 克制 under restraining system 3 and 生扶 under supporting
  // system 3, so one function serves both.
  std::string text;
  if (sl.s(6) == kSup) text += sl.t(6) + sl.t(8) + std::string(T::kFormsSystem);
  if (sl.s(9) == kSup) text += sl.t(9) + sl.t(8) + std::string(T::kFormsSystem);
  return text;
}

// The text of restraining system k (1..5), empty when it does not hold.
std::string restrainingText(const StrengthJudgement& j, const Slots& sl, int k) {
  // The flag is checked before the switch, so a caller may pass any index in 1..5 and gets text
  // only for systems that hold; system 5 takes the default branch.
  if (!j.restraining[static_cast<std::size_t>(k)]) return {};
  switch (k) {
    case 1: return sl.t(1) + sl.t(7) + std::string(T::kFormsSystem);
    case 2: return std::string(T::kR2);
    case 3: return monthStemChain(sl);
    case 4: return cat({T::kR4Lead, sl.t(8), T::kFormsSystem});
    default: return std::string(T::kR5);
  }
}

// The text of supporting system k (1..6), empty when it does not hold.
std::string supportingText(const StrengthJudgement& j, const Slots& sl, int k) {
  // Same pattern over 1..6; the default branch serves system 6, the tomb root.
  if (!j.supporting[static_cast<std::size_t>(k)]) return {};
  switch (k) {
    case 1: return sl.t(1) + sl.t(7) + std::string(T::kFormsSystem);
    case 2: return std::string(T::kP2);
    case 3: return monthStemChain(sl);
    case 4: return cat({T::kP4Lead, sl.t(8), T::kFormsSystem});
    case 5: return std::string(T::kP5);
    default: return std::string(T::kP6);
  }
}

// Concatenates the system texts in list order. The list is what a rule reports: VoidMonth1 passes
// {1, 2, 3, 5}, since system 4 rests on the void month branch.
std::string restraining(const StrengthJudgement& j, const Slots& sl,
                        std::initializer_list<int> systems) {
  std::string text;
  for (int k : systems) text += restrainingText(j, sl, k);
  return text;
}

std::string supporting(const StrengthJudgement& j, const Slots& sl,
                       std::initializer_list<int> systems) {
  std::string text;
  for (int k : systems) text += supportingText(j, sl, k);
  return text;
}

std::string verdictSentence(const StrengthJudgement& j) {
  // Slots are rebuilt from the saved codes so that slot texts can be written without the chart.
  const Slots sl{j.slotCodes};
  const std::string_view m = monthStrengthText(j.month);
  using R = VerdictRule;
  // Rules C..H and P are whole fixed sentences. The others open with a verdict word, then the
  // month text or a rule tail. A, I, VoidMonth1 and VoidMonth3 also append the systems found.
  switch (j.rule) {
    case R::A: return cat({T::kStrong, m}) + restraining(j, sl, {1, 2, 3, 4, 5});
    case R::B: return cat({T::kFollowStrong, m, T::kRuleBTail});
    case R::C: return std::string(T::kRuleC);
    case R::D: return std::string(T::kRuleD);
    case R::E: return std::string(T::kRuleE);
    case R::F: return std::string(T::kRuleF);
    case R::G: return std::string(T::kRuleG);
    case R::H: return std::string(T::kRuleH);
    case R::I: return cat({T::kWeak, m}) + supporting(j, sl, {1, 2, 3, 4, 5, 6});
    case R::J: return cat({T::kFollowWeak, m, T::kRuleJTail});
    case R::K: return cat({T::kStrong, T::kRuleKTail});
    case R::L: return cat({T::kFollowStrong, T::kRuleLTail});
    case R::M: return cat({T::kWeak, T::kRuleMTail});
    case R::N: return cat({T::kStrong, T::kRuleNTail});
    case R::O: return cat({T::kWeak, T::kRuleOTail});
    case R::P: return std::string(T::kRuleP);
    case R::VoidMonth1: return cat({T::kStrong, T::kRuleV1Tail}) + restraining(j, sl, {1, 2, 3, 5});
    case R::VoidMonth2: return cat({T::kFollowStrong, T::kRuleV2Tail});
    case R::VoidMonth3:
      return cat({T::kWeak, T::kRuleV3Tail}) + supporting(j, sl, {1, 2, 3, 5, 6});
    case R::VoidMonth4: return cat({T::kFollowWeak, T::kRuleV4Tail});
  }
  return {};
}

// "\r\n    用神为:" and "\r\n    忌神为:" with the positions of each kind.
std::string godLines(const StrengthJudgement& j, const ChartPillars& p) {
  std::string text;
  // Two passes, useful then harmful: each of the four positions lands in exactly one line, because
  // its flag equals either true or false. For example, with only the year stem useful, the first
  // line holds 年干 and the second holds 月干, 日支 and 时干.
  for (const bool useful : {true, false}) {
    text += useful ? T::kUsefulLine : T::kHarmfulLine;
    const ReversalCode reversal = useful ? kBecameUsefulByReversal : kBecameHarmfulByReversal;
    if (j.yearStemUseful == useful) text += cat({"年干", p.year.stem.name(), " "});
    if (j.monthStemUseful == useful) {
      text += cat({"月干", p.month.stem.name(),
                   j.monthStemReversal == reversal ? T::kReversed : "", " "});
    }
    if (j.dayBranchUseful == useful) text += cat({"日支", p.day.branch.name(), " "});
    if (j.hourStemUseful == useful) {
      // The hour stem comes last in each line, so it takes no trailing space.
      text += cat({"时干", p.hour.stem.name(), j.hourStemReversal == reversal ? T::kReversed : ""});
    }
  }
  return text;
}

}  // namespace

// The verdict sentence comes first; each god line opens with CRLF, which gives the three-line
// layout.
std::string strengthText(const StrengthJudgement& judgement, const ChartPillars& pillars) {
  return verdictSentence(judgement) + godLines(judgement, pillars);
}

}  // namespace tess
