#pragma once
// The help texts of the tool's commands (tessarimbolux-cli <command> --help).
#include <string>

namespace cli::help {

// Explains each key of the board JSON.
std::string board();
extern const char kCalendar[];
extern const char kCalendarImage[];
extern const char kCast[];
extern const char kComponent[];
extern const char kPlaces[];
extern const char kReverse[];
extern const char kRtf2txt[];
extern const char kTerm[];

}  // namespace cli::help
