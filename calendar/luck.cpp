#include "calendar/luck.h"

#include <array>

#include "calendar/pillars.h"

namespace vestrel {

namespace {

// Hour boundaries of a date-time: the hours since the epoch, cut to the whole hour.
std::int64_t wholeHours(DateTime t) {
  const std::int64_t s = t.seconds();
  return s >= 0 ? s / 3600 : -((-s + 3599) / 3600);
}

struct SignRange {
  int from, to;  // month * 100 + day, both ends included
  std::string_view name;
};
constexpr std::array<SignRange, 12> kSigns = {{
    {321, 419, "牡羊座"},  {420, 520, "金牛座"},  {521, 621, "双子座"},  {622, 722, "巨蟹座"},
    {723, 822, "狮子座"},  {823, 922, "处女座"},  {923, 1023, "天秤座"}, {1024, 1121, "天蝎座"},
    {1122, 1221, "射手座"}, {1222, 119, "魔羯座"}, {120, 218, "水瓶座"},  {219, 320, "双鱼座"},
}};

}  // namespace

std::optional<Sex> sexFromText(std::string_view text) {
  if (text == "男") return Sex::Male;
  if (text == "女") return Sex::Female;
  return std::nullopt;
}

std::optional<LuckStart> startOfLuck(DateTime birth, Sex sex, const CalendarSource& calendar) {
  auto term = [&](int y, int n) { return *calendar.termInstant(y, n); };
  const auto sy = stemYear(birth, calendar);
  if (!sy) return std::nullopt;
  const bool yang = *sy % 2 == 0;  // 甲 丙 戊 庚 壬 years are even
  LuckStart luck;
  luck.forward = yang == (sex == Sex::Male);

  // The first month-opening term of the birth's Gregorian year at or after the birth.
  const int y = birth.year();
  int n = 1;
  while (n <= 23 && term(y, n) < birth) n += 2;
  if (luck.forward) {
    luck.target = n <= 23 ? term(y, n) : term(y + 1, 1);
    luck.hours = wholeHours(luck.target) - wholeHours(birth);
  } else {
    luck.target = n > 23 ? term(y, 23) : n == 1 ? term(y - 1, 23) : term(y, n - 2);
    luck.hours = wholeHours(birth) - wholeHours(luck.target);
  }

  // Three days make a year, one day four months, one hour five days, thirty days a month.
  const long long d = luck.hours / 24, r = luck.hours % 24;
  luck.years = d / 3;
  luck.months = static_cast<int>((d - 3 * luck.years) * 4 + (5 * r) / 30);
  luck.days = static_cast<int>((5 * r) % 30);
  return luck;
}

std::string luckText(const LuckAge& age) {
  return " " + std::to_string(age.years) + "岁 " + std::to_string(age.months) + "个月 " +
         std::to_string(age.days) + "天";
}

int leadingNumber(std::string_view text) {
  long long value = 0;
  bool negative = false, started = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (!started && (c == '-' || c == '+')) {
      negative = c == '-';
      started = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    started = true;
    if (value < 1'000'000'000) value = value * 10 + (c - '0');
  }
  return static_cast<int>(negative ? -value : value);
}

namespace {

// The text between the first `from` (or the start when `from` is empty) and the first `to`
// that follows the start of the text; empty when a marker is missing.
std::string_view pieceBetween(std::string_view text, std::string_view from, std::string_view to) {
  std::size_t begin = 0;
  if (!from.empty()) {
    const auto at = text.find(from);
    if (at == std::string_view::npos) return {};
    begin = at + from.size();
  }
  const auto end = text.find(to);
  if (end == std::string_view::npos || end < begin) return {};
  return text.substr(begin, end - begin);
}

}  // namespace

std::optional<LuckAge> luckAgeOfText(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return LuckAge{leadingNumber(pieceBetween(text, {}, "岁")),
                 leadingNumber(pieceBetween(text, "岁", "个")),
                 leadingNumber(pieceBetween(text, "月", "天"))};
}

int zodiacSignOf(int month, int day) {
  const int key = month * 100 + day;
  for (int i = 0; i < static_cast<int>(kSigns.size()); ++i) {
    const SignRange& s = kSigns[i];
    const bool inside = s.from <= s.to ? (key >= s.from && key <= s.to)
                                       : (key >= s.from || key <= s.to);  // over the year end
    if (inside) return i + 1;
  }
  return 0;
}

std::string_view zodiacSignName(int sign) {
  return sign >= 1 && sign <= 12 ? kSigns[sign - 1].name : std::string_view();
}

}  // namespace vestrel
