#pragma once
// The chart (cast) and the board's reading of one annual cell (board) as JSON. The keys are
// the tool's contract: the ChartState field names and the board's label names.
#include <string>

#include "board/interaction.h"
#include "casting/chart_state.h"

namespace cli {

std::string chartJson(const tess::ChartRequest& request, const tess::ChartState& chart);
std::string boardReadingJson(const tess::InteractionReading& reading);

}  // namespace cli
