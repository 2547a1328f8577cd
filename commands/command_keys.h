#pragma once
// The commands of the main window, one value each. The command table gives each its key, the
// object name of its action (a contract with automation and the tests); code names a command
// by its value, so a misspelt name fails to compile instead of reaching the dispatcher.
#include <optional>
#include <string_view>

namespace tess {

enum class Command {
  FileNew, FileOpen, FileSave, FileSaveAs, FilePrint, FileRecent, FilePrintPreview, FileExportPdf,
  FilePrintWord, FileExit,
  EditUndo, EditRedo, EditCut, EditCopy, EditPaste, EditClear, EditSelectAll,
  ViewBirthForm, ViewReverseLookup, ViewBoard, ViewDetails, ViewStandardBar, ViewFormatBar,
  ViewStatusBar, ViewOptions,
  InsertDate, InsertTime, InsertPicture,
  FormatFont, FormatBold, FormatItalic, FormatUnderline, FormatTextColor, FormatLeft, FormatCenter,
  FormatRight, FormatForeground, FormatBackground, FormatFontName, FormatFontSize,
  WindowNew, WindowTileHorizontal, WindowTileVertical, WindowCascade, WindowCases, WindowKnowledge,
  WindowList,
  HelpInstructions, HelpQuestions, HelpUpdates, HelpAbout,
  TaskbarWindowList,
};

// The key of a command: its row's key in the command table.
std::string_view keyOf(Command command);
// The command whose key is `key`, or nothing.
std::optional<Command> commandOfKey(std::string_view key);

// Commands that are never clicked: they open their popup or hold a widget (the recent files,
// the saved cases and knowledge texts, the window list, the document tabs, the font boxes).
bool isAnchor(Command command);

// The entries made at run time, each the family's prefix and its index: the saved cases
// (miWmingli<n>), the knowledge texts (miWKnowledge<n>) and the months of the board's year
// (miliuNian<n>).
enum class CommandFamily { SavedCases, KnowledgeTexts, MonthsOfYear };
inline constexpr CommandFamily kCommandFamilies[] = {
    CommandFamily::SavedCases, CommandFamily::KnowledgeTexts, CommandFamily::MonthsOfYear};
std::string_view prefixOf(CommandFamily family);

}  // namespace tess
