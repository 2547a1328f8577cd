#pragma once
// The chart request as the cast command reads it, for the commands that cast before they
// answer (cast, board): from cast's options, or from one JSON request line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "casting/chart_state.h"
#include "casting/report_options.h"

namespace cli {

struct CastRequest {
  tess::ChartRequest request;
  tess::ReportOptions look;  // predictorInfo and liuqinPrinciple among the report options
};

// cast's options (--date --time --sex --name --province --county --true-solar --bone --fortune
// --horizontal --predictor --options --clock --format --precise --summer-time); a message naming the first problem.
std::optional<CastRequest> castRequestFromArgs(const std::vector<std::string>& args,
                                               std::string& error);
// One JSON request object with the ChartRequest fields, as cast reads them from standard input.
std::optional<CastRequest> castRequestFromJson(std::string_view line, std::string& error);

}  // namespace cli
