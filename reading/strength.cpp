#include "reading/strength.h"

#include <array>
#include <utility>

#include "reading/strength_slots.h"

namespace tess {
namespace {

using namespace strength_slots;

using vestrel::Branch;
using vestrel::Stem;

// The stems and branches the rules name.
constexpr Stem kBing{3}, kDing{4}, kWu{5}, kJi{6}, kGeng{7}, kRen{9};
constexpr Branch kChou{2}, kChen{5}, kXu{11};

const vestrel::Pillar& pillarAt(const ChartPillars& p, Position at) {
  switch (at) {
    case kYearStem: case kYearBranch: return p.year;
    case kMonthStem: case kMonthBranch: return p.month;
    case kDayStem: case kDayBranch: return p.day;
    case kHourStem: case kHourBranch: break;
  }
  return p.hour;
}

Slots fillSlots(const ChartPillars& p) {
  Slots slots;
  for (std::size_t i = 0; i < 15; ++i) {
    const SlotDefinition& d = kSlots[i];
    const vestrel::Pillar& source = pillarAt(p, d.source);
    const vestrel::Pillar& target = pillarAt(p, d.target);
    slots.code[i] = d.table == kStemOnStem     ? stemOnStem(source.stem, target.stem)
                    : d.table == kBranchOnStem ? branchOnStem(source.branch, target.stem)
                                               : branchOnBranch(source.branch, target.branch);
  }
  return slots;
}

// What one judgement knows besides its slots.
struct Chart {
  Stem dayStem;
  Branch monthBranch, yearBranch, dayBranch, hourBranch;
  bool monthVoid;
};

// The injury conditions drawn from the slots.
struct Injuries {
  bool monthTwice;         // year and day branch both restrain the month branch
  bool dayTwice;           // month and hour branch both restrain the day branch
  bool dayTwiceForSystems; // the same, with the year branch for a void month branch
  bool monthInjuryCase;    // the month twice injured, the day branch not
  bool splitRoots;         // of year and day branch, one supports the day stem, one restrains it
};

Injuries injuriesOf(const Slots& sl, bool monthVoid) {
  Injuries in{};
  in.monthTwice = sl.s(10) == kRes && sl.s(11) == kRes;
  in.dayTwice = sl.s(12) == kRes && sl.s(13) == kRes;
  in.dayTwiceForSystems = sl.s(monthVoid ? 15 : 12) == kRes && sl.s(13) == kRes;
  in.monthInjuryCase = in.monthTwice && !in.dayTwice;
  in.splitRoots = (sl.s(14) == kSup && sl.s(3) == kRes) || (sl.s(14) == kRes && sl.s(3) == kSup);
  return in;
}

// Month strength W: 1 strong, 2 weak, 0 left to the month-injury rules.
int monthWeight(MonthStrength m) {
  switch (m) {
    case MonthStrength::StrongNotInjured:
    case MonthStrength::StrongBothInjured:
    case MonthStrength::VoidMonthStrong:
      return 1;
    case MonthStrength::WeakNotInjured:
    case MonthStrength::WeakBothInjured:
    case MonthStrength::VoidMonthWeak:
    case MonthStrength::YangStemInTombMonth:
    case MonthStrength::EarthStemInEarthTombMonth:
      return 2;
    case MonthStrength::Undecided:
      return 0;
  }
  return 0;
}

MonthStrength monthStrengthOf(const Slots& sl, const Injuries& in, const Chart& c) {
  MonthStrength m = MonthStrength::Undecided;
  const Relation s4 = sl.s(4);
  if (!c.monthVoid) {
    if (s4 == kSup && !in.monthTwice) m = MonthStrength::StrongNotInjured;
    if (s4 == kSup && in.monthTwice && in.dayTwice) m = MonthStrength::StrongBothInjured;
    if (s4 == kRes && !in.monthTwice) m = MonthStrength::WeakNotInjured;
    if (s4 == kRes && in.monthTwice && in.dayTwice) m = MonthStrength::WeakBothInjured;
  } else {
    if (sl.s(14) == kSup) m = MonthStrength::VoidMonthStrong;
    if (sl.s(14) == kRes) m = MonthStrength::VoidMonthWeak;
  }
  // Tomb overrides, void or not.
  const Stem ds = c.dayStem;
  const Branch mb = c.monthBranch;
  if ((mb == kXu && (ds == kBing || ds == kWu)) || (mb == kChou && ds == kGeng) ||
      (mb == kChen && ds == kRen)) {
    m = MonthStrength::YangStemInTombMonth;
  }
  if ((mb == kChou || mb == kChen) && (ds == kWu || ds == kJi)) {
    m = MonthStrength::EarthStemInEarthTombMonth;
  }
  return m;
}

// Systems restraining (r[1..5]) and supporting (p[1..6]) the day stem; index 0 unused.
struct Systems {
  std::array<bool, 6> r{};
  std::array<bool, 7> p{};
  bool anyR1235() const { return r[1] || r[2] || r[3] || r[5]; }
  bool anyR() const { return anyR1235() || r[4]; }
  bool anyP1235() const { return p[1] || p[2] || p[3] || p[5]; }
  bool anyP() const { return anyP1235() || p[4] || p[6]; }
};

Systems systemsOf(const Slots& sl, const Injuries& in, const Chart& c) {
  Systems sys;
  auto s = [&sl](int k) { return sl.s(k); };
  sys.r[1] = s(7) == kRes && s(1) == kSup;
  sys.r[2] = s(3) == kRes && !in.dayTwiceForSystems;
  sys.r[3] = s(8) == kRes && (s(6) == kSup || s(9) == kSup);
  sys.r[4] = s(8) == kRes && s(5) == kSup && !in.monthTwice;
  sys.r[5] = s(8) == kRes && s(9) == kSup && s(7) == kRes;

  sys.p[1] = s(7) == kSup && s(1) == kSup;
  sys.p[2] = s(3) == kSup && !in.dayTwiceForSystems;
  sys.p[3] = s(8) == kSup && (s(6) == kSup || s(9) == kSup);
  sys.p[4] = s(8) == kSup && s(5) == kSup && !in.monthTwice;
  sys.p[5] = s(8) == kSup && s(9) == kSup && (s(7) == kSup || s(2) == kSup);
  // Tomb root: a yang day stem meeting its tomb among the year, day and hour branches (for 庚
  // only the year and day branches count).
  const auto among = [&c](Branch branch, bool withHour) {
    return c.yearBranch == branch || c.dayBranch == branch || (withHour && c.hourBranch == branch);
  };
  const Stem ds = c.dayStem;
  sys.p[6] = ((ds == kBing || ds == kWu) && among(kXu, true)) ||
             (ds == kGeng && among(kChou, false)) || (ds == kRen && among(kChen, true));
  return sys;
}

// The rule that gives the verdict: every rule that applies is taken, in this order; the last
// one wins.
VerdictRule ruleOf(const Slots& sl, const Injuries& in, MonthStrength month, const Systems& sys,
                   const Chart& c) {
  using R = VerdictRule;
  auto s = [&sl](int k) { return sl.s(k); };
  // Every chart meets one of the rules: slots 3, 4 and 14 always hold 1 or 2.
  R v = R::A;
  if (c.monthVoid) {
    if (s(14) == kSup && sys.anyR1235()) v = R::VoidMonth1;
    if (s(14) == kSup && !sys.anyR1235()) v = R::VoidMonth2;
    if (s(14) == kRes && sys.anyP1235()) v = R::VoidMonth3;
    if (s(14) == kRes && !sys.anyP1235()) v = R::VoidMonth4;
    return v;
  }
  const int w = monthWeight(month);
  const Stem ds = c.dayStem;
  const Branch hb = c.hourBranch;
  if (w == 1 && sys.anyR()) v = R::A;
  if (w == 1 && !sys.anyR()) v = R::B;
  const bool weakInjured = s(4) == kRes && in.monthInjuryCase;
  if (weakInjured && s(14) == kRes && s(3) == kRes) v = R::C;
  if (weakInjured && s(14) == kRes && s(3) == kRes && !sys.anyP1235()) v = R::D;
  if (weakInjured && s(14) == kSup && s(3) == kSup) v = R::E;
  if (weakInjured && in.splitRoots && sys.anyP1235()) v = R::F;
  if (weakInjured && in.splitRoots && !sys.anyP1235()) v = R::G;
  // H looks only at what A..G produced.
  if (verdictOf(v) == Verdict::FollowStrong && (ds == kBing || ds == kDing) &&
      (hb == kChen || hb == kChou)) {
    v = R::H;
  }
  if (w == 2 && sys.anyP()) v = R::I;
  if (w == 2 && !sys.anyP()) v = R::J;
  const bool strongInjured = s(4) == kSup && in.monthInjuryCase;
  if (strongInjured && s(14) == kSup && s(3) == kSup) v = R::K;
  if (strongInjured && s(14) == kSup && s(3) == kSup && !sys.anyR1235()) v = R::L;
  if (strongInjured && s(14) == kRes && s(3) == kRes) v = R::M;
  if (strongInjured && in.splitRoots && s(3) == kSup) v = R::N;
  if (strongInjured && in.splitRoots && s(3) == kRes) v = R::O;
  // P looks at everything before it.
  if (verdictOf(v) == Verdict::FollowWeak &&
      (((ds == kBing || ds == kWu) && hb == kXu) || (ds == kRen && hb == kChen))) {
    v = R::P;
  }
  return v;
}

// Useful gods and reversal codes by the verdict. For 身旺 a restraining god is wanted, for 身弱
// a supporting one; a stem whose own branch fails it is judged reversed.
void markGods(const Slots& sl, bool monthVoid, bool hourVoid, StrengthJudgement& out) {
  auto s = [&sl](int k) { return sl.s(k); };
  if (out.verdict == Verdict::Strong || out.verdict == Verdict::Weak) {
    const Relation wanted = out.verdict == Verdict::Strong ? kRes : kSup;
    const Relation unwanted = wanted == kRes ? kSup : kRes;
    const bool hourRootFails = s(1) == kRes || hourVoid;
    out.hourStemUseful =
        (s(7) == wanted && s(1) == kSup && !hourVoid) || (s(7) == unwanted && hourRootFails);
    if (s(7) == unwanted && hourRootFails) out.hourStemReversal = kBecameUsefulByReversal;
    if (s(7) == wanted && hourRootFails) out.hourStemReversal = kBecameHarmfulByReversal;
    out.dayBranchUseful = s(3) == wanted;
    const bool monthRootFails = monthVoid || s(5) == kRes;
    const bool monthStemUnfed = s(6) == kRes && s(9) == kRes;
    out.monthStemUseful =
        (s(8) == wanted &&
         ((s(5) == kSup && !monthVoid) || (monthRootFails && (s(6) == kSup || s(9) == kSup)))) ||
        (s(8) == unwanted && monthRootFails && monthStemUnfed);
    if (s(8) == unwanted && monthRootFails && monthStemUnfed) {
      out.monthStemReversal = kBecameUsefulByReversal;
    }
    if (s(8) == wanted && monthRootFails && monthStemUnfed) {
      out.monthStemReversal = kBecameHarmfulByReversal;
    }
  } else {
    const Relation wanted = out.verdict == Verdict::FollowStrong ? kSup : kRes;
    out.hourStemUseful = s(7) == wanted;
    out.dayBranchUseful = s(3) == wanted;
    out.monthStemUseful = s(8) == wanted;
  }
  // A year stem feeding the month stem shares its standing; one restraining it takes the other.
  out.yearStemUseful =
      (s(9) == kRes && !out.monthStemUseful) || (s(9) == kSup && out.monthStemUseful);
}

}  // namespace

std::string_view verdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Strong: return "身旺";
    case Verdict::Weak: return "身弱";
    case Verdict::FollowStrong: return "从强";
    case Verdict::FollowWeak: return "从弱";
  }
  return {};
}

std::string_view verdictSign(Verdict verdict) {
  switch (verdict) {
    case Verdict::Strong: return "△";
    case Verdict::FollowStrong: return "▲";
    case Verdict::Weak: return "▽";
    case Verdict::FollowWeak: return "▼";
  }
  return {};
}

Verdict verdictOf(VerdictRule rule) {
  using R = VerdictRule;
  switch (rule) {
    case R::A: case R::E: case R::H: case R::K: case R::N: case R::VoidMonth1:
      return Verdict::Strong;
    case R::C: case R::F: case R::I: case R::M: case R::O: case R::P: case R::VoidMonth3:
      return Verdict::Weak;
    case R::B: case R::L: case R::VoidMonth2:
      return Verdict::FollowStrong;
    case R::D: case R::G: case R::J: case R::VoidMonth4:
      return Verdict::FollowWeak;
  }
  return Verdict::Strong;
}

StrengthJudgement judgeStrength(const ChartPillars& p, const VoidBranches& voids) {
  const bool monthVoid = voids.contains(p.month.branch);
  const Slots sl = fillSlots(p);
  const Chart chart{p.day.stem, p.month.branch, p.year.branch, p.day.branch, p.hour.branch,
                    monthVoid};
  const Injuries injuries = injuriesOf(sl, monthVoid);

  StrengthJudgement result;
  result.slotCodes = sl.code;
  result.month = monthStrengthOf(sl, injuries, chart);
  const Systems systems = systemsOf(sl, injuries, chart);
  result.restraining = systems.r;
  result.supporting = systems.p;
  result.rule = ruleOf(sl, injuries, result.month, systems, chart);
  result.verdict = verdictOf(result.rule);
  markGods(sl, monthVoid, voids.contains(p.hour.branch), result);
  return result;
}

}  // namespace tess
