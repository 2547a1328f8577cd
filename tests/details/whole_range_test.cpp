// Every realistic four-pillar combination (60 years × 12 months × 60 days × 12 hours, the
// month and hour stems following from the year and day stems) with both sexes: every field of
// the chart is defined, no star from the year or day branch sits on that same pillar because
// of it, the stars on each pillar are those the table predicts, and the pair relations are
// those of their tables. The prediction reads the table as written out in words below, with
// code of its own, so that it shares nothing with the chart's lookup.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "details/chart_details.h"

namespace {

// A stem's index is its position here from 0, so 甲 is 0 and 癸 is 9; the chart's Stem numbers are
// these plus one, as the input built in the test shows.
constexpr std::string_view kStems = "甲乙丙丁戊己庚辛壬癸";
// Branch indices likewise run from 子 at 0 to 亥 at 11, and a branch's index is also the bit it
// takes in a BranchSets word.
constexpr std::string_view kBranches = "子丑寅卯辰巳午未申酉戌亥";

// The three-byte characters of a text, blanks and commas left out.
std::vector<std::string_view> chars(std::string_view text) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Every byte from 0x80 up is taken as the lead byte of a three-byte UTF-8 character, which
    // holds for the CJK characters of these tables; ASCII blanks and commas are skipped one byte
    // at a time.
    if (c < 0x80) {
      ++i;
      continue;
    }
    out.push_back(text.substr(i, 3));
    i += 3;
  }
  return out;
}
// Counts by characters, not bytes, and gives -1 for a character not in the list; callers that cast
// the result to an index rely on it being found.
int indexIn(std::string_view list, std::string_view c) {
  const auto all = chars(list);
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == c) return static_cast<int>(i);
  return -1;
}
int stemIx(std::string_view c) { return indexIn(kStems, c); }
int branchIx(std::string_view c) { return indexIn(kBranches, c); }
bool isStem(std::string_view c) { return stemIx(c) >= 0; }

// Groups "甲戊庚 丑未, 乙己 子申": the stems (or branches) before the blank map to the
// characters after it.
std::vector<std::pair<std::vector<std::string_view>, std::vector<std::string_view>>> groups(std::string_view table) {
  std::vector<std::pair<std::vector<std::string_view>, std::vector<std::string_view>>> out;
  std::size_t start = 0;
  while (start < table.size()) {
    // A group ends at the next comma-and-blank or at the end of the text; stepping two past that
    // end skips the separator, and after the last group start lies beyond the size, which ends the
    // loop.
    std::size_t end = table.find(", ", start);
    if (end == std::string_view::npos) end = table.size();
    const std::string_view group = table.substr(start, end - start);
    // Only the first blank splits a group, so keys and values may each hold several characters.
    const std::size_t blank = group.find(' ');
    out.push_back({chars(group.substr(0, blank)), chars(group.substr(blank + 1))});
    start = end + 2;
  }
  return out;
}

using BranchSets = std::array<std::uint16_t, 10>;  // by stem, bit per branch
// Each key stem gets the bits of every value branch: "甲戊庚 丑未" sets bits 1 and 7 on entries 0, 4
// and 6.
BranchSets stemGroups(std::string_view table) {
  BranchSets sets{};
  for (const auto& [keys, values] : groups(table))
    for (auto k : keys)
      for (auto v : values) sets[static_cast<std::size_t>(stemIx(k))] |= static_cast<std::uint16_t>(1u << branchIx(v));
  return sets;
}
// Needs ten branch characters, the s-th being the one branch of stem s, so each entry holds
// exactly one bit.
BranchSets stemList(std::string_view list) {
  BranchSets sets{};
  const auto c = chars(list);
  for (std::size_t s = 0; s < 10; ++s) sets[s] = static_cast<std::uint16_t>(1u << branchIx(c[s]));
  return sets;
}
// "甲卯 乙辰 丙戊午": the last character of each word is the branch of the stems before it.
BranchSets stemWords(std::string_view words) {
  BranchSets sets{};
  std::size_t start = 0;
  while (start < words.size()) {
    std::size_t end = words.find(' ', start);
    if (end == std::string_view::npos) end = words.size();
    const auto c = chars(words.substr(start, end - start));
    // All characters of a word but its last are stems, so "丙戊午" gives 午's bit to both 丙 and 戊.
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
      sets[static_cast<std::size_t>(stemIx(c[i]))] |= static_cast<std::uint16_t>(1u << branchIx(c.back()));
    start = end + 1;
  }
  return sets;
}
// By the three-combination group of a branch, in the order 申子辰, 寅午戌, 巳酉丑, 亥卯未.
std::array<int, 12> byGroup(std::string_view order, std::string_view values) {
  std::array<int, 12> out{};
  const auto v = chars(values);
  const auto g = chars(order);
  // Characters of the order come in threes, so i / 3 picks the group's value: with kTriads, 申, 子
  // and 辰 (i = 0..2) all map to the first value.
  for (std::size_t i = 0; i < g.size(); ++i) out[static_cast<std::size_t>(branchIx(g[i]))] = branchIx(v[i / 3]);
  return out;
}
constexpr std::string_view kTriads = "申子辰寅午戌巳酉丑亥卯未";
// Winter first, then spring, summer and autumn, so byGroup gives one value per season.
constexpr std::string_view kSeasons = "亥子丑寅卯辰巳午未申酉戌";
// Bit n stands for the n-th pair of the sixty-cycle counted from 0 at 甲子: 庚辰 is stem 6 and branch
// 4, and only n = 16 has 16 % 10 = 6 and 16 % 12 = 4. A pair whose stem and branch differ in
// parity matches no n and adds nothing.
std::uint64_t pairSet(std::string_view pairs) {
  std::uint64_t set = 0;
  const auto c = chars(pairs);
  for (std::size_t i = 0; i + 1 < c.size(); i += 2)
    for (int n = 0; n < 60; ++n)
      if (n % 10 == stemIx(c[i]) && n % 12 == branchIx(c[i + 1])) set |= std::uint64_t{1} << n;
  return set;
}

// The table, as the documented words give it.
struct Table {
  BranchSets tianYi = stemGroups("甲戊庚 丑未, 乙己 子申, 丙丁 亥酉, 辛 寅午, 壬癸 卯巳");
  BranchSets taiJi = stemGroups("甲乙 子午, 丙丁 卯酉, 戊己 辰戌丑未, 庚辛 寅亥, 壬癸 巳申");
  BranchSets wenChang = stemList("巳 午 申 酉 申 酉 亥 子 寅 卯");
  BranchSets guoYin = stemList("戌 亥 丑 寅 丑 寅 辰 巳 未 申");
  BranchSets lu = stemList("寅 卯 巳 午 巳 午 申 酉 亥 子");
  BranchSets yangRen = stemWords("甲卯 乙辰 丙戊午 丁己未 庚酉 辛戌 壬子 癸丑");
  BranchSets jinYu = stemList("辰 巳 未 申 未 申 戌 亥 丑 寅");
  BranchSets hongYan = stemList("午 午 寅 未 辰 辰 戌 酉 子 申");
  // 寅 .. 丑; a stem is searched among the stems, a branch among the branches.
  std::vector<std::pair<bool, int>> tianDe = stemOrBranch("丁 申 壬 辛 亥 甲 癸 寅 丙 乙 巳 庚");
  std::vector<std::pair<bool, int>> tianDeHe = stemOrBranch("壬 巳 丁 丙 寅 己 戊 亥 辛 庚 申 乙");
  std::array<int, 12> yueDe = stemByGroup("寅午戌 丙, 申子辰 壬, 亥卯未 甲, 巳酉丑 庚");
  std::array<int, 12> yueDeHe = stemByGroup("寅午戌 辛, 申子辰 丁, 亥卯未 己, 巳酉丑 乙");
  // Keyed by branch index, each value a branch index: yiMa[子] is 寅 because 子 lies in the first
  // triad.
  std::array<int, 12> yiMa = byGroup(kTriads, "寅 申 亥 巳");
  std::array<int, 12> taoHua = byGroup(kTriads, "酉 卯 午 子");
  std::array<int, 12> huaGai = byGroup(kTriads, "辰 戌 丑 未");
  std::array<int, 12> jiangXing = byGroup(kTriads, "子 午 酉 卯");
  std::array<int, 12> jieSha = byGroup(kTriads, "巳 亥 寅 申");
  std::array<int, 12> wangShen = byGroup(kTriads, "亥 巳 申 寅");
  std::array<int, 12> zaiSha = byGroup(kTriads, "午 子 卯 酉");
  std::array<int, 12> guChen = byGroup(kSeasons, "寅 巳 申 亥");
  std::array<int, 12> guaSu = byGroup(kSeasons, "戌 丑 辰 未");
  std::vector<int> hongLuan = branchList("卯 寅 丑 子 亥 戌 酉 申 未 午 巳 辰");  // 子 .. 亥
  std::uint64_t kuiGang = pairSet("庚辰 庚戌 壬辰 戊戌");
  std::uint64_t yinCha = pairSet("丙子 丁丑 戊寅 辛卯 壬辰 癸巳 丙午 丁未 戊申 辛酉 壬戌 癸亥");
  std::uint64_t shiE = pairSet("甲辰 乙巳 丙申 丁亥 戊戌 己丑 庚辰 辛巳 壬申 癸亥");
  std::uint64_t guLuan = pairSet("甲寅 乙巳 丙午 丁巳 戊午 戊申 辛亥 壬子");
  std::uint64_t baZhuan = pairSet("甲寅 乙卯 丁未 戊戌 己未 庚申 辛酉 癸丑");
  std::uint64_t jiuChou = pairSet("戊子 戊午 壬子 壬午 乙卯 乙酉 己卯 己酉 辛卯 辛酉");
  // Indexed by month branch: each month of a season holds the bit of that season's one day pair.
  std::array<std::uint64_t, 12> tianShe = sheByMonth("寅卯辰 戊寅, 巳午未 甲午, 申酉戌 戊申, 亥子丑 甲子");
  std::uint64_t jinShen = pairSet("乙丑 己巳 癸酉");

  // These static helpers can serve the member initializers above because those initializers are
  // compiled in the complete class; this one tags each character as stem or branch along with its
  // index.
  static std::vector<std::pair<bool, int>> stemOrBranch(std::string_view list) {
    std::vector<std::pair<bool, int>> out;
    for (auto c : chars(list)) out.push_back(isStem(c) ? std::pair{true, stemIx(c)} : std::pair{false, branchIx(c)});
    return out;
  }
  static std::vector<int> branchList(std::string_view list) {
    std::vector<int> out;
    for (auto c : chars(list)) out.push_back(branchIx(c));
    return out;
  }
  static std::array<int, 12> stemByGroup(std::string_view table) {
    std::array<int, 12> out{};
    for (const auto& [keys, values] : groups(table))
      for (auto k : keys) out[static_cast<std::size_t>(branchIx(k))] = stemIx(values[0]);
    return out;
  }
  // The two value characters are joined back into one pair, so each month gets a one-bit set.
  static std::array<std::uint64_t, 12> sheByMonth(std::string_view table) {
    std::array<std::uint64_t, 12> out{};
    for (const auto& [keys, values] : groups(table))
      for (auto k : keys) out[static_cast<std::size_t>(branchIx(k))] = pairSet(std::string(values[0]) + std::string(values[1]));
    return out;
  }
};

// Holds zero-based indices per pillar: year, month, day, hour. pair gives the sixty-cycle index,
// or -1 when stem and branch differ in parity; the test builds only matching pillars, since every
// month and hour stem it makes shares its branch's parity.
struct Chart {
  std::array<int, 4> stem{}, branch{};  // from 0
  int pair(int i) const {
    for (int n = 0; n < 60; ++n)
      if (n % 10 == stem[static_cast<std::size_t>(i)] && n % 12 == branch[static_cast<std::size_t>(i)]) return n;
    return -1;
  }
};

using Predicted = std::array<std::uint64_t, 4>;  // star bits per pillar

// Builds the expected star bits of each pillar straight from the Table, apart from the chart's own
// lookup; male changes only the 元辰 direction.
Predicted predict(const Table& t, const Chart& c, bool male) {
  Predicted p{};
  const auto put = [&p](int pillar, tess::Star s) { p[static_cast<std::size_t>(pillar)] |= std::uint64_t{1} << static_cast<int>(s); };
  // Marks every pillar whose branch is in the set except skip, which is -1 when no pillar is left
  // out.
  const auto onBranches = [&](std::uint16_t set, tess::Star s, int skip) {
    for (int i = 0; i < 4; ++i)
      if (i != skip && (set >> c.branch[static_cast<std::size_t>(i)] & 1u)) put(i, s);
  };
  // Wraps any offset into 0..11 first, so y - 2 for a 子 year (y = 0) gives ((-2 % 12) + 12) % 12 =
  // 10, 戌.
  const auto onBranch = [&](int b, tess::Star s, int skip) { onBranches(static_cast<std::uint16_t>(1u << ((b % 12 + 12) % 12)), s, skip); };
  // Marks every pillar with that stem, the month or day pillar whose stem is the source included.
  const auto onStem = [&](int st, tess::Star s) {
    for (int i = 0; i < 4; ++i)
      if (c.stem[static_cast<std::size_t>(i)] == st) put(i, s);
  };
  // These four stars are looked up from both the year and the day stem; a pillar found from both
  // keeps one bit, just as bitsOf merges them.
  for (int key : {c.stem[0], c.stem[2]}) {
    const auto k = static_cast<std::size_t>(key);
    onBranches(t.tianYi[k], tess::Star::TianYi, -1);
    onBranches(t.taiJi[k], tess::Star::TaiJi, -1);
    onBranches(t.wenChang[k], tess::Star::WenChang, -1);
    onBranches(t.guoYin[k], tess::Star::GuoYin, -1);
  }
  const auto d = static_cast<std::size_t>(c.stem[2]);
  onBranches(t.lu[d], tess::Star::Lu, -1);
  onBranches(t.yangRen[d], tess::Star::YangRen, -1);
  // 飞刃 is the branch opposite each 羊刃 branch: a 甲 day's 卯 (3) puts 飞刃 on 酉 (9).
  for (int b = 0; b < 12; ++b)
    if (t.yangRen[d] >> b & 1u) onBranch(b + 6, tess::Star::FeiRen, -1);
  onBranches(t.jinYu[d], tess::Star::JinYu, -1);
  onBranches(t.hongYan[d], tess::Star::HongYan, -1);
  const int month = c.branch[1];
  // The 天德 lists start at the 寅 month, so 寅 (2) maps to 0 and 丑 (1) to 11; a 卯 month reads entry
  // 1, the branch 申.
  const auto fromTiger = static_cast<std::size_t>((month + 10) % 12);
  for (auto [list, star] : {std::pair{&t.tianDe, tess::Star::TianDe}, std::pair{&t.tianDeHe, tess::Star::TianDeHe}}) {
    const auto [stem, index] = (*list)[fromTiger];
    if (stem)
      onStem(index, star);
    else
      onBranch(index, star, -1);
  }
  // 月德 and its 合 are indexed by the month branch itself and land on stems, the month pillar's own
  // stem included.
  onStem(t.yueDe[static_cast<std::size_t>(month)], tess::Star::YueDe);
  onStem(t.yueDeHe[static_cast<std::size_t>(month)], tess::Star::YueDeHe);
  // The branch just before the month branch, wrapping so that 子's predecessor is 亥.
  onBranch(month - 1, tess::Star::TianYiDoctor, -1);
  // The year branch and the day branch each look these up, and neither marks its own pillar: a 辰
  // year finds 华盖 on a 辰 day but not on itself.
  for (int from : {0, 2}) {
    const auto k = static_cast<std::size_t>(c.branch[static_cast<std::size_t>(from)]);
    onBranch(t.yiMa[k], tess::Star::YiMa, from);
    onBranch(t.taoHua[k], tess::Star::TaoHua, from);
    onBranch(t.huaGai[k], tess::Star::HuaGai, from);
    onBranch(t.jiangXing[k], tess::Star::JiangXing, from);
    onBranch(t.jieSha[k], tess::Star::JieSha, from);
    onBranch(t.wangShen[k], tess::Star::WangShen, from);
  }
  const int y = c.branch[0];
  const auto yk = static_cast<std::size_t>(y);
  // From here on only the year branch is the key, and the year pillar is always skipped.
  onBranch(t.zaiSha[yk], tess::Star::ZaiSha, 0);
  onBranch(t.guChen[yk], tess::Star::GuChen, 0);
  onBranch(t.guaSu[yk], tess::Star::GuaSu, 0);
  const int hong = t.hongLuan[yk];
  onBranch(hong, tess::Star::HongLuan, 0);
  onBranch(hong + 6, tess::Star::TianXi, 0);
  onBranch(y + 2, tess::Star::SangMen, 0);
  onBranch(y - 2, tess::Star::DiaoKe, 0);
  const bool yangYear = c.stem[0] % 2 == 0;
  // Yang year with a man or yin year with a woman counts one past the clash, otherwise one before:
  // a 甲子 man gets 0 + 6 + 1 = 7, 未, a 甲子 woman 5, 巳.
  onBranch(y + 6 + (yangYear == male ? 1 : -1), tess::Star::YuanChen, 0);
  // Cycle index of the day pillar, tested against each day-pillar set; 天赦 reads the set of the
  // month branch.
  const int day = c.pair(2);
  const auto in = [day](std::uint64_t set) { return (set >> day & 1u) != 0; };
  if (in(t.kuiGang)) put(2, tess::Star::KuiGang);
  if (in(t.yinCha)) put(2, tess::Star::YinChaYangCuo);
  if (in(t.shiE)) put(2, tess::Star::ShiEDaBai);
  if (in(t.guLuan)) put(2, tess::Star::GuLuan);
  if (in(t.baZhuan)) put(2, tess::Star::BaZhuan);
  if (in(t.jiuChou)) put(2, tess::Star::JiuChou);
  if (in(t.tianShe[static_cast<std::size_t>(month)])) put(2, tess::Star::TianShe);
  if (in(t.jinShen)) put(2, tess::Star::JinShen);
  // 金神 alone is also checked on the hour pillar.
  if (t.jinShen >> c.pair(3) & 1u) put(3, tess::Star::JinShen);
  // The day's decade opens at 甲 on the branch `day stem` places back.
  const int opening = ((c.branch[2] - c.stem[2]) % 12 + 12) % 12;
  for (int i : {0, 1, 3}) {
    const int b = c.branch[static_cast<std::size_t>(i)];
    // The void pair is the two branches after the decade's ten: for 戊寅, (2 - 4) wraps to 10, the
    // 甲戌 decade, so 申 (8) and 酉 (9) are void; the day pillar itself is never marked.
    if (b == (opening + 10) % 12 || b == (opening + 11) % 12) put(i, tess::Star::KongWang);
  }
  return p;
}

// How many of the pair tables list the two characters: 五合 相冲 of stems; 六合 六冲 六害 相破
// of branches.
struct PairTables {
  // Twelve rows for stems too, of which ten are used; a cell counts how many tables list the pair,
  // so it can exceed one.
  std::array<std::array<int, 12>, 12> stems{}, branches{};
  PairTables() {
    const auto add = [](auto& m, std::string_view list, std::string_view names) {
      const auto x = chars(list);
      for (std::size_t i = 0; i + 1 < x.size(); i += 2) {
        const auto p = static_cast<std::size_t>(indexIn(names, x[i])), q = static_cast<std::size_t>(indexIn(names, x[i + 1]));
        ++m[p][q];
        ++m[q][p];
      }
    };
    add(stems, "甲己 乙庚 丙辛 丁壬 戊癸", kStems);
    add(stems, "甲庚 乙辛 丙壬 丁癸", kStems);
    // 六合, 六冲, 六害 and 相破 in turn; 寅亥 and 巳申 appear under both 六合 and 相破, so each of those pairs
    // counts 2.
    add(branches, "子丑 寅亥 卯戌 辰酉 巳申 午未", kBranches);
    add(branches, "子午 丑未 寅申 卯酉 辰戌 巳亥", kBranches);
    add(branches, "子未 丑午 寅巳 卯辰 申亥 酉戌", kBranches);
    add(branches, "子酉 卯午 辰丑 未戌 寅亥 巳申", kBranches);
  }
};

// Sums over the six pairs of positions among the four pillars, stems and branches alike; no table
// lists a character with itself, so a repeated character adds nothing.
int predictedPairRelations(const PairTables& t, const Chart& c) {
  int n = 0;
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = i + 1; j < 4; ++j) {
      n += t.stems[static_cast<std::size_t>(c.stem[i])][static_cast<std::size_t>(c.stem[j])];
      n += t.branches[static_cast<std::size_t>(c.branch[i])][static_cast<std::size_t>(c.branch[j])];
    }
  return n;
}

// Counts only the six kinds the pair tables cover; triads, half combinations and punishments are
// left out so the two totals compare like with like.
int countedPairRelations(const std::vector<tess::ChartRelation>& relations) {
  int n = 0;
  for (const auto& r : relations)
    switch (r.kind) {
      case tess::RelationKind::StemCombination:
      case tess::RelationKind::StemClash:
      case tess::RelationKind::SixCombination:
      case tess::RelationKind::SixClash:
      case tess::RelationKind::SixHarm:
      case tess::RelationKind::Destruction: ++n; break;
      default: break;
    }
  return n;
}

// Repeated stars on a pillar merge into one bit; every star value must be below 64 for the shift.
std::uint64_t bitsOf(const tess::PillarStars& stars) {
  std::uint64_t bits = 0;
  for (const auto& s : stars) bits |= std::uint64_t{1} << static_cast<int>(s.star);
  return bits;
}

// Every field of the chart holds a value that names something.
void expectDefined(const tess::ChartDetails& d, const Chart& c) {
  for (int i = 0; i < 4; ++i) {
    const auto& p = d.pillars[static_cast<std::size_t>(i)];
    ASSERT_EQ(p.pillar.stem.number(), c.stem[static_cast<std::size_t>(i)] + 1);
    ASSERT_EQ(p.pillar.branch.number(), c.branch[static_cast<std::size_t>(i)] + 1);
    ASSERT_EQ(p.stemGod.has_value(), i != 2);
    ASSERT_FALSE(tess::stemGodName(p, d.sex).empty());
    ASSERT_GE(p.hidden.count, 1);
    for (const auto& h : p.hidden) ASSERT_FALSE(tess::tenGodName(h.god).empty());
    ASSERT_FALSE(tess::stageName(p.stage).empty());
    ASSERT_FALSE(tess::stageName(p.selfStage).empty());
    ASSERT_FALSE(tess::nayinName(p.nayin).empty());
    ASSERT_NE(p.voidPair[0], p.voidPair[1]);
    for (const auto& s : p.stars) ASSERT_FALSE(tess::starName(s.star).empty());
  }
  for (const auto& palace : {d.taiYuan, d.taiXi, d.mingGong, d.shenGong}) ASSERT_NE(palace.cycleNumber(), 0);
  for (const auto& r : d.relations) ASSERT_FALSE(tess::relationKindName(r.kind).empty());
  int count = 0;
  double share = 0;
  for (int e = 0; e < 5; ++e) {
    count += d.elementCounts[static_cast<std::size_t>(e)];
    share += d.elementShares[static_cast<std::size_t>(e)];
  }
  // The four pillars hold eight characters, so element counts total 8 and shares total 1.
  ASSERT_EQ(count, 8);
  ASSERT_NEAR(share, 1.0, 1e-9);
  for (const auto& l : d.luck) ASSERT_NE(l.pillar.cycleNumber(), 0);
}

TEST(WholeRange, EveryRealisticChartWithBothSexes) {
  const Table t;
  const PairTables pairTables;
  // 五虎遁 and 五鼠遁 as their verses give them: the stem of the 寅 month, of the 子 hour.
  std::array<int, 10> tigerMonth{}, ratHour{};
  // Keyed by year stem for the 寅 month and by day stem for the 子 hour; both verses give only yang
  // stems.
  for (const auto& [keys, values] : groups("甲己 丙, 乙庚 戊, 丙辛 庚, 丁壬 壬, 戊癸 甲"))
    for (auto k : keys) tigerMonth[static_cast<std::size_t>(stemIx(k))] = stemIx(values[0]);
  for (const auto& [keys, values] : groups("甲己 甲, 乙庚 丙, 丙辛 戊, 丁壬 庚, 戊癸 壬"))
    for (auto k : keys) ratHour[static_cast<std::size_t>(stemIx(k))] = stemIx(values[0]);

  // Per star and pillar, how many charts showed it and how many the Table predicted, so a mismatch
  // can be reported by star after the loop.
  std::array<std::array<long long, 4>, tess::kStarCount> counted{}, predicted{};  // charts by star, pillar
  long long charts = 0, ownBranchStars = 0, pairMismatches = 0, starMismatches = 0;
  for (int year = 0; year < 60; ++year)
    for (int m = 0; m < 12; ++m)
      for (int day = 0; day < 60; ++day)
        for (int h = 0; h < 12; ++h) {
          Chart c;
          // Month m counts on from the 寅-month stem and hour h from the 子-hour stem: a 甲 year with
          // m = 1 gives (2 + 1) % 10 = 3 on branch 3, 丁卯.
          c.stem = {year % 10, (tigerMonth[static_cast<std::size_t>(year % 10)] + m) % 10, day % 10,
                    (ratHour[static_cast<std::size_t>(day % 10)] + h) % 10};
          c.branch = {year % 12, (2 + m) % 12, day % 12, h};
          tess::ChartDetailsInput in;
          in.year = {vestrel::Stem(c.stem[0] + 1), vestrel::Branch(c.branch[0] + 1)};
          in.month = {vestrel::Stem(c.stem[1] + 1), vestrel::Branch(c.branch[1] + 1)};
          in.day = {vestrel::Stem(c.stem[2] + 1), vestrel::Branch(c.branch[2] + 1)};
          in.hour = {vestrel::Stem(c.stem[3] + 1), vestrel::Branch(c.branch[3] + 1)};
          in.birthYear = 1984 + year;
          // Luck starts between 0 and 10 years after birth, varied with the day and hour.
          in.luckStartYear = in.birthYear + (day + h) % 11;
          for (const bool male : {true, false}) {
            in.sex = male ? vestrel::Sex::Male : vestrel::Sex::Female;
            const auto result = tess::chartDetails(in);
            ASSERT_TRUE(result.details) << result.error;
            const tess::ChartDetails& d = *result.details;
            ++charts;
            if (charts % 9973 == 0) expectDefined(d, c);  // a spread sample keeps the sanitizers quick
            // Both tallies must stay zero: a star keyed by the year branch on the year pillar, or
            // by the day branch on the day pillar.
            for (const auto& s : d.pillars[0].stars) ownBranchStars += s.from == tess::StarSource::YearBranch;
            for (const auto& s : d.pillars[2].stars) ownBranchStars += s.from == tess::StarSource::DayBranch;
            const Predicted p = predict(t, c, male);
            for (int i = 0; i < 4; ++i) {
              const std::uint64_t have = bitsOf(d.pillars[static_cast<std::size_t>(i)].stars);
              // Only the first five mismatches are reported by name; the count keeps rising for
              // the final check.
              if (have != p[static_cast<std::size_t>(i)] && ++starMismatches <= 5)
                ADD_FAILURE() << "stars on pillar " << i << " of " << d.pillars[0].pillar.text()
                              << d.pillars[1].pillar.text() << d.pillars[2].pillar.text() << d.pillars[3].pillar.text()
                              << (male ? " 男" : " 女") << " differ from the table's";
              for (int s = 0; s < tess::kStarCount; ++s) {
                counted[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)] += have >> s & 1u;
                predicted[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)] += p[static_cast<std::size_t>(i)] >> s & 1u;
              }
            }
            // Compared on the male pass only, so each four-pillar combination is checked once.
            if (male) pairMismatches += countedPairRelations(d.relations) != predictedPairRelations(pairTables, c);
          }
        }
  // 60 × 12 × 60 × 12 = 518400 combinations, each with both sexes.
  EXPECT_EQ(charts, 2 * 518400);
  EXPECT_EQ(ownBranchStars, 0);
  EXPECT_EQ(pairMismatches, 0);
  EXPECT_EQ(starMismatches, 0);
  for (int s = 0; s < tess::kStarCount; ++s)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(counted[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)],
                predicted[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)])
          << tess::starName(static_cast<tess::Star>(s)) << " on pillar " << i;
  const auto on = [&counted](tess::Star s, int pillar) {
    return counted[static_cast<std::size_t>(s)][static_cast<std::size_t>(pillar)];
  };
  // Counts the table predicts in closed form: a day-pillar star of k day pairs is on k × 60 × 12
  // × 12 charts of each sex; 魁罡 has four pairs, 金神 three (on the day, and as many on the hour).
  EXPECT_EQ(on(tess::Star::KuiGang, 2), 2LL * 4 * 60 * 12 * 12);
  EXPECT_EQ(on(tess::Star::JinShen, 2), 2LL * 3 * 60 * 12 * 12);
  EXPECT_EQ(on(tess::Star::JinShen, 3), 2LL * 3 * 60 * 12 * 12);
  // 天赦: one day pair per season, each month branch in one season: 60 × 12 × 12 per sex.
  EXPECT_EQ(on(tess::Star::TianShe, 2), 2LL * 60 * 12 * 12);
  // No year-branch star on the year pillar at all.
  EXPECT_EQ(on(tess::Star::ZaiSha, 0), 0);
  EXPECT_EQ(on(tess::Star::HongLuan, 0), 0);
}

}  // namespace
