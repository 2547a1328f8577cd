/*
 * Builds the twelve monthly pillars of a year from its annual stem, pairing each month with the
 * name and start instant of the solar term that opens it.
 */
#include "board/monthly_pillars.h"

#include "calendar/month_and_hour_stems.h"
#include "calendar/tables.h"

namespace tess {

vestrel::Pillar firstMonthlyPillar(vestrel::Stem annualStem) {
  return vestrel::monthPillarOfYear(annualStem, vestrel::Branch(3));
}

std::array<MonthlyPillar, 12> monthlyPillars(vestrel::Stem annualStem, int year,
                                             vestrel::ChartCalendar& calendar) {
  std::array<MonthlyPillar, 12> months;
  for (int m = 1; m <= 12; ++m) {
    // Month m begins at term 2m + 1 (立春 = 3 … 大雪 = 23); month 12 at 小寒 (1) of next year.
    const int term = m < 12 ? 2 * m + 1 : 1;
    // m = 3 gives term 7 in the same year; m = 12 gives term 1 in year + 1.
    const int termYear = m < 12 ? year : year + 1;
    MonthlyPillar& p = months[static_cast<std::size_t>(m - 1)];
    p.month = m;
    p.pillar = vestrel::monthPillarOfYear(annualStem, vestrel::Branch::cyclic(m + 2));
    p.termName = vestrel::termName(term);
    // A term the calendar cannot give leaves termStart at DateTime::fromSeconds(0).
    p.termStart = calendar.termInstant(termYear, term).value_or(vestrel::DateTime::fromSeconds(0));
  }
  return months;
}

}  // namespace tess
