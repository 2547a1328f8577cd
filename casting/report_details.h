#pragma once
// The report's professional-chart section (专业细盘), added after the luck and annual pillars
// when the report options ask for it: a plain grid laid out with blanks in the report's font.
#include <string>

#include "casting/chart_state.h"

namespace tess {

// The section's text, starting with its "\r\n\r\n专业细盘:" title; a chart whose details cannot
// be computed gets the title and the reason instead of a grid.
std::string detailsSection(const ChartRequest& request, const ChartState& chart);

}  // namespace tess
