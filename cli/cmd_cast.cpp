// tessarimbolux-cli cast: casts one chart from arguments, or one chart per JSON line read from
// standard input, and prints the chart as JSON or the report text.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "calendar/engine.h"
#include "cases/case_report.h"
#include "casting/cast_chart.h"
#include "casting/gazetteer.h"
#include "casting/report_builder.h"
#include "casting/report_options.h"
#include "cast_request.h"
#include "cli_command.h"
#include "json.h"
#include "shell/rtf/rtf_report.h"

namespace {

using vestrel::DateTime;

constexpr const char* kName = "cast";

constexpr const char* kHelp =
    "Usage: tessarimbolux-cli cast --date YYYY-MM-DD --time HH:MM --sex 男|女 [--name NAME]\n"
    "         [--province P --county C] [--true-solar] [--bone] [--fortune] [--horizontal]\n"
    "         [--predictor TEXT] [--options FILE] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
    "         [--format json|report|rtf] [--precise] [--summer-time]\n"
    "       tessarimbolux-cli cast < requests.jsonl\n\n"
    "Casts a Four-Pillars chart and prints it as one JSON object (default), as the report\n"
    "text exactly as the report document holds it (UTF-8, \\r\\n line breaks), or as the\n"
    "report document in RTF (font, size and colours of the report options).\n"
    "  --true-solar   correct the birth time to true solar time at the place (needs a place)\n"
    "  --bone         add the bone-weight reading      --fortune     add the annual fortune\n"
    "  --horizontal   pillars in the horizontal layout --predictor   the report's predictor line\n"
    "  --options      an option.ini to take the report's look and predictor line from\n"
    "                 (default: the built-in defaults)\n"
    "  --clock        the date and time the report header names (default: now)\n"
    "  --precise      the astronomical calendar: true term instants and the official lunar\n"
    "                 months; year, month and start of luck from the true birth instant\n"
    "  --summer-time  the birth time was read from a clock in China's summer time: inside\n"
    "                 summer time an hour is taken off (time-zone database, Asia/Shanghai)\n\n"
    "Without --date, each line of standard input is one JSON request with the ChartRequest\n"
    "fields (pickedDate as \"YYYY-MM-DD\", hourText, minuteText, sex, name, useTrueSolar,\n"
    "provinceText, countyText, countyIndex, horizontalLayout, withBoneWeight, withAnnualFortune,\n"
    "precise, summerTime)\n"
    "and optional \"format\" (\"json\", \"report\" or \"rtf\"), \"predictorInfo\" and \"clock\".\n"
    "Each line answers with one JSON value: the chart, {\"report\": TEXT}, {\"rtf\": TEXT},\n"
    "{\"refused\": MESSAGE} or\n"
    "{\"error\": MESSAGE}.\n"
    "Exit status: 0 cast, 1 refused, 2 bad input.\n";

enum class Format { Json, Report, Rtf };

// ---- the chart as JSON ----

void writeDateTime(cli::JsonWriter& w, std::string_view key, DateTime t, bool present = true) {
  w.key(key);
  if (present)
    w.value(t.toStringWithSeconds());
  else
    w.null();
}

// A single-precision coordinate as the number its shortest decimal form names.
double coordinate(float value) { return std::stod(tess::shortestDecimal(value)); }

std::string chartJson(const tess::ChartRequest& request, const tess::ChartState& s) {
  cli::JsonWriter w;
  const bool solar = request.useTrueSolar;
  w.beginObject();
  writeDateTime(w, "birthInstant", s.birthInstant);
  writeDateTime(w, "lunarArgument", s.lunarArgument);
  w.field("solarCorrection", s.solarCorrection);
  writeDateTime(w, "trueSolarInstant", s.trueSolarInstant, solar);
  writeDateTime(w, "trueSolarLunarDate", s.trueSolarLunarDate, solar);
  writeDateTime(w, "pillarInstant", s.pillarInstant);
  // Present only when used, so that other charts keep their exact form.
  if (request.summerTime) {
    w.field("summerTimeMinutes", s.summerTimeMinutes);
    writeDateTime(w, "standardInstant", s.standardInstant);
  }
  if (s.precise) {
    w.field("precise", true);
    writeDateTime(w, "calendarInstant", s.calendarInstant);
    w.field("luckTermNumber", s.luckTermNumber);
    writeDateTime(w, "luckTermInstant", s.luckTermInstant);
  }
  w.key("pillars").beginObject();
  w.field("year", s.pillars.year).field("month", s.pillars.month);
  w.field("day", s.pillars.day).field("hour", s.pillars.hour).endObject();
  w.field("yearStem", s.yearStem).field("yearBranch", s.yearBranch);
  w.field("monthStem", s.monthStem).field("monthBranch", s.monthBranch);
  w.field("dayStem", s.dayStem).field("dayBranch", s.dayBranch);
  w.field("hourStem", s.hourStem).field("hourBranch", s.hourBranch);
  w.field("yearStemNumber", s.yearStemNumber).field("yearBranchNumber", s.yearBranchNumber);
  w.field("monthStemNumber", s.monthStemNumber).field("monthBranchNumber", s.monthBranchNumber);
  w.field("dayStemNumber", s.dayStemNumber).field("dayBranchNumber", s.dayBranchNumber);
  w.field("hourStemNumber", s.hourStemNumber).field("hourBranchNumber", s.hourBranchNumber);
  w.field("voidBranch1", s.voidBranch1).field("voidBranch2", s.voidBranch2);
  w.field("monthVoid", s.monthVoid).field("hourVoid", s.hourVoid);
  w.field("qiyunText", s.qiyunText);
  w.field("luckStartYears", s.luckStartYears).field("luckStartYear", s.luckStartYear);
  w.field("jiaoyunMonth", s.jiaoyunMonth).field("jiaoyunDay", s.jiaoyunDay);
  w.key("luckPillars").beginArray();
  for (const auto& p : s.luckPillars) {
    w.beginObject().field("pillar", p.pillar).field("tenGod", p.tenGod);
    w.field("startAge", p.startAge).field("startYear", p.startYear);
    w.field("endYear", p.endYear).endObject();
  }
  w.endArray();
  w.key("annualPillars").beginArray();
  for (const auto& a : s.annualPillars) {
    w.beginObject().field("year", a.year).field("age", a.age).field("pillar", a.pillar);
    w.field("step", a.step).field("row", a.row).endObject();
  }
  w.endArray();
  w.key("stemGods").beginArray();
  for (auto g : s.stemGods) w.value(g);
  w.endArray();
  w.key("nayin").beginArray();
  for (auto n : s.nayin) w.value(n);
  w.endArray();
  const auto& j = s.strength;
  w.key("strength").beginObject();
  w.field("text", j.text).field("verdict", j.verdict);
  w.field("yearStemUseful", j.yearStemUseful).field("monthStemUseful", j.monthStemUseful);
  w.field("dayBranchUseful", j.dayBranchUseful).field("hourStemUseful", j.hourStemUseful);
  w.field("monthStemReversal", j.monthStemReversal);
  w.field("hourStemReversal", j.hourStemReversal).endObject();
  w.field("liuqinText", s.liuqinText);
  w.key("liuqinMarks").beginArray();
  for (const auto& m : s.liuqinMarks) w.value(m);
  w.endArray();
  w.field("strengthSign", s.strengthSign).field("boneText", s.boneText);
  w.field("lunarDateText", s.lunarDateText).field("lunarHourBranch", s.lunarHourBranch);
  w.field("trueSolarLunarDateText", s.trueSolarLunarDateText).field("lunarCode", s.lunarCode);
  const bool place = s.placeChosen;
  w.key("longitude");
  place ? w.value(coordinate(s.longitude)) : w.null();
  w.key("latitude");
  place ? w.value(coordinate(s.latitude)) : w.null();
  w.key("equationOfTimeSeconds");
  place ? w.value(s.equationOfTimeSeconds) : w.null();
  w.endObject();
  return w.str();
}

// ---- requests ----

struct Job {
  tess::ChartRequest request;
  Format format = Format::Json;
  tess::ReportOptions look;  // predictorInfo is the report's predictor line
  std::optional<DateTime> clock;
};

// "5:30" or "05:30" into the hour and minute list texts; empty when it is no time of day.
bool parseTime(std::string_view text, tess::ChartRequest& request) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() - colon - 1 != 2)
    return false;
  int hour = 0, minute = 0;
  for (char c : text.substr(0, colon)) {
    if (c < '0' || c > '9') return false;
    hour = hour * 10 + (c - '0');
  }
  for (char c : text.substr(colon + 1)) {
    if (c < '0' || c > '9') return false;
    minute = minute * 10 + (c - '0');
  }
  if (hour > 23 || minute > 59) return false;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d时", hour);
  request.hourText = buf;
  std::snprintf(buf, sizeof buf, "%02d分", minute);
  request.minuteText = buf;
  return true;
}

// Resolves the place of a request: the province must be known when one is named, and a county
// named by text is looked up in it. Returns a message naming the problem, or empty.
std::string resolvePlace(tess::ChartRequest& r, bool countyIndexGiven) {
  if (r.provinceText.empty() && r.countyText.empty() && !countyIndexGiven) return {};
  const tess::Province* province = tess::findProvince(r.provinceText);
  if (!province) return "unknown province \"" + r.provinceText + "\"";
  const int count = static_cast<int>(province->places.size());
  if (countyIndexGiven) {
    if (r.countyIndex < -1 || r.countyIndex >= count)
      return "countyIndex " + std::to_string(r.countyIndex) + " is not in the county list of " +
             r.provinceText;
    if (r.countyIndex >= 0 && r.countyText.empty())
      r.countyText = std::string(province->places[static_cast<std::size_t>(r.countyIndex)].name);
    return {};
  }
  if (r.countyText.empty()) return {};
  for (int k = 0; k < count; ++k) {
    if (province->places[static_cast<std::size_t>(k)].name == r.countyText) {
      r.countyIndex = k;
      return {};
    }
  }
  return "unknown county \"" + r.countyText + "\" in " + r.provinceText;
}

// The report text for a terminal: control characters a typed name may carry (ESC, BEL) are
// dropped, as the RTF output drops them; tabs and line ends stay.
std::string printableReport(std::string text) {
  std::erase_if(text, [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t' && c != '\r' && c != '\n') || u == 0x7F;
  });
  return text;
}

// Casts a job: the JSON chart, report text or RTF with status 0, or the message of a refusal
// (status 1) or of an invalid request (status 2).
std::pair<std::string, int> runJob(Job& job) {
  vestrel::EngineCalendar calendar(job.request.pickedDate.toAutomation(),
                                   job.request.precise ? vestrel::CalendarKind::Precise
                                                       : vestrel::CalendarKind::Standard);
  tess::ChartState state;
  const tess::CastResult result = tess::castChart(job.request, calendar, state);
  if (result.kind == tess::CastResult::Kind::Invalid) return {result.message, 2};
  if (result.kind == tess::CastResult::Kind::Refused) return {result.message, 1};
  if (job.format == Format::Json) return {chartJson(job.request, state), 0};
  const DateTime now = job.clock ? *job.clock : vestrel::DateTime::fromSeconds(0);
  const auto insertions = tess::buildReport(job.request, state, job.look.predictorInfo, now);
  if (job.format == Format::Rtf) {
    const QByteArray record = tess::cases::embeddedCase(tess::cases::caseRecordOf(job.request, state));
    return {tess::rtf::reportToRtf(insertions, job.look, record).toStdString(), 0};
  }
  return {printableReport(reportText(insertions)), 0};
}

// The local clock now, as the report header names it.
DateTime localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour, local.tm_min, local.tm_sec);
}

// ---- a flat JSON object reader for the request lines ----

using JsonScalar = std::variant<std::nullptr_t, bool, double, std::string>;

class FlatJsonReader {
 public:
  explicit FlatJsonReader(std::string_view text) : t_(text) {}

  // The members of one object whose values are strings, numbers, true, false or null.
  std::optional<std::map<std::string, JsonScalar>> object(std::string& error) {
    std::map<std::string, JsonScalar> members;
    skip();
    if (!eat('{')) return fail(error, "a request line must be one JSON object");
    skip();
    if (eat('}')) return finish(members, error);
    for (;;) {
      skip();
      std::string key;
      if (!string(key)) return fail(error, "expected a quoted member name");
      skip();
      if (!eat(':')) return fail(error, "expected ':' after \"" + key + "\"");
      skip();
      JsonScalar v;
      if (!scalar(v)) return fail(error, "the value of \"" + key + "\" is not a text, number or flag");
      members[key] = std::move(v);
      skip();
      if (eat(',')) continue;
      if (eat('}')) return finish(members, error);
      return fail(error, "expected ',' or '}'");
    }
  }

 private:
  std::optional<std::map<std::string, JsonScalar>> fail(std::string& error, std::string m) {
    error = std::move(m);
    return std::nullopt;
  }
  std::optional<std::map<std::string, JsonScalar>> finish(std::map<std::string, JsonScalar>& m,
                                                          std::string& error) {
    skip();
    if (i_ != t_.size()) return fail(error, "text after the request object");
    return std::move(m);
  }
  void skip() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\r' || t_[i_] == '\n'))
      ++i_;
  }
  bool eat(char c) {
    if (i_ < t_.size() && t_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  bool literal(std::string_view word) {
    if (t_.substr(i_, word.size()) != word) return false;
    i_ += word.size();
    return true;
  }
  static void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  bool hex4(std::uint32_t& cp) {
    if (i_ + 4 > t_.size()) return false;
    cp = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = t_[i_++];
      cp <<= 4;
      if (c >= '0' && c <= '9') cp |= static_cast<std::uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') cp |= static_cast<std::uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') cp |= static_cast<std::uint32_t>(c - 'A' + 10);
      else return false;
    }
    return true;
  }
  bool string(std::string& out) {
    if (!eat('"')) return false;
    while (i_ < t_.size()) {
      const char c = t_[i_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (i_ >= t_.size()) return false;
      const char e = t_[i_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          std::uint32_t cp;
          if (!hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low;
            if (!literal("\\u") || !hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
          }
          appendUtf8(out, cp);
          break;
        }
        default: return false;
      }
    }
    return false;
  }
  bool scalar(JsonScalar& v) {
    if (i_ >= t_.size()) return false;
    if (t_[i_] == '"') {
      std::string s;
      if (!string(s)) return false;
      v = std::move(s);
      return true;
    }
    if (literal("true")) { v = true; return true; }
    if (literal("false")) { v = false; return true; }
    if (literal("null")) { v = nullptr; return true; }
    const std::size_t begin = i_;
    while (i_ < t_.size() && (std::isdigit(static_cast<unsigned char>(t_[i_])) || t_[i_] == '-' ||
                              t_[i_] == '+' || t_[i_] == '.' || t_[i_] == 'e' || t_[i_] == 'E'))
      ++i_;
    if (i_ == begin) return false;
    const std::string number(t_.substr(begin, i_ - begin));
    char* end = nullptr;
    const double d = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size()) return false;
    v = d;
    return true;
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

// A job from one request line; a message naming the problem when it is no valid request.
std::optional<Job> jobFromLine(std::string_view line, std::string& error) {
  FlatJsonReader reader(line);
  auto members = reader.object(error);
  if (!members) return std::nullopt;
  Job job;
  tess::ChartRequest& r = job.request;
  bool haveDate = false, haveHour = false, haveSex = false, countyIndexGiven = false;
  for (auto& [key, value] : *members) {
    const auto text = [&](std::string& out) {
      if (auto* s = std::get_if<std::string>(&value)) return out = *s, true;
      error = "\"" + key + "\" must be a text";
      return false;
    };
    const auto flag = [&](bool& out) {
      if (auto* b = std::get_if<bool>(&value)) return out = *b, true;
      error = "\"" + key + "\" must be true or false";
      return false;
    };
    bool ok = true;
    if (key == "pickedDate") {
      std::string s;
      ok = text(s);
      if (ok) {
        const auto d = DateTime::parse(s);
        if (!d || s.size() != 10) {
          error = "pickedDate must be a date \"YYYY-MM-DD\"";
          return std::nullopt;
        }
        r.pickedDate = *d;
        haveDate = true;
      }
    } else if (key == "hourText") ok = haveHour = text(r.hourText);
    else if (key == "minuteText") ok = text(r.minuteText);
    else if (key == "sex") ok = haveSex = text(r.sex);
    else if (key == "name") ok = text(r.name);
    else if (key == "provinceText") ok = text(r.provinceText);
    else if (key == "countyText") ok = text(r.countyText);
    else if (key == "predictorInfo") ok = text(job.look.predictorInfo);
    else if (key == "useTrueSolar") ok = flag(r.useTrueSolar);
    else if (key == "precise") ok = flag(r.precise);
    else if (key == "summerTime") ok = flag(r.summerTime);
    else if (key == "horizontalLayout") ok = flag(r.horizontalLayout);
    else if (key == "withBoneWeight") ok = flag(r.withBoneWeight);
    else if (key == "withAnnualFortune") ok = flag(r.withAnnualFortune);
    else if (key == "countyIndex") {
      const auto* d = std::get_if<double>(&value);
      if (!d || *d != static_cast<double>(static_cast<int>(*d))) {
        error = "countyIndex must be a whole number";
        return std::nullopt;
      }
      r.countyIndex = static_cast<int>(*d);
      countyIndexGiven = true;
    } else if (key == "format") {
      std::string f;
      ok = text(f);
      if (ok && f == "report") job.format = Format::Report;
      else if (ok && f == "rtf") job.format = Format::Rtf;
      else if (ok && f != "json") {
        error = "format must be \"json\", \"report\" or \"rtf\"";
        return std::nullopt;
      }
    } else if (key == "clock") {
      std::string c;
      ok = text(c);
      if (ok) {
        job.clock = DateTime::parse(c);
        if (!job.clock) {
          error = "clock must be \"YYYY-MM-DD HH:MM:SS\"";
          return std::nullopt;
        }
      }
    } else {
      error = "unknown request field \"" + key + "\"";
      return std::nullopt;
    }
    if (!ok) return std::nullopt;
  }
  // As the options do, a request names its hour and sex: a chart cast for a guessed 男 at 00时
  // would be answered as if it were asked for.
  if (!haveDate || !haveHour || !haveSex) {
    error = !haveDate ? "pickedDate is missing" : !haveHour ? "hourText is missing" : "sex is missing";
    return std::nullopt;
  }
  error = resolvePlace(r, countyIndexGiven);
  if (!error.empty()) return std::nullopt;
  return job;
}

int runBatch() {
  std::string line;
  const DateTime now = localNow();
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::string error;
    auto job = jobFromLine(line, error);
    if (!job) {
      std::cout << cli::oneFieldJson("error", error) << '\n';
      continue;
    }
    if (!job->clock) job->clock = now;
    auto [answer, status] = runJob(*job);
    if (status == 2) answer = cli::oneFieldJson("error", answer);
    if (status == 1) answer = cli::oneFieldJson("refused", answer);
    if (status == 0 && job->format == Format::Report) answer = cli::oneFieldJson("report", answer);
    if (status == 0 && job->format == Format::Rtf) answer = cli::oneFieldJson("rtf", answer);
    std::cout << answer << '\n';
  }
  std::cout.flush();
  return 0;
}

// A job from the command-line options; a message naming the problem when they are no valid
// request.
std::optional<Job> jobFromArgs(const std::vector<std::string>& args, std::string& error) {
  const auto fail = [&error](std::string message) -> std::optional<Job> {
    error = std::move(message);
    return std::nullopt;
  };
  Job job;
  tess::ChartRequest& r = job.request;
  r.name = "某君";
  bool haveDate = false, haveTime = false, haveSex = false;
  std::optional<std::string> predictor, optionsFile;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto next = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--true-solar") r.useTrueSolar = true;
    else if (a == "--precise") r.precise = true;
    else if (a == "--summer-time") r.summerTime = true;
    else if (a == "--bone") r.withBoneWeight = true;
    else if (a == "--fortune") r.withAnnualFortune = true;
    else if (a == "--horizontal") r.horizontalLayout = true;
    else if (a == "--date" || a == "--time" || a == "--sex" || a == "--name" ||
             a == "--province" || a == "--county" || a == "--predictor" || a == "--format" ||
             a == "--clock" || a == "--options") {
      if (!next(v)) return fail(a + " needs a value");
      if (a == "--date") {
        const auto d = DateTime::parse(v);
        if (!d || v.size() != 10) return fail("--date must be YYYY-MM-DD: " + v);
        if (d->year() < 1901 || d->year() > 2100)
          return fail("--date must lie from 1901-01-01 to 2100-12-31: " + v);
        r.pickedDate = *d;
        haveDate = true;
      } else if (a == "--time") {
        if (!parseTime(v, r)) return fail("--time must be HH:MM: " + v);
        haveTime = true;
      } else if (a == "--sex") {
        if (v != "男" && v != "女") return fail("--sex must be 男 or 女: " + v);
        r.sex = v;
        haveSex = true;
      } else if (a == "--name") {
        r.name = v;
      } else if (a == "--province") {
        r.provinceText = v;
      } else if (a == "--county") {
        r.countyText = v;
      } else if (a == "--predictor") {
        predictor = v;
      } else if (a == "--options") {
        optionsFile = v;
      } else if (a == "--clock") {
        job.clock = DateTime::parse(v);
        if (!job.clock) return fail("--clock must be \"YYYY-MM-DD HH:MM:SS\": " + v);
      } else if (v == "json" || v == "report" || v == "rtf") {
        job.format = v == "json" ? Format::Json : v == "report" ? Format::Report : Format::Rtf;
      } else {
        return fail("--format must be json, report or rtf: " + v);
      }
    } else {
      return fail("unknown argument " + a);
    }
  }
  if (!haveDate) return fail("--date is missing");
  if (!haveTime) return fail("--time is missing");
  if (!haveSex) return fail("--sex is missing");
  if (!r.countyText.empty() && r.provinceText.empty()) return fail("--county needs --province");
  if (std::string problem = resolvePlace(r, false); !problem.empty()) return fail(problem);
  if (std::string problem = tess::requestProblem(r); !problem.empty()) return fail(problem);
  if (!job.clock) job.clock = localNow();
  if (optionsFile) {
    if (!std::ifstream(*optionsFile)) return fail("cannot read --options " + *optionsFile);
    job.look = tess::readReportOptions(*optionsFile);
  }
  if (predictor) job.look.predictorInfo = *predictor;
  return job;
}

int runCast(const std::vector<std::string>& args) {
  if (args.empty()) return runBatch();
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    }
  }
  std::string error;
  std::optional<Job> parsed = jobFromArgs(args, error);
  if (!parsed) return cli::usageError(kName, error);
  Job& job = *parsed;

  auto [answer, status] = runJob(job);
  if (status == 2) return cli::usageError(kName, answer);
  if (status == 1 && job.format == Format::Json) answer = cli::oneFieldJson("refused", answer);
  std::cout << answer;
  if (job.format == Format::Json || status == 1) std::cout << '\n';
  std::cout.flush();
  return status;
}

const bool registered =
    cli::registerCommand({kName, "cast a chart: JSON or the report text (batch from stdin)", &runCast});

}  // namespace

namespace cli {

std::optional<CastRequest> castRequestFromArgs(const std::vector<std::string>& args,
                                               std::string& error) {
  auto job = jobFromArgs(args, error);
  if (!job) return std::nullopt;
  return CastRequest{std::move(job->request), std::move(job->look)};
}

std::optional<CastRequest> castRequestFromJson(std::string_view line, std::string& error) {
  auto job = jobFromLine(line, error);
  if (!job) return std::nullopt;
  return CastRequest{std::move(job->request), std::move(job->look)};
}

}  // namespace cli
