// The help a report selection gets: stem and branch texts, dates that move the calendar and
// numbers that choose the birth hour.
#include "casting/selection_help.h"

#include <gtest/gtest.h>

#include "calendar/datetime.h"
#include "vocabulary/vocabulary.h"

namespace tess {
namespace {

// Day count of a civil date, as the double that calendarDate holds.
double day(int y, int m, int d) { return static_cast<double>(vestrel::daysFromCivil(y, m, d)); }

TEST(StemBranchHelp, EveryStemAndBranchHasItsOwnText) {
  for (vestrel::Stem stem : kStems) {
    const auto text = stemBranchHelp(stem.name());
    ASSERT_TRUE(text);
    // Stem texts have one blank before ◆克制, while branch texts have two, and their own section
    // starts at (支).
    EXPECT_TRUE(text->starts_with("生扶" + std::string(stem.name()) + ":(干)"));
    EXPECT_NE(text->find(" ◆克制" + std::string(stem.name()) + ":(干)"), std::string_view::npos);
  }
  for (vestrel::Branch branch : kBranches) {
    const auto text = stemBranchHelp(branch.name());
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->starts_with("生扶" + std::string(branch.name()) + ":(支)"));
    EXPECT_NE(text->find("  ◆克制" + std::string(branch.name()) + ":(支)"), std::string_view::npos);
  }
  // The asymmetric rows of one element are kept as read.
  EXPECT_EQ(*stemBranchHelp("丙"), "生扶丙:(干)甲乙丙丁 (支)寅卯巳午戌 ◆克制丙:(干)戊己庚辛壬癸 (支)子丑辰未申酉亥");
  EXPECT_EQ(*stemBranchHelp("丁"), "生扶丁:(干)甲乙丙丁 (支)寅卯巳午未 ◆克制丁:(干)戊己庚辛壬癸 (支)子丑辰申酉戌亥");
  EXPECT_EQ(*stemBranchHelp("癸"), "生扶癸:(干)庚辛壬癸 (支)子丑申酉亥 ◆克制癸:(干)甲乙丙丁戊己 (支)寅卯辰巳午未戌");
  EXPECT_EQ(*stemBranchHelp("亥"), "生扶亥:(支)亥子申酉  ◆克制亥:(支)寅卯巳未戌");
  // Only a single stem or branch character has a text; pairs and empty input get nothing.
  EXPECT_FALSE(stemBranchHelp("甲子"));
  EXPECT_FALSE(stemBranchHelp(""));
}

// The selection is trimmed, including a trailing paragraph separator. Dates from 1901 to 2100 are
// read with one separator used throughout, or as 年月日. Other numbers become an hour by rounding
// half to even, so 23.5 would give 24 and is refused. Negatives, a unit suffix and a lone "." give
// nothing, while "1e1" reads as 10. Blank input only clears the status.
TEST(SelectionHelp, EachKindOfSelection) {
  const struct {
    const char* selected;
    bool clears;
    std::optional<double> date;
    std::optional<int> hour;
    std::optional<std::string> status;
  } cases[] = {
      {"庚", false, {}, {}, "生扶庚:(干)戊己庚辛 (支)丑辰申酉 ◆克制庚:(干)甲乙丙丁壬癸 (支)子寅卯巳午未戌亥"},
      {"子", false, {}, {}, "生扶子:(支)亥子申酉  ◆克制子:(支)丑寅卯午未戌"},
      {" 甲 ", false, {}, {}, "生扶甲:(干)甲乙壬癸 (支)寅卯亥子 ◆克制甲:(干)丙丁戊己庚辛 (支)丑辰巳午未申酉戌"},
      {"甲\u2029", false, {}, {}, "生扶甲:(干)甲乙壬癸 (支)寅卯亥子 ◆克制甲:(干)丙丁戊己庚辛 (支)丑辰巳午未申酉戌"},
      {"甲子", false, {}, {}, {}},
      {"2013-2-17", false, day(2013, 2, 17), {}, {}},
      {"2013/02/17", false, day(2013, 2, 17), {}, {}},
      {"2013.2.17", false, day(2013, 2, 17), {}, {}},
      {"2013年2月17日", false, day(2013, 2, 17), {}, {}},
      {"1901-1-1", false, day(1901, 1, 1), {}, {}},
      {"2100-12-31", false, day(2100, 12, 31), {}, {}},
      {"1900-6-1", false, {}, {}, {}},
      {"2101-1-1", false, {}, {}, {}},
      {"2013-2-30", false, {}, {}, {}},
      {"2013-2/17", false, {}, {}, {}},
      {"2013-2-17x", false, {}, {}, {}},
      {"8", false, {}, 8, {}},
      {"08", false, {}, 8, {}},
      {"0", false, {}, 0, {}},
      {"0.5", false, {}, 0, {}},
      {"1.5", false, {}, 2, {}},
      {"2.5", false, {}, 2, {}},
      {"22.5", false, {}, 22, {}},
      {"23.49", false, {}, 23, {}},
      {"23.5", false, {}, {}, {}},
      {"23.6", false, {}, {}, {}},
      {"24", false, {}, {}, {}},
      {"-1", false, {}, {}, {}},
      {"-0.4", false, {}, {}, {}},
      {"1e1", false, {}, 10, {}},
      {"25", false, {}, {}, {}},
      {"8时", false, {}, {}, {}},
      {".", false, {}, {}, {}},
      {"", true, {}, {}, {}},
      {"   ", true, {}, {}, {}},
  };
  // Each field is compared as an optional, so an unexpected value fails as surely as a missing
  // one.
  for (const auto& c : cases) {
    const SelectionHelp help = helpForSelection(c.selected);
    EXPECT_EQ(help.clearStatus, c.clears) << c.selected;
    EXPECT_EQ(help.calendarDate, c.date) << c.selected;
    EXPECT_EQ(help.hourEntry, c.hour) << c.selected;
    EXPECT_EQ(help.status, c.status) << c.selected;
  }
}

TEST(SelectionHelp, HalvesRoundToEven) {
  // -0.5 rounds to -0, which compares equal to 0 as a double. 2.4999 stays below the half and
  // gives 2.
  const std::pair<double, double> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, -0}, {2.4999, 2}, {7.0, 7}};
  for (const auto& [v, rounded] : cases) EXPECT_EQ(roundHalfToEven(v), rounded) << v;
}

}  // namespace
}  // namespace tess
