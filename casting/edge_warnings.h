#pragma once
// The edges a chart lies near, as typed warnings; the report, the professional chart and the
// JSON render them. Only charts of the astronomical calendar carry them: its instants are the
// theory's, to the second, while the standard calendar answers by its own fixed rules.
#include <vector>

#include "calendar/edge_instants.h"
#include "casting/chart_state.h"

namespace tess {

// In the order the report names them: the lunar date first, then the month pillar.
std::vector<vestrel::EdgeWarning> edgeWarnings(const ChartState& chart);

}  // namespace tess
