#include "calendar/lunar.h"

#include <array>
#include <cstdint>

#include "calendar/calendar_source.h"
#include "calendar/lunar_year.h"
#include "calendar/tables.h"

namespace vestrel {

namespace {

constexpr int kYearCount = kLastLunarYear - kFirstLunarYear + 1;

// The months of one lunar year in calendar order (the leap month right after the ordinary
// month of its number), with the day on which each begins, counted from the year's first day.
struct YearLayout {
  int monthCount = 0;  // 12, or 13 with a leap month
  std::array<std::int16_t, 14> monthStart{};  // monthStart[monthCount] = days of the year
  std::array<std::int8_t, 13> monthNumber{};
  std::int8_t leapIndex = -1;  // position of the leap month in calendar order, or -1
};

// Cumulative day counts of every lunar year, built once from a calendar's lunar years. The
// result of a lookup equals the year-and-month walk from the anchor day by day.
struct LunarTable {
  std::array<std::int64_t, kYearCount + 1> yearStart{};  // day numbers; the last ends 2100
  std::array<YearLayout, kYearCount> years{};

  explicit LunarTable(const CalendarSource& calendar) {
    std::int64_t start = calendar.firstNewYearDay();  // lunar 1900, month 1, day 1
    for (int i = 0; i < kYearCount; ++i) {
      const LunarYearInfo info = *calendar.lunarYear(kFirstLunarYear + i);
      YearLayout& y = years[i];
      int offset = 0;
      auto add = [&](int number, int days) {
        y.monthStart[y.monthCount] = static_cast<std::int16_t>(offset);
        y.monthNumber[y.monthCount] = static_cast<std::int8_t>(number);
        ++y.monthCount;
        offset += days;
      };
      for (int m = 1; m <= 12; ++m) {
        add(m, info.monthDays[m - 1]);
        if (m == info.leapMonth) {
          y.leapIndex = static_cast<std::int8_t>(y.monthCount);
          add(m, info.leapMonthDays);
        }
      }
      y.monthStart[y.monthCount] = static_cast<std::int16_t>(offset);
      yearStart[i] = start;
      start += offset;
    }
    yearStart[kYearCount] = start;
  }
};

const LunarTable& table(const CalendarSource& calendar) {
  static const LunarTable standard(standardCalendar());
  static const LunarTable precise(preciseCalendar());
  return calendar.kind() == CalendarKind::Precise ? precise : standard;
}

// n / d rounded to the nearest integer, an exact half to the even neighbour (d > 0).
std::int64_t divideRoundHalfEven(std::int64_t n, std::int64_t d) {
  std::int64_t q = n / d, r = n % d;
  if (r < 0) {
    --q;
    r += d;
  }
  if (2 * r > d || (2 * r == d && (q & 1) != 0)) ++q;
  return q;
}

void putDigits(std::string& s, std::size_t at, int value, int width) {
  for (int i = width - 1; i >= 0; --i, value /= 10) s[at + i] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::optional<LunarDate> lunarDateOf(DateTime t, const CalendarSource& calendar) {
  // Two anchors keep the original walk short; the half-day rounding follows the one in use.
  static constexpr std::int64_t kAnchor1900 = daysFromCivil(1900, 1, 31);
  static constexpr std::int64_t kAnchor2000 = daysFromCivil(2000, 2, 5);
  const std::int64_t anchor =
      t <= DateTime::fromDayNumber(kAnchor2000) ? kAnchor1900 : kAnchor2000;
  const std::int64_t day =
      calendar.kind() == CalendarKind::Precise
          ? t.dayNumber()
          : anchor + divideRoundHalfEven(t.seconds() - anchor * DateTime::kSecondsPerDay,
                                         DateTime::kSecondsPerDay);

  const LunarTable& tab = table(calendar);
  if (day < tab.yearStart.front() || day >= tab.yearStart.back()) return std::nullopt;
  // A lunar year averages about 365.2422 days; the estimate is off by at most one year.
  int i = static_cast<int>((day - tab.yearStart.front()) * 10000 / 3652422);
  if (i >= kYearCount) i = kYearCount - 1;
  while (tab.yearStart[i] > day) --i;
  while (tab.yearStart[i + 1] <= day) ++i;

  const YearLayout& y = tab.years[i];
  const int r = static_cast<int>(day - tab.yearStart[i]);
  int k = r / 30;  // months hold 29 or 30 days: month k (from 0) starts no later than day 30k
  while (k + 1 < y.monthCount && y.monthStart[k + 1] <= r) ++k;
  while (y.monthStart[k] > r) --k;
  return LunarDate{k == y.leapIndex, kFirstLunarYear + i, y.monthNumber[k], r - y.monthStart[k] + 1};
}

std::string toLunarCode(const LunarDate& d) {
  std::string s(9, '0');
  s[0] = d.leap ? '1' : '0';
  putDigits(s, 1, d.year, 4);
  putDigits(s, 5, d.month, 2);
  putDigits(s, 7, d.day, 2);
  return s;
}

std::optional<std::string> toLunarCode(DateTime t, const CalendarSource& calendar) {
  const auto d = lunarDateOf(t, calendar);
  if (!d) return std::nullopt;
  return toLunarCode(*d);
}

std::optional<LunarDate> lunarDateOfCode(std::string_view code) {
  while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.remove_prefix(1);
  while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.remove_suffix(1);
  if (code.size() != 9 || (code[0] != '0' && code[0] != '1')) return std::nullopt;
  int digits[9] = {};
  for (std::size_t i = 0; i < 9; ++i) {
    if (code[i] < '0' || code[i] > '9') return std::nullopt;
    digits[i] = code[i] - '0';
  }
  const auto number = [&](int first, int count) {
    int n = 0;
    for (int i = first; i < first + count; ++i) n = n * 10 + digits[i];
    return n;
  };
  return LunarDate{code[0] == '1', number(1, 4), number(5, 2), number(7, 2)};
}

std::string chineseDateText(const LunarDate& d) {
  return "农历 " + lunarYearText(d.year) + (d.leap ? "(闰)" : "") + lunarMonthText(d.month) +
         lunarDayText(d.day);
}

std::string lunarYearText(int y) {
  std::string s(stemName(stemNumberOfYear(y)));
  s += branchName(branchNumberOfYear(y));
  s += "年";
  return s;
}

std::string lunarMonthText(int m) {
  std::string s;
  if (m >= 1 && m <= 10) {
    s = numeralName(m);
  } else if (m == 11 || m == 12) {
    s = numeralName(10);
    s += numeralName(m - 10);
  }
  if (s.empty()) return s;
  return s + "月";
}

std::string lunarDayText(int d) {
  std::string s;
  if (d >= 1 && d <= 10) {
    s = "初";
    s += numeralName(d);
  } else if (d >= 11 && d <= 19) {
    s = "十";
    s += numeralName(d - 10);
  } else if (d == 20) {
    s = "廿十";
  } else if (d >= 21 && d <= 29) {
    s = "廿";
    s += numeralName(d - 20);
  } else if (d == 30) {
    s = "三十";
  }
  return s;
}

std::string animalOfYear(int y) { return std::string(animalName(animalNumberOfYear(y))); }

std::string chineseDateText(const LunarDate& d, CalendarKind kind) {
  return "农历 " + lunarYearText(d.year) + (d.leap ? "(闰)" : "") + lunarMonthText(d.month, kind) +
         lunarDayText(d.day, kind);
}

std::string lunarMonthText(int m, CalendarKind kind) {
  if (kind == CalendarKind::Precise && m == 1) return "正月";
  return lunarMonthText(m);
}

std::string lunarDayText(int d, CalendarKind kind) {
  if (kind == CalendarKind::Precise && d == 20) return "二十";
  return lunarDayText(d);
}

std::string_view lunarFestivalOf(const LunarDate& d, CalendarKind kind) {
  if (kind == CalendarKind::Precise && d.leap) return {};
  return lunarFestivalOn(d.month, d.day);
}

}  // namespace vestrel
