#pragma once
// castChart: from the birth data to the complete chart. Every calendrical question goes to
// the calendar through vestrel::ChartCalendar (the live control in the program, the engine in
// the command-line tool and the tests).
#include <string>
#include <string_view>

#include "calendar/chart_calendar.h"
#include "casting/chart_state.h"

namespace tess {

// Shown in the birth-data form's message label when true solar time has no place.
inline constexpr std::string_view kTrueSolarNeedsPlaceMessage =
    "要用真太阳时排盘,请选择出生地点。如果没有准确的,请选择最近的地点!!";

struct CastResult {
  enum class Kind {
    Cast,     // the chart replaced the previous one
    Refused,  // true solar time without a place: message is kTrueSolarNeedsPlaceMessage
    Invalid,  // a request the form cannot produce (message names the field)
  };
  Kind kind = Kind::Cast;
  std::string message;
  explicit operator bool() const { return kind == Kind::Cast; }
};

// Checks what the form guarantees: a picked date from 1901-01-01 to 2100-12-31 at 00:00, an
// hour and a minute in range. Empty when the request is sound, else a message naming the first
// bad field.
std::string requestProblem(const ChartRequest& request);

// Void branches and flags, the strength judgement, the six-relations reading with its marks,
// ten gods and sound elements of the four pillars already in `s`.
void interpretPillars(ChartState& s);

// The nine luck pillars from the month pillar and the ninety annual pillars under them, from
// the pillars and the start of luck already in `s`.
void fillLuckAndAnnualPillars(ChartState& s, vestrel::Sex sex);

// Casts the chart of `request` into `state`: the birth instant (true solar time when asked
// for and a place is chosen), the lunar lines, the four pillars, the start of luck and its
// nine luck pillars with ninety annual pillars, then everything interpretPillars reads from
// them, the bone weight when asked for. monthVoid and hourVoid are cleared first; a refused or
// invalid cast leaves every other field of `state` as it was.
CastResult castChart(const ChartRequest& request, vestrel::ChartCalendar& calendar,
                     ChartState& state);

// The true-solar correction in whole minutes at `longitude` (degrees east) with an equation
// of time of `equationSeconds`: the longitude term against 120°E plus the equation, rounded
// to a whole second (halves to even), then floored to minutes.
int solarCorrectionMinutes(float longitude, int equationSeconds);

}  // namespace tess
