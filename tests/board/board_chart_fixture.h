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

inline vestrel::Pillar pillarOf(std::string_view pillar) { return pillarNamed(pillar).value(); }

inline ChartState chartOf(const std::array<std::string, 4>& pillars, int luckStartYear = 2019,
                          int luckStartYears = 5) {
  ChartState s;
  s.pillars = {pillarOf(pillars[0]), pillarOf(pillars[1]), pillarOf(pillars[2]), pillarOf(pillars[3])};
  const vestrel::Stem dayStem = s.pillars.day.stem;

  interpretPillars(s);

  s.luckStartYear = luckStartYear;
  s.luckStartYears = luckStartYears;
  const int month = s.pillars.month.cycleNumber();
  for (int i = 0; i < 9; ++i) {
    LuckPillar& p = s.luckPillars[i];
    p.pillar = vestrel::Pillar::fromCycle((month + i) % 60 + 1);
    p.tenGod = tenGodCharacter(tenGodOf(p.pillar.stem, dayStem));
    p.startAge = luckStartYears + 1 + 10 * i;
    p.startYear = luckStartYear + 10 * i;
    p.endYear = p.startYear + 9;
  }
  for (int k = 0; k < 90; ++k) {
    AnnualPillar& a = s.annualPillars[k];
    a.year = luckStartYear + k;
    a.age = luckStartYears + 1 + k;
    a.pillar = pillarOfYear(a.year);
    a.step = k / 10 + 1;
    a.row = k % 10 + 1;
  }
  return s;
}

// Luck step k + 1 set to `pillar`, annual cell n to `year`'s pillar.
inline void setLuck(ChartState& s, int k, std::string_view pillar) {
  s.luckPillars[k].pillar = pillarOf(pillar);
  s.luckPillars[k].tenGod = tenGodCharacter(tenGodOf(pillarOf(pillar).stem, s.pillars.day.stem));
}
inline void setAnnual(ChartState& s, int n, std::string_view pillar) {
  s.annualPillars[n].pillar = pillarOf(pillar);
}

}  // namespace tess::boardtest
