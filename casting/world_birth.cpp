#include "casting/world_birth.h"

#include "calendar/zi_hour.h"
#include "casting/clock_lunar_date.h"
#include "casting/equation_of_time.h"
#include "places/zone_clock.h"

namespace tess {

using vestrel::DateTime;

std::string timeWorldBirth(const ChartRequest& request, vestrel::ChartCalendar& calendar,
                           ChartState& s) {
  const WorldPlace& place = *request.worldPlace;
  s.birthInstant = request.pickedDate.addSeconds(request.hour * 3600 + request.minute * 60);
  if (request.recordedOffset) {
    s.clockOffset = *request.recordedOffset;
    s.utcInstant = s.birthInstant.addSeconds(-s.clockOffset.seconds);
  } else {
    const places::ZoneReading reading =
        places::readZoneClock(place.zone, s.birthInstant, request.fold);
    if (!reading.utc) return places::zoneClockProblem(reading, place.zone, s.birthInstant);
    s.clockOffset = reading.offset;
    s.utcInstant = *reading.utc;
  }
  s.abroad = true;
  s.worldPlace = place;
  s.beijingInstant = s.utcInstant.addSeconds(8 * 3600);
  s.standardInstant = s.birthInstant;

  s.placeChosen = true;
  s.longitude = static_cast<float>(place.longitude);
  s.latitude = static_cast<float>(place.latitude);
  // Local true solar time: the local mean time plus the equation of time of its own date.
  const DateTime mean = places::localMeanTime(s.utcInstant, place.longitude);
  s.equationOfTimeSeconds = equationOfTimeSeconds(mean.day(), mean.month());
  s.trueSolarInstant = mean.addSeconds(s.equationOfTimeSeconds);
  // Whole minutes from the clock to true solar time, as the report states the difference.
  const std::int64_t difference = s.trueSolarInstant.seconds() - s.birthInstant.seconds();
  s.solarCorrection = static_cast<int>(difference >= 0 ? difference / 60 : -((-difference + 59) / 60));

  // The 子-hour convention applies to local true solar time: under 23:00 换日 its 子 hour moves
  // the day (and so the hour pillar's stem); the year and month stay with the instant.
  s.pillarInstant = vestrel::dayPillarDate(s.trueSolarInstant, request.ziHour);
  s.trueSolarLunarDate = s.pillarInstant.date();
  s.trueSolarLunarDay = calendar.lunarDate(s.trueSolarLunarDate);

  // The clock line of the report, its lunar date converted as for any clock.
  s.lunarArgument = lunarConversionArgument(request, s.birthInstant);
  s.lunarDate = calendar.lunarDate(s.lunarArgument);
  if (const auto lunarHour = calendar.hourPillar(s.lunarArgument))
    s.lunarHourBranch = lunarHour->branch;
  return {};
}

}  // namespace tess
