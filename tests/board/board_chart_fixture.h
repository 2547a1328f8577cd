#pragma once
// Charts for the board's tests, made from four pillars the way the chart computation makes
// them: void branches from the day pillar's decade, the strength judgement and six-relations
// reading of those numbers, luck steps forward from the month pillar, annual pillars from the
// first luck year. Single luck steps and annual cells can then be set to any pillar.
#include <array>
#include <string>

#include "casting/cast_chart.h"
#include "casting/chart_state.h"
#include "vocabulary/vocabulary.h"

namespace tess::boardtest {

inline vestrel::Pillar pillarOf(std::string_view pillar) {
  return vestrel::Pillar::fromCycle(pairPosition(pillar));
}

inline ChartState chartOf(const std::array<std::string, 4>& pillars, int luckStartYear = 2019,
                          int luckStartYears = 5) {
  ChartState s;
  const auto pillar = [](const std::string& p) { return vestrel::Pillar::fromCycle(pairPosition(p)); };
  s.pillars = {pillar(pillars[0]), pillar(pillars[1]), pillar(pillars[2]), pillar(pillars[3])};
  const int dayStem = s.pillars.day.stem.number();

  interpretPillars(s);

  s.luckStartYear = luckStartYear;
  s.luckStartYears = luckStartYears;
  const int month = pairPosition(pillars[1]);
  for (int i = 0; i < 9; ++i) {
    LuckPillar& p = s.luckPillars[i];
    p.pillar = vestrel::Pillar::fromCycle((month + i) % 60 + 1);
    p.tenGod = TenGodTable[p.pillar.stem.number()][dayStem];
    p.startAge = luckStartYears + 1 + 10 * i;
    p.startYear = luckStartYear + 10 * i;
    p.endYear = p.startYear + 9;
  }
  for (int k = 0; k < 90; ++k) {
    AnnualPillar& a = s.annualPillars[k];
    a.year = luckStartYear + k;
    a.age = luckStartYears + 1 + k;
    a.pillar = vestrel::Pillar::fromCycle(pairOfYear(a.year));
    a.step = k / 10 + 1;
    a.row = k % 10 + 1;
  }
  return s;
}

// Luck step k + 1 set to `pillar`, annual cell n to `year`'s pillar.
inline void setLuck(ChartState& s, int k, std::string_view pillar) {
  s.luckPillars[k].pillar = pillarOf(pillar);
  s.luckPillars[k].tenGod = TenGodTable[stemOfPair(pairPosition(pillar))][s.pillars.day.stem.number()];
}
inline void setAnnual(ChartState& s, int n, std::string_view pillar) {
  s.annualPillars[n].pillar = pillarOf(pillar);
}

}  // namespace tess::boardtest
