#include "chart_json.h"

#include <variant>

#include "board/reading_labels.h"
#include "casting/chart_texts.h"
#include "casting/edge_warnings.h"
#include "casting/report_builder.h"
#include "details_json.h"
#include "json_output.h"

namespace cli {
namespace {

using vestrel::DateTime;

Json dateTime(DateTime t, bool present = true) {
  return present ? Json(t.toStringWithSeconds()) : Json(nullptr);
}

// A single-precision coordinate as the number its shortest decimal form names.
Json coordinate(float value) { return jsonNumber(std::stod(tess::shortestDecimal(value))); }

template <typename Range>
Json texts(const Range& range) {
  Json list = Json::array();
  for (const auto& t : range) list.push_back(std::string(t));
  return list;
}

Json coloured(const tess::ColouredText& t) {
  return Json{{"text", t.text}, {"colour", static_cast<std::int64_t>(t.colour)}};
}

template <typename Range>
Json coloureds(const Range& range) {
  Json list = Json::array();
  for (const auto& t : range) list.push_back(coloured(t));
  return list;
}

Json optionalText(const std::optional<std::string>& text) {
  return text ? Json(*text) : Json(nullptr);
}


}  // namespace

std::string chartJson(const tess::ChartRequest& request, const tess::ChartState& s,
                      const tess::ChartDetails* details) {
  const bool solar = request.useTrueSolar || s.abroad;
  Json j = Json::object();
  j["birthInstant"] = dateTime(s.birthInstant);
  j["lunarArgument"] = dateTime(s.lunarArgument);
  j["solarCorrection"] = s.solarCorrection;
  j["trueSolarInstant"] = dateTime(s.trueSolarInstant, solar);
  j["trueSolarLunarDate"] = dateTime(s.trueSolarLunarDate, solar);
  j["pillarInstant"] = dateTime(s.pillarInstant);
  // Present only when used, so that other charts keep their exact form.
  if (request.summerTime) {
    j["summerTimeMinutes"] = s.summerTimeMinutes;
    j["standardInstant"] = dateTime(s.standardInstant);
  }
  // A birth abroad: the place, the clock's offset and the instant three ways.
  if (s.abroad) {
    const tess::WorldPlace& w = s.worldPlace;
    j["birthPlace"] = Json{{"name", w.name},
                           {"country", w.country},
                           {"zone", w.zone},
                           {"latitude", jsonNumber(w.latitude)},
                           {"longitude", jsonNumber(w.longitude)}};
    j["clockOffsetSeconds"] = s.clockOffset.seconds;
    j["clockSummerTime"] = s.clockOffset.summerTime;
    j["utcInstant"] = dateTime(s.utcInstant);
    j["beijingInstant"] = dateTime(s.beijingInstant);
    j["localTrueSolarInstant"] = dateTime(s.trueSolarInstant);
  }
  if (s.precise) {
    j["precise"] = true;
    j["calendarInstant"] = dateTime(s.calendarInstant);
    j["luckTermNumber"] = s.luckTermNumber;
    j["luckTermInstant"] = dateTime(s.luckTermInstant);
  }
  if (request.ziHour != vestrel::ZiHourConvention::DayChangesAt23) {
    j["ziDay"] = std::string(vestrel::ziHourConventionKey(request.ziHour));
    if (!s.precise) j["calendarInstant"] = dateTime(s.calendarInstant);
  }
  // Only when there is one, so that a chart near no edge keeps the JSON it always had.
  if (const auto warnings = tess::edgeWarnings(s); !warnings.empty()) {
    Json list = Json::array();
    for (const vestrel::EdgeWarning w : warnings)
      list.push_back(Json{{"kind", std::string(vestrel::edgeWarningKey(w))},
                          {"text", std::string(vestrel::edgeWarningText(w))}});
    j["edgeWarnings"] = std::move(list);
  }
  const tess::ChartPillars& p = s.pillars;
  j["pillars"] = Json{{"year", p.year.text()}, {"month", p.month.text()},
                      {"day", p.day.text()}, {"hour", p.hour.text()}};
  const auto name = [](auto part) { return std::string(part.name()); };
  j["yearStem"] = name(p.year.stem);
  j["yearBranch"] = name(p.year.branch);
  j["monthStem"] = name(p.month.stem);
  j["monthBranch"] = name(p.month.branch);
  j["dayStem"] = name(p.day.stem);
  j["dayBranch"] = name(p.day.branch);
  j["hourStem"] = name(p.hour.stem);
  j["hourBranch"] = name(p.hour.branch);
  j["yearStemNumber"] = p.year.stem.number();
  j["yearBranchNumber"] = p.year.branch.number();
  j["monthStemNumber"] = p.month.stem.number();
  j["monthBranchNumber"] = p.month.branch.number();
  j["dayStemNumber"] = p.day.stem.number();
  j["dayBranchNumber"] = p.day.branch.number();
  j["hourStemNumber"] = p.hour.stem.number();
  j["hourBranchNumber"] = p.hour.branch.number();
  j["voidBranch1"] = s.voidBranches.first.number();
  j["voidBranch2"] = s.voidBranches.second.number();
  j["monthVoid"] = s.monthVoid;
  j["hourVoid"] = s.hourVoid;
  j["qiyunText"] = tess::startOfLuckText(s);
  j["luckStartYears"] = s.luckStartYears;
  j["luckStartYear"] = s.luckStartYear;
  j["jiaoyunMonth"] = s.luckChangeMonth;
  j["jiaoyunDay"] = s.luckChangeDay;
  Json luck = Json::array();
  for (const auto& step : s.luckPillars) {
    luck.push_back(Json{{"pillar", step.pillar.text()}, {"tenGod", std::string(step.tenGod)},
                        {"startAge", step.startAge}, {"startYear", step.startYear},
                        {"endYear", step.endYear}});
  }
  j["luckPillars"] = std::move(luck);
  Json annual = Json::array();
  for (const auto& a : s.annualPillars) {
    annual.push_back(Json{{"year", a.year}, {"age", a.age}, {"pillar", a.pillar.text()},
                          {"step", a.step}, {"row", a.row}});
  }
  j["annualPillars"] = std::move(annual);
  j["stemGods"] = texts(s.stemGods);
  j["nayin"] = texts(s.soundElements);
  const auto& st = s.strength;
  j["strength"] = Json{{"text", tess::strengthText(s)},
                       {"verdict", std::string(tess::verdictName(st.verdict))},
                       {"yearStemUseful", st.yearStemUseful},
                       {"monthStemUseful", st.monthStemUseful},
                       {"dayBranchUseful", st.dayBranchUseful},
                       {"hourStemUseful", st.hourStemUseful},
                       {"monthStemReversal", st.monthStemReversal},
                       {"hourStemReversal", st.hourStemReversal}};
  j["liuqinText"] = tess::sixRelationsText(s);
  j["liuqinMarks"] = texts(tess::sixRelationsMarkTexts(s.sixRelationsMarks));
  j["strengthSign"] = tess::strengthSign(s);
  j["boneText"] = s.boneText;
  j["lunarDateText"] = tess::lunarDateText(s.lunarDate, tess::calendarKind(s));
  j["lunarHourBranch"] = tess::lunarHourBranchText(s);
  j["trueSolarLunarDateText"] = tess::lunarDateText(s.trueSolarLunarDay, tess::calendarKind(s));
  j["lunarCode"] = tess::lunarCodeText(s);
  const bool place = s.placeChosen;
  j["longitude"] = place ? coordinate(s.longitude) : Json(nullptr);
  j["latitude"] = place ? coordinate(s.latitude) : Json(nullptr);
  j["equationOfTimeSeconds"] = place ? Json(s.equationOfTimeSeconds) : Json(nullptr);
  if (details) j["details"] = detailsJson(*details);
  return jsonLine(j);
}

std::string boardReadingJson(const tess::InteractionReading& r, const std::vector<tess::ChartRelation>* relations,
                             std::string_view luckPillar, std::string_view yearPillar) {
  Json j = Json::object();
  j["cell"] = r.cell;
  j["pointedYear"] = r.pointedYear;
  using R = tess::InteractionReading;
  for (const tess::ReadingLabel* field : tess::kReadingLabels) {
    const std::string key(field->key);
    std::visit(tess::Overloaded{[&](std::string R::*text) { j[key] = r.*text; },
                          [&](std::optional<std::string> R::*text) { j[key] = optionalText(r.*text); },
                          [&](tess::ColouredText R::*text) { j[key] = coloured(r.*text); },
                          [&](bool R::*flag) { j[key] = r.*flag; },
                          [&](std::array<std::string, 4> R::*list) { j[key] = texts(r.*list); },
                          [&](std::array<tess::ColouredText, 4> R::*list) { j[key] = coloureds(r.*list); }},
               field->field);
  }
  if (relations)
    j["details"] = Json{{"luckPillar", std::string(luckPillar)}, {"yearPillar", std::string(yearPillar)},
                        {"relations", relationsJson(*relations)}};
  return jsonLine(j);
}

}  // namespace cli
