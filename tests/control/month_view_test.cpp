// The texts the month grid shows, from the engine: title, day labels with festival priority,
// day pillars, the bottom panel's terms and pillars, and the cell layout of a month.
#include <gtest/gtest.h>

#include "calendar/engine.h"
#include "control/month_view.h"

namespace vestrel {
namespace {

double at(int y, int m, int d, int h = 0, int mi = 0) {
  return DateTime::fromCivil(y, m, d, h, mi).toAutomation();
}

TEST(MonthCells, FirstWeekdayAndLengthPlaceTheDays) {
  struct Case { int year, month, firstCell, length; };
  // May 2004 starts on a Saturday with 31 days; February 2015 on a Sunday with 28.
  for (const Case c : {Case{2004, 5, 6, 31}, Case{2015, 2, 0, 28}, Case{2004, 2, 0, 29},
                       Case{1899, 12, 5, 31}}) {
    const auto cells = layMonthCells(c.year, c.month);
    for (int i = 0; i < kMonthCellCount; ++i) {
      const bool inMonth = i >= c.firstCell && i < c.firstCell + c.length;
      EXPECT_EQ(cells[i], inMonth ? i - c.firstCell + 1 : 0) << c.year << "-" << c.month << " cell " << i;
    }
  }
}

TEST(MonthView, TitleOf2004_02_04) {
  EXPECT_EQ(titleText(at(2004, 2, 4)), "农历甲申年一月十四");
  EXPECT_EQ(titleAnimal(at(2004, 2, 4)), "猴");
  EXPECT_EQ(titleText(at(2004, 3, 21)), "农历甲申年(闰)二月初一");
  EXPECT_FALSE(showsLunarTexts(at(1900, 1, 1)));
  EXPECT_TRUE(showsLunarTexts(at(1900, 1, 1, 0, 1)));
}

TEST(MonthView, BottomPanelOf2004_02_04) {
  const BottomTexts t = bottomTexts(at(2004, 2, 4));
  EXPECT_EQ(t.left, "立春：4日 18:23");
  EXPECT_EQ(t.middle, "雨水：19日 14:32");
  // The month pillar at 00:00, before the term's instant.
  EXPECT_EQ(t.right, "[乙丑月 癸丑日]");
}

TEST(MonthView, DayLabelsPreferLunarFestivalsThenSolarOnesThenTheLunarDay) {
  EXPECT_EQ(dayLabel(DateTime::fromCivil(2004, 2, 5)).text, "元宵节");  // lunar 01-15
  EXPECT_TRUE(dayLabel(DateTime::fromCivil(2004, 2, 5)).festival);
  EXPECT_EQ(dayLabel(DateTime::fromCivil(2004, 2, 14)).text, "情人节");
  const DayLabel plain = dayLabel(DateTime::fromCivil(2004, 2, 11));
  EXPECT_EQ(plain.text, "廿一");
  EXPECT_FALSE(plain.festival);
  // Every 1 January shows 元旦 unless it is a lunar festival day, which wins.
  int lunarWins = 0;
  for (int y = 1901; y <= 2100; ++y) {
    const DateTime newYear = DateTime::fromCivil(y, 1, 1);
    const LunarDate lunar = *lunarDateOf(newYear);
    const std::string_view lunarFestival = lunarFestivalOn(lunar.month, lunar.day);
    const DayLabel label = dayLabel(newYear);
    EXPECT_TRUE(label.festival);
    EXPECT_EQ(label.text, lunarFestival.empty() ? "元旦" : std::string(lunarFestival)) << y;
    lunarWins += lunarFestival.empty() ? 0 : 1;
  }
  EXPECT_GT(lunarWins, 0);  // the priority rule was exercised
}

TEST(MonthView, CellsStackTheDayPillar) {
  const DayCellText t = dayCellText(DateTime::fromCivil(2004, 2, 4));
  EXPECT_EQ(t.stem, "癸");
  EXPECT_EQ(t.branch, "丑");
  EXPECT_EQ(t.label.text, "十四");
}

TEST(MonthView, ClampedDatesKeepTheDayInsideTheMonth) {
  EXPECT_EQ(clampedDate(2004, 2, 31), at(2004, 2, 29));
  EXPECT_EQ(clampedDate(2005, 2, 29), at(2005, 2, 28));
  EXPECT_EQ(clampedDate(2004, 4, 15), at(2004, 4, 15));
}

// The astronomical calendar's grid: festivals only in ordinary months, 二十 for the twentieth.
TEST(MonthView, PreciseGridFollowsTodaysStandard) {
  EXPECT_EQ(dayLabel(DateTime::fromCivil(1976, 10, 8)).text, "中秋节");  // 闰八月十五
  EXPECT_EQ(dayLabel(DateTime::fromCivil(1976, 10, 8), CalendarKind::Precise).text, "十五");
  EXPECT_FALSE(dayLabel(DateTime::fromCivil(1976, 10, 8), CalendarKind::Precise).festival);
  EXPECT_EQ(dayLabel(DateTime::fromCivil(2006, 9, 7), CalendarKind::Precise).text, "十五");
  EXPECT_EQ(dayLabel(DateTime::fromCivil(1976, 9, 8), CalendarKind::Precise).text, "中秋节");
  EXPECT_EQ(dayLabel(DateTime::fromCivil(2024, 2, 29), CalendarKind::Precise).text, "二十");
  EXPECT_EQ(dayLabel(DateTime::fromCivil(2024, 2, 29)).text, "廿十");
  EXPECT_EQ(*titleText(DateTime::fromCivil(2024, 2, 10).toAutomation(), CalendarKind::Precise),
            "农历甲辰年正月初一");
}

// A day's tooltip note: in the astronomical calendar the day 2057-09-28, whose month opens at a
// new moon of 23:59:58.6, says that almanacs may differ by a day; the next day and the same day
// in the standard calendar add nothing.
TEST(MonthView, DayNoteNamesAMonthOpenedNearMidnight) {
  const DateTime day = DateTime::fromCivil(2057, 9, 28);
  EXPECT_EQ(dayNote(day, CalendarKind::Precise), "朔日时刻接近子夜，各家历书可能相差一日");
  EXPECT_EQ(dayNote(day.addDays(1), CalendarKind::Precise), "");
  EXPECT_EQ(dayNote(day, CalendarKind::Standard), "");
  EXPECT_EQ(dayNote(DateTime::fromCivil(2024, 2, 10), CalendarKind::Precise), "");
}

}  // namespace
}  // namespace vestrel
