#pragma once
// The instant a clock reading hands to the calendar's lunar conversion.
#include "calendar/datetime.h"
#include "calendar/zi_hour.h"
#include "casting/chart_state.h"

namespace tess {

// The standard calendar's lunar conversion rounds to the nearest day, so an afternoon reading is
// handed over a day early (and under 晚子时 the hour from 23:00 too, which keeps its calendar
// day); the astronomical calendar converts the civil date of the day pillar as it is.
inline vestrel::DateTime lunarConversionArgument(const ChartRequest& request,
                                                 vestrel::DateTime clock) {
  if (request.precise) return vestrel::dayPillarDate(clock, request.ziHour);
  const bool lateZi = request.ziHour == vestrel::ZiHourConvention::DayChangesAtMidnight;
  const int hour = clock.hour();
  return hour >= 12 && (hour <= 22 || lateZi) ? clock.addDays(-1) : clock;
}

}  // namespace tess
