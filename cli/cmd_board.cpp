// tessarimbolux-cli board: casts a chart and prints, as one JSON object, every label the
// analysis board's reading of one annual cell writes.
#include <iostream>
#include <string>
#include <vector>

#include "board/interaction.h"
#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/chart_details_of.h"
#include "batch.h"
#include "cast_request.h"
#include "chart_json.h"
#include "cli_command.h"
#include "help_texts.h"
#include "json_output.h"

namespace {

constexpr const char* kName = "board";

// The reading of `cell` on the chart of `request`: the JSON object and status 0, or the
// message of a refusal (1) or of an invalid request or a chart without its professional chart
// (2). With `details` the reading carries the chart's relations with the cell's luck pillar
// and year.
std::pair<std::string, int> readCell(const tess::ChartRequest& request, int cell, bool details) {
  vestrel::EngineCalendar calendar(request.pickedDate.toAutomation(),
                                   request.precise ? vestrel::CalendarKind::Precise
                                                   : vestrel::CalendarKind::Standard);
  tess::ChartState chart;
  const tess::CastResult result = tess::castChart(request, calendar, chart);
  if (result.kind == tess::CastResult::Kind::Invalid) return {result.message, 2};
  if (result.kind == tess::CastResult::Kind::Refused) return {result.message, 1};
  const tess::InteractionReading reading = tess::readInteraction(chart, cell);
  if (!details) return {cli::boardReadingJson(reading), 0};
  const tess::ChartDetailsResult d = tess::chartDetailsOf(request, chart);
  if (!d.details) return {d.error, 2};
  const auto luck = d.details->luck[static_cast<std::size_t>(reading.luckColumn)].pillar;
  const auto year = tess::yearPillar(reading.pointedYear);
  const auto relations = tess::relationsWith(*d.details, luck, year);
  return {cli::boardReadingJson(reading, &relations, luck.text(), year.text()), 0};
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

// One line of a batch: the reading, or the refusal or error as one JSON value.
std::string answerLine(const std::string& line, int cell, const cli::BatchDefaults& defaults) {
  std::string error;
  const auto parsed = cli::castRequestFromJson(line, error, defaults);
  if (!parsed) return cli::oneFieldJson("error", error);
  if (!parsed->note.empty()) std::cerr << "tessarimbolux-cli " << kName << ": " << parsed->note << "\n";
  const auto [answer, status] = readCell(parsed->request, cell, parsed->details);
  return status == 0 ? answer : cli::oneFieldJson(status == 1 ? "refused" : "error", answer);
}

int runBoard(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << cli::help::board();
      return 0;
    }
  }
  if (args.empty()) return cli::usageError(kName, "CELL is missing (0..89)");
  int cell = 0;
  if (!parseCell(args[0], cell)) return cli::usageError(kName, "CELL must be a number from 0 to 89: " + args[0]);
  const std::vector<std::string> options(args.begin() + 1, args.end());
  std::string error;
  if (!cli::namesDate(options)) {
    const auto defaults = cli::batchDefaultsFromArgs(options, error);
    if (!defaults) return cli::usageError(kName, error);
    return cli::answerEachLine(kName, std::cin, std::cout, [cell, &defaults](const std::string& line) {
      return answerLine(line, cell, *defaults);
    });
  }
  const auto parsed = cli::castRequestFromArgs(options, error);
  if (!parsed) return cli::usageError(kName, error);
  if (!parsed->note.empty()) std::cerr << "tessarimbolux-cli " << kName << ": " << parsed->note << "\n";
  const auto [answer, status] = readCell(parsed->request, cell, parsed->details);
  if (status == 2) return cli::usageError(kName, answer);
  std::cout << (status == 1 ? cli::oneFieldJson("refused", answer) : answer) << '\n';
  return status;
}

const bool registered = cli::registerCommand(
    {kName, "the board's reading of one annual cell of a cast chart, as JSON", &runBoard});

}  // namespace
