#pragma once
// The help texts of the tool's commands (tessarimbolux-cli <command> --help).

namespace cli::help {

extern const char kBoard[];
extern const char kCalendar[];
extern const char kCalendarImage[];
extern const char kCast[];
extern const char kComponent[];
extern const char kPlaces[];
extern const char kReverse[];
extern const char kRtf2txt[];
extern const char kTerm[];

}  // namespace cli::help
