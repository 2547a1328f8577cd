// The birth search against the calendar engine: charts cast by the engine are found again from
// their pillars, the complete search agrees with a day-by-day scan, and the window's outcomes.
#include "reverse/birth_search.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "calendar/engine.h"
#include "vocabulary/vocabulary.h"
#include "reverse/pillar_lists.h"
#include "reverse/reverse_lookup.h"
#include "reverse/typed_pillars.h"

namespace tess {
namespace {

// The pair number of a pillar's name, 0 for a name that is none.
int pairNumber(std::string_view pair) {
  const auto pillar = pillarNamed(pair);
  return pillar ? pillar->cycleNumber() : 0;
}
std::string pairName(int pair) { return vestrel::Pillar::fromCycle(pair).text(); }

double at(int y, int mo, int d, int h) {
  return vestrel::DateTime::fromCivil(y, mo, d, h).toAutomation();
}

// The query for the chart the engine casts at t (an even clock hour).
BirthQuery queryOfChart(vestrel::CalendarMethods& calendar, double t) {
  BirthQuery q;
  q.yearPair = pairNumber(calendar.getyearGZH(t));
  const int monthBranch = branchNamed(calendar.getmonthGZH(t).substr(3)).value().number();
  q.monthIndex = (monthBranch - 3 + 12) % 12;
  q.dayPair = pairNumber(calendar.getdayGZH(t));
  q.hourIndex = vestrel::DateTime::fromAutomation(t).hour() / 2;
  EXPECT_EQ(pairName(monthPairOf(q)), calendar.getmonthGZH(t));
  return q;
}

void expectCarries(vestrel::CalendarMethods& calendar, const BirthQuery& q, double t) {
  EXPECT_EQ(calendar.getyearGZH(t), pairName(q.yearPair)) << formatIsoMinute(t);
  EXPECT_EQ(calendar.getmonthGZH(t), pairName(monthPairOf(q))) << formatIsoMinute(t);
  EXPECT_EQ(calendar.getdayGZH(t), pairName(q.dayPair)) << formatIsoMinute(t);
  const int hourPair = hourPairsOfDayStem(vestrel::Pillar::fromCycle(q.dayPair).stem.number())[static_cast<unsigned>(q.hourIndex)];
  EXPECT_EQ(calendar.gettimeGZH(t), pairName(hourPair)) << formatIsoMinute(t);
}

TEST(BirthSearch, FindsCastChartsAgain) {
  vestrel::EngineCalendar calendar;
  const struct {
    double birth;
    int stemYear;
    const char* shown;
  } charts[] = {
      // 立夏 2017 falls at 15:59: at 04:00 the month is still 甲辰 (丁酉 甲辰 壬辰 壬寅).
      {at(2017, 5, 5, 4), 2017, "2017/05/05 4:00"},
      {at(1984, 2, 5, 0), 1984, "1984/02/05 0:00"},
      {at(1984, 2, 5, 14), 1984, "1984/02/05 14:00"},
      // 立春 2004 at 18:23: 18:00 is the 丑 month of stem year 2003, 20:00 the 寅 month of 2004.
      {at(2004, 2, 4, 18), 2003, "2004/02/04 18:00"},
      {at(2004, 2, 4, 20), 2004, "2004/02/04 20:00"},
      {at(1901, 1, 3, 10), 1900, "1901/01/03 10:00"},  // the 子 month of stem year 1900
      {at(1950, 7, 7, 22), 1950, "1950/07/07 22:00"},
      {at(2100, 12, 31, 22), 2100, "2100/12/31 22:00"},
  };
  for (const auto& c : charts) {
    const BirthQuery q = queryOfChart(calendar, c.birth);
    const auto found = searchBirthDate(calendar, c.stemYear, q);
    ASSERT_TRUE(found) << c.shown;
    EXPECT_EQ(formatFoundBirth(*found), c.shown);
    const auto all = searchAllBirthDates(calendar, q);
    EXPECT_NE(std::find(all.begin(), all.end(), *found), all.end()) << c.shown;
    for (double t : all) expectCarries(calendar, q, t);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  }
}

TEST(BirthSearch, CompleteSearchAgreesWithADayByDayScan) {
  vestrel::EngineCalendar calendar;
  const auto first = static_cast<long long>(vestrel::daysFromCivil(1901, 1, 1));
  const auto last = static_cast<long long>(vestrel::daysFromCivil(2100, 12, 31));
  for (int hourIndex : {0, 7}) {
    // Every day of the calendar at the hour's clock time, grouped by its pillars.
    std::map<std::tuple<int, int, int>, std::vector<double>> scanned;
    for (long long day = first; day <= last; ++day) {
      const double t = static_cast<double>(day) + clockHourOfHourIndex(hourIndex) / 24.0;
      scanned[{pairNumber(calendar.getyearGZH(t)), pairNumber(calendar.getmonthGZH(t)),
               pairNumber(calendar.getdayGZH(t))}]
          .push_back(t);
    }
    int compared = 0;
    for (auto it = scanned.begin(); it != scanned.end(); std::advance(it, std::min<long>(17, std::distance(it, scanned.end())))) {
      const auto& [pairs, dates] = *it;
      const auto [yearPair, monthPair, dayPair] = pairs;
      const auto months = monthPairsOfYearStem(vestrel::Pillar::fromCycle(yearPair).stem.number());
      const int monthIndex = static_cast<int>(std::find(months.begin(), months.end(), monthPair) - months.begin());
      ASSERT_LT(monthIndex, 12);
      const BirthQuery q{yearPair, monthIndex, dayPair, hourIndex};
      EXPECT_EQ(searchAllBirthDates(calendar, q), dates) << formatIsoMinute(dates.front());
      ++compared;
    }
    EXPECT_GT(compared, 1000);
  }
}

TEST(BirthSearch, UnmatchedPillarsFindNothing) {
  vestrel::EngineCalendar calendar;
  // 甲子 丙寅 with a day pillar the 寅 month of 1984 does not hold, but that of 1924 does.
  const BirthQuery q{pairNumber("甲子"), 0, pairNumber("戊辰"), 6};
  EXPECT_FALSE(searchBirthDate(calendar, 1984, q));
  EXPECT_FALSE(searchBirthDate(calendar, 2044, q));
  EXPECT_EQ(formatFoundBirth(*searchBirthDate(calendar, 1924, q)), "1924/02/19 12:00");
}

TEST(ReverseLookup, TypedPillarsAreSearchedInTheChosenYear) {
  vestrel::EngineCalendar calendar;
  const struct {
    const char* typed;
    int candidateYear;
    const char* result;
    std::vector<std::string> every;
  } cases[] = {
      // The corrected hour 戊午 keeps its branch: the result lies at 12:00.
      {"甲子 丙寅 戊辰 丙午", 1924, "1924/02/19 12:00", {"1924-02-19 12:00"}},
      // None in the chosen year, some in others: the message points to the full list.
      {"甲子 丙寅 戊辰 丙午", 1984, "所选范围内无结果，下列为1901–2100年全部结果", {"1924-02-19 12:00"}},
      {"庚午 丁亥 甲午 戊辰", 1930, "所选范围内无结果，下列为1901–2100年全部结果",
       {"1990-11-25 08:00", "2050-11-10 08:00"}},
      {"庚午 丁亥 甲午 戊辰", 1990, "1990/11/25 8:00", {"1990-11-25 08:00", "2050-11-10 08:00"}},
      // None anywhere: no 甲寅 day falls in the 寅 month of 1924, 1984 or 2044.
      {"甲子 丙寅 甲寅 甲子", 1924, "没找到合适的时间。", {}},
      {"甲子 丙寅 甲寅 甲子", 1984, "没找到合适的时间。", {}},
      // The corrected month 丙寅 is searched, not the typed 戊寅.
      {"甲子 戊寅 戊辰 庚午", 1924, "1924/02/19 12:00", {"1924-02-19 12:00"}},
      // 丑 month: from 小寒 to 立春 of the calendar year after the candidate year.
      {"甲子 丁丑 甲子 甲子", 1984, "1985/01/25 0:00", {"1985-01-25 00:00", "2045-01-10 00:00"}},
      {"甲子 丁丑 甲子 甲子", 2044, "2045/01/10 0:00", {"1985-01-25 00:00", "2045-01-10 00:00"}},
      {"甲子 丁丑 甲子 甲子", 2104, "所选年份超出2100年,未查找。", {"1985-01-25 00:00", "2045-01-10 00:00"}},
  };
  for (const auto& c : cases) {
    const TypedPillars typed = parseTypedPillars(c.typed);
    ASSERT_EQ(typed.outcome, TypedPillars::Outcome::Parsed);
    const LookupOutcome o = lookUpBirth(calendar, typed.choice, c.candidateYear);
    EXPECT_EQ(o.resultText, c.result) << c.typed << " " << c.candidateYear;
    EXPECT_EQ(o.found.has_value(), c.result[0] == '1' || c.result[0] == '2');
    EXPECT_EQ(o.forForm, o.found.has_value());
    std::vector<std::string> every;
    for (double t : o.everyMatch) every.push_back(formatIsoMinute(t));
    EXPECT_EQ(every, c.every) << c.typed;
  }
}

TEST(ReverseLookup, AResultPastTheCalendarIsShownButNotHandedOn) {
  vestrel::EngineCalendar calendar;
  // 庚申 is 2100; its 丑 month (己丑) runs from 小寒 to 立春 of 2101.
  const TypedPillars typed = parseTypedPillars("庚申 己丑 甲子 甲子");
  ASSERT_EQ(typed.outcome, TypedPillars::Outcome::Parsed);
  const auto months = monthPairsOfYearStem(7);
  ASSERT_EQ(pairName(months[11]), "己丑");
  bool sawPastTheEnd = false;
  for (int day = 1; day <= 60 && !sawPastTheEnd; ++day) {
    PillarChoice choice = typed.choice;
    choice.dayStemIndex = vestrel::Pillar::fromCycle(day).stem.number() - 1;
    choice.dayBranchIndex = polarityIndexOfBranch(vestrel::Pillar::fromCycle(day).branch.number());
    const LookupOutcome o = lookUpBirth(calendar, choice, 2100);
    if (!o.found) continue;
    sawPastTheEnd = true;
    EXPECT_TRUE(o.resultText.starts_with("2101/01/")) << o.resultText;
    EXPECT_FALSE(o.forForm);
    for (double t : o.everyMatch) EXPECT_LT(t, static_cast<double>(vestrel::daysFromCivil(2101, 1, 1)));
  }
  EXPECT_TRUE(sawPastTheEnd);
}

class RecordingForm : public BirthFormTarget {
 public:
  void setCalendarValue(double d) override { calls.push_back("value " + formatIsoMinute(d)); }
  void pickDate(double d) override { calls.push_back("pick " + formatIsoMinute(d)); }
  void setBirthHourEntry(int i) override { calls.push_back("hour " + std::to_string(i)); }
  std::vector<std::string> calls;
};

TEST(ReverseLookup, HandsTheDayAndTheHourToTheForm) {
  RecordingForm form;
  handOverToForm(form, at(1984, 2, 5, 14));
  EXPECT_EQ(form.calls, (std::vector<std::string>{"pick 1984-02-05 00:00", "hour 14"}));
}

}  // namespace
}  // namespace tess

namespace tess {
namespace {

// The round trip under both 子 conventions: the pillars of a birth, typed into the lookup,
// lead back to the birth's own two-hour slot (searched at its clock hour: 子 0:00, 丑 2:00 ...). Under 23:00 换日 a 23:xx birth is found at 0:00
// of the next day (same pillars); under 晚子时 at 23:00 of its own day.
TEST(BirthSearch, RoundTripUnderBothZiConventions) {
  using Zi = vestrel::ZiHourConvention;
  vestrel::EngineCalendar calendar;
  const vestrel::DateTime births[] = {
      vestrel::DateTime::fromCivil(1995, 9, 8, 23, 43), vestrel::DateTime::fromCivil(1995, 9, 20, 23, 5),
      vestrel::DateTime::fromCivil(1995, 9, 20, 0, 30), vestrel::DateTime::fromCivil(1984, 2, 5, 23, 59),
      vestrel::DateTime::fromCivil(2024, 2, 9, 23, 10), vestrel::DateTime::fromCivil(2061, 7, 1, 13, 0),
      vestrel::DateTime::fromCivil(1901, 3, 3, 23, 0),  vestrel::DateTime::fromCivil(2100, 6, 30, 23, 30)};
  for (const Zi zi : {Zi::DayChangesAt23, Zi::DayChangesAtMidnight}) {
    for (const vestrel::DateTime birth : births) {
      // The instant the year and month pillars are read at: the standard calendar's 23:00 换日
      // moves the whole birth to the next day.
      const bool moved = zi == Zi::DayChangesAt23 && birth.hour() == 23;
      vestrel::FourPillars p = vestrel::fourPillars(birth, zi);
      p.year = vestrel::yearPillar(moved ? birth.addDays(1) : birth);
      p.month = vestrel::monthPillar(moved ? birth.addDays(1) : birth);
      const std::string typed = p.year->text() + " " + p.month->text() + " " + p.day.text() + " " +
                                p.hour.text();
      const TypedPillars t = parseTypedPillars(typed, zi);
      ASSERT_EQ(t.outcome, TypedPillars::Outcome::Parsed) << typed;
      EXPECT_EQ(t.caption, std::string(kTypedCaption)) << typed;  // no stem corrected
      const std::vector<double> found = searchAllBirthDates(calendar, queryOf(t.choice));
      const vestrel::DateTime slot =
          moved ? birth.addDays(1).date()
          : birth.hour() == 23 ? birth.date().addSeconds(23 * 3600)
                               : birth.date().addSeconds(clockHourOfHourIndex((birth.hour() + 1) / 2 % 12) * 3600);
      bool hit = false;
      for (double f : found) hit = hit || vestrel::DateTime::fromAutomation(f) == slot;
      EXPECT_TRUE(hit) << typed << " from " << birth.toString() << " under "
                       << vestrel::ziHourConventionKey(zi) << ": slot " << slot.toString();
    }
  }
}

}  // namespace
}  // namespace tess
