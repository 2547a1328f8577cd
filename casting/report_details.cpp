#include "casting/report_details.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "casting/chart_details_of.h"

namespace tess {
namespace {

// Display width in the report's font: a Chinese character takes two columns, ASCII one.
int widthOf(std::string_view text) {
  int w = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    w += n == 1 ? 1 : 2;
    i += n;
  }
  return w;
}

// A cell of the grid: the text and blanks up to `width` columns, at least one blank.
std::string cell(std::string_view text, int width = 10) {
  std::string out(text);
  out.append(static_cast<std::size_t>(std::max(1, width - widthOf(text))), ' ');
  return out;
}

std::string name(std::string_view s) { return std::string(s); }

// A line without the blanks that pad its last cell.
std::string trimmed(std::string line) {
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// One grid row: the caption and the four pillars' cells.
template <typename Cell>
std::string row(std::string_view caption, const ChartDetails& d, Cell cellOf) {
  std::string out = "\r\n" + cell(caption, 8);
  for (const PillarDetails& p : d.pillars) out += cell(cellOf(p));
  return trimmed(out);
}

std::string percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + "%"; }

}  // namespace

std::string detailsSection(const ChartRequest& request, const ChartState& chart) {
  std::string out = "\r\n\r\n专业细盘:";
  const ChartDetailsResult result = chartDetailsOf(request, chart);
  if (!result.details) return out + "\r\n" + result.error + "\r\n";
  const ChartDetails& d = *result.details;

  out += trimmed("\r\n" + cell("", 8) + cell("年柱") + cell("月柱") + cell("日柱") + cell("时柱"));
  out += row("主星", d, [&d](const PillarDetails& p) { return name(stemGodName(p, d.sex)); });
  out += row("天干", d, [](const PillarDetails& p) { return name(p.pillar.stem.name()); });
  out += row("地支", d, [](const PillarDetails& p) { return name(p.pillar.branch.name()); });
  for (int k = 0; k < 3; ++k) {
    bool any = false;
    for (const PillarDetails& p : d.pillars) any = any || p.hidden.count > k;
    if (!any) break;
    out += row(k == 0 ? "藏干" : "", d, [k](const PillarDetails& p) {
      if (p.hidden.count <= k) return std::string();
      const HiddenStem& h = p.hidden.items[static_cast<std::size_t>(k)];
      return name(h.stem.name()) + name(tenGodName(h.god));
    });
  }
  out += row("星运", d, [](const PillarDetails& p) { return name(stageName(p.stage)); });
  out += row("自坐", d, [](const PillarDetails& p) { return name(stageName(p.selfStage)); });
  out += row("空亡", d, [](const PillarDetails& p) { return voidText(p); });
  out += row("纳音", d, [](const PillarDetails& p) { return name(nayinName(p.nayin)); });
  static constexpr std::array<std::string_view, 4> kPillarNames{"年柱", "月柱", "日柱", "时柱"};
  for (std::size_t i = 0; i < 4; ++i) {
    out += "\r\n" + name(kPillarNames[i]) + "神煞:";
    bool first = true;
    for (const StarOnPillar& s : d.pillars[i].stars) {
      out += (first ? "" : " ") + name(starName(s.star));
      first = false;
    }
  }
  out += "\r\n胎元:" + d.taiYuan.text() + "  胎息:" + d.taiXi.text() + "  命宫:" + d.mingGong.text() +
         "  身宫:" + d.shenGong.text();
  out += "\r\n刑冲合会:";
  for (std::size_t i = 0; i < d.relations.size(); ++i) out += (i ? " " : "") + relationText(d.relations[i]);
  out += "\r\n五行:";
  for (int e = 0; e < kElementCount; ++e) {
    const auto k = static_cast<std::size_t>(e);
    out += (e ? "  " : "") + name(elementName(static_cast<Element>(e))) + std::to_string(d.elementCounts[k]) +
           "个 " + percent(d.elementShares[k]);
  }
  std::string pillars = "\r\n大运:" + std::string(2, ' '), gods = "\r\n" + cell("天干", 7),
              branchGods = "\r\n" + cell("地支", 7), stages = "\r\n" + cell("星运", 7);
  for (const LuckStep& s : d.luck) {
    pillars += cell(s.pillar.text(), 6);
    gods += cell(tenGodName(s.stemGod), 6);
    branchGods += cell(tenGodName(s.branchGod), 6);
    stages += cell(stageName(s.stage), 6);
  }
  out += trimmed(pillars) + trimmed(gods) + trimmed(branchGods) + trimmed(stages);
  if (!d.minorLuck.empty()) {
    out += "\r\n小运:";
    for (std::size_t i = 0; i < d.minorLuck.size(); ++i)
      out += (i ? " " : "") + std::to_string(d.minorLuck[i].age) + "岁" + d.minorLuck[i].pillar.text();
  }
  return out + "\r\n";
}

}  // namespace tess
