#include "chart_json.h"

#include "casting/report_builder.h"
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

std::string chartJson(const tess::ChartRequest& request, const tess::ChartState& s) {
  const bool solar = request.useTrueSolar;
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
  if (s.precise) {
    j["precise"] = true;
    j["calendarInstant"] = dateTime(s.calendarInstant);
    j["luckTermNumber"] = s.luckTermNumber;
    j["luckTermInstant"] = dateTime(s.luckTermInstant);
  }
  j["pillars"] = Json{{"year", s.pillars.year}, {"month", s.pillars.month},
                      {"day", s.pillars.day}, {"hour", s.pillars.hour}};
  j["yearStem"] = s.yearStem;
  j["yearBranch"] = s.yearBranch;
  j["monthStem"] = s.monthStem;
  j["monthBranch"] = s.monthBranch;
  j["dayStem"] = s.dayStem;
  j["dayBranch"] = s.dayBranch;
  j["hourStem"] = s.hourStem;
  j["hourBranch"] = s.hourBranch;
  j["yearStemNumber"] = s.yearStemNumber;
  j["yearBranchNumber"] = s.yearBranchNumber;
  j["monthStemNumber"] = s.monthStemNumber;
  j["monthBranchNumber"] = s.monthBranchNumber;
  j["dayStemNumber"] = s.dayStemNumber;
  j["dayBranchNumber"] = s.dayBranchNumber;
  j["hourStemNumber"] = s.hourStemNumber;
  j["hourBranchNumber"] = s.hourBranchNumber;
  j["voidBranch1"] = s.voidBranch1;
  j["voidBranch2"] = s.voidBranch2;
  j["monthVoid"] = s.monthVoid;
  j["hourVoid"] = s.hourVoid;
  j["qiyunText"] = s.qiyunText;
  j["luckStartYears"] = s.luckStartYears;
  j["luckStartYear"] = s.luckStartYear;
  j["jiaoyunMonth"] = s.jiaoyunMonth;
  j["jiaoyunDay"] = s.jiaoyunDay;
  Json luck = Json::array();
  for (const auto& p : s.luckPillars) {
    luck.push_back(Json{{"pillar", std::string(p.pillar)}, {"tenGod", std::string(p.tenGod)},
                        {"startAge", p.startAge}, {"startYear", p.startYear},
                        {"endYear", p.endYear}});
  }
  j["luckPillars"] = std::move(luck);
  Json annual = Json::array();
  for (const auto& a : s.annualPillars) {
    annual.push_back(Json{{"year", a.year}, {"age", a.age}, {"pillar", std::string(a.pillar)},
                          {"step", a.step}, {"row", a.row}});
  }
  j["annualPillars"] = std::move(annual);
  j["stemGods"] = texts(s.stemGods);
  j["nayin"] = texts(s.nayin);
  const auto& st = s.strength;
  j["strength"] = Json{{"text", st.text},
                       {"verdict", st.verdict},
                       {"yearStemUseful", st.yearStemUseful},
                       {"monthStemUseful", st.monthStemUseful},
                       {"dayBranchUseful", st.dayBranchUseful},
                       {"hourStemUseful", st.hourStemUseful},
                       {"monthStemReversal", st.monthStemReversal},
                       {"hourStemReversal", st.hourStemReversal}};
  j["liuqinText"] = s.liuqinText;
  j["liuqinMarks"] = texts(s.liuqinMarks);
  j["strengthSign"] = std::string(s.strengthSign);
  j["boneText"] = s.boneText;
  j["lunarDateText"] = s.lunarDateText;
  j["lunarHourBranch"] = s.lunarHourBranch;
  j["trueSolarLunarDateText"] = s.trueSolarLunarDateText;
  j["lunarCode"] = s.lunarCode;
  const bool place = s.placeChosen;
  j["longitude"] = place ? coordinate(s.longitude) : Json(nullptr);
  j["latitude"] = place ? coordinate(s.latitude) : Json(nullptr);
  j["equationOfTimeSeconds"] = place ? Json(s.equationOfTimeSeconds) : Json(nullptr);
  return jsonLine(j);
}

std::string boardReadingJson(const tess::InteractionReading& r) {
  Json j = Json::object();
  j["cell"] = r.cell;
  j["pointedYear"] = r.pointedYear;
  j["Label8"] = r.Label8;
  j["Label7"] = r.Label7;
  j["Label_yz"] = optionalText(r.Label_yz);
  j["Label_sz"] = optionalText(r.Label_sz);
  j["Label_ygsx"] = coloured(r.Label_ygsx);
  j["Label_yzsx"] = coloured(r.Label_yzsx);
  j["Label_ngsx"] = coloured(r.Label_ngsx);
  j["Label_nzsx"] = coloured(r.Label_nzsx);
  j["result_dyg"] = r.result_dyg;
  j["result_dyz"] = r.result_dyz;
  j["result_lng"] = r.result_lng;
  j["result_lnz"] = r.result_lnz;
  j["result_lngVisible"] = r.result_lngVisible;
  j["result_lnzVisible"] = r.result_lnzVisible;
  j["result_dyg_buding"] = r.result_dyg_buding;
  j["result_dyz_buding"] = r.result_dyz_buding;
  j["result_lng_buding"] = r.result_lng_buding;
  j["result_lnz_buding"] = r.result_lnz_buding;
  j["Label_ynzuoyong"] = r.Label_ynzuoyong;
  j["result_g"] = texts(r.result_g);
  j["result_z"] = texts(r.result_z);
  j["Label_gbj"] = coloureds(r.Label_gbj);
  j["Label_zbj"] = coloureds(r.Label_zbj);
  return jsonLine(j);
}

}  // namespace cli
