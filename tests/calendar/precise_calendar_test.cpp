// The precise (astronomical) calendar beside the standard one: published almanac facts, the
// rules its lunar months obey over the whole range, and the standard answers left unchanged.
#include <gtest/gtest.h>

#include <cstdlib>

#include "calendar/engine.h"

namespace vestrel {
namespace {

const CalendarSource& precise() { return preciseCalendar(); }

TEST(PreciseCalendar, TermInstantsMatchTheAlmanac) {
  struct Case {
    int year, term;
    DateTime instant;  // Beijing time
  };
  const Case cases[] = {
      {1984, 3, DateTime::fromCivil(1984, 2, 4, 23, 18, 44)},   // 立春
      {2004, 3, DateTime::fromCivil(2004, 2, 4, 19, 56, 13)},   // 立春
      {2024, 6, DateTime::fromCivil(2024, 3, 20, 11, 6, 25)},   // 春分
      {1949, 12, DateTime::fromCivil(1949, 6, 22, 2, 2, 43)},   // 夏至
      {1976, 17, DateTime::fromCivil(1976, 9, 7, 20, 28, 0)},   // 白露, given to the minute
  };
  for (const Case& c : cases) {
    const DateTime t = *precise().termInstant(c.year, c.term);
    const long long tolerance = c.instant.second() == 0 && c.year == 1976 ? 60 : 10;
    EXPECT_LE(std::llabs(t.seconds() - c.instant.seconds()), tolerance)
        << c.year << " term " << c.term << ": " << t.toStringWithSeconds();
  }
}

TEST(PreciseCalendar, StandardTermsAreUnchanged) {
  EXPECT_EQ(standardCalendar().termInstant(2004, 3)->toStringWithSeconds(), "2004-02-04 18:23:00");
  EXPECT_EQ(precise().termInstant(2004, 3)->toStringWithSeconds(), "2004-02-04 19:56:12");
  EXPECT_EQ(EngineCalendar().getChineseSolarDay(2004, 3),
            DateTime::fromCivil(2004, 2, 4, 18, 23).toAutomation());
  EXPECT_EQ(EngineCalendar(0.0, CalendarKind::Precise).getChineseSolarDay(2004, 3),
            DateTime::fromCivil(2004, 2, 4, 19, 56, 12).toAutomation());
  EXPECT_EQ(EngineCalendar(0.0, CalendarKind::Precise).getChineseSolarDay(2004, 25), 0.0);
}

TEST(PreciseCalendar, TermsFollowEachOtherEvery14To16Days) {
  DateTime previous = *precise().termInstant(1899, 24);
  for (int y = 1900; y <= 2101; ++y)
    for (int n = 1; n <= 24; ++n) {
      const DateTime t = *precise().termInstant(y, n);
      const auto gap = t.seconds() - previous.seconds();
      EXPECT_GT(gap, 14 * 86400) << y << " " << n;
      EXPECT_LT(gap, 16 * 86400) << y << " " << n;
      // and within four hours of the standard formula's instant
      EXPECT_LT(std::llabs(t.seconds() - standardCalendar().termInstant(y, n)->seconds()), 4 * 3600)
          << y << " " << n;
      previous = t;
    }
}

TEST(PreciseCalendar, LeapMonthsInBothCalendars) {
  struct Case {
    int year, preciseLeap, standardLeap;
  };
  const Case cases[] = {{2006, 7, 7}, {2017, 6, 6}, {2020, 4, 4}, {2023, 2, 2}, {2025, 6, 6},
                        {2033, 11, 7}, {2034, 0, 0}, {2061, 3, 3}, {2099, 2, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(precise().lunarYear(c.year)->leapMonth, c.preciseLeap) << c.year;
    EXPECT_EQ(standardCalendar().lunarYear(c.year)->leapMonth, c.standardLeap) << c.year;
  }
  // 2033-08-25 lies in the standard table's leap seventh month, in the precise calendar's
  // eighth month; 2033-12-22 opens the precise leap eleventh month.
  EXPECT_EQ(*toLunarCode(DateTime::fromCivil(2033, 8, 25)), "120330701");
  EXPECT_EQ(*toLunarCode(DateTime::fromCivil(2033, 8, 25), precise()), "020330801");
  EXPECT_EQ(*toLunarCode(DateTime::fromCivil(2033, 12, 22), precise()), "120331101");
}

TEST(PreciseCalendar, NewYearsDays) {
  for (const CivilDate c : {CivilDate{1954, 2, 3}, CivilDate{1978, 2, 7}, CivilDate{1996, 2, 19},
                            CivilDate{2033, 1, 31}, CivilDate{2057, 2, 4}, CivilDate{2083, 2, 17}}) {
    const DateTime day = DateTime::fromCivil(c.year, c.month, c.day);
    EXPECT_EQ(*lunarDateOf(day, precise()), (LunarDate{false, c.year, 1, 1})) << day.dateString();
    const LunarDate eve = *lunarDateOf(day.addDays(-1), precise());
    EXPECT_EQ(eve.year, c.year - 1) << day.dateString();
    EXPECT_EQ(eve.month, 12) << day.dateString();
  }
  EXPECT_EQ(*lunarDateOf(DateTime::fromCivil(1900, 1, 31), precise()), (LunarDate{false, 1900, 1, 1}));
  // The data ends with lunar 2100, on the same day as the standard table's.
  EXPECT_TRUE(lunarDateOf(DateTime::fromCivil(2101, 1, 28), precise()));
  EXPECT_FALSE(lunarDateOf(DateTime::fromCivil(2101, 1, 29), precise()));
  EXPECT_FALSE(lunarDateOf(DateTime::fromCivil(1900, 1, 30), precise()));
}

// The rules the lunar months obey, checked on the engine's answers for every year: 冬至 lies in
// an ordinary eleventh month, and no 中气 (even-numbered term) falls in a leap month.
TEST(PreciseCalendar, LunarMonthsObeyTheRulesOverTheWholeRange) {
  for (int y = 1900; y <= 2100; ++y) {
    const LunarDate solstice = *lunarDateOf(precise().termInstant(y, 24)->date(), precise());
    EXPECT_EQ(solstice.month, 11) << y;
    EXPECT_FALSE(solstice.leap) << y;
    for (int n = 2; n <= 24; n += 2) {
      const auto d = lunarDateOf(precise().termInstant(y, n)->date(), precise());
      if (d) {
        EXPECT_FALSE(d->leap) << y << " term " << n;
      }
    }
  }
}

TEST(PreciseCalendar, YearAndMonthChangeAtTheTrueTerm) {
  struct Case {
    DateTime t;
    const char* preciseYearMonth;
    const char* standardYearMonth;
  };
  const Case cases[] = {
      {DateTime::fromCivil(2004, 2, 4, 19, 0), "癸未乙丑", "甲申丙寅"},
      {DateTime::fromCivil(2004, 2, 4, 19, 58), "甲申丙寅", "甲申丙寅"},
      {DateTime::fromCivil(2004, 2, 4, 19, 56, 11), "癸未乙丑", "甲申丙寅"},
      {DateTime::fromCivil(2004, 2, 4, 19, 56, 12), "甲申丙寅", "甲申丙寅"},
      {DateTime::fromCivil(1976, 9, 7, 23, 23), "丙辰丁酉", "丙辰丁酉"},
      {DateTime::fromCivil(1976, 9, 7, 20, 30), "丙辰丁酉", "丙辰丙申"},  // 白露 20:28 / 21:01
  };
  for (const Case& c : cases) {
    const FourPillars p = fourPillars(c.t, precise());
    EXPECT_EQ(p.year->text() + p.month->text(), c.preciseYearMonth) << c.t.toString();
    const FourPillars s = fourPillars(c.t);
    EXPECT_EQ(s.year->text() + s.month->text(), c.standardYearMonth) << c.t.toString();
    EXPECT_EQ(p.day, s.day);
    EXPECT_EQ(p.hour, s.hour);
  }
  EngineCalendar cal(0.0, CalendarKind::Precise);
  const double t = DateTime::fromCivil(2004, 2, 4, 19, 0).toAutomation();
  EXPECT_EQ(cal.getyearGZH(t) + cal.getmonthGZH(t), "癸未乙丑");
  cal.setCalendar(CalendarKind::Standard);
  EXPECT_EQ(cal.getyearGZH(t) + cal.getmonthGZH(t), "甲申丙寅");
}

TEST(PreciseCalendar, StartOfLuckCountsToTheTrueTerm) {
  // A man born in a 甲 year goes forward; from 2004-02-04 20:00 to 惊蛰 (2004-03-05 13:55:xx).
  const DateTime birth = DateTime::fromCivil(2004, 2, 4, 20, 0);
  const LuckStart p = *startOfLuck(birth, Sex::Male, precise());
  EXPECT_TRUE(p.forward);
  EXPECT_EQ(p.target, *precise().termInstant(2004, 5));
  const LuckStart s = *startOfLuck(birth, Sex::Male);
  EXPECT_EQ(s.target, *standardCalendar().termInstant(2004, 5));
  // Before the true 立春 the year is 癸未 (yin): a man goes backward to 小寒.
  const LuckStart back = *startOfLuck(DateTime::fromCivil(2004, 2, 4, 19, 0), Sex::Male, precise());
  EXPECT_FALSE(back.forward);
  EXPECT_EQ(back.target, *precise().termInstant(2004, 1));
}

TEST(PreciseCalendar, MonthGridTermsShowThePreciseMinute) {
  const DateTime day = DateTime::fromCivil(2004, 2, 4);
  EXPECT_EQ(termNameOfDay(day, precise()), "立春");
  EXPECT_EQ(termTimeOfDay(day, precise()), "19:56");
  EXPECT_EQ(termTimeOfDay(day), "18:23");
}

}  // namespace
}  // namespace vestrel
