// The sexagenary vocabulary: pairs, sound elements, ten gods, elements and lookups by name.
#include "vocabulary/vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tess {
namespace {

using vestrel::Branch;
using vestrel::Pillar;
using vestrel::Stem;

// Both routes to a pair must agree: Pillar::fromCycle(i) and kPillars[i - 1]. The cases at 1, 11,
// 21 … 51 are the 甲 heads of each ten, and they show stems repeating every 10 and branches every
// 12. For example, 13 gives stem (13-1)%10+1 = 3 (丙) and branch (13-1)%12+1 = 1 (子).
TEST(PillarNames, NamedEntriesAndDecadeHeads) {
  const struct { int i; const char* pair; } cases[] = {
      {1, "甲子"},  {2, "乙丑"},  {3, "丙寅"},  {10, "癸酉"}, {11, "甲戌"}, {12, "乙亥"},
      {13, "丙子"}, {21, "甲申"}, {31, "甲午"}, {41, "甲辰"}, {51, "甲寅"}, {59, "壬戌"},
      {60, "癸亥"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pillarName(Pillar::fromCycle(c.i)), c.pair) << c.i;
    EXPECT_EQ(pillarName(kPillars[static_cast<std::size_t>(c.i - 1)]), c.pair) << c.i;
  }
}

// Every one of the sixty pairs must survive each lookup and come back unchanged. A name is six
// bytes: the stem is its first three and the branch its last three, since each character is three
// UTF-8 bytes.
TEST(PillarNames, LookupsRoundTrip) {
  std::set<std::string_view> seen;
  for (int i = 1; i <= kPairCount; ++i) {
    const Pillar p = kPillars[static_cast<std::size_t>(i - 1)];
    const std::string_view pair = pillarName(p);
    seen.insert(pair);
    EXPECT_EQ(p.cycleNumber(), i);
    EXPECT_EQ(p.text(), pair);
    EXPECT_EQ(pillarNamed(pair), p);
    EXPECT_EQ(stemNamed(pair.substr(0, 3)), p.stem);
    EXPECT_EQ(branchNamed(pair.substr(3)), p.branch);
    EXPECT_EQ(pillarOf(p.stem, p.branch), p);
  }
  // Sixty distinct names means no two pairs share a slice of the byte table.
  EXPECT_EQ(seen.size(), 60u);
  // 甲 is yang and 丑 is yin, and Stem(1) with Branch(2) is the same mismatch. Such a Pillar has
  // cycle number 0, so its name and sound element are both the empty text.
  EXPECT_EQ(pillarNamed("甲丑"), std::nullopt);  // polarities differ: no such pair
  EXPECT_EQ(pillarOf(Stem(1), Branch(2)), std::nullopt);
  EXPECT_EQ(pillarName(Pillar{Stem(1), Branch(2)}), "");
  EXPECT_EQ(soundElement(Pillar{Stem(1), Branch(2)}), "");
  EXPECT_EQ(pillarNamed(""), std::nullopt);
  // The trailing blank makes seven bytes and "甲" is three, so the six-byte length check rejects
  // both before any lookup.
  EXPECT_EQ(pillarNamed("甲子 "), std::nullopt);
  EXPECT_EQ(pillarNamed("甲"), std::nullopt);
  EXPECT_EQ(stemNamed("子"), std::nullopt);
  EXPECT_EQ(branchNamed("甲"), std::nullopt);
  EXPECT_EQ(stemNamed(""), std::nullopt);
  // Six bytes never equal one three-byte stem name.
  EXPECT_EQ(stemNamed("甲乙"), std::nullopt);
}

// kStems and kBranches are built from numbers 1..N in order, so joining their names must give the
// traditional sequences.
TEST(StemAndBranchLists, FollowTheirTexts) {
  std::string stems, branches;
  for (Stem s : kStems) stems += s.name();
  for (Branch b : kBranches) branches += b.name();
  EXPECT_EQ(stems, "甲乙丙丁戊己庚辛壬癸");
  EXPECT_EQ(branches, "子丑寅卯辰巳午未申酉戌亥");
  for (int i = 1; i <= kStemCount; ++i) EXPECT_EQ(kStems[static_cast<std::size_t>(i - 1)].number(), i);
  for (int i = 1; i <= kBranchCount; ++i) EXPECT_EQ(kBranches[static_cast<std::size_t>(i - 1)].number(), i);
}

// Pairs 2k-1 and 2k share table entry k-1. For example, 壬午 is pair 19, and (19-1)/2 = 9 picks the
// tenth name, the one with the blank.
TEST(SoundElements, CouplesShareTheirName) {
  EXPECT_EQ(soundElement(*pillarNamed("甲子")), "海中金");
  EXPECT_EQ(soundElement(*pillarNamed("癸亥")), "大海水");
  // Name 10 keeps its trailing blank.
  EXPECT_EQ(soundElement(*pillarNamed("壬午")), "杨柳木 ");
  EXPECT_EQ(soundElement(*pillarNamed("癸未")), "杨柳木 ");
  EXPECT_EQ(soundElement(*pillarNamed("戊子")), "霹雷火");
  EXPECT_EQ(soundElement(*pillarNamed("庚戌")), "钗钐金");
  std::set<std::string_view> names;
  for (int k = 1; k <= 30; ++k) {
    EXPECT_EQ(soundElement(Pillar::fromCycle(2 * k - 1)), soundElement(Pillar::fromCycle(2 * k))) << k;
    names.insert(soundElement(Pillar::fromCycle(2 * k)));
  }
  EXPECT_EQ(names.size(), 30u);
}

// tenGodOf takes the other stem first and the day stem second. For 戊 against 甲: Earth 2 minus Wood
// 0 gives relation 2, and same polarity gives 2·2+0 = 4, PianCai (财). 己 differs in polarity,
// giving 5 (才).
TEST(TenGods, MatchTheTraditionalTable) {
  // Rows: day stem 甲..癸; columns: other stem 甲..癸.
  const char* rows[] = {
      "比劫食伤财才杀官枭印", "劫比伤食才财官杀印枭", "枭印比劫食伤财才杀官",
      "印枭劫比伤食才财官杀", "杀官枭印比劫食伤财才", "官杀印枭劫比伤食才财",
      "财才杀官枭印比劫食伤", "才财官杀印枭劫比伤食", "食伤财才杀官枭印比劫",
      "伤食才财官杀印枭劫比",
  };
  for (Stem day : kStems) {
    std::string row;
    for (Stem other : kStems) row += tenGodCharacter(tenGodOf(other, day));
    EXPECT_EQ(row, rows[day.number() - 1]) << "day stem " << day.name();
  }
  EXPECT_EQ(tenGodCharacter(tenGodOf(*stemNamed("戊"), *stemNamed("甲"))), "财");
  EXPECT_EQ(tenGodCharacter(tenGodOf(*stemNamed("己"), *stemNamed("甲"))), "才");
  EXPECT_EQ(tenGodCharacter(tenGodOf(*stemNamed("甲"), *stemNamed("庚"))), "财");
  // 辛 is Metal 3 minus Wood 0, so relation 3; opposite polarity makes it 7, ZhengGuan.
  // static_assert also proves tenGodOf runs at compile time.
  static_assert(tenGodOf(Stem(8), Stem(1)) == TenGod::ZhengGuan);  // 辛 is 甲's officer
  static_assert(tenGodOf(Stem(5), Stem(1)) == TenGod::PianCai);    // 戊 财
}

// Each day stem sees all ten gods once, and each other stem bears all ten once across the day
// stems.
TEST(TenGods, AreALatinSquare) {
  for (Stem a : kStems) {
    std::set<TenGod> row, column;
    for (Stem b : kStems) {
      row.insert(tenGodOf(a, b));
      column.insert(tenGodOf(b, a));
    }
    EXPECT_EQ(row.size(), 10u) << a.name();
    EXPECT_EQ(column.size(), 10u) << a.name();
  }
}

TEST(TenGods, OrderIsTheRowOfJia) {
  const char* order[] = {"比", "劫", "食", "伤", "财", "才", "杀", "官", "枭", "印"};
  for (int k = 0; k < kTenGodCount; ++k) {
    const TenGod god = static_cast<TenGod>(k);
    EXPECT_EQ(tenGodCharacter(god), order[k]);
    EXPECT_EQ(tenGodOfCharacter(order[k]), god);
    EXPECT_EQ(tenGodOf(kStems[static_cast<std::size_t>(k)], Stem(1)), god);
  }
  // The ten-god characters are never empty, so "" matches none of them.
  EXPECT_EQ(tenGodOfCharacter("日"), std::nullopt);
  EXPECT_EQ(tenGodOfCharacter(""), std::nullopt);
}

TEST(Elements, FollowTheStemCouples) {
  const Element expected[] = {Element::Wood,  Element::Wood,  Element::Fire,  Element::Fire,
                              Element::Earth, Element::Earth, Element::Metal, Element::Metal,
                              Element::Water, Element::Water};
  for (Stem s : kStems) EXPECT_EQ(elementOf(s), expected[s.number() - 1]) << s.name();
}

// pillarOfYear passes year - 3 to fromCycle. The cases expect that number to wrap modulo 60, zero
// and negatives included: year 4 gives 1 (甲子), year 3 gives 0 (癸亥), and -57 gives -60 (癸亥).
TEST(PillarOfYear, CountsFrom1984) {
  const struct { int year; const char* pair; } cases[] = {
      {1984, "甲子"}, {2043, "癸亥"}, {2040, "庚申"}, {1901, "辛丑"}, {2100, "庚申"},
      {1900, "庚子"}, {2026, "丙午"}, {4, "甲子"}, {3, "癸亥"}, {-57, "癸亥"},
  };
  for (const auto& c : cases) EXPECT_EQ(pillarName(pillarOfYear(c.year)), c.pair) << c.year;
}

}  // namespace
}  // namespace tess
