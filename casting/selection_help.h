#pragma once
// Help for text selected in a report: a single stem or branch names what supports and what
// restrains it, a date of 1901-2100 moves the perpetual calendar, a number 0..23 chooses the
// birth hour. Pure rules; the main window applies them to the status pane and the birth-data form.
#include <optional>
#include <string>
#include <string_view>

namespace tess {

// The support/restrain text of one stem or branch character ("庚", "子"), or none.
std::optional<std::string_view> stemBranchHelp(std::string_view character);

// A selected text read as a date: "2013-2-17", "2013/2/17", "2013.2.17" or "2013年2月17日"
// (four-digit year, month and day without or with a leading zero, a real calendar day).
// The automation date at 00:00; none for anything else.
std::optional<double> parseSelectedDate(std::string_view text);

// A selected text read as a number: optional sign, digits with at most one decimal point,
// optional exponent ("8", "23.6", "-1", "1e1"). None for anything else.
std::optional<double> parseSelectedNumber(std::string_view text);

// Rounds to the nearest integer, halves to the even one (0.5 → 0, 1.5 → 2, 2.5 → 2).
double roundHalfToEven(double v);

struct SelectionHelp {
  bool clearStatus = false;            // empty selection: the status pane is cleared
  std::optional<double> calendarDate;  // a date of 1901-2100 to show on the calendar
  std::optional<int> hourEntry;        // 0..23, entry of the birth-hour list
  std::optional<std::string> status;   // stem or branch help for the status pane
};

// The three independent helps for a selection; blanks and line breaks at its ends are ignored.
SelectionHelp helpForSelection(std::string_view selected);

}  // namespace tess
