#pragma once
// Instants that lie so near a boundary that the answer depends on the model: a new moon of the
// astronomical calendar near midnight (its month may open a day earlier or later in another
// almanac) and a birth near a sectional term (its month pillar may differ).
#include <optional>
#include <string_view>
#include <vector>

#include "calendar/calendar_source.h"
#include "calendar/datetime.h"

namespace vestrel {

// What is near an edge, for a chart or a day.
enum class EdgeWarning {
  NewMoonNearMidnight,  // the lunar date may be a day off in another almanac
  BirthNearTerm,        // the birth lies within two minutes of a sectional term
};

// The warning as the report, the professional chart and the control's tooltip say it.
std::string_view edgeWarningText(EdgeWarning w);
// Its key in JSON: "newMoonNearMidnight", "birthNearTerm".
std::string_view edgeWarningKey(EdgeWarning w);

// A birth this near a sectional term is flagged.
inline constexpr long long kBirthNearTermSeconds = 120;

// How far the theory's instant of a new moon in year y may be off: 60 s, widened by 3 s for
// each year after 2025, since the Earth's rotation cannot be predicted far ahead (156 s in
// 2057, 252 s in 2089).
constexpr double newMoonUncertaintySeconds(int year) {
  return 60.0 + 3.0 * (year > 2025 ? year - 2025 : 0);
}

// Whether a month of the astronomical calendar opens on civil day `day` at a new moon within
// the model's uncertainty of midnight.
bool monthOpensNearMidnight(DateTime day);

// Whether the lunar date of civil day `day` in the astronomical calendar may be a day off in
// another almanac: its month opens at a new moon within the uncertainty of midnight, or the
// next month does so just after the midnight that ends this day (this day then being its
// first day elsewhere).
bool lunarDateMayShift(DateTime day);

// The sectional term (1 小寒, 3 立春, .., 23 大雪) whose instant in `calendar` lies within
// `seconds` of instant t, if any.
std::optional<int> sectionalTermWithin(DateTime t, long long seconds, const CalendarSource& calendar);

}  // namespace vestrel
