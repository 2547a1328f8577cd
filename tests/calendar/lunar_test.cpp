#include "calendar/lunar.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "calendar/lunar_year.h"

namespace vestrel {
namespace {

DateTime at(int y, int m, int d, int h = 0, int mi = 0) { return DateTime::fromCivil(y, m, d, h, mi); }

// The conversion as the calendar describes it, step by step: anchor, day count rounded half to
// even in floating point, year walk, month walk. The engine's cumulative tables must agree.
std::optional<LunarDate> walk(DateTime t) {
  const bool early = t <= at(2000, 2, 5);
  const DateTime anchor = early ? at(1900, 1, 31) : at(2000, 2, 5);
  int year = early ? 1900 : 2000;
  const double days = static_cast<double>(t.seconds() - anchor.seconds()) / 86400.0;
  long long r = std::llrint(days);  // the default rounding mode sends halves to even
  if (r < 0) return std::nullopt;
  for (;;) {
    const auto info = lunarYearInfo(year);
    if (!info) return std::nullopt;
    if (r < info->yearDays()) break;
    r -= info->yearDays();
    ++year;
  }
  const LunarYearInfo info = *lunarYearInfo(year);
  for (int m = 1; m <= 12; ++m) {
    if (r < info.monthDays[m - 1]) return LunarDate{false, year, m, static_cast<int>(r) + 1};
    r -= info.monthDays[m - 1];
    if (m == info.leapMonth) {
      if (r < info.leapMonthDays) return LunarDate{true, year, m, static_cast<int>(r) + 1};
      r -= info.leapMonthDays;
    }
  }
  return std::nullopt;  // unreachable: r is below the year's length
}

TEST(Lunar, DocumentedDates) {
  struct Case {
    DateTime t;
    const char* code;
  };
  const Case cases[] = {
      {at(1900, 1, 31), "019000101"},
      {at(1901, 1, 1), "019001111"},
      {at(1984, 2, 2), "019840101"},
      {at(2000, 2, 4), "019991229"},
      {at(2000, 2, 5), "020000101"},
      {at(2004, 3, 21), "120040201"},  // first day of the leap second month
      {at(2004, 4, 1), "120040212"},
      {at(2004, 4, 19), "020040301"},
      {at(2100, 12, 31), "021001201"},
      {at(2101, 1, 28), "021001229"},  // last day of lunar 2100
      // A time after 12:00 counts toward the next day; an exact 12:00 goes to the even count
      // of the anchor in use (2000-02-05 here).
      {at(2004, 2, 4, 11, 59), "020040114"},
      {at(2004, 2, 4, 12, 1), "020040115"},
      {at(2004, 2, 4, 12, 0), "020040114"},
      {at(2004, 2, 5, 12, 0), "020040116"},
      {at(1900, 1, 30, 12, 0), "019000101"},  // rounds onto the first day of the table
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toLunarCode(c.t).value_or("none"), c.code) << c.t.toString();
  }
}

TEST(Lunar, OutsideTheTableIsAnError) {
  for (DateTime t : {at(1900, 1, 30), at(1900, 1, 30, 11, 59), at(1850, 6, 1), at(2101, 1, 29),
                     at(2101, 1, 28, 12, 1), at(2500, 1, 1)}) {
    EXPECT_FALSE(lunarDateOf(t).has_value()) << t.toString();
  }
}

TEST(Lunar, TablesEqualTheYearWalkOverTheWholeRange) {
  ASSERT_EQ(std::fegetround(), FE_TONEAREST);
  // Every day of the table at 00:00, at the 12:00 tie and just either side of it.
  for (DateTime d = at(1900, 1, 29); d <= at(2101, 1, 30); d = d.addDays(1)) {
    for (int s : {0, 43199, 43200, 43201}) {
      const DateTime t = d.addSeconds(s);
      ASSERT_EQ(lunarDateOf(t), walk(t)) << t.toStringWithSeconds();
    }
  }
}

TEST(Lunar, ConsecutiveDaysAreConsecutiveLunarDays) {
  LunarDate prev = *lunarDateOf(at(1900, 12, 31));
  int leapMonths = 0;
  for (DateTime d = at(1901, 1, 1); d <= at(2100, 12, 31); d = d.addDays(1)) {
    const auto cur = lunarDateOf(d);
    ASSERT_TRUE(cur.has_value()) << d.toString();
    if (cur->day == prev.day + 1) {
      ASSERT_EQ(cur->year, prev.year) << d.toString();
      ASSERT_EQ(cur->month, prev.month) << d.toString();
      ASSERT_EQ(cur->leap, prev.leap) << d.toString();
    } else {
      ASSERT_EQ(cur->day, 1) << d.toString();
      ASSERT_TRUE(prev.day == 29 || prev.day == 30) << d.toString();
      if (cur->leap) {
        ++leapMonths;
        ASSERT_EQ(cur->month, prev.month) << d.toString();
        ASSERT_EQ(cur->year, prev.year) << d.toString();
      } else if (cur->month == 1) {
        ASSERT_EQ(prev.month, 12) << d.toString();
        ASSERT_EQ(cur->year, prev.year + 1) << d.toString();
      } else {
        ASSERT_EQ(cur->month, prev.month + 1) << d.toString();
        ASSERT_EQ(cur->year, prev.year) << d.toString();
      }
    }
    prev = *cur;
  }
  EXPECT_GT(leapMonths, 70);  // about seven in every nineteen years
}

TEST(Lunar, CodeAlwaysHasNineCharacters) {
  EXPECT_EQ(toLunarCode(LunarDate{true, 2004, 2, 12}), "120040212");
  EXPECT_EQ(toLunarCode(LunarDate{false, 1900, 12, 30}), "019001230");
}

TEST(Lunar, Texts) {
  EXPECT_EQ(lunarYearText(1984), "甲子年");
  EXPECT_EQ(lunarYearText(2004), "甲申年");
  EXPECT_EQ(lunarYearText(1900), "庚子年");
  EXPECT_EQ(lunarYearText(2100), "庚申年");
  const char* months[] = {"一月", "二月", "三月", "四月", "五月", "六月",
                          "七月", "八月", "九月", "十月", "十一月", "十二月"};
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(lunarMonthText(m), months[m - 1]);
  struct DayCase {
    int day;
    const char* text;
  };
  const DayCase days[] = {{1, "初一"},  {9, "初九"},  {10, "初十"}, {11, "十一"}, {15, "十五"},
                          {19, "十九"}, {20, "廿十"}, {21, "廿一"}, {29, "廿九"}, {30, "三十"}};
  for (const DayCase& c : days) EXPECT_EQ(lunarDayText(c.day), c.text);
  EXPECT_EQ(lunarDayText(0), "");
  EXPECT_EQ(lunarDayText(31), "");
  EXPECT_EQ(lunarMonthText(13), "");
  EXPECT_EQ(animalOfYear(1900), "鼠");
  EXPECT_EQ(animalOfYear(2004), "猴");
  EXPECT_EQ(animalOfYear(1999), "兔");
}

// The control's nine-character code read back: only a code of that exact form is a date.
TEST(LunarCode, ReadsBackWhatItWrites) {
  const LunarDate leap{true, 2004, 2, 12};
  EXPECT_EQ(lunarDateOfCode(toLunarCode(leap)), leap);
  EXPECT_EQ(lunarDateOfCode(" 019841230 "), (LunarDate{false, 1984, 12, 30}));
  for (const char* bad : {"", "20040212", "2200402120", "12004021x", "1200402120", "x"})
    EXPECT_FALSE(lunarDateOfCode(bad)) << bad;
}

}  // namespace
}  // namespace vestrel
