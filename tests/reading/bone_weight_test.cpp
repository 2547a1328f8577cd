// The bone-weight reading: the four weight tables, the 51 verses and their layout.
#include "reading/bone_weight.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vocabulary/vocabulary.h"

namespace tess {
namespace {

using vestrel::Branch;
using vestrel::Pillar;
using vestrel::Stem;

// The stems and branches the cases name.
constexpr Stem Jia{1}, Ji{6}, Xin{8}, Gui{10};
constexpr Branch Zi{1}, Chou{2}, Mao{4}, Si{6}, Hai{12};

// Splits on CRLF only. A text without CRLF gives one element, and a trailing CRLF would give a
// trailing empty element.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t cut = text.find("\r\n", start);
    // When cut is npos, the length cut − start exceeds the text, and substr clamps it to take the
    // rest.
    out.push_back(text.substr(start, cut - start));
    if (cut == std::string::npos) return out;
    start = cut + 2;
  }
}

// The first line of each entry, 2.1 to 7.1 两, as the reading has always printed them.
const char* const kFirstLines[51] = {
    "此命局为(二两一钱)", "此命局为(二两二钱)", "此命局为(二两三钱)", "此命局为(二两四钱)",
    "此命局为(二两五钱)", "此命局为(二两六钱)", "此命局为(二两七钱)", "此命局为(二两八钱)",
    "此命局为(二两九钱)", "此命局为(三两)", "此命局为(三两一钱)", "此命局为(三两二钱)",
    "此命局为(三两三钱)", "此命局为(三两四钱)", "此命局为(三两五钱)", "此命局为(三两六钱)",
    "此命局为（三两七钱〕", "此命局为（三两八钱〕", "此命局为（三两九钱〕", "此命局为 （四两）",
    "此命局为（四两一钱〕", "此命局为（四两二钱〕", "此命局为(四两三钱)", "此命局为(四两四钱)",
    "此命局为(四两五钱)", "此命局为（四两六钱）", "此命局为（四两七钱〕", "此命局为（四两八钱）",
    "此命局为(四两九钱)", "此命局为（五两）", "此命局为（五两一钱〕", "此命局为（五两二钱〕。",
    "此命局为（五两三钱〕", "此命局为（五两四钱〕", "此命局为（五两五钱〕", "此命局为（五两六钱〕",
    "此命局为（五两七钱〕", "此命局为（五两八钱〕", "此命局为（五两九钱〕", "此命局为（六两〕",
    "此命局为（六两一钱〕", "此命局为（六两二钱〕", "此命局为（六两三钱〕", "此命局为（六两四钱〕",
    "此命局为（六两五钱〕", "此命局为(六两六钱)", "此命局为(六两七钱)", "此命局为（六两八钱〕",
    "此命局为（六两九钱〕祖业虽多，若不紧守也会落空", "此命局为（七两〕", "此命局为（七两一钱〕",
};

// qian is the total weight in tenths of 两, summed from the four table entries, e.g. 39 is 三两九钱.
// Each case also checks the first line of the reading.
TEST(BoneWeight, WorkedExamples) {
  struct Case { Pillar year; int month, day; Branch hour; int qian; const char* firstLine; };
  const Case cases[] = {
      {{Jia, Zi}, 1, 1, Zi, 39, "此命局为（三两九钱〕"},   // 1.2 + 0.6 + 0.5 + 1.6
      {{Ji, Si}, 5, 1, Chou, 21, "此命局为(二两一钱)"},     // 0.5 + 0.5 + 0.5 + 0.6, the lightest
      {{Ji, Mao}, 3, 18, Zi, 71, "此命局为（七两一钱〕"},   // 1.9 + 1.8 + 1.8 + 1.6, the heaviest
  };
  for (const Case& c : cases) {
    // boneWeightQian returns an optional, which compares equal to the plain int when it holds a
    // value.
    EXPECT_EQ(boneWeightQian(c.year, c.month, c.day, c.hour), c.qian);
    EXPECT_EQ(lines(readBoneWeight(c.year, c.month, c.day, c.hour))[0], c.firstLine);
  }
}

TEST(BoneWeight, EachWeightTableEntryCounts) {
  // Changing one input at a time moves the total by the difference of the two table entries.
  const int base = *boneWeightQian({Jia, Zi}, 1, 1, Zi);
  EXPECT_EQ(*boneWeightQian({Ji, Mao}, 1, 1, Zi) - base, 19 - 12);    // 己卯 1.9, 甲子 1.2
  EXPECT_EQ(*boneWeightQian({Xin, Hai}, 1, 1, Zi) - base, 17 - 12);   // 辛亥 1.7
  EXPECT_EQ(*boneWeightQian({Gui, Hai}, 1, 1, Zi) - base, 7 - 12);    // 癸亥 0.7
  EXPECT_EQ(*boneWeightQian({Jia, Zi}, 9, 1, Zi) - base, 18 - 6);     // month 9 1.8
  EXPECT_EQ(*boneWeightQian({Jia, Zi}, 12, 1, Zi) - base, 5 - 6);     // month 12 0.5
  EXPECT_EQ(*boneWeightQian({Jia, Zi}, 1, 26, Zi) - base, 18 - 5);    // day 26 1.8
  EXPECT_EQ(*boneWeightQian({Jia, Zi}, 1, 30, Zi) - base, 6 - 5);     // day 30 0.6
  EXPECT_EQ(*boneWeightQian({Jia, Zi}, 1, 1, Si) - base, 16 - 16);    // 巳 1.6
  EXPECT_EQ(*boneWeightQian({Jia, Zi}, 1, 1, Hai) - base, 6 - 16);    // 亥 0.6
}

// Covers 60 year pillars × 12 months × 30 days × 12 hours. The range 21..71 holds exactly 51
// totals, so 51 distinct totals means every verse is reachable.
TEST(BoneWeight, EveryBirthWeighsBetweenTheLightestAndTheHeaviestVerse) {
  std::set<int> totals;
  for (const Pillar year : kPillars) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 30; ++day) {
        for (const Branch hour : kBranches) {
          const int qian = *boneWeightQian(year, month, day, hour);
          ASSERT_GE(qian, 21);
          ASSERT_LE(qian, 71);
          totals.insert(qian);
        }
      }
    }
  }
  EXPECT_EQ(totals.size(), 51u);  // every verse can be reached
}

TEST(BoneWeight, FiftyOneVersesWithTheirFirstLinesAndLayout) {
  // Verse qian has its expected first line at index qian − 21 of kFirstLines.
  for (int qian = 21; qian <= 71; ++qian) {
    SCOPED_TRACE(qian);
    const std::string& verse = boneVerse(qian);
    const auto l = lines(verse);
    // Each verse must have between 2 and 6 CRLF-separated lines, none empty and none with a stray
    // CR or LF.
    ASSERT_GE(l.size(), 2u);
    ASSERT_LE(l.size(), 6u);
    EXPECT_EQ(l[0], kFirstLines[qian - 21]);
    for (std::size_t i = 0; i < l.size(); ++i) {
      EXPECT_FALSE(l[i].empty());
      EXPECT_EQ(l[i].find('\n'), std::string::npos);
      EXPECT_EQ(l[i].find('\r'), std::string::npos);
      // A commentary is always the last line.
      if (l[i].starts_with("注解：")) {
        EXPECT_EQ(i, l.size() - 1);
      }
    }
  }
  // Totals outside 21..71 have no verse and give an empty string.
  EXPECT_EQ(boneVerse(20), "");
  EXPECT_EQ(boneVerse(72), "");
}

// Pins exact texts: lines joined by CRLF, no CRLF at the end, and the punctuation as stored.
TEST(BoneWeight, KnownEntriesLineByLine) {
  EXPECT_EQ(boneVerse(23),
            "此命局为(二两三钱)\r\n终身困苦之命\r\n"
            "此命推来骨肉轻，求谋做事事难成，妻儿兄弟实难靠，外出他乡做散人。\r\n"
            "注解：此命推来骨肉轻，求谋做事事难成，妻儿兄弟实难靠，外出他乡做善人。");
  EXPECT_EQ(boneVerse(24),
            "此命局为(二两四钱)\r\n一生薄福之命\r\n此命推来福禄无，门庭困苦总难荣，\r\n"
            "六亲骨肉皆无靠，流浪他乡作老翁。");
  EXPECT_EQ(boneVerse(65),
            "此命局为（六两五钱〕\r\n细推此命福非轻，富贵荣华孰与争？\r\n"
            "定国安邦人极品，威声显赫震寰瀛。");
  // The last line keeps its trailing blank.
  EXPECT_EQ(boneVerse(71),
            "此命局为（七两一钱〕\r\n此命生成大不同，公侯卿相在其中。\r\n"
            "一生自有逍遥福，富贵荣华极品隆 ");
}

TEST(BoneWeight, InputsOutsideTheTablesReadNothing) {
  // 甲 is yang and 丑 is yin, so they form no pillar of the cycle; the weight is empty and the
  // reading is an empty string.
  EXPECT_EQ(boneWeightQian({Jia, Chou}, 1, 1, Zi), std::nullopt);  // 甲丑 is no pair
  EXPECT_EQ(readBoneWeight({Jia, Chou}, 1, 1, Zi), "");
  // A month outside 1..12 or a day outside 1..30 also reads nothing.
  EXPECT_EQ(readBoneWeight({Jia, Zi}, 0, 1, Zi), "");
  EXPECT_EQ(readBoneWeight({Jia, Zi}, 13, 1, Zi), "");
  EXPECT_EQ(readBoneWeight({Jia, Zi}, 1, 0, Zi), "");
  EXPECT_EQ(readBoneWeight({Jia, Zi}, 1, 31, Zi), "");
}

TEST(BoneWeight, EveryStemAndBranchOfTheYearReadsExactlyWhenTheyFormAPair) {
  for (const Stem stem : kStems) {
    for (const Branch branch : kBranches) {
      // A stem and branch form a pillar only when their polarity matches, which gives 60 pairs out
      // of the 10 × 12 combinations.
      const bool pair = stem.isYang() == branch.isYang();
      EXPECT_EQ(boneWeightQian({stem, branch}, 1, 1, Zi).has_value(), pair)
          << stem.name() << branch.name();
      EXPECT_EQ(readBoneWeight({stem, branch}, 1, 1, Zi).empty(), !pair)
          << stem.name() << branch.name();
    }
  }
}

}  // namespace
}  // namespace tess
