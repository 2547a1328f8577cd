#include "calendar/pillars.h"

#include <gtest/gtest.h>

#include "calendar/month_and_hour_stems.h"
#include "calendar/solar_terms.h"

namespace vestrel {
namespace {

DateTime at(int y, int m, int d, int h = 0, int mi = 0) { return DateTime::fromCivil(y, m, d, h, mi); }

TEST(Pillars, DocumentedYearAndMonthPillars) {
  struct Case {
    DateTime t;
    const char* year;
    const char* month;
  };
  const Case cases[] = {
      {at(2004, 2, 4, 18, 22), "癸未", "乙丑"},  // one minute before 立春
      {at(2004, 2, 4, 18, 23), "甲申", "丙寅"},  // at the instant the new year and month apply
      {at(2004, 2, 4), "癸未", "乙丑"},
      {at(2004, 1, 1), "癸未", "甲子"},          // before 小寒: the 子 month of the year's group
      {at(2004, 12, 31), "甲申", "丙子"},        // after 大雪
      {at(2004, 1, 6, 6, 35), "癸未", "甲子"},
      {at(2004, 1, 6, 6, 36), "癸未", "乙丑"},   // 小寒
      {at(1984, 2, 10, 10), "甲子", "丙寅"},
      {at(1900, 1, 1), "", ""},                  // not later than 1900-01-01 00:00
      {at(1899, 12, 31, 23, 59), "", ""},
      {at(1900, 1, 1).addSeconds(1), "己亥", "丙子"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pillarText(yearPillar(c.t)), c.year) << c.t.toString();
    EXPECT_EQ(pillarText(monthPillar(c.t)), c.month) << c.t.toString();
  }
}

TEST(Pillars, DocumentedDayAndHourPillars) {
  struct Case {
    DateTime t;
    const char* day;
    const char* hour;
  };
  const Case cases[] = {
      {at(1900, 1, 1), "甲戌", "甲子"},
      {at(1899, 12, 31), "癸酉", "壬子"},
      {at(2000, 1, 1), "戊午", "壬子"},
      {at(2004, 2, 4, 0, 30), "癸丑", "壬子"},
      {at(2004, 2, 4, 23, 30), "癸丑", "壬子"},  // 23:00 keeps the same day's 子 group
      {at(2004, 2, 5, 0, 30), "甲寅", "甲子"},
      {at(2004, 2, 4, 1, 0), "癸丑", "癸丑"},
      {at(2004, 2, 4, 2, 59), "癸丑", "癸丑"},
      {at(2004, 2, 4, 3, 0), "癸丑", "甲寅"},
      {at(2004, 2, 4, 22, 59), "癸丑", "癸亥"},
      {at(2004, 2, 4, 0, 0), "癸丑", "壬子"},    // exactly 00:00 is hour 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dayPillar(c.t).text(), c.day) << c.t.toString();
    EXPECT_EQ(hourPillar(c.t).text(), c.hour) << c.t.toString();
  }
}

TEST(Pillars, FiveRatsRule) {
  // The 子 hour of a day whose stem is 甲 or 己 is 甲子, 乙 or 庚 丙子, and so on.
  const char* expected[] = {"甲子", "丙子", "戊子", "庚子", "壬子",
                            "甲子", "丙子", "戊子", "庚子", "壬子"};
  for (DateTime d = at(2004, 2, 5); d < at(2004, 2, 15); d = d.addDays(1)) {
    EXPECT_EQ(hourPillar(d).text(), expected[dayPillar(d).stem.number() - 1]);
  }
}

TEST(Pillars, FiveTigersAndFiveRatsForEveryStemAndBranch) {
  // 甲己之年丙作首，乙庚之岁戊为头，丙辛必定寻庚起，丁壬壬位顺行流，戊癸何方发，甲寅之上好追求;
  // 甲己还加甲，乙庚丙作初，丙辛从戊起，丁壬庚子居，戊癸何方发，壬子是真途.
  const char* tiger[] = {"丙寅", "戊寅", "庚寅", "壬寅", "甲寅"};
  const char* rat[] = {"甲子", "丙子", "戊子", "庚子", "壬子"};
  for (int s = 1; s <= 10; ++s) {
    const Stem stem(s);
    const Pillar firstMonth = monthPillarOfYear(stem, Branch(3));
    const Pillar firstHour = hourPillarOfDay(stem, Branch(1));
    EXPECT_EQ(firstMonth.text(), tiger[(s - 1) % 5]) << s;
    EXPECT_EQ(firstHour.text(), rat[(s - 1) % 5]) << s;
    // The months run on from 寅 through 丑 of the next Gregorian year, the hours from 子 to 亥.
    for (int k = 0; k < 12; ++k) {
      EXPECT_EQ(monthPillarOfYear(stem, Branch::cyclic(3 + k)),
                Pillar::fromCycle(firstMonth.cycleNumber() + k)) << s << " " << k;
      EXPECT_EQ(hourPillarOfDay(stem, Branch(1 + k)), Pillar::fromCycle(firstHour.cycleNumber() + k))
          << s << " " << k;
    }
  }
  // The 子 and 丑 months of a 甲 year are its eleventh and twelfth: 丙子 and 丁丑.
  EXPECT_EQ(monthPillarOfYear(Stem(1), Branch(1)).text(), "丙子");
  EXPECT_EQ(monthPillarOfYear(Stem(1), Branch(2)).text(), "丁丑");
}

TEST(Pillars, DayPillarAdvancesOneStepEveryDay) {
  int prev = dayPillar(at(1900, 12, 31)).cycleNumber();
  for (DateTime d = at(1901, 1, 1); d <= at(2100, 12, 31); d = d.addDays(1)) {
    const Pillar p = dayPillar(d.addSeconds(86399));  // the time of day plays no part
    ASSERT_EQ(p.cycleNumber(), prev % 60 + 1) << d.toString();
    prev = p.cycleNumber();
  }
}

TEST(Pillars, HourPillarsRunThroughTheDay) {
  for (DateTime d = at(2004, 1, 1); d < at(2004, 1, 11); d = d.addDays(1)) {
    const int zi = hourPillar(d).cycleNumber();
    EXPECT_EQ(hourPillar(d.addSeconds(23 * 3600)).cycleNumber(), zi);
    for (int h = 1; h <= 22; ++h) {
      EXPECT_EQ(hourPillar(d.addSeconds(h * 3600)).cycleNumber(), (zi - 1 + (h + 1) / 2) % 60 + 1)
          << d.toString() << " " << h;
    }
  }
}

TEST(Pillars, YearChangesAtTheMinuteOfLichunEveryYear) {
  for (int y = 1901; y <= 2100; ++y) {
    const DateTime lichun = *solarTermInstant(y, 3);
    ASSERT_EQ(stemYear(lichun.addSeconds(-1)), y - 1);
    ASSERT_EQ(stemYear(lichun), y);
    ASSERT_EQ(stemYear(lichun.date()), y - 1);
    ASSERT_EQ(yearPillar(lichun)->cycleNumber() % 60,
              (yearPillar(lichun.addSeconds(-60))->cycleNumber() + 1) % 60);
  }
}

TEST(Pillars, MonthPillarStepsOnceAtEachMonthOpeningTerm) {
  // Over the whole range the month pillar changes exactly at the odd terms, one step at a time,
  // and runs on unbroken over every new year's day.
  DateTime prevTime = at(1901, 1, 1);
  int prev = monthPillar(prevTime)->cycleNumber();
  int changes = 0;
  for (int y = 1901; y <= 2100; ++y) {
    for (int n = 1; n <= 23; n += 2) {
      const DateTime t = *solarTermInstant(y, n);
      ASSERT_EQ(monthPillar(t.addSeconds(-1))->cycleNumber(), prev) << t.toString();
      const int cur = monthPillar(t)->cycleNumber();
      ASSERT_EQ(cur, prev % 60 + 1) << t.toString();
      ASSERT_EQ(monthPillar(t)->branch.number(), (n + 1) / 2 % 12 + 1);
      prev = cur;
      ++changes;
    }
    ASSERT_EQ(monthPillar(at(y, 12, 31, 23, 59))->cycleNumber(), prev);
    if (y < 2100) {
      ASSERT_EQ(monthPillar(at(y + 1, 1, 1))->cycleNumber(), prev);
    }
  }
  EXPECT_EQ(changes, 2400);
}

TEST(Pillars, FourPillarsTogether) {
  const FourPillars p = fourPillars(at(2004, 2, 4, 18, 23));
  EXPECT_EQ(pillarText(p.year) + pillarText(p.month) + p.day.text() + p.hour.text(),
            "甲申丙寅癸丑辛酉");
}

// Pillar texts as the control answers them read back; a pair outside the sixty is none.
TEST(PillarText, ReadsBackEveryPairOfTheSixty) {
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(pillarOfText(Pillar::fromCycle(n).text()), Pillar::fromCycle(n));
  for (const char* bad : {"", "甲", "甲丑", "子甲", "甲子 ", "甲子丑"}) EXPECT_FALSE(pillarOfText(bad)) << bad;
}

}  // namespace
}  // namespace vestrel
