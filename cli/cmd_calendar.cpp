// tessarimbolux-cli calendar: the control's calendar answers for date-times, as JSON.
#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "calendar/engine.h"
#include "cli_command.h"
#include "json.h"

namespace {

constexpr const char* kHelp =
    "Usage: tessarimbolux-cli calendar [--value YYYY-MM-DD] [--precise] [\"YYYY-MM-DD HH:MM[:SS]\"]\n"
    "\n"
    "Prints the calendar answers for a date-time as one JSON object with the keys\n"
    "GetChineseDate, GetChineseNumber, GetChineseYear, GetChineseMonth, GetChineseDay,\n"
    "GetChineseAnimal, GetConstellation, getyearGZH, getmonthGZH, getdayGZH, gettimeGZH\n"
    "and getqiyun (an object with the keys \"男\" and \"女\").\n"
    "Without a date-time argument it reads one date-time per line from standard input\n"
    "and writes one JSON object per line; blank lines are skipped, and a line that is no\n"
    "date-time is answered with {\"error\": \"...\"}.\n"
    "\n"
    "  --value DATE  the calendar's current Value, answered in place of dates outside\n"
    "                1901-01-01 00:00 .. 2100-12-31 00:00 (default: today)\n"
    "  --precise     answer from the astronomical calendar (true term instants, official\n"
    "                lunar months)\n";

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
  cli::JsonWriter w;
  w.beginObject()
      .field("GetChineseDate", cal.GetChineseDate(d))
      .field("GetChineseNumber", cal.GetChineseNumber(d))
      .field("GetChineseYear", cal.GetChineseYear(d))
      .field("GetChineseMonth", cal.GetChineseMonth(d))
      .field("GetChineseDay", cal.GetChineseDay(d))
      .field("GetChineseAnimal", cal.GetChineseAnimal(d))
      .field("GetConstellation", cal.GetConstellation(d))
      .field("getyearGZH", cal.getyearGZH(d))
      .field("getmonthGZH", cal.getmonthGZH(d))
      .field("getdayGZH", cal.getdayGZH(d))
      .field("gettimeGZH", cal.gettimeGZH(d))
      .key("getqiyun")
      .beginObject()
      .field("男", cal.getqiyun(d, "男"))
      .field("女", cal.getqiyun(d, "女"))
      .endObject()
      .endObject();
  return w.str();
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
      std::cout << kHelp;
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
  std::string line;
  for (long long number = 1; std::getline(std::cin, line); ++number) {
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
