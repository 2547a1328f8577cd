#pragma once
// The calendrical questions of casting, the board and the reverse lookup, with typed answers.
// The engine answers them directly (EngineCalendar); the program's live Vestrel control
// answers them through its dispatch interface, whose texts are read once, in the component
// adapter (component::ComponentCalendar).
#include <optional>

#include "calendar/datetime.h"
#include "calendar/luck.h"
#include "calendar/lunar.h"
#include "calendar/stem_branch.h"

namespace vestrel {

class ChartCalendar {
 public:
  virtual ~ChartCalendar() = default;

  // The lunar date of t; outside 1901-01-01 00:00 .. 2100-12-31 00:00 the lunar date of the
  // calendar's current Value, as the control answers.
  virtual std::optional<LunarDate> lunarDate(DateTime t) = 0;
  // Year and month pillars exist only after 1900-01-01 00:00.
  virtual std::optional<Pillar> yearPillar(DateTime t) = 0;
  virtual std::optional<Pillar> monthPillar(DateTime t) = 0;
  virtual std::optional<Pillar> dayPillar(DateTime t) = 0;
  virtual std::optional<Pillar> hourPillar(DateTime t) = 0;
  // The start of luck for a birth at t; nothing when the calendar has none.
  virtual std::optional<LuckAge> startOfLuck(DateTime t, Sex sex) = 0;
  // The instant of solar term n (1 小寒 .. 24 冬至) of year; nothing when there is none.
  virtual std::optional<DateTime> termInstant(int year, int n) = 0;
};

}  // namespace vestrel
