#pragma once
// The chart request as the commands that cast read it (cast, board): from cast's options, or
// from one JSON request line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/datetime.h"
#include "casting/chart_state.h"
#include "casting/report_options.h"

namespace cli {

enum class CastFormat { Json, Report, Rtf };

struct CastRequest {
  tess::ChartRequest request;
  tess::ReportOptions look;  // predictorInfo and liuqinPrinciple among the report options
  CastFormat format = CastFormat::Json;
  std::optional<vestrel::DateTime> clock;  // the time the report header names
  bool details = false;  // the JSON chart carries its professional chart
  std::string note;  // for standard error: the other cities a --city or "city" matched
};

// cast's options (--date --time --sex --name --province --county --true-solar --bone --fortune
// --horizontal --predictor --options --clock --format --precise
// --summer-time --details --city --zone --longitude --latitude --fold); a message naming the
// first problem.
// Without --clock the clock is the local time now.
std::optional<CastRequest> castRequestFromArgs(const std::vector<std::string>& args,
                                               std::string& error);
// One JSON request object with the ChartRequest fields and the optional "format",
// "predictorInfo", "clock" and "details", as cast reads them from standard input.
std::optional<CastRequest> castRequestFromJson(std::string_view line, std::string& error);

// The local clock now, as the report header names it.
vestrel::DateTime localNow();

}  // namespace cli
