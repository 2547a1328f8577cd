#pragma once
// Charts cast as the form casts them, for the tests of the casting rules: in the calendar the
// request names (standard or precise), and the pillars read as one text.
#include <gtest/gtest.h>

#include <string>

#include "calendar/engine.h"
#include "casting/cast_chart.h"

namespace tess::testing {

// Casts `r` into `s` with an engine calendar of the kind the request names.
inline CastResult castIn(const ChartRequest& r, ChartState& s) {
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation(), r.precise ? vestrel::CalendarKind::Precise
                                                                          : vestrel::CalendarKind::Standard);
  return castChart(r, calendar, s);
}

// The chart of a request that must be cast (a failure of the test otherwise).
inline ChartState cast(const ChartRequest& r) {
  ChartState s;
  const CastResult result = castIn(r, s);
  EXPECT_EQ(result.kind, CastResult::Kind::Cast) << r.pickedDate.toString() << ": " << result.message;
  return s;
}

// The four pillars, year first: "甲子 丙寅 戊辰 庚午".
inline std::string pillarsText(const ChartState& s) {
  return s.pillars.year.text() + " " + s.pillars.month.text() + " " + s.pillars.day.text() + " " +
         s.pillars.hour.text();
}

}  // namespace tess::testing
