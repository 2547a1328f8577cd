// tessarimbolux-cli board: casts a chart and prints, as one JSON object, every label the
// analysis board's reading of one annual cell writes.
#include <iostream>
#include <string>
#include <vector>

#include "board/interaction.h"
#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "cast_request.h"
#include "cli_command.h"
#include "json.h"

namespace {

constexpr const char* kName = "board";

constexpr const char* kHelp =
    "Usage: tessarimbolux-cli board CELL --date YYYY-MM-DD --time HH:MM --sex 男|女 [--name NAME]\n"
    "         [--province P --county C] [--true-solar] [--precise] [--summer-time]\n"
    "       tessarimbolux-cli board CELL < requests.jsonl\n\n"
    "Casts a chart as the cast command does and reads annual cell CELL (0..89: ten cells per\n"
    "luck step, column by column) as the analysis board does when the pointer is on it. Prints\n"
    "one JSON object with every label the reading writes, under the label's own name:\n"
    "Label8, Label7, Label_yz and Label_sz (null when the chart's own branch stays), the ten-god\n"
    "lines Label_ygsx, Label_yzsx, Label_ngsx, Label_nzsx as {text, colour}, result_dyg,\n"
    "result_dyz, result_lng, result_lnz with result_lngVisible and result_lnzVisible, the four\n"
    "*_buding notes, Label_ynzuoyong, result_g and result_z (year, month, day, hour) and the\n"
    "arrows Label_gbj and Label_zbj as {text, colour}; also cell and pointedYear.\n"
    "Colours are 24-bit numbers: red + 256 * green + 65536 * blue.\n"
    "--precise and --summer-time cast as they do for the cast command.\n\n"
    "Without --date, each line of standard input is one JSON request with the fields cast reads\n"
    "(pickedDate, hourText, minuteText, sex, name, useTrueSolar, provinceText, countyText,\n"
    "countyIndex, ...) and answers with one line: the reading, {\"refused\": MESSAGE} or\n"
    "{\"error\": MESSAGE}.\n"
    "Exit status: 0 read, 1 refused, 2 bad input.\n";

void writeColoured(cli::JsonWriter& w, const tess::ColouredText& t) {
  w.beginObject().field("text", t.text).field("colour", static_cast<std::int64_t>(t.colour)).endObject();
}

std::string readingJson(const tess::InteractionReading& r) {
  cli::JsonWriter w;
  w.beginObject();
  w.field("cell", r.cell).field("pointedYear", r.pointedYear);
  w.field("Label8", r.Label8).field("Label7", r.Label7);
  w.key("Label_yz");
  r.Label_yz ? w.value(*r.Label_yz) : w.null();
  w.key("Label_sz");
  r.Label_sz ? w.value(*r.Label_sz) : w.null();
  w.key("Label_ygsx"), writeColoured(w, r.Label_ygsx);
  w.key("Label_yzsx"), writeColoured(w, r.Label_yzsx);
  w.key("Label_ngsx"), writeColoured(w, r.Label_ngsx);
  w.key("Label_nzsx"), writeColoured(w, r.Label_nzsx);
  w.field("result_dyg", r.result_dyg).field("result_dyz", r.result_dyz);
  w.field("result_lng", r.result_lng).field("result_lnz", r.result_lnz);
  w.field("result_lngVisible", r.result_lngVisible).field("result_lnzVisible", r.result_lnzVisible);
  w.field("result_dyg_buding", r.result_dyg_buding).field("result_dyz_buding", r.result_dyz_buding);
  w.field("result_lng_buding", r.result_lng_buding).field("result_lnz_buding", r.result_lnz_buding);
  w.field("Label_ynzuoyong", r.Label_ynzuoyong);
  w.key("result_g").beginArray();
  for (const auto& t : r.result_g) w.value(t);
  w.endArray();
  w.key("result_z").beginArray();
  for (const auto& t : r.result_z) w.value(t);
  w.endArray();
  w.key("Label_gbj").beginArray();
  for (const auto& a : r.Label_gbj) writeColoured(w, a);
  w.endArray();
  w.key("Label_zbj").beginArray();
  for (const auto& a : r.Label_zbj) writeColoured(w, a);
  w.endArray();
  w.endObject();
  return w.str();
}

// The reading of `cell` on the chart of `request`: the JSON object and status 0, or the
// message of a refusal (1) or of an invalid request (2).
std::pair<std::string, int> readCell(const tess::ChartRequest& request, int cell) {
  vestrel::EngineCalendar calendar(request.pickedDate.toAutomation(),
                                   request.precise ? vestrel::CalendarKind::Precise
                                                   : vestrel::CalendarKind::Standard);
  tess::ChartState chart;
  const tess::CastResult result = tess::castChart(request, calendar, chart);
  if (result.kind == tess::CastResult::Kind::Invalid) return {result.message, 2};
  if (result.kind == tess::CastResult::Kind::Refused) return {result.message, 1};
  return {readingJson(tess::readInteraction(chart, cell)), 0};
}

// CELL: a whole number 0..89.
bool parseCell(const std::string& text, int& cell) {
  if (text.empty() || text.size() > 2) return false;
  cell = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    cell = cell * 10 + (c - '0');
  }
  return cell < 90;
}

int runBatch(int cell) {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::string error;
    const auto parsed = cli::castRequestFromJson(line, error);
    if (!parsed) {
      std::cout << cli::oneFieldJson("error", error) << '\n';
      continue;
    }
    const auto [answer, status] = readCell(parsed->request, cell);
    std::cout << (status == 0 ? answer : cli::oneFieldJson(status == 1 ? "refused" : "error", answer)) << '\n';
  }
  std::cout.flush();
  return 0;
}

int runBoard(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    }
  }
  if (args.empty()) return cli::usageError(kName, "CELL is missing (0..89)");
  int cell = 0;
  if (!parseCell(args[0], cell)) return cli::usageError(kName, "CELL must be a number from 0 to 89: " + args[0]);
  const std::vector<std::string> options(args.begin() + 1, args.end());
  if (options.empty()) return runBatch(cell);
  std::string error;
  const auto parsed = cli::castRequestFromArgs(options, error);
  if (!parsed) return cli::usageError(kName, error);
  const auto [answer, status] = readCell(parsed->request, cell);
  if (status == 2) return cli::usageError(kName, answer);
  std::cout << (status == 1 ? cli::oneFieldJson("refused", answer) : answer) << '\n';
  return status;
}

const bool registered = cli::registerCommand(
    {kName, "the board's reading of one annual cell of a cast chart, as JSON", &runBoard});

}  // namespace
