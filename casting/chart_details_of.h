#pragma once
// The professional chart of a cast chart: its pillars, sex and start of luck as the details
// core takes them.
#include "casting/chart_state.h"
#include "details/chart_details.h"

namespace tess {

ChartDetailsInput detailsInput(const ChartRequest& request, const ChartState& chart);
inline ChartDetailsResult chartDetailsOf(const ChartRequest& request, const ChartState& chart) {
  return chartDetails(detailsInput(request, chart));
}

}  // namespace tess
