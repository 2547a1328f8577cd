// The sexagenary vocabulary: pairs, sound elements, ten gods and lookups by position.
#include "vocabulary/vocabulary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tess {
namespace {

TEST(PairNames, NamedEntriesAndDecadeHeads) {
  const struct { int i; const char* pair; } cases[] = {
      {1, "甲子"},  {2, "乙丑"},  {3, "丙寅"},  {10, "癸酉"}, {11, "甲戌"}, {12, "乙亥"},
      {13, "丙子"}, {21, "甲申"}, {31, "甲午"}, {41, "甲辰"}, {51, "甲寅"}, {59, "壬戌"},
      {60, "癸亥"},
  };
  for (const auto& c : cases) EXPECT_EQ(PairNames[c.i], c.pair) << c.i;
}

TEST(PairNames, PositionsRoundTrip) {
  std::set<std::string_view> seen;
  for (int i = 1; i <= kPairCount; ++i) {
    const std::string_view pair = PairNames[i];
    seen.insert(pair);
    EXPECT_EQ(pairPosition(pair), i);
    EXPECT_EQ(stemNumber(pair.substr(0, 3)), stemOfPair(i));
    EXPECT_EQ(branchNumber(pair.substr(3)), branchOfPair(i));
    EXPECT_EQ(pairOf(stemOfPair(i), branchOfPair(i)), i);
  }
  EXPECT_EQ(seen.size(), 60u);
  EXPECT_EQ(pairPosition("甲丑"), 0);  // polarities differ: no such pair
  EXPECT_EQ(pairOf(1, 2), 0);
  EXPECT_EQ(pairPosition(""), 0);
  EXPECT_EQ(stemNumber("子"), 0);
  EXPECT_EQ(branchNumber("甲"), 0);
}

TEST(StemAndBranchLists, FollowTheirTexts) {
  std::string stems, branches;
  for (int i = 1; i <= kStemCount; ++i) stems += StemNames[i];
  for (int i = 1; i <= kBranchCount; ++i) branches += BranchNames[i];
  EXPECT_EQ(stems, "甲乙丙丁戊己庚辛壬癸");
  EXPECT_EQ(branches, "子丑寅卯辰巳午未申酉戌亥");
}

TEST(SoundElementNames, CouplesShareTheirName) {
  EXPECT_EQ(SoundElementNames[pairPosition("甲子")], "海中金");
  EXPECT_EQ(SoundElementNames[pairPosition("癸亥")], "大海水");
  // Name 10 keeps its trailing blank.
  EXPECT_EQ(SoundElementNames[pairPosition("壬午")], "杨柳木 ");
  EXPECT_EQ(SoundElementNames[pairPosition("癸未")], "杨柳木 ");
  EXPECT_EQ(SoundElementNames[pairPosition("戊子")], "霹雷火");
  EXPECT_EQ(SoundElementNames[pairPosition("庚戌")], "钗钐金");
  std::set<std::string_view> names;
  for (int k = 1; k <= 30; ++k) {
    EXPECT_EQ(SoundElementNames[2 * k - 1], SoundElementNames[2 * k]) << k;
    names.insert(SoundElementNames[2 * k]);
  }
  EXPECT_EQ(names.size(), 30u);
}

TEST(TenGodTable, MatchesTheTraditionalTable) {
  // Rows: day stem 甲..癸; columns: other stem 甲..癸.
  const char* rows[] = {
      "比劫食伤财才杀官枭印", "劫比伤食才财官杀印枭", "枭印比劫食伤财才杀官",
      "印枭劫比伤食才财官杀", "杀官枭印比劫食伤财才", "官杀印枭劫比伤食才财",
      "财才杀官枭印比劫食伤", "才财官杀印枭劫比伤食", "食伤财才杀官枭印比劫",
      "伤食才财官杀印枭劫比",
  };
  for (int day = 1; day <= kStemCount; ++day) {
    std::string row;
    for (int other = 1; other <= kStemCount; ++other) row += TenGodTable[other][day];
    EXPECT_EQ(row, rows[day - 1]) << "day stem " << StemNames[day];
  }
  EXPECT_EQ(TenGodTable[stemNumber("戊")][stemNumber("甲")], "财");
  EXPECT_EQ(TenGodTable[stemNumber("己")][stemNumber("甲")], "才");
  EXPECT_EQ(TenGodTable[stemNumber("甲")][stemNumber("庚")], "财");
}

TEST(TenGodTable, IsALatinSquare) {
  for (int i = 1; i <= kStemCount; ++i) {
    std::set<std::string_view> row, column;
    for (int j = 1; j <= kStemCount; ++j) {
      row.insert(TenGodTable[i][j]);
      column.insert(TenGodTable[j][i]);
    }
    EXPECT_EQ(row.size(), 10u) << i;
    EXPECT_EQ(column.size(), 10u) << i;
  }
}

TEST(TenGodOrder, NumbersNamesByTheRowOfJia) {
  const char* order[] = {"比", "劫", "食", "伤", "财", "才", "杀", "官", "枭", "印"};
  for (int k = 1; k <= kTenGodCount; ++k) {
    EXPECT_EQ(TenGodOrder[k], order[k - 1]);
    EXPECT_EQ(tenGodNumber(order[k - 1]), k);
  }
  EXPECT_EQ(tenGodNumber("日"), 0);
  for (int other = 1; other <= kStemCount; ++other) {
    for (int day = 1; day <= kStemCount; ++day) {
      EXPECT_EQ(TenGodOrder[tenGodNumber(other, day)], TenGodTable[other][day]);
    }
  }
}

TEST(PairOfYear, CountsFrom1984) {
  const struct { int year; const char* pair; } cases[] = {
      {1984, "甲子"}, {2043, "癸亥"}, {2040, "庚申"}, {1901, "辛丑"}, {2100, "庚申"},
      {1900, "庚子"}, {2026, "丙午"},
  };
  for (const auto& c : cases) EXPECT_EQ(PairNames[pairOfYear(c.year)], c.pair) << c.year;
}

using vestrel::Branch;
using vestrel::Pillar;
using vestrel::Stem;

TEST(TypedPillars, NamesAndLookupsRoundTrip) {
  std::set<std::string_view> seen;
  for (int i = 1; i <= kPairCount; ++i) {
    const Pillar p = kPillars[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(p.cycleNumber(), i);
    EXPECT_EQ(pillarName(p), PairNames[i]);
    EXPECT_EQ(p.text(), pillarName(p));
    EXPECT_EQ(pillarNamed(pillarName(p)), p);
    EXPECT_EQ(stemNamed(pillarName(p).substr(0, 3)), p.stem);
    EXPECT_EQ(branchNamed(pillarName(p).substr(3)), p.branch);
    EXPECT_EQ(pillarOf(p.stem, p.branch), p);
    seen.insert(pillarName(p));
  }
  EXPECT_EQ(seen.size(), 60u);
  EXPECT_EQ(pillarNamed("甲丑"), std::nullopt);  // polarities differ: no such pair
  EXPECT_EQ(pillarOf(Stem(1), Branch(2)), std::nullopt);
  EXPECT_EQ(pillarName(Pillar{Stem(1), Branch(2)}), "");
  EXPECT_EQ(soundElement(Pillar{Stem(1), Branch(2)}), "");
  EXPECT_EQ(pillarNamed(""), std::nullopt);
  EXPECT_EQ(pillarNamed("甲子 "), std::nullopt);
  EXPECT_EQ(stemNamed("子"), std::nullopt);
  EXPECT_EQ(branchNamed("甲"), std::nullopt);
  EXPECT_EQ(stemNamed(""), std::nullopt);
}

TEST(TypedPillars, ListsFollowTheirTexts) {
  std::string stems, branches;
  for (Stem s : kStems) stems += s.name();
  for (Branch b : kBranches) branches += b.name();
  EXPECT_EQ(stems, "甲乙丙丁戊己庚辛壬癸");
  EXPECT_EQ(branches, "子丑寅卯辰巳午未申酉戌亥");
}

TEST(TypedSoundElements, FollowTheTable) {
  EXPECT_EQ(soundElement(*pillarNamed("甲子")), "海中金");
  EXPECT_EQ(soundElement(*pillarNamed("壬午")), "杨柳木 ");
  EXPECT_EQ(soundElement(*pillarNamed("癸亥")), "大海水");
  for (int i = 1; i <= kPairCount; ++i) EXPECT_EQ(soundElement(Pillar::fromCycle(i)), SoundElementNames[i]);
}

TEST(TypedTenGods, MatchTheTableAndTheirCharacters) {
  for (Stem other : kStems) {
    for (Stem day : kStems) {
      const TenGod god = tenGodOf(other, day);
      EXPECT_EQ(tenGodCharacter(god), TenGodTable[other.number()][day.number()]);
      EXPECT_EQ(static_cast<int>(god) + 1, tenGodNumber(other.number(), day.number()));
      EXPECT_EQ(tenGodOfCharacter(tenGodCharacter(god)), god);
    }
  }
  static_assert(tenGodOf(Stem(8), Stem(1)) == TenGod::ZhengGuan);  // 辛 is 甲's officer
  static_assert(tenGodOf(Stem(5), Stem(1)) == TenGod::PianCai);    // 戊 财
  EXPECT_EQ(tenGodCharacter(TenGod::ZhengGuan), "官");
  EXPECT_EQ(tenGodOfCharacter("日"), std::nullopt);
}

TEST(TypedElements, FollowTheStemPairs) {
  const Element expected[] = {Element::Wood,  Element::Wood,  Element::Fire,  Element::Fire,
                              Element::Earth, Element::Earth, Element::Metal, Element::Metal,
                              Element::Water, Element::Water};
  for (Stem s : kStems) EXPECT_EQ(elementOf(s), expected[s.number() - 1]) << s.name();
}

TEST(PillarOfYear, CountsFrom1984) {
  const struct { int year; const char* pair; } cases[] = {
      {1984, "甲子"}, {2043, "癸亥"}, {2040, "庚申"}, {1901, "辛丑"}, {2100, "庚申"},
      {1900, "庚子"}, {2026, "丙午"}, {4, "甲子"}, {3, "癸亥"}, {-57, "癸亥"},
  };
  for (const auto& c : cases) EXPECT_EQ(pillarName(pillarOfYear(c.year)), c.pair) << c.year;
}

}  // namespace
}  // namespace tess
