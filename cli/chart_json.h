#pragma once
// The chart (cast) and the board's reading of one annual cell (board) as JSON. The keys are
// the tool's contract and never change: the board's keys are its labels' object names
// (board/reading_labels.h).
#include <string>
#include <string_view>
#include <vector>

#include "board/interaction.h"
#include "casting/chart_state.h"
#include "details/chart_details.h"

namespace cli {

// With `details`, the chart ends with its professional chart under "details".
std::string chartJson(const tess::ChartRequest& request, const tess::ChartState& chart,
                      const tess::ChartDetails* details = nullptr);
// With `relations`, the reading ends with "details": the chosen luck pillar and year and the
// chart's relations with them.
std::string boardReadingJson(const tess::InteractionReading& reading,
                             const std::vector<tess::ChartRelation>* relations = nullptr,
                             std::string_view luckPillar = {}, std::string_view yearPillar = {});

}  // namespace cli
