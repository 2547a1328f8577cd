#pragma once
// The command table and the bands of the main window, as data. Each tool has one key; a tool
// placed on several bands is still one command.
#include <span>
#include <string_view>

#include "commands/command_keys.h"

namespace tess {

struct CommandInfo {
  Command command;
  std::string_view key;
  std::string_view caption;      // menu caption
  std::string_view tooltip;
  std::string_view description;  // longer text shown in the status bar; empty = the tooltip
  std::string_view barCaption;   // caption on a toolbar; empty = the menu caption
  // The program's own icon (frame/icons/<size>/tessarimbolux-<ownIcon>.svg), shown when the icon
  // theme has none of the tool's standard name or it has no standard name; empty: none.
  std::string_view ownIcon;
  bool checkable;
};

enum class BandKind { MenuBar, Popup, Toolbar, StatusBar, TabBar };

struct BandInfo {
  std::string_view key;
  std::string_view caption;
  BandKind kind;
  // Tool keys in order, separated by blanks; "|" is a separator. For the menu bar: popup keys.
  std::string_view content;
};

std::span<const CommandInfo> commandTable();
const CommandInfo* findCommand(std::string_view key);
std::span<const BandInfo> bandTable();
const BandInfo* findBand(std::string_view key);

// Keys that do nothing when clicked (colour tools of a stored band, and the combos,
// which act through their own events).
bool isInertKey(std::string_view key);

// Menu-bar captions of the popups of mnuMain, in order.
struct MenuTitle {
  std::string_view popupKey;
  std::string_view title;
};
std::span<const MenuTitle> menuBarTitles();

}  // namespace tess
