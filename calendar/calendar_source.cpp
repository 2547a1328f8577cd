#include "calendar/calendar_source.h"

#include "calendar/precise_tables.h"
#include "calendar/solar_terms.h"
#include "calendar/tables.h"

namespace vestrel {

namespace {

class StandardCalendar final : public CalendarSource {
 public:
  CalendarKind kind() const override { return CalendarKind::Standard; }
  std::optional<DateTime> termInstant(int y, int n) const override { return solarTermInstant(y, n); }
  std::optional<LunarYearInfo> lunarYear(int y) const override { return lunarYearInfo(y); }
  std::int64_t firstNewYearDay() const override { return daysFromCivil(1900, 1, 31); }
  bool ownsTermYear(int) const override { return true; }
};

// The generated tables cover the terms of 1890..2110, beyond every date the calendar serves;
// a year outside them (only reachable through far dates handed to the pillar methods) takes
// the standard formula's instant, so the engine answers as it does for the standard calendar.
class PreciseCalendar final : public CalendarSource {
 public:
  CalendarKind kind() const override { return CalendarKind::Precise; }

  std::optional<DateTime> termInstant(int y, int n) const override {
    if (n < 1 || n > kTermCount) return std::nullopt;
    if (y < precise_tables::kFirstTermYear || y > precise_tables::kLastTermYear)
      return solarTermInstant(y, n);
    return DateTime::fromCivil(y, 1, 1).addSeconds(
        precise_tables::kTermSeconds[y - precise_tables::kFirstTermYear][n - 1]);
  }

  std::optional<LunarYearInfo> lunarYear(int y) const override {
    static_assert(precise_tables::kFirstLunarYear == kFirstLunarYear &&
                  precise_tables::kLastLunarYear == kLastLunarYear);
    if (y > kLastLunarYear) return std::nullopt;
    if (y < kFirstLunarYear) return lunarYearInfo(y);
    return decodeLunarYear(precise_tables::kLunarYearWords[y - kFirstLunarYear]);
  }

  std::int64_t firstNewYearDay() const override { return precise_tables::kFirstNewYearDay; }
  bool ownsTermYear(int y) const override {
    return y >= precise_tables::kFirstTermYear && y <= precise_tables::kLastTermYear;
  }
};

}  // namespace

const CalendarSource& standardCalendar() {
  static const StandardCalendar calendar;
  return calendar;
}

const CalendarSource& preciseCalendar() {
  static const PreciseCalendar calendar;
  return calendar;
}

const CalendarSource& calendarSource(CalendarKind kind) {
  return kind == CalendarKind::Precise ? preciseCalendar() : standardCalendar();
}

}  // namespace vestrel
