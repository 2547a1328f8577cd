#pragma once
// The twelve monthly pillars (流月) of a year and the sectional solar term (节) that begins each
// month: month 1 begins at 立春 of the year, month 12 at 小寒 of the next year.
#include <array>
#include <string_view>

#include "calendar/chart_calendar.h"
#include "calendar/datetime.h"
#include "calendar/stem_branch.h"

namespace tess {

struct MonthlyPillar {
  int month = 0;              // 1..12
  vestrel::Pillar pillar = vestrel::Pillar::fromCycle(3);  // 丙寅 …
  std::string_view termName;  // 立春 …
  vestrel::DateTime termStart;
};

// The first monthly pillar of a year whose stem is `annualStem`: 甲/己 丙寅, 乙/庚 戊寅,
// 丙/辛 庚寅, 丁/壬 壬寅, 戊/癸 甲寅.
vestrel::Pillar firstMonthlyPillar(vestrel::Stem annualStem);

// The months of the year `year` whose stem is `annualStem`. Term instants come from the
// calendar's termInstant.
std::array<MonthlyPillar, 12> monthlyPillars(vestrel::Stem annualStem, int year,
                                             vestrel::ChartCalendar& calendar);

}  // namespace tess
