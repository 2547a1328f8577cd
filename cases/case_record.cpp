/*
 * Turns a case record into one line of JSON and back, and derives the short texts the library
 * lists. recordJson builds the object from requestJson, which calls addWorldPlace to add the
 * fields of a birth abroad; toJson and toEmbeddedJson dump the same object, the latter escaping
 * every character beyond ASCII. caseFromJson reads it back field by field through take: a missing
 * or null field keeps the default of a fresh record. The date, the hour, minute and sex texts, the
 * county index, the 子时 convention and the world place are checked, and a JSON type error becomes a
 * message. The tag, birth, place, stem and branch helpers work on finished records.
 */
#include "cases/case_record.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "casting/chart_texts.h"
#include "casting/request_place.h"
#include "vocabulary/vocabulary.h"

namespace tess::cases {

namespace {

using json = nlohmann::ordered_json;
// Written as every record's "version" field.
constexpr int kRecordVersion = 1;

// Copies o[key] into out when present; a value of another kind is an error.
template <class T>
void take(const json& o, const char* key, T& out) {
  const auto it = o.find(key);
  // A null counts as absent, so out keeps its value; a value of another kind makes get throw
  // json::type_error, which caseFromJson catches.
  if (it == o.end() || it->is_null()) return;
  out = it->get<T>();
}

// A birth abroad: the place, the fold and the offset the cast applied, so that a recast gives
// the same chart whatever the city list or the time-zone database says by then. Mainland
// records keep their form.
void addWorldPlace(const ChartRequest& r, json& j) {
  // Without a worldPlace nothing is added, so a mainland record's JSON is the same as before.
  if (!r.worldPlace) return;
  const WorldPlace& w = *r.worldPlace;
  j["birthPlace"] = json{{"name", w.name},
                         {"country", w.country},
                         {"zone", w.zone},
                         {"latitude", w.latitude},
                         {"longitude", w.longitude}};
  if (r.fold) j["fold"] = std::string(places::foldName(*r.fold));
  if (r.recordedOffset) {
    j["clockOffsetSeconds"] = r.recordedOffset->seconds;
    j["clockSummerTime"] = r.recordedOffset->summerTime;
    j["clockAbbreviation"] = r.recordedOffset->abbreviation;
  }
}

// Returns an error message, or nothing both when there is no birthPlace and when it was read. Fold
// and clock offset are read from the request object itself, where addWorldPlace writes them, not
// from inside birthPlace.
std::optional<std::string> readWorldPlace(const json& r, ChartRequest& q) {
  const auto p = r.find("birthPlace");
  if (p == r.end() || p->is_null()) return std::nullopt;
  if (!p->is_object()) return "birthPlace must be an object";
  WorldPlace w;
  take(*p, "name", w.name);
  take(*p, "country", w.country);
  take(*p, "zone", w.zone);
  take(*p, "latitude", w.latitude);
  take(*p, "longitude", w.longitude);
  if (w.zone.empty()) return "birthPlace has no zone";
  // Written negated so that a NaN coordinate, for which every comparison is false, is also
  // refused.
  if (!(w.longitude >= -180 && w.longitude <= 180) || !(w.latitude >= -90 && w.latitude <= 90))
    return "birthPlace has coordinates off the globe";
  q.worldPlace = std::move(w);
  // A birth abroad is always cast on true solar time, whatever useTrueSolar the record stored.
  q.useTrueSolar = true;
  std::string fold;
  take(r, "fold", fold);
  if (!fold.empty()) {
    q.fold = places::parseFold(fold);
    if (!q.fold) return "fold must be earlier or later";
  }
  if (const auto o = r.find("clockOffsetSeconds"); o != r.end() && !o->is_null()) {
    places::ClockOffset offset;
    take(r, "clockOffsetSeconds", offset.seconds);
    // The bound is ±18 × 3600 = ±64800 seconds.
    if (offset.seconds < -18 * 3600 || offset.seconds > 18 * 3600)
      return "clockOffsetSeconds must lie within 18 hours";
    take(r, "clockSummerTime", offset.summerTime);
    take(r, "clockAbbreviation", offset.abbreviation);
    q.recordedOffset = std::move(offset);
  }
  return std::nullopt;
}

json requestJson(const CaseRecord& c) {
  const ChartRequest& r = c.request;
  // Only the first ten characters of the date text are kept, the "YYYY-MM-DD" that caseFromJson
  // insists on.
  json j{{"pickedDate", r.pickedDate.toString().substr(0, 10)},
              {"hourText", hourText(r.hour)},
              {"minuteText", minuteText(r.minute)},
              {"sex", std::string(vestrel::sexText(r.sex))},
              {"name", r.name},
              {"useTrueSolar", r.useTrueSolar},
              {"provinceText", r.place.province},
              {"countyText", r.place.county},
              {"countyIndex", r.place.countyIndex},
              {"summerTime", c.summerTime},
              {"precise", c.precise},
              {"horizontalLayout", r.horizontalLayout},
              {"withBoneWeight", r.withBoneWeight},
              {"withAnnualFortune", r.withAnnualFortune}};
  // 子时换日 only when it is not the default, so that a record cast under 23:00 换日 is the
  // record of before, and one without it (every earlier record) reads as 23:00 换日.
  if (r.ziHour != vestrel::ZiHourConvention::DayChangesAt23)
    j["ziDay"] = std::string(vestrel::ziHourConventionKey(r.ziHour));
  // Runs last, so a world place's keys follow the mainland ones in the ordered JSON.
  addWorldPlace(r, j);
  return j;
}

json recordJson(const CaseRecord& c) {
  return json{{"version", kRecordVersion},
              {"request", requestJson(c)},
              {"pillars",
               {{"year", c.pillars.year}, {"month", c.pillars.month}, {"day", c.pillars.day},
                {"hour", c.pillars.hour}}},
              {"dayMaster", c.dayMaster},
              {"verdict", c.verdict},
              {"lunarDate", c.lunarDate},
              {"tags", c.tags},
              {"note", c.note}};
}


}  // namespace

bool CaseRecord::operator==(const CaseRecord& o) const {
  // The record's own summerTime and precise are the ones that count.
  ChartRequest a = request, b = o.request;
  // Both copies' own summerTime and precise are cleared, so two records whose requests differ only
  // in these flags compare equal when the record-level flags match.
  a.summerTime = b.summerTime = a.precise = b.precise = false;
  return a == b && summerTime == o.summerTime && precise == o.precise &&
         pillars.year == o.pillars.year && pillars.month == o.pillars.month &&
         pillars.day == o.pillars.day && pillars.hour == o.pillars.hour &&
         dayMaster == o.dayMaster && verdict == o.verdict && lunarDate == o.lunarDate &&
         tags == o.tags && note == o.note;
}

CaseRecord caseRecordOf(const ChartRequest& request, const ChartState& state) {
  CaseRecord c;
  c.request = request;
  // For a chart cast abroad, the clock offset the cast applied is kept, so addWorldPlace writes it
  // and a recast does not depend on the time-zone database.
  if (state.abroad) c.request.recordedOffset = state.clockOffset;
  c.summerTime = request.summerTime;
  c.precise = request.precise;
  c.pillars = pillarTexts(state.pillars);
  c.dayMaster = std::string(state.pillars.day.stem.name());
  c.verdict = std::string(verdictName(state.strength.verdict));
  // For example a lunar date text, a space, the hour's branch and 时, as in "农历 庚午年五月十八 卯时".
  c.lunarDate = lunarDateText(state.lunarDate, calendarKind(state)) + " " + lunarHourBranchText(state) + "时";
  return c;
}

std::string toJson(const CaseRecord& record) {
  // Indent -1 gives one line, ensure_ascii false keeps UTF-8, and invalid UTF-8 is replaced with
  // U+FFFD instead of throwing.
  return recordJson(record).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string toEmbeddedJson(const CaseRecord& record) {
  return recordJson(record).dump(-1, ' ', true, json::error_handler_t::replace);
}

std::optional<CaseRecord> caseFromJson(std::string_view text, std::string* error) {
  const auto fail = [error](std::string message) -> std::optional<CaseRecord> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  // With exceptions off, malformed text yields a discarded value instead of throwing.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("the case record is no JSON object");
  CaseRecord c;
  try {
    if (const auto r = j.find("request"); r != j.end() && r->is_object()) {
      ChartRequest& q = c.request;
      std::string date;
      take(*r, "pickedDate", date);
      if (!date.empty()) {
        const auto d = vestrel::DateTime::parse(date);
        // Besides parsing as a date, the text must be exactly ten characters long, as requestJson
        // writes it.
        if (!d || date.size() != 10) return fail("pickedDate must be a date \"YYYY-MM-DD\"");
        q.pickedDate = *d;
      }
      // Defaults are the texts of the fresh request's own values, so absent fields read back to
      // the same hour, minute and sex.
      std::string hour = hourText(q.hour), minute = minuteText(q.minute), sex = std::string(vestrel::sexText(q.sex));
      take(*r, "hourText", hour);
      take(*r, "minuteText", minute);
      take(*r, "sex", sex);
      if (std::string problem = readRequestTexts(hour, minute, sex, q); !problem.empty())
        return fail(problem);
      take(*r, "name", q.name);
      take(*r, "useTrueSolar", q.useTrueSolar);
      take(*r, "provinceText", q.place.province);
      take(*r, "countyText", q.place.county);
      if (const auto index = r->find("countyIndex"); index != r->end() && !index->is_null()) {
        // Any JSON number is read as a double and must be whole; a string or other kind fails here
        // with a message rather than throwing.
        const auto whole = index->is_number() ? wholeIndex(index->get<double>()) : std::nullopt;
        if (!whole) return fail("countyIndex must be a whole number");
        q.place.countyIndex = *whole;
      }
      take(*r, "summerTime", c.summerTime);
      take(*r, "precise", c.precise);
      // The request's flags are set from the record's, so both agree after reading.
      q.summerTime = c.summerTime;
      q.precise = c.precise;
      take(*r, "horizontalLayout", q.horizontalLayout);
      take(*r, "withBoneWeight", q.withBoneWeight);
      take(*r, "withAnnualFortune", q.withAnnualFortune);
      // Defaults to the key of the request's current convention, so an absent ziDay keeps it; an
      // unknown key fails below.
      std::string ziDay(vestrel::ziHourConventionKey(q.ziHour));
      take(*r, "ziDay", ziDay);
      const auto ziHour = vestrel::ziHourConventionOfKey(ziDay);
      if (!ziHour) return fail("ziDay must be \"23\" or \"0\"");
      q.ziHour = *ziHour;
      // An index is checked as a request cast from the command line checks it; -1 is none.
      if (q.place.countyIndex != -1)
        if (std::string problem = resolvePlace(q.place, true); !problem.empty()) return fail(problem);
      // After the mainland fields, so a world place's useTrueSolar = true overrides the stored
      // value.
      if (const auto problem = readWorldPlace(*r, q)) return fail(*problem);
    }
    if (const auto p = j.find("pillars"); p != j.end() && p->is_object()) {
      take(*p, "year", c.pillars.year);
      take(*p, "month", c.pillars.month);
      take(*p, "day", c.pillars.day);
      take(*p, "hour", c.pillars.hour);
    }
    take(j, "dayMaster", c.dayMaster);
    take(j, "verdict", c.verdict);
    take(j, "lunarDate", c.lunarDate);
    take(j, "tags", c.tags);
    take(j, "note", c.note);
  } catch (const json::exception& e) {
    return fail(std::string("the case record has a field of the wrong kind: ") + e.what());
  }
  return c;
}

std::vector<std::string> splitTags(std::string_view text) {
  std::vector<std::string> tags;
  std::string current;
  const auto flush = [&] {
    if (!current.empty() && std::find(tags.begin(), tags.end(), current) == tags.end())
      tags.push_back(current);
    current.clear();
  };
  for (std::size_t i = 0; i < text.size();) {
    // The three-byte UTF-8 full-width comma, ideographic comma and ideographic space end a tag and
    // are skipped whole. Example: "旺，财 财" gives 旺 at the comma, 财 at the space, and the second 财
    // is dropped as a duplicate, leaving {旺, 财}.
    if (text.substr(i, 3) == "，" || text.substr(i, 3) == "、" || text.substr(i, 3) == "　") {
      flush();
      i += 3;
    } else if (text[i] == ' ' || text[i] == ',' || text[i] == '\t' || text[i] == ';') {
      flush();
      ++i;
    } else {
      // Any other byte is appended singly, so a multibyte character builds up byte by byte.
      current += text[i++];
    }
  }
  flush();
  return tags;
}

std::string joinTags(const std::vector<std::string>& tags) {
  std::string out;
  for (const auto& t : tags) {
    if (!out.empty()) out += ' ';
    out += t;
  }
  return out;
}

std::string birthText(const ChartRequest& r) {
  // The first two characters of the hour and minute texts give "05:30" after the date.
  return r.pickedDate.toString().substr(0, 10) + " " + hourText(r.hour).substr(0, 2) + ":" +
         minuteText(r.minute).substr(0, 2);
}

std::string placeText(const ChartRequest& r) {
  if (r.worldPlace) {
    const WorldPlace& w = *r.worldPlace;
    // The zone stands in for an empty place name; the country is added in parentheses only when
    // set.
    const std::string name = w.name.empty() ? w.zone : w.name;
    return w.country.empty() ? name : name + "(" + w.country + ")";
  }
  // Empty when neither province nor county is set; either alone still gives "--" with the other
  // side blank.
  if (r.place.province.empty() && r.place.county.empty()) return {};
  return r.place.province + "--" + r.place.county;
}

namespace {

bool isPillar(std::string_view pillar) { return pillarNamed(pillar).has_value(); }

}  // namespace

std::string stemOf(std::string_view pillar) {
  // The stem is the first three bytes and the branch the next three, cut only from a text
  // pillarNamed accepts, so no character is split.
  return isPillar(pillar) ? std::string(pillar.substr(0, 3)) : std::string();
}
std::string branchOf(std::string_view pillar) {
  return isPillar(pillar) ? std::string(pillar.substr(3, 3)) : std::string();
}

}  // namespace tess::cases
