// tessarimbolux-cli calendar: the control's calendar answers for date-times, as JSON.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "calendar/engine.h"
#include "batch.h"
#include "cli_command.h"
#include "help_texts.h"
#include "json_output.h"

namespace {

double today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return vestrel::DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday)
      .toAutomation();
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

std::string answers(vestrel::EngineCalendar& cal, double d) {
  cli::Json j = cli::Json::object();
  j["GetChineseDate"] = cal.GetChineseDate(d);
  j["GetChineseNumber"] = cal.GetChineseNumber(d);
  j["GetChineseYear"] = cal.GetChineseYear(d);
  j["GetChineseMonth"] = cal.GetChineseMonth(d);
  j["GetChineseDay"] = cal.GetChineseDay(d);
  j["GetChineseAnimal"] = cal.GetChineseAnimal(d);
  j["GetConstellation"] = cal.GetConstellation(d);
  j["getyearGZH"] = cal.getyearGZH(d);
  j["getmonthGZH"] = cal.getmonthGZH(d);
  j["getdayGZH"] = cal.getdayGZH(d);
  j["gettimeGZH"] = cal.gettimeGZH(d);
  j["getqiyun"] = cli::Json{{"男", cal.getqiyun(d, "男")}, {"女", cal.getqiyun(d, "女")}};
  return cli::jsonLine(j);
}

std::string malformed(const std::string& text) {
  return "malformed date-time \"" + text + "\" (expected YYYY-MM-DD HH:MM[:SS])";
}

int runCalendar(const std::vector<std::string>& args) {
  std::optional<double> value;
  std::optional<std::string> moment;
  bool precise = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      std::cout << cli::help::kCalendar;
      return 0;
    }
    if (a == "--precise") {
      precise = true;
    } else if (a == "--value") {
      if (i + 1 >= args.size()) return cli::usageError("calendar", "--value needs a date");
      const auto v = vestrel::DateTime::parse(args[++i]);
      if (!v) return cli::usageError("calendar", "malformed --value \"" + args[i] + "\"");
      value = v->toAutomation();
    } else if (a.size() > 1 && a[0] == '-' && !vestrel::DateTime::parse(a)) {
      return cli::usageError("calendar", "unknown option \"" + a + "\"");
    } else if (moment) {
      return cli::usageError("calendar", "more than one date-time (\"" + a + "\")");
    } else {
      moment = a;
    }
  }

  vestrel::EngineCalendar cal(value ? *value : today(), precise ? vestrel::CalendarKind::Precise
                                                                : vestrel::CalendarKind::Standard);
  if (moment) {
    const auto t = vestrel::DateTime::parse(*moment);
    if (!t) return cli::usageError("calendar", malformed(*moment));
    std::cout << answers(cal, t->toAutomation()) << "\n";
    return 0;
  }

  std::ios::sync_with_stdio(false);
  if (const std::string problem = cli::standardInputProblem(); !problem.empty())
    return cli::usageError("calendar", problem);
  std::string line;
  for (long long number = 1;; ++number) {
    const cli::LineRead read = cli::nextLine(std::cin, line);
    if (read == cli::LineRead::End) break;
    if (read == cli::LineRead::TooLong) {
      std::cout.flush();
      return cli::usageError("calendar", cli::tooLongMessage(number));
    }
    const std::string text = trimmed(line);
    if (text.empty()) continue;
    // A bad line is answered with its error and the lines after it are still answered, so the
    // answers stay line for line with the requests.
    const auto t = vestrel::DateTime::parse(text);
    if (!t) {
      std::cout << cli::oneFieldJson("error", "line " + std::to_string(number) + ": " + malformed(text))
                << '\n';
      continue;
    }
    std::cout << answers(cal, t->toAutomation()) << '\n';
  }
  std::cout.flush();
  return 0;
}

const bool registered = cli::registerCommand(
    {"calendar", "lunar date, pillars, start of luck and zodiac sign of date-times (JSON)",
     &runCalendar});

}  // namespace
