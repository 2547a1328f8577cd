// tessarimbolux-cli cast: casts one chart from arguments, or one chart per JSON line read from
// standard input, and prints the chart as JSON or the report text.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "batch.h"
#include "calendar/engine.h"
#include "cases/case_report.h"
#include "cast_request.h"
#include "casting/cast_chart.h"
#include "casting/chart_details_of.h"
#include "casting/report_builder.h"
#include "chart_json.h"
#include "cli_command.h"
#include "help_texts.h"
#include "json_output.h"
#include "rtf/rtf_report.h"

namespace {

using cli::CastFormat;

constexpr const char* kName = "cast";

// The report text for a terminal: control characters a typed name may carry (ESC, BEL) are
// dropped, as the RTF output drops them; tabs and line ends stay.
std::string printableReport(std::string text) {
  std::erase_if(text, [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F;
  });
  return text;
}

// Casts a request: the JSON chart, report text or RTF with status 0, or the message of a
// refusal (status 1), of an invalid request (status 2) or of a chart whose professional chart
// cannot be computed (status 3).
std::pair<std::string, int> cast(const cli::CastRequest& job) {
  vestrel::EngineCalendar calendar(job.request.pickedDate.toAutomation(),
                                   job.request.precise ? vestrel::CalendarKind::Precise
                                                       : vestrel::CalendarKind::Standard);
  tess::ChartState state;
  const tess::CastResult result = tess::castChart(job.request, calendar, state);
  if (result.kind == tess::CastResult::Kind::Invalid) return {result.message, 2};
  if (result.kind == tess::CastResult::Kind::Refused) return {result.message, 1};
  if (job.format == CastFormat::Json && job.details) {
    const tess::ChartDetailsResult details = tess::chartDetailsOf(job.request, state);
    if (!details.details) return {details.error, 3};
    return {cli::chartJson(job.request, state, &*details.details), 0};
  }
  if (job.format == CastFormat::Json) return {cli::chartJson(job.request, state), 0};
  const vestrel::DateTime now = job.clock ? *job.clock : vestrel::DateTime::fromSeconds(0);
  const auto insertions = tess::buildReport(job.request, state, job.look.predictorInfo, now, job.look.withDetails);
  if (job.format == CastFormat::Rtf) {
    const QByteArray record = tess::cases::embeddedCase(tess::cases::caseRecordOf(job.request, state));
    return {tess::rtf::reportToRtf(insertions, job.look, record).toStdString(), 0};
  }
  return {printableReport(tess::reportText(insertions)), 0};
}

// One line of a batch: the answer as one JSON value.
std::string answerLine(const std::string& line, const cli::BatchDefaults& defaults) {
  std::string error;
  auto job = cli::castRequestFromJson(line, error, defaults);
  if (!job) return cli::oneFieldJson("error", error);
  if (!job->note.empty()) std::cerr << "tessarimbolux-cli " << kName << ": " << job->note << "\n";
  const auto [answer, status] = cast(*job);
  if (status == 2 || status == 3) return cli::oneFieldJson("error", answer);
  if (status == 1) return cli::oneFieldJson("refused", answer);
  if (job->format == CastFormat::Report) return cli::oneFieldJson("report", answer);
  if (job->format == CastFormat::Rtf) return cli::oneFieldJson("rtf", answer);
  return answer;
}

int runCast(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << cli::help::kCast;
      return 0;
    }
  }
  std::string error;
  if (!cli::namesDate(args)) {
    const auto defaults = cli::batchDefaultsFromArgs(args, error);
    if (!defaults) return cli::usageError(kName, error);
    return cli::answerEachLine(kName, std::cin, std::cout, [&defaults](const std::string& line) {
      return answerLine(line, *defaults);
    });
  }
  const auto job = cli::castRequestFromArgs(args, error);
  if (!job) return cli::usageError(kName, error);
  if (!job->note.empty()) std::cerr << "tessarimbolux-cli " << kName << ": " << job->note << "\n";

  auto [answer, status] = cast(*job);
  if (status == 2) return cli::usageError(kName, answer);
  if (status == 3) {
    std::cout << cli::oneFieldJson("error", answer) << '\n';
    return 2;
  }
  if (status == 1 && job->format == CastFormat::Json) answer = cli::oneFieldJson("refused", answer);
  std::cout << answer;
  if (job->format == CastFormat::Json || status == 1) std::cout << '\n';
  std::cout.flush();
  return status;
}

const bool registered =
    cli::registerCommand({kName, "cast a chart: JSON or the report text (batch from stdin)", &runCast});

}  // namespace
