#include "sky_calendar.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calendar/datetime.h"
#include "sky.h"

namespace sky {

namespace {

constexpr double kDay = 86400.0;
constexpr double kSynodicMonth = 29.530588 * kDay;

std::int64_t dayOf(std::int64_t seconds) {
  return seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
}

// The official calendars of 1914-1928 reckoned the day at Beijing's local mean time, 116°25′E
// (UTC+7:45:40), 860 s behind the zone time: a new moon or principal term of those years falls
// on that meridian's civil day. The term instants themselves stay zone-time instants.
constexpr int kMeridianFirstYear = 1914;
constexpr int kMeridianLastYear = 1928;
constexpr std::int64_t kMeridianLagSeconds = 860;

// A zone-time instant as the calendar's reckoning reads it (its day and the time in that day).
double reckoningSeconds(double seconds) {
  const int year = vestrel::civilFromDays(dayOf(static_cast<std::int64_t>(std::floor(seconds)))).year;
  const bool meridian = year >= kMeridianFirstYear && year <= kMeridianLastYear;
  return meridian ? seconds - static_cast<double>(kMeridianLagSeconds) : seconds;
}

std::int64_t reckoningDayOf(std::int64_t seconds) {
  const int year = vestrel::civilFromDays(dayOf(seconds)).year;
  const bool meridian = year >= kMeridianFirstYear && year <= kMeridianLastYear;
  return dayOf(meridian ? seconds - kMeridianLagSeconds : seconds);
}

// Every month of a stretch: its first day, number and leap flag.
struct Month {
  std::int64_t firstDay = 0;
  int number = 0;
  bool leap = false;
};

}  // namespace

std::int64_t termInstant(int y, int n) {
  const double degrees = std::fmod(285.0 + 15.0 * (n - 1), 360.0);
  const double guess = static_cast<double>(vestrel::daysFromCivil(y, 1, 6)) * kDay +
                       (n - 1) * 15.2184 * kDay;
  return static_cast<std::int64_t>(std::llround(sunReaches(degrees, guess)));
}

std::uint32_t LunarYear::packed() const {
  std::uint32_t w = static_cast<std::uint32_t>(leapMonth);
  for (int m = 1; m <= 12; ++m)
    if (monthDays[m - 1] == 30) w |= 0x10000u >> m;
  if (leapMonthDays == 30) w |= 0x10000u;
  return w;
}

std::vector<LunarYear> lunarYears(int first, int last) {
  // The winter solstices from the one before the first year's 岁 to the one after the last.
  std::vector<std::int64_t> solsticeDays;
  for (int y = first - 2; y <= last + 1; ++y) solsticeDays.push_back(reckoningDayOf(termInstant(y, 24)));
  std::vector<std::int64_t> principalDays;  // days of every 中气 over the stretch
  for (int y = first - 2; y <= last + 2; ++y)
    for (int n = 2; n <= 24; n += 2) principalDays.push_back(reckoningDayOf(termInstant(y, n)));
  std::sort(principalDays.begin(), principalDays.end());

  // New moons from well before the first solstice to well after the last.
  std::vector<Month> months;
  double t = newMoonNear(static_cast<double>(solsticeDays.front() - 45) * kDay);
  const double end = static_cast<double>(solsticeDays.back() + 90) * kDay;
  while (t < end) {
    months.push_back(Month{reckoningDayOf(std::llround(t)), 0, false});
    t = newMoonNear(t + kSynodicMonth);
  }

  auto monthHolding = [&](std::int64_t day) {
    const auto it = std::upper_bound(months.begin(), months.end(), day,
                                     [](std::int64_t d, const Month& m) { return d < m.firstDay; });
    if (it == months.begin() || it == months.end()) throw std::runtime_error("stretch too short");
    return static_cast<std::size_t>(it - months.begin() - 1);
  };
  auto hasPrincipalTerm = [&](std::size_t i) {
    const auto it = std::lower_bound(principalDays.begin(), principalDays.end(), months[i].firstDay);
    return it != principalDays.end() && *it < months[i + 1].firstDay;
  };

  // Number the months of each 岁.
  for (std::size_t s = 0; s + 1 < solsticeDays.size(); ++s) {
    const std::size_t from = monthHolding(solsticeDays[s]);
    const std::size_t to = monthHolding(solsticeDays[s + 1]);
    bool leapDue = to - from == 13;
    int number = 11;
    months[from].number = 11;
    for (std::size_t i = from + 1; i < to; ++i) {
      if (leapDue && !hasPrincipalTerm(i)) {
        months[i].number = number;
        months[i].leap = true;
        leapDue = false;
      } else {
        number = number % 12 + 1;
        months[i].number = number;
      }
    }
  }

  std::vector<LunarYear> years;
  std::size_t i = 0;
  for (int y = first; y <= last; ++y) {
    while (!(months[i].number == 1 && !months[i].leap &&
             vestrel::civilFromDays(months[i].firstDay).year == y))
      ++i;
    LunarYear ly;
    ly.year = y;
    ly.newYearDay = months[i].firstDay;
    std::size_t j = i;
    do {
      const int days = static_cast<int>(months[j + 1].firstDay - months[j].firstDay);
      if (months[j].leap) {
        ly.leapMonth = months[j].number;
        ly.leapMonthDays = days;
      } else {
        ly.monthDays[months[j].number - 1] = days;
      }
      ++j;
    } while (!(months[j].number == 1 && !months[j].leap));
    years.push_back(ly);
    i = j;
  }
  return years;
}

std::vector<NewMoonNearMidnight> newMoonsNearMidnight(int first, int last, double seconds) {
  std::vector<NewMoonNearMidnight> found;
  const double end = static_cast<double>(vestrel::daysFromCivil(last + 1, 1, 1)) * kDay;
  double t = newMoonNear(static_cast<double>(vestrel::daysFromCivil(first, 1, 1)) * kDay);
  while (t < end) {
    // The month opens on the reckoning's day of the instant rounded to the second, as the
    // tables' months do.
    const std::int64_t firstDay = reckoningDayOf(std::llround(t));
    const double inDay = reckoningSeconds(t) - static_cast<double>(firstDay) * kDay;
    const double fromMidnight = inDay < kDay / 2 ? inDay : inDay - kDay;
    if (std::fabs(fromMidnight) <= seconds && vestrel::civilFromDays(firstDay).year >= first)
      found.push_back({firstDay, static_cast<int>(std::lround(fromMidnight * 10))});
    t = newMoonNear(t + kSynodicMonth);
  }
  return found;
}

}  // namespace sky
