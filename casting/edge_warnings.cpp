#include "casting/edge_warnings.h"

namespace tess {

std::vector<vestrel::EdgeWarning> edgeWarnings(const ChartState& chart) {
  std::vector<vestrel::EdgeWarning> warnings;
  if (!chart.precise) return warnings;
  // The civil date whose lunar date the report prints, and the instant the month pillar was read at.
  if (vestrel::lunarDateMayShift(chart.lunarArgument.date()))
    warnings.push_back(vestrel::EdgeWarning::NewMoonNearMidnight);
  if (vestrel::sectionalTermWithin(chart.calendarInstant, vestrel::kBirthNearTermSeconds, vestrel::preciseCalendar()))
    warnings.push_back(vestrel::EdgeWarning::BirthNearTerm);
  return warnings;
}

}  // namespace tess
