#pragma once
// The professional chart (专业细盘): everything a practitioner reads off a cast chart before any
// prose, as typed values. Per pillar the ten god of the stem (主星), the hidden stems with
// their ten gods (藏干/副星), the day stem's twelve stage at the branch (星运), the pillar's own
// stage (自坐), the sound element (纳音), the pillar's void pair (空亡) and its stars (神煞); for
// the chart the palaces, the relations among all eight characters, the five elements and the
// luck grid with its years, months and the minor luck (小运) before it.
//
// Names come from the *Name functions below; nothing here formats a sentence. The stars'
// table with its lookup, search and verse for each star is in details/stars.h.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/luck.h"
#include "calendar/stem_branch.h"
#include "details/stars.h"
#include "details/terms.h"

namespace tess {

// What a chart's details are computed from: the four pillars, the sex and the luck as the
// cast worked them out.
struct ChartDetailsInput {
  vestrel::Pillar year = vestrel::Pillar::fromCycle(1);
  vestrel::Pillar month = vestrel::Pillar::fromCycle(1);
  vestrel::Pillar day = vestrel::Pillar::fromCycle(1);
  vestrel::Pillar hour = vestrel::Pillar::fromCycle(1);
  vestrel::Sex sex = vestrel::Sex::Male;
  int birthYear = 0;  // the Gregorian year of the birth date: nominal age 1
  // The year the first luck pillar starts, as the cast counts it (the birth year plus the
  // whole years to the start of luck); nothing when the calendar gave no start of luck.
  std::optional<int> luckStartYear;
};

struct HiddenStem {
  vestrel::Stem stem{1};
  TenGod god = TenGod::BiJian;
};

// A branch's hidden stems, main qi first, then middle, then residual.
struct HiddenStems {
  std::array<HiddenStem, 3> items{};
  int count = 0;
  const HiddenStem* begin() const { return items.data(); }
  const HiddenStem* end() const { return items.data() + count; }
};

struct StarOnPillar {
  Star star = Star::TianYi;
  StarSource from = StarSource::YearStem;  // the first key it was found from
};

// The stars of one pillar, each once, in the order of the star table.
struct PillarStars {
  std::array<StarOnPillar, kStarCount> items{};
  int count = 0;
  const StarOnPillar* begin() const { return items.data(); }
  const StarOnPillar* end() const { return items.data() + count; }
  bool has(Star s) const;
};

struct PillarDetails {
  vestrel::Pillar pillar = vestrel::Pillar::fromCycle(1);
  std::optional<TenGod> stemGod;  // nothing on the day pillar, which shows 元男 or 元女
  HiddenStems hidden;
  Stage stage = Stage::ChangSheng;      // 星运: the day stem at this branch
  Stage selfStage = Stage::ChangSheng;  // 自坐: this stem at this branch
  int nayin = 1;                        // 1..30, see nayinName
  std::array<vestrel::Branch, 2> voidPair{vestrel::Branch(11), vestrel::Branch(12)};
  PillarStars stars;
};

// One relation among positions; `characters` are the stem or branch numbers at `members`.
struct ChartRelation {
  RelationKind kind = RelationKind::StemCombination;
  std::array<Position, 3> members{};
  std::array<int, 3> characters{};
  int size = 2;
  friend bool operator==(const ChartRelation&, const ChartRelation&) = default;
};

struct LuckStep {
  vestrel::Pillar pillar = vestrel::Pillar::fromCycle(1);
  int startYear = 0;
  int startAge = 0;  // nominal age in startYear
  TenGod stemGod = TenGod::BiJian;
  TenGod branchGod = TenGod::BiJian;  // of the branch's main hidden stem
  Stage stage = Stage::ChangSheng;    // the day stem at the branch
};

// A year of a luck pillar (流年), a month of a year (流月) or a year of minor luck (小运).
struct FlowPillar {
  int year = 0;
  int age = 0;    // nominal age in that year
  int month = 0;  // 1..12 for a month (month 1 opens at 立春), else 0
  vestrel::Pillar pillar = vestrel::Pillar::fromCycle(1);
  TenGod stemGod = TenGod::BiJian;
  TenGod branchGod = TenGod::BiJian;
  Stage stage = Stage::ChangSheng;
};

struct ChartDetails {
  std::array<PillarDetails, 4> pillars{};  // year, month, day, hour
  vestrel::Sex sex = vestrel::Sex::Male;
  int birthYear = 0;
  vestrel::Pillar taiYuan = vestrel::Pillar::fromCycle(1);  // 胎元
  vestrel::Pillar taiXi = vestrel::Pillar::fromCycle(1);    // 胎息
  vestrel::Pillar mingGong = vestrel::Pillar::fromCycle(1); // 命宫
  vestrel::Pillar shenGong = vestrel::Pillar::fromCycle(1); // 身宫
  std::vector<ChartRelation> relations;  // among the eight characters
  std::array<int, 5> elementCounts{};       // by Element: stems and branches by their own element
  std::array<double, 5> elementShares{};    // stems 1, hidden stems 1 / 0.5 / 0.3; sums to 1
  std::array<LuckStep, 9> luck{};
  std::vector<FlowPillar> minorLuck;  // ages 1 .. the age before luck starts
};

// The details of a chart, or why there are none (a chart the calendar could not finish).
struct ChartDetailsResult {
  std::optional<ChartDetails> details;
  std::string error;
};
ChartDetailsResult chartDetails(const ChartDetailsInput& input);

// The ten years (流年) of luck pillar `step` (0..8, clamped).
std::array<FlowPillar, 10> luckYears(const ChartDetails& chart, int step);
// The twelve months (流月) of `year`, month 1 opening at that year's 立春.
std::array<FlowPillar, 12> yearMonths(const ChartDetails& chart, int year);
// The pillar of a Gregorian year (1984 甲子).
vestrel::Pillar yearPillar(int year);

// The relations between the chart and a chosen luck pillar and year (运干 运支, 年运干 年运支):
// every relation over the chart's characters and the chosen ones that takes in at least one
// chosen character.
std::vector<ChartRelation> relationsWith(const ChartDetails& chart,
                                    std::optional<vestrel::Pillar> luck,
                                    std::optional<vestrel::Pillar> year);

// All relations among `count` characters at `positions`, each listed once per set of
// positions, in the order of RelationKind, then of positions. Stem positions take stem
// numbers, branch positions branch numbers.
std::vector<ChartRelation> relationsAmong(const Position* positions, const int* characters, int count);

// The minor-luck direction and luck direction: forward for a yang year of a man or a yin
// year of a woman (阳男阴女).
bool countsForward(vestrel::Stem yearStem, vestrel::Sex sex);

// Texts at the edges.
std::string_view dayMasterName(vestrel::Sex sex);  // 元男, 元女
std::string_view stemGodName(const PillarDetails& pillar, vestrel::Sex sex);
std::string relationText(const ChartRelation& relation);  // "子丑六合", "申子辰三合"
std::string voidText(const PillarDetails& pillar);    // "戌亥"

}  // namespace tess
