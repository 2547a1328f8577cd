#pragma once
// The professional chart as the `details` object of cast's JSON, and the relations of a chart
// with a chosen luck pillar and year as board's.
#include <vector>

#include "details/chart_details.h"
#include "json_output.h"

namespace cli {

Json detailsJson(const tess::ChartDetails& details);
Json relationsJson(const std::vector<tess::ChartRelation>& relations);

}  // namespace cli
