// The command table: each command has one row and one key, which names it back; the runtime
// families' prefixes are the keys of their menus' tools.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commands/command_keys.h"
#include "commands/command_table.h"

namespace tess {
namespace {

TEST(CommandTable, EachKeyNamesItsCommandBack) {
  std::set<std::string_view> keys;
  for (const CommandInfo& c : commandTable()) {
    EXPECT_EQ(keyOf(c.command), c.key);
    EXPECT_EQ(commandOfKey(c.key), c.command) << c.key;
    EXPECT_TRUE(keys.insert(c.key).second) << "twice: " << c.key;
  }
  EXPECT_EQ(commandOfKey("noSuchKey"), std::nullopt);
  EXPECT_EQ(commandOfKey("miWmingli3"), std::nullopt);  // an entry of a family, not a command
}

// The keys are the actions' object names, which the tests and automation find them by.
TEST(CommandTable, KeysAreTheObjectNames) {
  EXPECT_EQ(keyOf(Command::FileNew), "miFNew");
  EXPECT_EQ(keyOf(Command::ViewBirthForm), "miVWnl");
  EXPECT_EQ(keyOf(Command::ViewReverseLookup), "miVFtbz");
  EXPECT_EQ(keyOf(Command::FormatTextColor), "miFoWordFontColor");
  EXPECT_EQ(keyOf(Command::HelpUpdates), "miHupdate");
  EXPECT_EQ(keyOf(Command::TaskbarWindowList), "miTaskbarWindowList");
}

// Every key a band lists is a command of the table (or a status pane of the status bar).
TEST(CommandTable, BandsListOnlyCommands) {
  for (const BandInfo& band : bandTable()) {
    if (band.kind == BandKind::MenuBar || band.kind == BandKind::StatusBar) continue;
    std::string content(band.content);
    std::size_t at = 0;
    while (at < content.size()) {
      const std::size_t end = std::min(content.find(' ', at), content.size());
      const std::string key = content.substr(at, end - at);
      if (!key.empty() && key != "|") {
        EXPECT_TRUE(commandOfKey(key)) << band.key << ": " << key;
      }
      at = end + 1;
    }
  }
}

// The saved cases and the knowledge texts are entries of their tools' popups.
TEST(CommandTable, FamiliesAreTheirToolsKeys) {
  EXPECT_EQ(prefixOf(CommandFamily::SavedCases), keyOf(Command::WindowCases));
  EXPECT_EQ(prefixOf(CommandFamily::KnowledgeTexts), keyOf(Command::WindowKnowledge));
  EXPECT_EQ(prefixOf(CommandFamily::MonthsOfYear), "miliuNian");
  EXPECT_TRUE(isAnchor(Command::WindowCases));
  EXPECT_FALSE(isAnchor(Command::FileOpen));
}

}  // namespace
}  // namespace tess
