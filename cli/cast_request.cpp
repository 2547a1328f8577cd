/*
 * Builds CastRequest jobs from command-line options and from JSON request lines. readFlags parses
 * the options into BatchDefaults: the job with its request, whether time and sex were given, and
 * the raw world-place options. castRequestFromArgs requires date, time and sex and then resolves
 * the world place. batchDefaultsFromArgs keeps everything as defaults, and castRequestFromJson
 * lays one line's members over a copy, then resolves the province, the world place, the request's
 * checks and the hour, minute and sex texts, in that order. Each failure comes back as an empty
 * optional with the message in `error`.
 */
#include "cast_request.h"

#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <initializer_list>

#include "casting/cast_chart.h"
#include "casting/chart_texts.h"
#include "casting/gazetteer.h"
#include "casting/request_place.h"
#include "casting/zoned_provinces.h"
#include "places/city_index.h"
#include "request_line.h"

namespace cli {
namespace {

using vestrel::DateTime;

// "5:30" or "05:30" into the hour and minute; false when it is no time of day.
bool parseTime(std::string_view text, tess::ChartRequest& request) {
  // The colon must sit at position 1 or 2 and be followed by exactly two digits: "5:30" and
  // "05:30" pass, while "530", ":30" and "5:3" fail. Nothing is written to the request unless both
  // parts are in range.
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
  request.hour = hour;
  request.minute = minute;
  return true;
}


// A number of degrees that must take the whole text. from_chars takes no leading "+" or blank, and
// isfinite refuses "inf" and "nan", which from_chars does read.
std::optional<double> decimal(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Sets the world place and fold of `r` from `o`; a message naming the problem, or empty. A
// city is the best match of the world's cities; `note` then names the others it matched.
std::string resolveWorldPlace(const WorldOptions& o, tess::ChartRequest& r, std::string& note) {
  // The fold is read before any place check, even when no place abroad is named.
  if (o.fold) {
    r.fold = places::parseFold(*o.fold);
    if (!r.fold) return "fold must be earlier or later: " + *o.fold;
  }
  // With no world option at all, only a county of a province with a zone of its own becomes a
  // world place; any other place stays in China.
  if (!o.city && !o.zone && !o.longitude && !o.latitude) {
    // 香港, 澳门 and 台湾 of the lists read their clocks in their own zones.
    if (auto zoned = tess::zonedCountyPlace(r.place)) {
      r.worldPlace = std::move(zoned);
      r.useTrueSolar = true;
    }
    return {};
  }
  if (o.city && (o.zone || o.longitude || o.latitude))
    return "a city names its own zone and coordinates: give either city or zone and longitude";
  // A county index of 0 or more counts as a chosen place, as much as a province or county name
  // does.
  if (!r.place.province.empty() || !r.place.county.empty() || r.place.countyIndex >= 0)
    return "a place abroad and a province exclude each other";
  tess::WorldPlace place;
  if (o.city) {
    // At most six matches are asked for. The first is taken, and up to five others are listed in
    // `note`: the first after a blank, the rest after "; ".
    const auto found = places::CityIndex::world().search(*o.city, 6);
    if (found.empty()) return "no city matches \"" + *o.city + "\"";
    const places::City& c = *found.front();
    place = {c.name, c.country, c.zone, c.latitude, c.longitude};
    if (found.size() > 1) {
      note = "city \"" + *o.city + "\": took " + c.label() + " (" + c.zone + "); also matched:";
      for (std::size_t k = 1; k < found.size(); ++k)
        note += (k > 1 ? "; " : " ") + found[k]->label() + " (" + found[k]->zone + ")";
    }
  } else {
    if (!o.zone || !o.longitude) return "zone and longitude go together (latitude is optional)";
    if (*o.longitude < -180 || *o.longitude > 180) return "longitude must lie from -180 to 180";
    if (o.latitude && (*o.latitude < -90 || *o.latitude > 90))
      return "latitude must lie from -90 to 90";
    place.zone = *o.zone;
    place.longitude = *o.longitude;
    // Without a latitude the place lies on the equator. The zone name is taken as given here and
    // is read only when the birth is timed.
    place.latitude = o.latitude.value_or(0);
  }
  r.worldPlace = std::move(place);
  r.useTrueSolar = true;  // a birth abroad is always cast at local true solar time
  return {};
}

// The options, none of them required; haveDate tells whether --date was given.
std::optional<BatchDefaults> readFlags(const std::vector<std::string>& args, bool& haveDate,
                                       std::string& error) {
  const auto fail = [&error](std::string message) -> std::optional<BatchDefaults> {
    error = std::move(message);
    return std::nullopt;
  };
  BatchDefaults defaults;
  CastRequest& job = defaults.job;
  tess::ChartRequest& r = job.request;
  // The name used when neither an option nor a request line gives one.
  r.name = "某君";
  // These are references into `defaults`, so the loop fills the returned value directly.
  bool& haveTime = defaults.haveTime;
  bool& haveSex = defaults.haveSex;
  WorldOptions& world = defaults.world;
  std::optional<std::string> predictor, optionsFile;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the following argument as the value and steps `i` past it, so a value is never read as
    // an option. Returns false when the option is the last argument.
    const auto next = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    // These switches only turn a setting on. For any option given twice, the later one overwrites
    // the earlier.
    if (a == "--true-solar") r.useTrueSolar = true;
    else if (a == "--precise") r.precise = true;
    else if (a == "--summer-time") r.summerTime = true;
    else if (a == "--bone") r.withBoneWeight = true;
    else if (a == "--fortune") r.withAnnualFortune = true;
    else if (a == "--horizontal") r.horizontalLayout = true;
    else if (a == "--details") job.details = true;
    else if (a == "--date" || a == "--time" || a == "--sex" || a == "--name" ||
             a == "--province" || a == "--county" || a == "--predictor" || a == "--format" ||
             a == "--clock" || a == "--options" || a == "--zi-day" || a == "--city" ||
             a == "--zone" || a == "--longitude" || a == "--latitude" || a == "--fold") {
      if (!next(v)) return fail(a + " needs a value");
      if (a == "--date") {
        const auto d = DateTime::parse(v);
        // The ten-character check requires a two-digit month and day, so "2013-2-17" is refused.
        if (!d || v.size() != 10) return fail("--date must be YYYY-MM-DD: " + v);
        if (d->year() < 1901 || d->year() > 2100)
          return fail("--date must lie from 1901-01-01 to 2100-12-31: " + v);
        r.pickedDate = *d;
        haveDate = true;
      } else if (a == "--time") {
        if (!parseTime(v, r)) return fail("--time must be HH:MM: " + v);
        haveTime = true;
      } else if (a == "--sex") {
        const auto sex = vestrel::sexFromText(v);
        if (!sex) return fail("--sex must be 男 or 女: " + v);
        r.sex = *sex;
        haveSex = true;
      } else if (a == "--name") {
        r.name = v;
      } else if (a == "--province") {
        r.place.province = v;
      } else if (a == "--county") {
        r.place.county = v;
      } else if (a == "--city") {
        world.city = v;
      } else if (a == "--zone") {
        world.zone = v;
      } else if (a == "--fold") {
        world.fold = v;
      } else if (a == "--longitude" || a == "--latitude") {
        const auto degrees = decimal(v);
        if (!degrees) return fail(a + " must be a number of degrees: " + v);
        (a == "--longitude" ? world.longitude : world.latitude) = *degrees;
      } else if (a == "--predictor") {
        predictor = v;
      } else if (a == "--options") {
        optionsFile = v;
      } else if (a == "--zi-day") {
        const auto zi = vestrel::ziHourConventionOfKey(v);
        if (!zi) return fail("--zi-day must be 23 or 0: " + v);
        r.ziHour = *zi;
      } else if (a == "--clock") {
        job.clock = DateTime::parse(v);
        if (!job.clock) return fail("--clock must be \"YYYY-MM-DD HH:MM:SS\": " + v);
      } else if (v == "json" || v == "report" || v == "rtf") {
        job.format = v == "json" ? CastFormat::Json : v == "report" ? CastFormat::Report : CastFormat::Rtf;
      } else {
        return fail("--format must be json, report or rtf: " + v);
      }
    } else {
      return fail("unknown argument " + a);
    }
  }
  // Checked after the loop, so the options may come in any order.
  if (!r.place.county.empty() && r.place.province.empty()) return fail("--county needs --province");
  // The second argument is false because no option sets a county index.
  if (std::string problem = tess::resolvePlace(r.place, false); !problem.empty()) return fail(problem);
  // The clock defaults to the computer's local time only when --clock is absent.
  if (!job.clock) job.clock = localNow();
  if (optionsFile) {
    // Opening the file first turns an unreadable path into an error. A readable file replaces
    // job.look with what readReportOptions returns.
    if (!std::ifstream(*optionsFile)) return fail("cannot read --options " + *optionsFile);
    job.look = tess::readReportOptions(*optionsFile);
  }
  // Applied after the options file, so --predictor wins over that file's predictor text whatever
  // the order of the arguments.
  if (predictor) job.look.predictorInfo = *predictor;
  return defaults;
}

}  // namespace

std::optional<CastRequest> castRequestFromJson(std::string_view line, std::string& error,
                                               const BatchDefaults& defaults) {
  auto members = readRequestObject(line, error);
  if (!members) return std::nullopt;
  // A copy of the options' job. The date is never inherited: haveDate starts false, so each line
  // must give its own pickedDate even after --date.
  CastRequest job = defaults.job;
  tess::ChartRequest& r = job.request;
  bool haveDate = false, haveHour = defaults.haveTime, haveSex = defaults.haveSex;
  bool countyIndexGiven = r.place.countyIndex >= 0;
  WorldOptions world = defaults.world;
  // The form's texts, read once all are known.
  std::string hour = tess::hourText(r.hour), minute = tess::minuteText(r.minute);
  std::string sex = r.sex == vestrel::Sex::Male ? "男" : "女";
  // A line that names its own place, in China or abroad, does not keep the flags' place.
  const auto names = [&members](std::initializer_list<const char*> keys) {
    for (const char* key : keys)
      if (members->contains(key)) return true;
    return false;
  };
  // Any place key, in China or abroad, drops both the options' province place and their world
  // options; the fold is kept.
  if (names({"provinceText", "countyText", "countyIndex", "city", "zone", "longitude", "latitude"})) {
    r.place = {};
    countyIndexGiven = false;
    world.city.reset();
    world.zone.reset();
    world.longitude.reset();
    world.latitude.reset();
  }
  for (const auto& [key, value] : members->items()) {
    const auto text = [&](std::string& out) {
      // The comma expression stores the message and returns false; `ok` then ends the parse after
      // the branch.
      if (!value.is_string()) return error = "\"" + key + "\" must be a text", false;
      out = value.get<std::string>();
      return true;
    };
    const auto flag = [&](bool& out) {
      if (!value.is_boolean()) return error = "\"" + key + "\" must be true or false", false;
      out = value.get<bool>();
      return true;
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
    } else if (key == "hourText") ok = haveHour = text(hour);
    else if (key == "minuteText") ok = text(minute);
    else if (key == "sex") ok = haveSex = text(sex);
    else if (key == "name") ok = text(r.name);
    else if (key == "provinceText") ok = text(r.place.province);
    else if (key == "countyText") ok = text(r.place.county);
    else if (key == "predictorInfo") ok = text(job.look.predictorInfo);
    else if (key == "useTrueSolar") ok = flag(r.useTrueSolar);
    else if (key == "precise") ok = flag(r.precise);
    else if (key == "summerTime") ok = flag(r.summerTime);
    else if (key == "horizontalLayout") ok = flag(r.horizontalLayout);
    else if (key == "withBoneWeight") ok = flag(r.withBoneWeight);
    else if (key == "withAnnualFortune") ok = flag(r.withAnnualFortune);
    else if (key == "details") ok = flag(job.details);
    else if (key == "city" || key == "zone" || key == "fold") {
      std::string t;
      ok = text(t);
      (key == "city" ? world.city : key == "zone" ? world.zone : world.fold) = t;
    } else if (key == "longitude" || key == "latitude") {
      if (!value.is_number()) {
        error = "\"" + key + "\" must be a number";
        return std::nullopt;
      }
      (key == "longitude" ? world.longitude : world.latitude) = value.get<double>();
    } else if (key == "ziDay") {
      // 23 and "23" are the same: a number that wholeIndex accepts is written out as text and
      // looked up as the text would be.
      const std::optional<int> number =
          value.is_number() ? tess::wholeIndex(value.get<double>()) : std::nullopt;
      const auto zi = value.is_string() ? vestrel::ziHourConventionOfKey(value.get<std::string>())
                      : number          ? vestrel::ziHourConventionOfKey(std::to_string(*number))
                                        : std::nullopt;
      if (!zi) {
        error = "ziDay must be \"23\" or \"0\"";
        return std::nullopt;
      }
      r.ziHour = *zi;
    } else if (key == "countyIndex") {
      const std::optional<int> index = value.is_number() ? tess::wholeIndex(value.get<double>()) : std::nullopt;
      if (!index) {
        error = "countyIndex must be a whole number";
        return std::nullopt;
      }
      r.place.countyIndex = *index;
      countyIndexGiven = true;
    } else if (key == "format") {
      std::string f;
      ok = text(f);
      if (ok && f == "report") job.format = CastFormat::Report;
      else if (ok && f == "rtf") job.format = CastFormat::Rtf;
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
    // Only the first missing member is named: the date before the hour, and the hour before the
    // sex.
    error = !haveDate ? "pickedDate is missing" : !haveHour ? "hourText is missing" : "sex is missing";
    return std::nullopt;
  }
  // Each later check runs only while `error` is still empty, so the message is that of the first
  // problem, and success leaves `error` empty.
  error = tess::resolvePlace(r.place, countyIndexGiven);
  if (error.empty()) error = resolveWorldPlace(world, r, job.note);
  if (error.empty()) error = tess::requestProblem(r);
  if (error.empty()) error = tess::readRequestTexts(hour, minute, sex, r);
  if (!error.empty()) return std::nullopt;
  return job;
}

// True when any argument is exactly "--date", option values included.
bool namesDate(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--date") return true;
  return false;
}

std::optional<CastRequest> castRequestFromArgs(const std::vector<std::string>& args,
                                               std::string& error) {
  bool haveDate = false;
  auto defaults = readFlags(args, haveDate, error);
  if (!defaults) return std::nullopt;
  const auto fail = [&error](std::string message) -> std::optional<CastRequest> {
    error = std::move(message);
    return std::nullopt;
  };
  if (!haveDate) return fail("--date is missing");
  if (!defaults->haveTime) return fail("--time is missing");
  if (!defaults->haveSex) return fail("--sex is missing");
  // readFlags leaves the world options unresolved, so the city, zone or coordinates are resolved
  // here.
  if (std::string problem = resolveWorldPlace(defaults->world, defaults->job.request,
                                              defaults->job.note);
      !problem.empty())
    return fail(problem);
  if (std::string problem = tess::requestProblem(defaults->job.request); !problem.empty())
    return fail(problem);
  return std::move(defaults->job);
}

// The world options stay raw in the defaults, to be resolved after each line's own place keys; no
// date, time or sex is required here.
std::optional<BatchDefaults> batchDefaultsFromArgs(const std::vector<std::string>& args,
                                                   std::string& error) {
  bool haveDate = false;
  // haveDate is dropped, because castRequestFromJson asks each line for its own pickedDate.
  return readFlags(args, haveDate, error);
}

DateTime localNow() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  // tm_year counts from 1900 and tm_mon from 0, hence the corrections below.
  localtime_r(&t, &local);
  return DateTime::fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace cli
