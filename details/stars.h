#pragma once
// The stars (神煞): the one table this program ships. Schools differ; each star follows one
// convention only, named with its lookup, where it is searched and the verse or rule, so the
// chart's tooltips and the help can show them.
//
// Stars from a stem are searched in all four branches. Stars from the month branch are
// searched in all four stems or all four branches. Stars from the year branch or the day
// branch are searched in the other three branches, so a pillar never finds a star from its
// own branch. Day-pillar stars sit on the day pillar; 金神 on the day or hour pillar; 空亡 on
// the year, month and hour pillars whose branch is in the day pillar's void pair.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tess {

// In the order of the table; a pillar lists its stars in this order.
enum class Star : std::uint8_t {
  TianYi, TaiJi, WenChang, GuoYin,                  // 年干、日干
  Lu, YangRen, FeiRen, JinYu, HongYan,              // 日干
  TianDe, TianDeHe, YueDe, YueDeHe, TianYiDoctor,   // 月支
  YiMa, TaoHua, HuaGai, JiangXing, JieSha, WangShen,  // 年支、日支
  ZaiSha, GuChen, GuaSu, HongLuan, TianXi, SangMen, DiaoKe, YuanChen,  // 年支
  KuiGang, YinChaYangCuo, ShiEDaBai, GuLuan, BaZhuan, JiuChou, TianShe,  // 日柱
  JinShen,                                          // 日柱、时柱
  KongWang,                                         // 日柱之空亡
};
inline constexpr int kStarCount = 37;

// What a star was looked up from.
enum class StarSource : std::uint8_t {
  YearStem, DayStem, MonthBranch, YearBranch, DayBranch, DayPillar, HourPillar
};
std::string_view starSourceName(StarSource source);  // 年干 日干 月支 年支 日支 日柱 时柱

struct StarInfo {
  Star star;
  std::string_view name;        // 天乙贵人
  std::string_view lookup;      // what it is looked up from: "以年干、日干查"
  std::string_view searchedIn;  // where it is searched: "四柱地支"
  std::string_view rule;        // the verse or rule of this table
  std::string_view meaning;     // what practitioners read from it
};
const std::array<StarInfo, kStarCount>& starTable();
const StarInfo& starInfo(Star star);
std::string_view starName(Star star);
std::optional<Star> starNamed(std::string_view name);

// A star's lookup as the chart's tooltip and the help show it, in three lines: "查法:…,查…",
// "口诀/规则:…" and what it means.
std::string starLookupText(const StarInfo& info);

}  // namespace tess
