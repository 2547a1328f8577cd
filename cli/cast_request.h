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
  tess::ReportOptions look;  // predictorInfo and sixRelationsPrinciple among the report options
  CastFormat format = CastFormat::Json;
  std::optional<vestrel::DateTime> clock;  // the time the report header names
  bool details = false;  // the JSON chart carries its professional chart
  std::string note;  // for standard error: the other cities a --city or "city" matched
};

// A place abroad as the options or a request line name it: a city, or a zone with a longitude.
struct WorldOptions {
  std::optional<std::string> city, zone, fold;
  std::optional<double> longitude, latitude;
};

// What the command-line flags of a batch give each of its request lines: every field a flag
// sets, a line's own member overriding it.
struct BatchDefaults {
  CastRequest job;
  bool haveTime = false;  // --time was given, so a line needs no hourText
  bool haveSex = false;   // --sex was given, so a line needs no sex
  WorldOptions world;     // --city, --zone, --longitude, --latitude and --fold
};

// cast's options (--date --time --sex --name --province --county --true-solar --bone --fortune
// --horizontal --predictor --options --clock --format --precise
// --summer-time --details --zi-day --city --zone --longitude --latitude --fold); a message naming
// the first problem.
// Without --clock the clock is the local time now.
std::optional<CastRequest> castRequestFromArgs(const std::vector<std::string>& args,
                                               std::string& error);
// Whether the options name a date: without one, a command casts each line of standard input.
bool namesDate(const std::vector<std::string>& args);
// The same options as the defaults of a batch (none of them required).
std::optional<BatchDefaults> batchDefaultsFromArgs(const std::vector<std::string>& args,
                                                   std::string& error);
// One JSON request object with the ChartRequest fields and the optional "format",
// "predictorInfo", "clock", "details" and "ziDay", as cast reads them from standard input, over
// the batch's defaults.
std::optional<CastRequest> castRequestFromJson(std::string_view line, std::string& error,
                                               const BatchDefaults& defaults = {});

// The local clock now, as the report header names it.
vestrel::DateTime localNow();

}  // namespace cli
