/*
 * Works out, for one annual cell of the board, how that year's luck and annual pillars act on each
 * other and on the chart's four stems and four branches, as lines of text with arrows.
 * readInteraction clamps the cell, finds its luck column, snapshots the chart into a local Chart,
 * writes titles and ten-god lines, then runs readStems and one of two branch readers, chosen by
 * whether the two branches share polarity. The readers fill one InteractionReading and later
 * assignments overwrite earlier ones, so the order of steps decides what shows. Branch arrows are
 * derived last from the finished texts.
 */
#include "board/interaction.h"

#include <algorithm>

#include "board/board_tables.h"
#include "vocabulary/vocabulary.h"
#include "reading/relations.h"

namespace tess {
namespace {

using board::branchWithElement;
using board::samePolarity;
using board::stemWithElement;

constexpr std::string_view kUp = "↑";
constexpr std::string_view kDown = "↓";

// Only "supports" counts as support; restraint and "neither" both count as restraint.
using vestrel::Branch;
using vestrel::Stem;

bool stemSupports(Stem from, Stem to) {
  return stemOnStem(from, to) == Relation::Supports;
}
bool branchSupports(Branch from, Branch to) {
  return branchOnBranch(from, to) == Relation::Supports;
}

struct Chart {
  std::array<Stem, 4> stems;  // year, month, day, hour
  std::array<Branch, 4> branches;
  Stem dayStem;
  Branch void1, void2;
  // useful() maps both index 2 and index 3 to the hour flag; readStems never colours the day
  // column from it.
  std::array<bool, 3> usefulStem;  // year, month, hour

  bool isVoid(Branch branch) const { return branch == void1 || branch == void2; }
  bool hasStem(Stem s) const { return std::find(stems.begin(), stems.end(), s) != stems.end(); }
  bool hasBranch(Branch b) const {
    return std::find(branches.begin(), branches.end(), b) != branches.end();
  }
  // Whether chart stem i (0..3) is a useful god; the day stem is neither.
  bool useful(int i) const { return i == 0 ? usefulStem[0] : i == 1 ? usefulStem[1] : usefulStem[2]; }
};

Chart chartOf(const ChartState& s) {
  const ChartPillars& p = s.pillars;
  return Chart{{p.year.stem, p.month.stem, p.day.stem, p.hour.stem},
               {p.year.branch, p.month.branch, p.day.branch, p.hour.branch},
               p.day.stem,
               s.voidBranches.first,
               s.voidBranches.second,
               {s.strength.yearStemUseful, s.strength.monthStemUseful, s.strength.hourStemUseful}};
}

// Branches pass the stem standing for them, so their god is named against the day stem; real
// characters are blue.
ColouredText tenGodLine(std::string_view name, bool real, Stem stemForGod, Stem dayStem) {
  std::string text(name);
  text.append(real ? "实 " : "虚 ").append(tenGodCharacter(tenGodOf(stemForGod, dayStem)));
  return {std::move(text), real ? board::kBlue : board::kBlack};
}

// The four rows by which a character in state `state` ("旺"/"弱") acts on a chart character
// of the same kind; `same` tells whether the two share a polarity. Returns the line and
// whether it raises the target.
std::pair<std::string, bool> stateAction(const std::string& actor, std::string_view state,
                                         bool supports, bool same, const std::string& target) {
  // Force is large only for a strong actor of the same polarity. Strong support leaves the target
  // 旺 (raised), weak support leaves it 弱, strong restraint leaves it 弱, and weak restraint fails,
  // leaving it 旺 (raised).
  const bool strong = same && state == "旺";
  std::string t = actor;
  t.append(state);
  if (supports) {
    if (strong) return {t + "同性扶" + target + "力大," + target + "旺", true};
    return {t + "扶" + target + "力小," + target + "弱", false};
  }
  if (strong) return {t + "同性制" + target + "力大," + target + "弱", false};
  return {t + "制" + target + "力小," + target + "旺", true};
}

// A same-polarity action at full force.
std::pair<std::string, bool> strongAction(const std::string& actor, bool supports,
                                          const std::string& target) {
  if (supports) return {actor + "同性扶" + target + "力大," + target + "旺", true};
  return {actor + "同性制" + target + "力大," + target + "弱", false};
}

void readStems(const Chart& c, Stem LS, Stem AS, InteractionReading& r) {
  const std::string ls = stemWithElement(LS), as = stemWithElement(AS);
  const bool lsReal = c.hasStem(LS), asReal = c.hasStem(AS);
  const bool same = samePolarity(AS, LS);
  const bool asSupportsLs = stemSupports(AS, LS), lsSupportsAs = stemSupports(LS, AS);
  std::array<bool, 4> up{};

  // Same polarity: L is the luck stem's state once the annual stem acts on it at full force, and Y
  // the annual stem's state once the luck stem acts back; the luck stem in state L then acts on
  // each chart stem.
  if (same) {
    const std::string_view L = asSupportsLs ? "旺" : "弱";
    const std::string_view Y = lsSupportsAs ? "旺" : "弱";
    r.luckStemReading = as + "同性" + (asSupportsLs ? "扶" : "制") + ls + "力大," + ls + std::string(L);
    r.annualStemReading = ls + "同性" + (lsSupportsAs ? "扶" : "制") + as + "力大," + as + std::string(Y);
    r.annualStemReadingShown = false;
    r.luckAnnualSummary =
        "大运流年阴阳同性,流年作用大运,大运再作用命局;流年为实神,大运也可作用流年";
    for (int i = 0; i < 4; ++i) {
      const Stem Ci = c.stems[i];
      auto [text, raised] = stateAction(ls, L, stemSupports(LS, Ci), samePolarity(LS, Ci),
                                        stemWithElement(Ci));
      r.chartStemReadings[i] = std::move(text);
      up[i] = raised;
      // asReal means AS is a chart stem; when it is this one and the luck stem is not real, the
      // chart stem takes the annual stem's reading, and its arrow follows Y.
      if (AS == Ci && asReal && !lsReal) {
        r.chartStemReadings[i] = r.annualStemReading;
        r.luckStemNote = "大运虚,流年实,此实神即四柱中的同一干支";
        up[i] = Y == "旺";
      }
    }
  } else {
    // Opposite polarity makes each side's action small, so support leaves the target 弱 and
    // restraint leaves it 旺.
    const std::string_view L = asSupportsLs ? "弱" : "旺";
    const std::string_view Y = lsSupportsAs ? "弱" : "旺";
    r.luckStemReading = as + "异性" + (asSupportsLs ? "扶" : "制") + ls + "力小," + ls + std::string(L);
    r.annualStemReading = ls + "异性" + (lsSupportsAs ? "扶" : "制") + as + "力小," + as + std::string(Y);
    r.annualStemReadingShown = true;
    r.luckAnnualSummary = "大运流年阴阳异性,分别作用命局中的同性字";
    for (int i = 0; i < 4; ++i) {
      const Stem Ci = c.stems[i];
      // LS and AS differ in polarity, so each chart stem shares it with exactly one of them, and
      // that one acts on it at full force.
      const Stem X = samePolarity(LS, Ci) ? LS : AS;
      auto [text, raised] = strongAction(stemWithElement(X), stemSupports(X, Ci), stemWithElement(Ci));
      r.chartStemReadings[i] = std::move(text);
      up[i] = raised;
    }
  }

  for (int i = 0; i < 4; ++i) {
    // Red marks a good result: a useful stem raised or an unfavourable one lowered. The day column
    // (i 2) is always black.
    const bool red = i != 2 && (up[i] == c.useful(i));
    r.chartStemArrows[i] = {std::string(up[i] ? kUp : kDown), red ? board::kRed : board::kBlack};
  }
}

void readBranchesSame(const Chart& c, Branch LB, Branch AB, InteractionReading& r) {
  const std::string lb = branchWithElement(LB), ab = branchWithElement(AB);
  const bool lbVoid = c.isVoid(LB), abVoid = c.isVoid(AB);
  const bool lbReal = c.hasBranch(LB), abReal = c.hasBranch(AB);
  const bool abSupportsLb = branchSupports(AB, LB), lbSupportsAb = branchSupports(LB, AB);
  const std::string a = abSupportsLb ? "扶" : "制", b = lbSupportsAb ? "扶" : "制";
  const std::string_view L = abSupportsLb ? "旺" : "弱";
  const std::string Y = lbSupportsAb ? "旺" : "弱";

  r.luckBranchReading = ab + "同性" + a + lb + "力大," + lb + std::string(L);
  r.annualBranchReading = lb + "同性" + b + ab + "力大," + ab + Y;
  r.annualBranchReadingShown = false;
  if (lbVoid) r.luckBranchNote = lb + "空亡,相当于没有,运年同性,流年地支直接作用命局";
  // A void branch acts on the other without force, reversing the other's result, and the annual
  // reading is cleared.
  if (lbVoid && !abVoid) {
    r.luckBranchReading = lb + "空同性" + b + ab + "无力," + ab + (lbSupportsAb ? "弱" : "旺");
    r.annualBranchReading.clear();
  }
  if (abVoid && !lbVoid) {
    r.luckBranchReading = ab + "空同性" + a + lb + "无力," + lb + (abSupportsLb ? "弱" : "旺");
    r.annualBranchReading.clear();
  }

  for (int i = 0; i < 4; ++i) {
    const Branch Bi = c.branches[i];
    const std::string bi = branchWithElement(Bi);
    const bool likeLb = samePolarity(Bi, LB);
    const bool lbSupportsBi = branchSupports(LB, Bi), abSupportsBi = branchSupports(AB, Bi);
    std::string& z = r.chartBranchReadings[i];
    // Each chart branch starts from the luck branch's action in state L; the overrides below apply
    // in order, and the last that applies wins.
    z = stateAction(lb, L, lbSupportsBi, likeLb, bi).first;
    if (likeLb && lbVoid && !abVoid) z = strongAction(ab, abSupportsBi, bi).first;
    if (!likeLb && lbVoid && !abVoid) {
      z = abSupportsBi ? ab + "异性扶" + bi + "力小," + bi + "弱" : ab + "异性制" + bi + "力小," + bi + "旺";
    }
    // With only the annual branch void, the luck branch's state flips: supported by it, the luck
    // branch acts as 弱 with small force; restrained, as 旺 with large force.
    if (likeLb && abVoid && !lbVoid) {
      // The void annual branch reverses its action on the luck branch.
      const std::string verb = lbSupportsBi ? "同性扶" : "同性制";
      if (abSupportsLb)
        z = lb + "弱" + verb + bi + "力小" + bi + (lbSupportsBi ? "弱" : "旺");
      else
        z = lb + "旺" + verb + bi + "力大" + bi + (lbSupportsBi ? "旺" : "弱");
    }
    // The annual reading taken below may be empty after the void cases above.
    if ((i == 1 || i == 3) && c.isVoid(Bi)) z = r.luckBranchReading;
    if (Bi == LB && lbReal && !abReal) z = r.luckBranchReading;
    if (Bi == AB && abReal && !lbReal) z = r.annualBranchReading;
  }
}

void readBranchesOpposite(const Chart& c, Branch LB, Branch AB, InteractionReading& r) {
  const std::string lb = branchWithElement(LB), ab = branchWithElement(AB);
  const bool lbVoid = c.isVoid(LB), abVoid = c.isVoid(AB);
  const bool abSupportsLb = branchSupports(AB, LB), lbSupportsAb = branchSupports(LB, AB);
  const std::string a = abSupportsLb ? "扶" : "制", b = lbSupportsAb ? "扶" : "制";
  const std::string L = abSupportsLb ? "弱" : "旺";
  const std::string Y = lbSupportsAb ? "弱" : "旺";

  r.luckBranchReading = ab + "异性" + a + lb + "力小," + lb + L;
  r.annualBranchReading = lb + "异性" + b + ab + "力小," + ab + Y;
  r.annualBranchReadingShown = true;
  if (lbVoid) r.luckBranchNote = lb + "空亡,相当于没有,运年异性,分别作用命局中的同性字";
  // A void luck branch counts as absent and its action on the annual branch is reversed; a void
  // annual branch reverses both results.
  if (lbVoid && !abVoid) {
    r.luckBranchReading = lb + "空亡,当没有看";
    r.annualBranchReading = lb + "空亡,异性" + b + ab + "无力," + ab + (lbSupportsAb ? "旺" : "弱");
  }
  if (abVoid && !lbVoid) {
    r.luckBranchReading = ab + "异性" + a + lb + "力小," + lb + (abSupportsLb ? "旺" : "弱");
    r.annualBranchReading = lb + "异性" + b + ab + "力小," + ab + (lbSupportsAb ? "旺" : "弱");
    r.annualBranchNote = ab + "空亡,结果反断";
  }

  for (int i = 0; i < 4; ++i) {
    const Branch Bi = c.branches[i];
    const std::string bi = branchWithElement(Bi);
    const bool likeLb = samePolarity(Bi, LB), likeAb = samePolarity(Bi, AB);
    const bool lbSupportsBi = branchSupports(LB, Bi), abSupportsBi = branchSupports(AB, Bi);
    std::string& z = r.chartBranchReadings[i];
    // Exactly one of likeLb and likeAb holds, so every chart branch gets one full-force reading; a
    // void actor does nothing, leaving a branch it would support 弱 and one it would restrain 旺.
    if (likeLb) z = strongAction(lb, lbSupportsBi, bi).first;
    if (likeAb) z = strongAction(ab, abSupportsBi, bi).first;
    if (likeLb && lbVoid)
      z = lbSupportsBi ? lb + "空亡不扶" + bi + "," + bi + "弱" : lb + "空亡不制" + bi + "," + bi + "旺";
    if (abVoid && likeAb)
      z = abSupportsBi ? ab + "空亡不扶" + bi + "," + bi + "弱" : ab + "空亡不制" + bi + "," + bi + "旺";
  }
}

bool endsWith(const std::string& text, std::string_view tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

InteractionReading readInteraction(const ChartState& chart, int cell) {
  // Ten cells share a luck column: cell 37 reads column 3, and its year is that column's start
  // year plus 7, so 2020 gives 2027.
  cell = std::clamp(cell, 0, 89);
  const Chart c = chartOf(chart);
  const int k = cell / 10;
  const LuckPillar& luck = chart.luckPillars[static_cast<std::size_t>(k)];
  const AnnualPillar& year = chart.annualPillars[static_cast<std::size_t>(cell)];
  const Stem LS = luck.pillar.stem, AS = year.pillar.stem;
  const Branch LB = luck.pillar.branch, AB = year.pillar.branch;

  InteractionReading r;
  r.cell = cell;
  r.luckColumn = k;
  r.pointedYear = luck.startYear + cell % 10;

  r.luckTitle = "大运:" + luck.pillar.text() + " " + std::string(soundElement(luck.pillar)) + "  从" +
             std::to_string(luck.startYear) + "年至" + std::to_string(luck.endYear);
  r.annualTitle = "流年:" + year.pillar.text() + " " + std::string(soundElement(year.pillar)) + " " +
             std::to_string(r.pointedYear) + "年  命主" + std::to_string(year.age) + "岁";

  // A void month or hour branch shows the luck branch instead, or the annual branch when the luck
  // branch is itself void.
  const std::string filler((c.isVoid(LB) ? AB : LB).name());
  if (chart.monthVoid) r.monthBranchStandIn = filler;
  if (chart.hourVoid) r.hourBranchStandIn = filler;

  const bool lsReal = c.hasStem(LS), asReal = c.hasStem(AS);
  const bool lbReal = c.hasBranch(LB), abReal = c.hasBranch(AB);
  r.luckStemGod = tenGodLine(LS.name(), lsReal, LS, c.dayStem);
  r.annualStemGod = tenGodLine(AS.name(), asReal, AS, c.dayStem);
  r.luckBranchGod = tenGodLine(LB.name(), lbReal, board::stemStandingFor(LB), c.dayStem);
  r.annualBranchGod = tenGodLine(AB.name(), abReal, board::stemStandingFor(AB), c.dayStem);
  if (asReal || abReal)
    r.annualStemNote = "流年实神,吉凶皆有\r\n,在流月使流年最旺及最弱的月份上应吉凶";

  readStems(c, LS, AS, r);
  if (samePolarity(AB, LB))
    readBranchesSame(c, LB, AB, r);
  else
    readBranchesOpposite(c, LB, AB, r);
  // Only the final text decides: ↑ when it ends in "旺", ↓ otherwise, even when empty.
  for (int i = 0; i < 4; ++i)
    r.chartBranchArrows[i] = {std::string(endsWith(r.chartBranchReadings[i], "旺") ? kUp : kDown), board::kBlack};

  // Equal branches share polarity, so readBranchesSame ran with both void and neither void
  // override fired; this replaces the note it set.
  if (LB == AB && c.isVoid(LB)) r.luckBranchNote = "大运流年同性皆空不为空,正断即可";
  return r;
}

}  // namespace tess
