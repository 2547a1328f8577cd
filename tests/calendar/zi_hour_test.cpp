#include "calendar/zi_hour.h"

#include <gtest/gtest.h>

namespace vestrel {
namespace {

DateTime at(int y, int m, int d, int h = 0, int mi = 0) { return DateTime::fromCivil(y, m, d, h, mi); }

std::string texts(const FourPillars& p) {
  return pillarText(p.year) + " " + pillarText(p.month) + " " + p.day.text() + " " + p.hour.text();
}

TEST(ZiHour, PublishedExampleUnderBothConventions) {
  // 1995-09-08 23:43: the day 壬寅 is followed by 癸卯, whose 子 hour is 壬子.
  const DateTime t = at(1995, 9, 8, 23, 43);
  EXPECT_EQ(texts(fourPillars(t, ZiHourConvention::DayChangesAt23)), "乙亥 乙酉 癸卯 壬子");
  EXPECT_EQ(texts(fourPillars(t, ZiHourConvention::DayChangesAtMidnight)), "乙亥 乙酉 壬寅 壬子");
  EXPECT_EQ(texts(fourPillars(t, ZiHourConvention::DayChangesAtMidnight, preciseCalendar())),
            "乙亥 乙酉 壬寅 壬子");
}

TEST(ZiHour, OnlyTheHourFrom23MovesTheDay) {
  struct Case {
    DateTime t;
    const char* dayAt23;
    const char* dayAtMidnight;
    const char* hour;
  };
  const Case cases[] = {
      {at(1995, 9, 8, 22, 59), "壬寅", "壬寅", "辛亥"},
      {at(1995, 9, 8, 23, 0), "癸卯", "壬寅", "壬子"},
      {at(1995, 9, 8, 23, 59), "癸卯", "壬寅", "壬子"},
      {at(1995, 9, 9, 0, 0), "癸卯", "癸卯", "壬子"},
      {at(1995, 9, 9, 0, 59), "癸卯", "癸卯", "壬子"},
      {at(1995, 9, 9, 1, 0), "癸卯", "癸卯", "癸丑"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dayPillar(c.t, ZiHourConvention::DayChangesAt23).text(), c.dayAt23) << c.t.toString();
    EXPECT_EQ(dayPillar(c.t, ZiHourConvention::DayChangesAtMidnight).text(), c.dayAtMidnight)
        << c.t.toString();
    EXPECT_EQ(hourPillar(c.t, ZiHourConvention::DayChangesAt23).text(), c.hour) << c.t.toString();
    EXPECT_EQ(hourPillar(c.t, ZiHourConvention::DayChangesAtMidnight).text(), c.hour)
        << c.t.toString();
  }
}

// Every 23:xx minute of 1901..2100 under 晚子时 keeps the calendar day's day pillar and takes
// the hour pillar of 23:00 换日 (the next day's 子 hour); year and month are the instant's.
TEST(ZiHour, WholeRangeLateZiKeepsTheCalendarDay) {
  for (DateTime d = at(1901, 1, 1); d <= at(2100, 12, 31); d = d.addDays(1)) {
    const Pillar calendarDay = dayPillar(d);
    const Pillar nextDay = dayPillar(d.addDays(1));
    const Stem ziStem(2 * ((nextDay.stem.number() - 1) % 5) + 1);  // five rats from the next day
    for (int minute = 0; minute < 60; minute += 1) {
      const DateTime t = d.addSeconds(23 * 3600 + minute * 60);
      const FourPillars late = fourPillars(t, ZiHourConvention::DayChangesAtMidnight);
      const FourPillars early = fourPillars(t, ZiHourConvention::DayChangesAt23);
      ASSERT_EQ(late.day, calendarDay) << t.toString();
      ASSERT_EQ(late.hour, early.hour) << t.toString();
      ASSERT_EQ(late.hour, (Pillar{ziStem, Branch(1)})) << t.toString();
      ASSERT_EQ(early.day, nextDay) << t.toString();
      ASSERT_EQ(late.year, early.year) << t.toString();
      ASSERT_EQ(late.month, early.month) << t.toString();
    }
  }
}

TEST(ZiHour, KeysNameTheConventions) {
  EXPECT_EQ(ziHourConventionOfKey("23"), ZiHourConvention::DayChangesAt23);
  EXPECT_EQ(ziHourConventionOfKey("0"), ZiHourConvention::DayChangesAtMidnight);
  EXPECT_EQ(ziHourConventionOfKey("00"), std::nullopt);
  EXPECT_EQ(ziHourConventionOfKey(""), std::nullopt);
  EXPECT_EQ(ziHourConventionOfKey("24"), std::nullopt);
  for (auto c : {ZiHourConvention::DayChangesAt23, ZiHourConvention::DayChangesAtMidnight})
    EXPECT_EQ(ziHourConventionOfKey(ziHourConventionKey(c)), c);
}

}  // namespace
}  // namespace vestrel
