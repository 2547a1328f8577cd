#pragma once
// What the month grid shows for one Value, as texts and numbers: the day numbers of the 37
// cells, each day's label and pillar, the title and the bottom panel. The painter only lays
// these out; nothing here knows about pixels. Lunar texts, terms and pillars come from the
// chosen calendar (standard unless told).
#include <array>
#include <optional>
#include <string>

#include "calendar/calendar_source.h"
#include "calendar/datetime.h"

namespace vestrel {

constexpr int kMonthCellCount = 37;

// Day numbers of the cells for a month: cell i holds i - f + 1 for f <= i < f + n, with f the
// weekday of the first day (0 Sunday) and n the month's length; 0 elsewhere.
std::array<int, kMonthCellCount> layMonthCells(int year, int month);

// Titles, labels and the bottom panel exist only for a Value later than 1900-01-01 00:00.
bool showsLunarTexts(double value);

struct DayLabel {
  std::string text;  // festival name, or the lunar day text
  bool festival = false;  // drawn in red
};

// The label of a day: the first lunar festival of its lunar month and day, else the first
// solar festival of its month and day, else its lunar day. Empty when the engine has no lunar
// date for it.
DayLabel dayLabel(DateTime day, CalendarKind kind = CalendarKind::Standard);

struct DayCellText {
  DayLabel label;
  std::string stem;    // one character of the day pillar
  std::string branch;  // the other
};
DayCellText dayCellText(DateTime day, CalendarKind kind = CalendarKind::Standard);

// What a day's tooltip adds to the control's own: in the astronomical calendar, on a day a
// month opens at a new moon within the model's uncertainty of midnight, the warning that other
// almanacs may open it a day earlier or later. Empty otherwise.
std::string dayNote(DateTime day, CalendarKind kind);

// "农历" + lunar year (with "(闰)" in a leap month) + month and day texts: 农历甲申年一月十四.
// Nothing when the engine has no lunar date for Value.
std::optional<std::string> titleText(double value, CalendarKind kind = CalendarKind::Standard);
std::string titleAnimal(double value, CalendarKind kind = CalendarKind::Standard);

struct BottomTexts {
  std::string left;    // first term entry of the month: 立春：4日 18:23
  std::string middle;  // the last later entry
  std::string right;   // [乙丑月 癸丑日]
};
BottomTexts bottomTexts(double value, CalendarKind kind = CalendarKind::Standard);

// A date of that year and month with the day limited to the month's length, at 00:00.
double clampedDate(int year, int month, int day);

}  // namespace vestrel
