#include "details/chart_details.h"

#include <cstddef>

#include "calendar/month_and_hour_stems.h"
#include "details/star_lookup.h"

namespace tess {
namespace {

using vestrel::Branch;
using vestrel::Pillar;
using vestrel::Stem;

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

// A pillar of stem and branch numbers that may differ in polarity cannot be made: only
// pillars of the sixty pairs are valid input.
bool valid(const Pillar& p) {
  return p.stem.number() >= 1 && p.stem.number() <= 10 && p.branch.number() >= 1 &&
         p.branch.number() <= 12 && p.cycleNumber() != 0;
}

Pillar pillarOf(int stem, int branch) { return Pillar{Stem::cyclic(stem), Branch::cyclic(branch)}; }

TenGod branchGod(Branch b, Stem dayStem) { return tenGodOf(hiddenStemsOf(b).mainQi(), dayStem); }

FlowPillar flow(Pillar p, Stem dayStem) {
  FlowPillar f;
  f.pillar = p;
  f.stemGod = tenGodOf(p.stem, dayStem);
  f.branchGod = branchGod(p.branch, dayStem);
  f.stage = stageOf(dayStem, p.branch);
  return f;
}

PillarDetails pillarDetails(const Pillar& p, Stem dayStem, bool isDay) {
  PillarDetails d;
  d.pillar = p;
  if (!isDay) d.stemGod = tenGodOf(p.stem, dayStem);
  for (const Stem s : hiddenStemsOf(p.branch))
    d.hidden.items[at(d.hidden.count++)] = {s, tenGodOf(s, dayStem)};
  d.stage = stageOf(dayStem, p.branch);
  d.selfStage = stageOf(p.stem, p.branch);
  d.nayin = nayinOf(p);
  d.voidPair = voidPairOf(p);
  return d;
}

void countElements(ChartDetails& c) {
  std::array<double, 5> weight{};
  for (const PillarDetails& p : c.pillars) {
    const auto stemElement = at(static_cast<int>(elementOf(p.pillar.stem)));
    ++c.elementCounts[stemElement];
    ++c.elementCounts[at(static_cast<int>(elementOf(p.pillar.branch)))];
    weight[stemElement] += 1.0;
    for (int i = 0; i < p.hidden.count; ++i)
      weight[at(static_cast<int>(elementOf(p.hidden.items[at(i)].stem)))] += kHiddenStemWeights[at(i)];
  }
  double total = 0;
  for (double w : weight) total += w;
  for (std::size_t e = 0; e < weight.size(); ++e) c.elementShares[e] = weight[e] / total;
}

}  // namespace

bool PillarStars::has(Star s) const {
  for (const StarOnPillar& x : *this)
    if (x.star == s) return true;
  return false;
}

bool countsForward(vestrel::Stem yearStem, vestrel::Sex sex) {
  return yearStem.isYang() == (sex == vestrel::Sex::Male);
}

Pillar yearPillar(int year) { return Pillar::fromCycle(static_cast<long long>(year) - 3); }

ChartDetailsResult chartDetails(const ChartDetailsInput& in) {
  const std::array<Pillar, 4> four{in.year, in.month, in.day, in.hour};
  for (const Pillar& p : four)
    if (!valid(p)) return {std::nullopt, "四柱不是六十甲子之一,无法排专业细盘"};
  if (!in.luckStartYear || *in.luckStartYear < in.birthYear)
    return {std::nullopt, "此日期超出历法范围,起运无法推算,不能排专业细盘"};

  ChartDetailsResult result;
  ChartDetails& c = result.details.emplace();
  c.sex = in.sex;
  c.birthYear = in.birthYear;
  const Stem dayStem = in.day.stem;
  for (std::size_t i = 0; i < 4; ++i) c.pillars[i] = pillarDetails(four[i], dayStem, i == 2);
  std::array<PillarStars, 4> stars;
  findStars(four, in.sex, stars);
  for (std::size_t i = 0; i < 4; ++i) c.pillars[i].stars = stars[i];

  // 胎元: the month stem plus one, the month branch plus three. 胎息: the stem combining with
  // the day stem (五合) and the branch combining with the day branch (六合).
  c.taiYuan = pillarOf(in.month.stem.number() + 1, in.month.branch.number() + 3);
  c.taiXi = pillarOf(dayStem.number() + 5, 15 - in.day.branch.number());
  // 命宫 (5 − m − h) and 身宫 (m + h + 1), counted mod 12 from 子 = 0; stems by 五虎遁.
  const int m = in.month.branch.number() - 1, h = in.hour.branch.number() - 1;
  c.mingGong = vestrel::monthPillarOfYear(in.year.stem, Branch::cyclic(5 - m - h + 1));
  c.shenGong = vestrel::monthPillarOfYear(in.year.stem, Branch::cyclic(m + h + 1 + 1));

  std::array<Position, 8> positions{};
  std::array<int, 8> characters{};
  for (int i = 0; i < 4; ++i) {
    positions[at(i)] = static_cast<Position>(i);
    characters[at(i)] = four[at(i)].stem.number();
    positions[at(4 + i)] = static_cast<Position>(4 + i);
    characters[at(4 + i)] = four[at(i)].branch.number();
  }
  c.relations = relationsAmong(positions.data(), characters.data(), 8);
  countElements(c);

  // Luck pillars step from the month pillar, as the cast counts their years and ages.
  const bool forward = countsForward(in.year.stem, in.sex);
  const int yearsBeforeLuck = *in.luckStartYear - in.birthYear;
  const int monthPair = in.month.cycleNumber();
  for (int i = 0; i < 9; ++i) {
    LuckStep& s = c.luck[at(i)];
    const Pillar p = Pillar::fromCycle(forward ? monthPair + i + 1 : monthPair - i - 1);
    const FlowPillar f = flow(p, dayStem);
    s.pillar = p;
    s.startYear = *in.luckStartYear + 10 * i;
    s.startAge = yearsBeforeLuck + 1 + 10 * i;
    s.stemGod = f.stemGod;
    s.branchGod = f.branchGod;
    s.stage = f.stage;
  }
  // 小运: from the pillar after (阳男阴女) or before (阴男阳女) the hour pillar at age 1.
  const int hourPair = in.hour.cycleNumber();
  c.minorLuck.reserve(at(yearsBeforeLuck));
  for (int age = 1; age <= yearsBeforeLuck; ++age) {
    FlowPillar f = flow(Pillar::fromCycle(forward ? hourPair + age : hourPair - age), dayStem);
    f.age = age;
    f.year = in.birthYear + age - 1;
    c.minorLuck.push_back(f);
  }
  return result;
}

std::array<FlowPillar, 10> luckYears(const ChartDetails& chart, int step) {
  const LuckStep& s = chart.luck[at(step < 0 ? 0 : step > 8 ? 8 : step)];
  const Stem dayStem = chart.pillars[2].pillar.stem;
  std::array<FlowPillar, 10> years;
  for (int k = 0; k < 10; ++k) {
    FlowPillar& f = years[at(k)];
    f = flow(yearPillar(s.startYear + k), dayStem);
    f.year = s.startYear + k;
    f.age = s.startAge + k;
  }
  return years;
}

std::array<FlowPillar, 12> yearMonths(const ChartDetails& chart, int year) {
  const Stem dayStem = chart.pillars[2].pillar.stem;
  const Stem yearStem = yearPillar(year).stem;
  std::array<FlowPillar, 12> months;
  for (int m = 1; m <= 12; ++m) {
    FlowPillar& f = months[at(m - 1)];
    f = flow(vestrel::monthPillarOfYear(yearStem, Branch::cyclic(m + 2)), dayStem);
    f.year = year;
    f.age = year - chart.birthYear + 1;
    f.month = m;
  }
  return months;
}

std::string_view dayMasterName(vestrel::Sex sex) { return sex == vestrel::Sex::Male ? "元男" : "元女"; }

std::string_view stemGodName(const PillarDetails& p, vestrel::Sex sex) {
  return p.stemGod ? tenGodName(*p.stemGod) : dayMasterName(sex);
}

std::string voidText(const PillarDetails& p) {
  return std::string(p.voidPair[0].name()) + std::string(p.voidPair[1].name());
}

}  // namespace tess
