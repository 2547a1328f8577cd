#pragma once
// Gregorian to lunar dates (lunar years 1900..2100) and the lunar date texts.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_source.h"
#include "calendar/datetime.h"

namespace vestrel {

struct LunarDate {
  bool leap = false;  // the day lies in the leap month (which carries the number it follows)
  int year = 0;       // 1900..2100
  int month = 0;      // 1..12
  int day = 0;        // 1..30
  friend constexpr bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The lunar date of a date-time in the given calendar. In the standard calendar the day count
// from the anchor (1900-01-31, or 2000-02-05 for date-times after 2000-02-05 00:00) is rounded
// to the nearest day, an exact half to the even count, so a time after 12:00 counts toward the
// next day. In the astronomical calendar a date-time has the lunar date of its civil date.
// Nothing is returned before lunar 1900-01-01 or from lunar 2101-01-01 on (2101-01-29 in both
// calendars).
std::optional<LunarDate> lunarDateOf(DateTime t,
                                     const CalendarSource& calendar = standardCalendar());

// The nine-character code: leap flag, four-digit year, two-digit month, two-digit day
// ("120040212" is the 12th day of the leap second month of 2004).
std::string toLunarCode(const LunarDate& d);
std::optional<std::string> toLunarCode(DateTime t,
                                       const CalendarSource& calendar = standardCalendar());
// The lunar date a code names (blanks around it ignored); nothing when it is no code.
std::optional<LunarDate> lunarDateOfCode(std::string_view code);

// The lunar date line, "农历 甲申年(闰)二月十二", as the control answers a date with it.
std::string chineseDateText(const LunarDate& d);
std::string lunarYearText(int y);   // 甲子年
std::string lunarMonthText(int m);  // 1..12: 一月 .. 十二月
std::string lunarDayText(int d);    // 1..30: 初一 .. 初十, 十一 .. 十九, 廿十, 廿一 .. 廿九, 三十
std::string animalOfYear(int y);    // 鼠 .. 猪

// The texts in a given calendar. The standard calendar keeps the control's texts above; the
// astronomical calendar follows today's standard (GB/T 33661-2017): 正月 for the first month
// and 二十 for the twentieth day.
std::string chineseDateText(const LunarDate& d, CalendarKind kind);
std::string lunarMonthText(int m, CalendarKind kind);
std::string lunarDayText(int d, CalendarKind kind);
// The name of the lunar festival on d, or the empty text. In the astronomical calendar a
// festival falls only in the ordinary month of its number, never in the leap month after it.
std::string_view lunarFestivalOf(const LunarDate& d, CalendarKind kind);

}  // namespace vestrel
