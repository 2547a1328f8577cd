#include "reading/strength.h"

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <string_view>

#include "vocabulary/vocabulary.h"
#include "reading/strength_texts.h"

namespace tess {
namespace {

namespace T = strength_texts;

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
constexpr SlotDefinition kSlots[15] = {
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

// Stem and branch numbers the rules name.
constexpr int kBing = 3, kDing = 4, kWu = 5, kJi = 6, kGeng = 7, kRen = 9;
constexpr int kChou = 2, kChen = 5, kXu = 11;

constexpr Relation kSup = Relation::Supports;
constexpr Relation kRes = Relation::Restrains;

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

Slots fillSlots(const std::array<int, 8>& at) {
  Slots slots;
  for (std::size_t i = 0; i < 15; ++i) {
    const SlotDefinition& d = kSlots[i];
    const int source = at[d.source];
    const int target = at[d.target];
    slots.code[i] = d.table == kStemOnStem     ? stemOnStem(source, target)
                    : d.table == kBranchOnStem ? branchOnStem(source, target)
                                               : branchOnBranch(source, target);
  }
  return slots;
}

// One system: whether it holds and its text.
struct System {
  bool on = false;
  std::string text;
};

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (std::string_view p : parts) text += p;
  return text;
}

bool startsWith(const std::string& text, std::string_view word) {
  return text.compare(0, word.size(), word) == 0;
}

// What one judgement knows besides its slots.
struct Chart {
  int dayStem, monthBranch, yearBranch, dayBranch, hourBranch;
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

// Month strength W (1 strong, 2 weak, 0 left to the month-injury rules) and its text J.
struct MonthStrength {
  int w = 0;
  std::string_view j;
};

MonthStrength monthStrengthOf(const Slots& sl, const Injuries& in, const Chart& c) {
  MonthStrength m;
  const Relation s4 = sl.s(4);
  if (!c.monthVoid) {
    if (s4 == kSup && !in.monthTwice) m = {1, T::kMonthStrongNotInjured};
    if (s4 == kSup && in.monthTwice && in.dayTwice) m = {1, T::kMonthStrongBothInjured};
    if (s4 == kRes && !in.monthTwice) m = {2, T::kMonthWeakNotInjured};
    if (s4 == kRes && in.monthTwice && in.dayTwice) m = {2, T::kMonthWeakBothInjured};
  } else {
    if (sl.s(14) == kSup) m = {1, T::kVoidMonthStrong};
    if (sl.s(14) == kRes) m = {2, T::kVoidMonthWeak};
  }
  // Tomb overrides, void or not.
  const int ds = c.dayStem, mb = c.monthBranch;
  if ((mb == kXu && (ds == kBing || ds == kWu)) || (mb == kChou && ds == kGeng) ||
      (mb == kChen && ds == kRen)) {
    m = {2, T::kYangStemInTombMonth};
  }
  if ((mb == kChou || mb == kChen) && (ds == kWu || ds == kJi)) m = {2, T::kEarthStemInEarthTombMonth};
  return m;
}

// Systems restraining (r[1..5]) and supporting (p[1..6]) the day stem; index 0 unused.
struct Systems {
  std::array<System, 6> r;
  std::array<System, 7> p;
  bool anyR1235() const { return r[1].on || r[2].on || r[3].on || r[5].on; }
  bool anyR() const { return anyR1235() || r[4].on; }
  bool anyP1235() const { return p[1].on || p[2].on || p[3].on || p[5].on; }
  bool anyP() const { return anyP1235() || p[4].on || p[6].on; }
};

// The texts of R3 and P3: the year branch or the year stem feeding the month stem that acts on
// the day stem.
std::string monthStemChain(const Slots& sl) {
  std::string text;
  if (sl.s(6) == kSup) text += sl.t(6) + sl.t(8) + std::string(T::kFormsSystem);
  if (sl.s(9) == kSup) text += sl.t(9) + sl.t(8) + std::string(T::kFormsSystem);
  return text;
}

Systems systemsOf(const Slots& sl, const Injuries& in, const Chart& c) {
  Systems sys;
  auto s = [&sl](int k) { return sl.s(k); };
  const std::string formsSystem(T::kFormsSystem);
  if (s(7) == kRes && s(1) == kSup) sys.r[1] = {true, sl.t(1) + sl.t(7) + formsSystem};
  if (s(3) == kRes && !in.dayTwiceForSystems) sys.r[2] = {true, std::string(T::kR2)};
  if (s(8) == kRes && (s(6) == kSup || s(9) == kSup)) sys.r[3] = {true, monthStemChain(sl)};
  if (s(8) == kRes && s(5) == kSup && !in.monthTwice) {
    sys.r[4] = {true, std::string(T::kR4Lead) + sl.t(8) + formsSystem};
  }
  if (s(8) == kRes && s(9) == kSup && s(7) == kRes) sys.r[5] = {true, std::string(T::kR5)};

  if (s(7) == kSup && s(1) == kSup) sys.p[1] = {true, sl.t(1) + sl.t(7) + formsSystem};
  if (s(3) == kSup && !in.dayTwiceForSystems) sys.p[2] = {true, std::string(T::kP2)};
  if (s(8) == kSup && (s(6) == kSup || s(9) == kSup)) sys.p[3] = {true, monthStemChain(sl)};
  if (s(8) == kSup && s(5) == kSup && !in.monthTwice) {
    sys.p[4] = {true, std::string(T::kP4Lead) + sl.t(8) + formsSystem};
  }
  if (s(8) == kSup && s(9) == kSup && (s(7) == kSup || s(2) == kSup)) {
    sys.p[5] = {true, std::string(T::kP5)};
  }
  // Tomb root: a yang day stem meeting its tomb among the year, day and hour branches (for 庚
  // only the year and day branches count).
  const auto among = [&c](int branch, bool withHour) {
    return c.yearBranch == branch || c.dayBranch == branch || (withHour && c.hourBranch == branch);
  };
  const int ds = c.dayStem;
  if (((ds == kBing || ds == kWu) && among(kXu, true)) || (ds == kGeng && among(kChou, false)) ||
      (ds == kRen && among(kChen, true))) {
    sys.p[6] = {true, std::string(T::kP6)};
  }
  return sys;
}

// The verdict text: every rule that applies assigns it, in this order; the last one wins.
std::string verdictOf(const Slots& sl, const Injuries& in, const MonthStrength& m,
                      const Systems& sys, const Chart& c) {
  auto s = [&sl](int k) { return sl.s(k); };
  const auto& r = sys.r;
  const auto& p = sys.p;
  std::string v;
  if (c.monthVoid) {
    if (s(14) == kSup && sys.anyR1235()) {
      v = cat({T::kStrong, T::kRuleV1Tail, r[1].text, r[2].text, r[3].text, r[5].text});
    }
    if (s(14) == kSup && !sys.anyR1235()) v = cat({T::kFollowStrong, T::kRuleV2Tail});
    if (s(14) == kRes && sys.anyP1235()) {
      v = cat({T::kWeak, T::kRuleV3Tail, p[1].text, p[2].text, p[3].text, p[5].text, p[6].text});
    }
    if (s(14) == kRes && !sys.anyP1235()) v = cat({T::kFollowWeak, T::kRuleV4Tail});
    return v;
  }
  const int ds = c.dayStem, hb = c.hourBranch;
  // A
  if (m.w == 1 && sys.anyR()) {
    v = cat({T::kStrong, m.j, r[1].text, r[2].text, r[3].text, r[4].text, r[5].text});
  }
  if (m.w == 1 && !sys.anyR()) v = cat({T::kFollowStrong, m.j, T::kRuleBTail});  // B
  const bool weakInjured = s(4) == kRes && in.monthInjuryCase;
  if (weakInjured && s(14) == kRes && s(3) == kRes) v = T::kRuleC;
  if (weakInjured && s(14) == kRes && s(3) == kRes && !sys.anyP1235()) v = T::kRuleD;
  if (weakInjured && s(14) == kSup && s(3) == kSup) v = T::kRuleE;
  if (weakInjured && in.splitRoots && sys.anyP1235()) v = T::kRuleF;
  if (weakInjured && in.splitRoots && !sys.anyP1235()) v = T::kRuleG;
  // H looks only at what A..G produced.
  if (startsWith(v, "从强") && (ds == kBing || ds == kDing) && (hb == kChen || hb == kChou)) {
    v = T::kRuleH;
  }
  // I
  if (m.w == 2 && sys.anyP()) {
    v = cat({T::kWeak, m.j, p[1].text, p[2].text, p[3].text, p[4].text, p[5].text, p[6].text});
  }
  if (m.w == 2 && !sys.anyP()) v = cat({T::kFollowWeak, m.j, T::kRuleJTail});  // J
  const bool strongInjured = s(4) == kSup && in.monthInjuryCase;
  if (strongInjured && s(14) == kSup && s(3) == kSup) v = cat({T::kStrong, T::kRuleKTail});
  if (strongInjured && s(14) == kSup && s(3) == kSup && !sys.anyR1235()) {
    v = cat({T::kFollowStrong, T::kRuleLTail});
  }
  if (strongInjured && s(14) == kRes && s(3) == kRes) v = cat({T::kWeak, T::kRuleMTail});
  if (strongInjured && in.splitRoots && s(3) == kSup) v = cat({T::kStrong, T::kRuleNTail});
  if (strongInjured && in.splitRoots && s(3) == kRes) v = cat({T::kWeak, T::kRuleOTail});
  // P looks at everything before it.
  if (startsWith(v, "从弱") &&
      (((ds == kBing || ds == kWu) && hb == kXu) || (ds == kRen && hb == kChen))) {
    v = T::kRuleP;
  }
  return v;
}

// Useful gods and reversal codes by the verdict word. For 身旺 a restraining god is wanted,
// for 身弱 a supporting one; a stem whose own branch fails it is judged reversed.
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

// "\r\n    用神为:" and "\r\n    忌神为:" with the positions of each kind.
std::string godLines(const StrengthJudgement& j, int yearStem, int monthStem, int dayBranch,
                     int hourStem) {
  std::string text;
  for (const bool useful : {true, false}) {
    text += useful ? T::kUsefulLine : T::kHarmfulLine;
    const int reversal = useful ? kBecameUsefulByReversal : kBecameHarmfulByReversal;
    if (j.yearStemUseful == useful) text += cat({"年干", StemNames[yearStem], " "});
    if (j.monthStemUseful == useful) {
      text += cat({"月干", StemNames[monthStem],
                   j.monthStemReversal == reversal ? T::kReversed : "", " "});
    }
    if (j.dayBranchUseful == useful) text += cat({"日支", BranchNames[dayBranch], " "});
    if (j.hourStemUseful == useful) {
      text += cat({"时干", StemNames[hourStem], j.hourStemReversal == reversal ? T::kReversed : ""});
    }
  }
  return text;
}

constexpr std::array<std::pair<Verdict, std::string_view>, 4> kVerdicts{{
    {Verdict::Strong, "身旺"}, {Verdict::Weak, "身弱"},
    {Verdict::FollowStrong, "从强"}, {Verdict::FollowWeak, "从弱"}}};

// Every verdict text is built on one of the four words (strength_texts.h).
Verdict verdictOfText(std::string_view text) {
  for (const auto& [verdict, name] : kVerdicts)
    if (text.substr(0, T::kVerdictBytes) == name) return verdict;
  throw std::logic_error("a verdict text without its verdict word");
}

}  // namespace

std::string_view verdictName(Verdict verdict) {
  for (const auto& [v, name] : kVerdicts)
    if (v == verdict) return name;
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

StrengthJudgement judgeStrength(int hourStem, int hourBranch, int dayStem, int dayBranch,
                                int monthStem, int monthBranch, int yearStem, int yearBranch,
                                bool monthVoid, int voidBranch1, int voidBranch2) {
  const Slots sl = fillSlots({yearStem, yearBranch, monthStem, monthBranch, dayStem, dayBranch,
                              hourStem, hourBranch});
  const Chart chart{dayStem, monthBranch, yearBranch, dayBranch, hourBranch, monthVoid};
  const Injuries injuries = injuriesOf(sl, monthVoid);
  const MonthStrength month = monthStrengthOf(sl, injuries, chart);
  const Systems systems = systemsOf(sl, injuries, chart);
  const std::string v = verdictOf(sl, injuries, month, systems, chart);

  StrengthJudgement result;
  result.slotCodes = sl.code;
  result.verdict = verdictOfText(v);
  const auto isVoid = [&](int branch) { return branch == voidBranch1 || branch == voidBranch2; };
  markGods(sl, isVoid(monthBranch), isVoid(hourBranch), result);
  result.text = v + godLines(result, yearStem, monthStem, dayBranch, hourStem);
  return result;
}

}  // namespace tess
