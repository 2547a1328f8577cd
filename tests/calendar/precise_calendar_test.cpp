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

namespace vestrel {
namespace {

// The official calendars of 1914-1928 reckoned the day at Beijing's meridian (UTC+7:45:40).
// Three new moons fell a few minutes after midnight at UTC+8, so before midnight there; the
// published calendars begin those months a day earlier.
TEST(PreciseCalendar, MonthsOf1914To1928BeginOnThePublishedDays) {
  struct Case {
    DateTime firstDay;  // published first day
    LunarDate lunar;
    const char* text;
  };
  const Case cases[] = {
      {DateTime::fromCivil(1914, 11, 17), {false, 1914, 10, 1}, "农历 甲寅年十月初一"},   // 朔 00:02 UTC+8
      {DateTime::fromCivil(1916, 2, 3), {false, 1916, 1, 1}, "农历 丙辰年正月初一"},      // 朔 00:05: New Year
      {DateTime::fromCivil(1920, 11, 10), {false, 1920, 10, 1}, "农历 庚申年十月初一"},   // 朔 00:05
  };
  EngineCalendar engine(0.0, CalendarKind::Precise);
  for (const Case& c : cases) {
    EXPECT_EQ(lunarDateOf(c.firstDay, precise()), c.lunar) << c.firstDay.toString();
    EXPECT_EQ(engine.GetChineseDate(c.firstDay.toAutomation()), c.text) << c.firstDay.toString();
    const auto dayBefore = lunarDateOf(c.firstDay.addDays(-1), precise());
    ASSERT_TRUE(dayBefore);
    EXPECT_NE(dayBefore->day, 1) << c.firstDay.toString();
    EXPECT_EQ(dayBefore->day, 29) << c.firstDay.toString();  // the month before is a short one
  }
  // The solar terms stay zone-time (UTC+8) instants: 立春 1916 at 11:13:58.
  EXPECT_EQ(precise().termInstant(1916, 3)->toStringWithSeconds(), "1916-02-05 11:13:58");
  // The standard calendar keeps its own months.
  EXPECT_EQ(lunarDateOf(DateTime::fromCivil(1916, 2, 3)), (LunarDate{false, 1916, 1, 1}));
}

// In the astronomical calendar a date-time's lunar date is its civil date's: an afternoon is
// not counted toward the next day.
TEST(PreciseCalendar, ADateTimeHasItsCivilDatesLunarDate) {
  EngineCalendar engine(0.0, CalendarKind::Precise);
  for (const char* time : {"1976-09-24 00:00", "1976-09-24 11:59", "1976-09-24 12:00",
                           "1976-09-24 12:01", "1976-09-24 23:59:59"}) {
    const double t = DateTime::parse(time)->toAutomation();
    EXPECT_EQ(engine.GetChineseDate(t), "农历 丙辰年(闰)八月初一") << time;
    EXPECT_EQ(engine.GetChineseNumber(t), "119760801") << time;
  }
  // The standard calendar keeps its rounding: the afternoon counts toward the next day.
  EXPECT_EQ(EngineCalendar().GetChineseNumber(DateTime::parse("1976-09-24 12:01")->toAutomation()),
            "119760802");
  // Whole range: every hour of every day has the lunar date of the day at 00:00.
  for (DateTime d = DateTime::fromCivil(1901, 1, 1); d <= DateTime::fromCivil(2100, 12, 31);
       d = d.addDays(1)) {
    const auto midnight = lunarDateOf(d, precise());
    ASSERT_EQ(lunarDateOf(d.addSeconds(86399), precise()), midnight) << d.toString();
    ASSERT_EQ(lunarDateOf(d.addSeconds(12 * 3600 + 60), precise()), midnight) << d.toString();
  }
}

// Today's standard (GB/T 33661-2017) texts in the astronomical calendar; the standard calendar
// keeps the control's.
TEST(PreciseCalendar, TextsFollowTodaysStandard) {
  EngineCalendar precise(0.0, CalendarKind::Precise), standard;
  const double newYear = DateTime::fromCivil(2024, 2, 10).toAutomation();
  EXPECT_EQ(precise.GetChineseMonth(newYear), "正月");
  EXPECT_EQ(precise.GetChineseDate(newYear), "农历 甲辰年正月初一");
  EXPECT_EQ(standard.GetChineseMonth(newYear), "一月");
  const double twentieth = DateTime::fromCivil(2024, 2, 29).toAutomation();
  EXPECT_EQ(precise.GetChineseDay(twentieth), "二十");
  EXPECT_EQ(precise.GetChineseDate(twentieth), "农历 甲辰年正月二十");
  EXPECT_EQ(standard.GetChineseDay(twentieth), "廿十");
  for (int d = 1; d <= 30; ++d) {
    if (d != 20) {
      EXPECT_EQ(lunarDayText(d, CalendarKind::Precise), lunarDayText(d)) << d;
    }
  }
  for (int m = 2; m <= 12; ++m) EXPECT_EQ(lunarMonthText(m, CalendarKind::Precise), lunarMonthText(m)) << m;
}

// A festival falls only in the ordinary month of its number in the astronomical calendar.
TEST(PreciseCalendar, FestivalsOnlyInOrdinaryMonths) {
  struct Case {
    DateTime day;
    const char* precise;
    const char* standard;
  };
  const Case cases[] = {
      {DateTime::fromCivil(1976, 10, 8), "", "中秋节"},        // 闰八月十五
      {DateTime::fromCivil(1976, 9, 8), "中秋节", "中秋节"},   // 八月十五
      {DateTime::fromCivil(2006, 9, 7), "", "中元节"},         // 闰七月十五
      {DateTime::fromCivil(2006, 8, 8), "中元节", "中元节"},   // 七月十五
  };
  for (const Case& c : cases) {
    const auto p = lunarDateOf(c.day, precise());
    const auto s = lunarDateOf(c.day);
    ASSERT_TRUE(p && s);
    EXPECT_EQ(lunarFestivalOf(*p, CalendarKind::Precise), c.precise) << c.day.toString();
    EXPECT_EQ(lunarFestivalOf(*s, CalendarKind::Standard), c.standard) << c.day.toString();
  }
}

// The astronomical tables know the whole of 2100-12-31: the first day of the twelfth month of
// 庚申. The standard calendar keeps its range rule and answers for the Value.
TEST(PreciseCalendar, TheLastDayOf2100IsAnswered) {
  const double value = DateTime::fromCivil(2026, 12, 13).toAutomation();
  EngineCalendar precise(value, CalendarKind::Precise), standard(value);
  for (const char* time : {"2100-12-31 00:00", "2100-12-31 06:00", "2100-12-31 23:59:59"}) {
    const double t = DateTime::parse(time)->toAutomation();
    EXPECT_EQ(precise.GetChineseDate(t), "农历 庚申年十二月初一") << time;
  }
  EXPECT_EQ(standard.GetChineseDate(DateTime::parse("2100-12-31 06:00")->toAutomation()),
            standard.GetChineseDate(value));
  EXPECT_EQ(precise.GetChineseDate(DateTime::parse("2101-01-01 00:00")->toAutomation()),
            precise.GetChineseDate(value));
  EXPECT_FALSE(inPublicRange(DateTime::parse("2100-12-31 06:00")->toAutomation()));
  EXPECT_TRUE(inPublicRange(DateTime::parse("2100-12-31 06:00")->toAutomation(), CalendarKind::Precise));
  EXPECT_FALSE(inPublicRange(DateTime::parse("2101-01-01 00:00")->toAutomation(), CalendarKind::Precise));
}

}  // namespace
}  // namespace vestrel
