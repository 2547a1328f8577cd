#include "reverse/birth_search.h"

#include <cmath>
#include <cstdio>

#include "calendar/datetime.h"
#include "vocabulary/vocabulary.h"
#include "reverse/pillar_lists.h"

namespace tess {

namespace {

double automationDay(int year, int month, int day) {
  return static_cast<double>(vestrel::daysFromCivil(year, month, day));
}

// The pillars a found date-time must carry, and its clock time as a fraction of a day.
struct Wanted {
  vestrel::Pillar year;
  vestrel::Pillar month;
  vestrel::Pillar day;
  double clockTime;
};

Wanted wantedOf(const BirthQuery& query) {
  using vestrel::Pillar;
  return {Pillar::fromCycle(query.yearPair), Pillar::fromCycle(monthPairOf(query)),
          Pillar::fromCycle(query.dayPair),
          (query.lateZiHour ? 23 : clockHourOfHourIndex(query.hourIndex)) / 24.0};
}

// Instant of opening term n of stem year y, counting on past 24 into the next year
// (term 25 is 小寒 and term 27 立春 of year y + 1).
double openingTerm(vestrel::ChartCalendar& calendar, int stemYear, int n) {
  const int year = stemYear + (n - 1) / 24;
  const int term = (n - 1) % 24 + 1;
  const auto instant = calendar.termInstant(year, term);
  return instant ? instant->toAutomation() : 0.0;
}

// Month monthIndex of a stem year runs from its opening term 2m + 3 (立春 for 寅, 大雪 for 子,
// 小寒 of the next year for 丑) to the following opening term. Every day from the date of the
// first to the date of the second is tested at the wanted clock time; the pillars themselves
// decide, so a day on which either term falls is judged by the side of the term its hour lies.
// The day pillar repeats after sixty days, so a window holds at most one answer.
std::optional<double> searchMonthWindow(vestrel::ChartCalendar& calendar, int stemYear,
                                        int monthIndex, const Wanted& wanted) {
  const double opening = openingTerm(calendar, stemYear, 2 * monthIndex + 3);
  const double closing = openingTerm(calendar, stemYear, 2 * monthIndex + 5);
  for (double day = std::floor(opening); day <= std::floor(closing); day += 1) {
    const double at = day + wanted.clockTime;
    const vestrel::DateTime t = vestrel::DateTime::fromAutomation(at);
    if (calendar.dayPillar(t) != wanted.day) continue;
    if (calendar.yearPillar(t) == wanted.year && calendar.monthPillar(t) == wanted.month) return at;
  }
  return std::nullopt;
}

}  // namespace

int monthPairOf(const BirthQuery& query) {
  const vestrel::Stem yearStem = vestrel::Pillar::fromCycle(query.yearPair).stem;
  return monthPairsOfYearStem(yearStem.number())[static_cast<unsigned>(query.monthIndex)];
}

std::optional<double> searchBirthDate(vestrel::ChartCalendar& calendar, int candidateYear,
                                      const BirthQuery& query) {
  return searchMonthWindow(calendar, candidateYear, query.monthIndex, wantedOf(query));
}

std::vector<double> searchAllBirthDates(vestrel::ChartCalendar& calendar, const BirthQuery& query) {
  const double first = automationDay(kFirstSearchYear, 1, 1);
  const double afterLast = automationDay(kLastSearchYear + 1, 1, 1);
  const Wanted wanted = wantedOf(query);
  std::vector<double> found;
  // The stem year before the first candidate (1864..1923) still counts from 1900 on: the 子
  // and 丑 months of 1900 end in January 1901.
  for (int stemYear = candidateYearsOfPair(query.yearPair).years[0] - 60;
       stemYear <= kLastSearchYear; stemYear += 60) {
    if (stemYear < kFirstSearchYear - 1) continue;
    const auto at = searchMonthWindow(calendar, stemYear, query.monthIndex, wanted);
    if (at && *at >= first && *at < afterLast) found.push_back(*at);
  }
  return found;
}

std::string formatFoundBirth(double dateTime) {
  const auto t = vestrel::DateTime::fromAutomation(dateTime);
  const vestrel::CivilDate d = t.civil();
  char text[40];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %d:00", d.year, d.month, d.day, t.hour());
  return text;
}

std::string formatIsoMinute(double dateTime) {
  return vestrel::DateTime::fromAutomation(dateTime).toString();
}

double dayOf(double dateTime) {
  return vestrel::DateTime::fromAutomation(dateTime).date().toAutomation();
}

}  // namespace tess
