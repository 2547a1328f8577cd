#include "details/star_lookup.h"

#include <bit>
#include <cstddef>
#include <initializer_list>
#include <cstdint>

#include "details/chart_details.h"
#include "details/terms.h"

namespace tess {
namespace {

using vestrel::Branch;
using vestrel::Pillar;
using vestrel::Stem;

constexpr std::size_t at(int oneBased) { return static_cast<std::size_t>(oneBased - 1); }

// Branch numbers 1 子 .. 12 亥 and stem numbers 1 甲 .. 10 癸 by the key's stem, 甲..癸.
constexpr std::array<int, 10> kWenChang{6, 7, 9, 10, 9, 10, 12, 1, 3, 4};   // 巳 午 申 酉 申 酉 亥 子 寅 卯
constexpr std::array<int, 10> kGuoYin{11, 12, 2, 3, 2, 3, 5, 6, 8, 9};      // 戌 亥 丑 寅 丑 寅 辰 巳 未 申
constexpr std::array<int, 10> kLu{3, 4, 6, 7, 6, 7, 9, 10, 12, 1};          // 寅 卯 巳 午 巳 午 申 酉 亥 子
constexpr std::array<int, 10> kJinYu{5, 6, 8, 9, 8, 9, 11, 12, 2, 3};       // 辰 巳 未 申 未 申 戌 亥 丑 寅
constexpr std::array<int, 10> kHongYan{7, 7, 3, 8, 5, 5, 11, 10, 1, 9};     // 午 午 寅 未 辰 辰 戌 酉 子 申
// 天乙贵人 and 太极贵人 as sets of branches (bit b-1), by the key's stem.
constexpr std::uint16_t bits(std::initializer_list<int> branches) {
  std::uint16_t m = 0;
  for (int b : branches) m = static_cast<std::uint16_t>(m | (1u << (b - 1)));
  return m;
}
constexpr std::array<std::uint16_t, 10> kTianYi{
    bits({2, 8}), bits({1, 9}), bits({12, 10}), bits({12, 10}), bits({2, 8}),   // 甲丑未 乙子申 丙丁亥酉 戊丑未
    bits({1, 9}), bits({2, 8}), bits({3, 7}),   bits({4, 6}),   bits({4, 6})};  // 己子申 庚丑未 辛寅午 壬癸卯巳
constexpr std::array<std::uint16_t, 10> kTaiJi{
    bits({1, 7}), bits({1, 7}), bits({4, 10}), bits({4, 10}), bits({5, 11, 2, 8}),
    bits({5, 11, 2, 8}), bits({3, 12}), bits({3, 12}), bits({6, 9}), bits({6, 9})};

// By the month branch 子..亥: 天德 and 天德合 as a stem (positive) or a branch (negative).
constexpr std::array<int, 12> kTianDe{-6, 7, 4, -9, 9, 8, -12, 1, 10, -3, 3, 2};
// 子 巳, 丑 庚, 寅 丁, 卯 申, 辰 壬, 巳 辛, 午 亥, 未 甲, 申 癸, 酉 寅, 戌 丙, 亥 乙
constexpr std::array<int, 12> kTianDeHe{-9, 2, 9, -6, 4, 3, -3, 6, 5, -12, 8, 7};
// 子 申, 丑 乙, 寅 壬, 卯 巳, 辰 丁, 巳 丙, 午 寅, 未 己, 申 戊, 酉 亥, 戌 辛, 亥 庚

// The 三合 group of a branch: 0 申子辰, 1 寅午戌, 2 巳酉丑, 3 亥卯未.
constexpr std::array<int, 12> kTriadGroup{0, 2, 1, 3, 0, 2, 1, 3, 0, 2, 1, 3};
// By group: the branch numbers of 驿马 桃花 华盖 将星 劫煞 亡神 灾煞.
constexpr std::array<std::array<int, 4>, 7> kByTriad{{
    {3, 9, 12, 6},   // 驿马 寅 申 亥 巳
    {10, 4, 7, 1},   // 桃花 酉 卯 午 子
    {5, 11, 2, 8},   // 华盖 辰 戌 丑 未
    {1, 7, 10, 4},   // 将星 子 午 酉 卯
    {6, 12, 3, 9},   // 劫煞 巳 亥 寅 申
    {12, 6, 9, 3},   // 亡神 亥 巳 申 寅
    {7, 1, 4, 10},   // 灾煞 午 子 卯 酉
}};
// The season group of a branch: 0 亥子丑, 1 寅卯辰, 2 巳午未, 3 申酉戌.
constexpr int seasonOf(int branch) { return (branch % 12) / 3; }
constexpr std::array<int, 4> kGuChen{3, 6, 9, 12};  // 寅 巳 申 亥
constexpr std::array<int, 4> kGuaSu{11, 2, 5, 8};   // 戌 丑 辰 未

// Day-pillar stars by pair number 1..60.
constexpr std::uint64_t pairBits(std::initializer_list<int> pairs) {
  std::uint64_t m = 0;
  for (int p : pairs) m |= std::uint64_t{1} << (p - 1);
  return m;
}
// Pair numbers: 甲子 1 … 癸亥 60.
constexpr std::uint64_t kKuiGang = pairBits({17, 47, 29, 35});  // 庚辰 庚戌 壬辰 戊戌
constexpr std::uint64_t kYinChaYangCuo =
    pairBits({13, 14, 15, 28, 29, 30, 43, 44, 45, 58, 59, 60});  // 丙子 丁丑 戊寅 辛卯 壬辰 癸巳 丙午 丁未 戊申 辛酉 壬戌 癸亥
constexpr std::uint64_t kShiEDaBai =
    pairBits({41, 42, 33, 24, 35, 26, 17, 18, 9, 60});  // 甲辰 乙巳 丙申 丁亥 戊戌 己丑 庚辰 辛巳 壬申 癸亥
constexpr std::uint64_t kGuLuan = pairBits({51, 42, 43, 54, 55, 45, 48, 49});  // 甲寅 乙巳 丙午 丁巳 戊午 戊申 辛亥 壬子
constexpr std::uint64_t kBaZhuan = pairBits({51, 52, 44, 35, 56, 57, 58, 50});  // 甲寅 乙卯 丁未 戊戌 己未 庚申 辛酉 癸丑
constexpr std::uint64_t kJiuChou =
    pairBits({25, 55, 49, 19, 52, 22, 16, 46, 28, 58});  // 戊子 戊午 壬子 壬午 乙卯 乙酉 己卯 己酉 辛卯 辛酉
constexpr std::array<int, 4> kTianShe{15, 31, 45, 1};  // by season 春夏秋冬: 戊寅 甲午 戊申 甲子
constexpr std::uint64_t kJinShen = pairBits({2, 6, 10});  // 乙丑 己巳 癸酉

class Finder {
 public:
  Finder(const std::array<Pillar, 4>& p, std::array<PillarStars, 4>& out) : p_(p), out_(out) {}

  void add(int pillar, Star s, StarSource from) {
    const std::uint64_t bit = std::uint64_t{1} << static_cast<int>(s);
    if (found_[static_cast<std::size_t>(pillar)] & bit) return;
    found_[static_cast<std::size_t>(pillar)] |= bit;
    from_[static_cast<std::size_t>(pillar)][static_cast<std::size_t>(s)] = from;
  }
  // Every pillar whose branch is `branch`, but `skip`.
  void onBranch(int branch, Star s, StarSource from, int skip = -1) {
    for (int i = 0; i < 4; ++i)
      if (i != skip && p_[static_cast<std::size_t>(i)].branch.number() == branch) add(i, s, from);
  }
  void onBranches(std::uint16_t branches, Star s, StarSource from) {
    for (int i = 0; i < 4; ++i)
      if (branches >> (p_[static_cast<std::size_t>(i)].branch.number() - 1) & 1u) add(i, s, from);
  }
  void onStem(int stem, Star s, StarSource from) {
    for (int i = 0; i < 4; ++i)
      if (p_[static_cast<std::size_t>(i)].stem.number() == stem) add(i, s, from);
  }
  void finish() {
    for (std::size_t i = 0; i < 4; ++i) {
      PillarStars& list = out_[i];
      list.count = 0;
      for (std::uint64_t m = found_[i]; m != 0; m &= m - 1) {
        const int s = std::countr_zero(m);
        list.items[static_cast<std::size_t>(list.count++)] = {static_cast<Star>(s), from_[i][static_cast<std::size_t>(s)]};
      }
    }
  }

 private:
  const std::array<Pillar, 4>& p_;
  std::array<PillarStars, 4>& out_;
  std::array<std::uint64_t, 4> found_{};
  std::array<std::array<StarSource, kStarCount>, 4> from_{};
};

void fromStem(Finder& f, Stem key, StarSource from) {
  const std::size_t k = at(key.number());
  f.onBranches(kTianYi[k], Star::TianYi, from);
  f.onBranches(kTaiJi[k], Star::TaiJi, from);
  f.onBranch(kWenChang[k], Star::WenChang, from);
  f.onBranch(kGuoYin[k], Star::GuoYin, from);
}

void fromDayStem(Finder& f, Stem key) {
  const std::size_t k = at(key.number());
  const StarSource from = StarSource::DayStem;
  f.onBranch(kLu[k], Star::Lu, from);
  const int blade = Branch::cyclic(kLu[k] + 1).number();
  f.onBranch(blade, Star::YangRen, from);
  f.onBranch(Branch::cyclic(blade + 6).number(), Star::FeiRen, from);
  f.onBranch(kJinYu[k], Star::JinYu, from);
  f.onBranch(kHongYan[k], Star::HongYan, from);
}

void onStemOrBranch(Finder& f, int code, Star s) {
  if (code > 0)
    f.onStem(code, s, StarSource::MonthBranch);
  else
    f.onBranch(-code, s, StarSource::MonthBranch);
}

void fromMonthBranch(Finder& f, Branch month) {
  const std::size_t m = at(month.number());
  onStemOrBranch(f, kTianDe[m], Star::TianDe);
  onStemOrBranch(f, kTianDeHe[m], Star::TianDeHe);
  // 月德 by the month's 三合 group 申子辰 寅午戌 巳酉丑 亥卯未: 壬 丙 庚 甲; its 合 丁 辛 乙 己.
  static constexpr std::array<int, 4> kYueDe{9, 3, 7, 1}, kYueDeHe{4, 8, 2, 6};
  const auto g = static_cast<std::size_t>(kTriadGroup[m]);
  f.onStem(kYueDe[g], Star::YueDe, StarSource::MonthBranch);
  f.onStem(kYueDeHe[g], Star::YueDeHe, StarSource::MonthBranch);
  f.onBranch(Branch::cyclic(month.number() - 1).number(), Star::TianYiDoctor, StarSource::MonthBranch);
}

void fromBranch(Finder& f, int pillar, Branch key, StarSource from) {
  const auto g = static_cast<std::size_t>(kTriadGroup[at(key.number())]);
  static constexpr std::array<Star, 6> kStars{Star::YiMa, Star::TaoHua, Star::HuaGai,
                                              Star::JiangXing, Star::JieSha, Star::WangShen};
  for (std::size_t i = 0; i < kStars.size(); ++i) f.onBranch(kByTriad[i][g], kStars[i], from, pillar);
}

void fromYearBranch(Finder& f, Branch year, bool forward) {
  const StarSource from = StarSource::YearBranch;
  const int y = year.number();
  const auto g = static_cast<std::size_t>(kTriadGroup[at(y)]);
  const auto season = static_cast<std::size_t>(seasonOf(y));
  f.onBranch(kByTriad[6][g], Star::ZaiSha, from, 0);
  f.onBranch(kGuChen[season], Star::GuChen, from, 0);
  f.onBranch(kGuaSu[season], Star::GuaSu, from, 0);
  // 红鸾: 卯 for 子, one back for each branch forward; 天喜 clashes it.
  const int hongLuan = Branch::cyclic(4 - (y - 1)).number();
  f.onBranch(hongLuan, Star::HongLuan, from, 0);
  f.onBranch(Branch::cyclic(hongLuan + 6).number(), Star::TianXi, from, 0);
  f.onBranch(Branch::cyclic(y + 2).number(), Star::SangMen, from, 0);
  f.onBranch(Branch::cyclic(y - 2).number(), Star::DiaoKe, from, 0);
  f.onBranch(Branch::cyclic(y + 6 + (forward ? 1 : -1)).number(), Star::YuanChen, from, 0);
}

bool has(std::uint64_t set, int pair) { return set >> (pair - 1) & 1u; }

void fromDayPillar(Finder& f, const std::array<Pillar, 4>& p) {
  const int day = p[2].cycleNumber();
  const StarSource from = StarSource::DayPillar;
  if (has(kKuiGang, day)) f.add(2, Star::KuiGang, from);
  if (has(kYinChaYangCuo, day)) f.add(2, Star::YinChaYangCuo, from);
  if (has(kShiEDaBai, day)) f.add(2, Star::ShiEDaBai, from);
  if (has(kGuLuan, day)) f.add(2, Star::GuLuan, from);
  if (has(kBaZhuan, day)) f.add(2, Star::BaZhuan, from);
  if (has(kJiuChou, day)) f.add(2, Star::JiuChou, from);
  // Seasons by the month branch: 寅卯辰 spring .. 亥子丑 winter.
  const auto season = static_cast<std::size_t>((seasonOf(p[1].branch.number()) + 3) % 4);
  if (day == kTianShe[season]) f.add(2, Star::TianShe, from);
  if (has(kJinShen, day)) f.add(2, Star::JinShen, from);
  if (has(kJinShen, p[3].cycleNumber())) f.add(3, Star::JinShen, StarSource::HourPillar);
  const auto voidPair = voidPairOf(p[2]);
  for (int i : {0, 1, 3}) {
    const Branch b = p[static_cast<std::size_t>(i)].branch;
    if (b == voidPair[0] || b == voidPair[1]) f.add(i, Star::KongWang, from);
  }
}

}  // namespace

void findStars(const std::array<Pillar, 4>& pillars, vestrel::Sex sex, std::array<PillarStars, 4>& stars) {
  Finder f(pillars, stars);
  fromStem(f, pillars[0].stem, StarSource::YearStem);
  fromStem(f, pillars[2].stem, StarSource::DayStem);
  fromDayStem(f, pillars[2].stem);
  fromMonthBranch(f, pillars[1].branch);
  fromBranch(f, 0, pillars[0].branch, StarSource::YearBranch);
  fromBranch(f, 2, pillars[2].branch, StarSource::DayBranch);
  fromYearBranch(f, pillars[0].branch, countsForward(pillars[0].stem, sex));
  fromDayPillar(f, pillars);
  f.finish();
}

}  // namespace tess
