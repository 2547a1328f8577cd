#pragma once
// The times of a birth abroad: the local clock read in the place's zone gives the instant; the
// instant, the place's longitude and the equation of time of the local date give the local
// true solar time.
#include <string>

#include "calendar/chart_calendar.h"
#include "casting/chart_state.h"

namespace tess {

// Fills the instants of `s` for request.worldPlace (which must be set): birthInstant (the clock
// as entered), clockOffset, utcInstant, beijingInstant, standardInstant (the local clock less
// its summer time), trueSolarInstant with its lunar date, pillarInstant (the 子 hour from 23:00
// moving the day), lunarArgument with the lunar lines, the place and its equation of time.
// Returns the message that refuses a reading the zone cannot place (skipped or repeated
// without a fold, unknown zone), else empty.
std::string timeWorldBirth(const ChartRequest& request, vestrel::ChartCalendar& calendar,
                           ChartState& s);

}  // namespace tess
