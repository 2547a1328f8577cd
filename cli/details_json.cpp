#include "details_json.h"

#include <cmath>
#include <string>

namespace cli {
namespace {

std::string text(std::string_view s) { return std::string(s); }

Json pillarJson(const tess::PillarDetails& p, vestrel::Sex sex) {
  Json hidden = Json::array();
  for (const auto& h : p.hidden) hidden.push_back(Json{{"stem", text(h.stem.name())}, {"god", text(tess::tenGodName(h.god))}});
  Json stars = Json::array();
  for (const auto& s : p.stars)
    stars.push_back(Json{{"name", text(tess::starName(s.star))}, {"from", text(tess::starSourceName(s.from))}});
  return Json{{"stem", text(p.pillar.stem.name())},
              {"branch", text(p.pillar.branch.name())},
              {"stemGod", text(tess::stemGodName(p, sex))},
              {"hidden", std::move(hidden)},
              {"stage", text(tess::stageName(p.stage))},
              {"selfStage", text(tess::stageName(p.selfStage))},
              {"nayin", text(tess::nayinName(p.nayin))},
              {"void", tess::voidText(p)},
              {"stars", std::move(stars)}};
}

// Shares to four decimals: enough for a bar chart, and stable across compilers.
Json share(double x) { return jsonNumber(std::round(x * 10000.0) / 10000.0); }

}  // namespace

Json relationsJson(const std::vector<tess::ChartRelation>& relations) {
  Json list = Json::array();
  for (const auto& r : relations) {
    Json members = Json::array();
    for (int i = 0; i < r.size; ++i) members.push_back(text(tess::positionName(r.members[static_cast<std::size_t>(i)])));
    list.push_back(Json{{"kind", text(tess::relationKindName(r.kind))}, {"members", std::move(members)},
                        {"text", tess::relationText(r)}});
  }
  return list;
}

Json detailsJson(const tess::ChartDetails& d) {
  Json j = Json::object();
  Json pillars = Json::array();
  for (const auto& p : d.pillars) pillars.push_back(pillarJson(p, d.sex));
  j["pillars"] = std::move(pillars);
  j["taiYuan"] = d.taiYuan.text();
  j["taiXi"] = d.taiXi.text();
  j["mingGong"] = d.mingGong.text();
  j["shenGong"] = d.shenGong.text();
  j["relations"] = relationsJson(d.relations);
  Json counts = Json::object(), shares = Json::object();
  for (int e = 0; e < tess::kElementCount; ++e) {
    const std::string name = text(tess::elementName(static_cast<tess::Element>(e)));
    counts[name] = d.elementCounts[static_cast<std::size_t>(e)];
    shares[name] = share(d.elementShares[static_cast<std::size_t>(e)]);
  }
  j["elements"] = std::move(counts);
  j["elementShares"] = std::move(shares);
  Json luck = Json::array();
  for (const auto& s : d.luck)
    luck.push_back(Json{{"pillar", s.pillar.text()}, {"startYear", s.startYear}, {"startAge", s.startAge},
                        {"stemGod", text(tess::tenGodName(s.stemGod))},
                        {"branchGod", text(tess::tenGodName(s.branchGod))},
                        {"stage", text(tess::stageName(s.stage))}});
  j["luck"] = std::move(luck);
  Json minor = Json::array();
  for (const auto& m : d.minorLuck) minor.push_back(Json{{"age", m.age}, {"year", m.year}, {"pillar", m.pillar.text()}});
  j["minorLuck"] = std::move(minor);
  return j;
}

}  // namespace cli
