#pragma once
// The chart report as the ordered insertions a report document receives: each a text and
// the bold flag in force for it. Layout is made of blanks and "\r\n" and is exact to the
// character. Font, size and colours come from the report options; after writing, every
// kReportHighlight of the document is coloured kReportHighlightColour.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/datetime.h"
#include "casting/chart_state.h"

namespace tess {

struct ReportInsertion {
  std::string text;
  bool bold = false;
};

inline constexpr std::string_view kReportHighlight = "↑";
inline constexpr std::uint32_t kReportHighlightColour = 255;  // pure red

// The report of `state`, cast from `request`. `predictorInfo` is line 6 of the report
// options; `now` is the clock time printed as the date of the reading. `withDetails` (line 8)
// adds the professional chart after the luck and annual pillars.
std::vector<ReportInsertion> buildReport(const ChartRequest& request, const ChartState& state,
                                         std::string_view predictorInfo, vestrel::DateTime now,
                                         bool withDetails = false);

// The whole text of the insertions, as the document holds it.
std::string reportText(const std::vector<ReportInsertion>& insertions);

// A single-precision number in its shortest decimal form: the fewest decimals that read back
// as the same value (113 for 113.00, 119.3 for 119.30, 116.46).
std::string shortestDecimal(float value);

// The lines of a birth abroad that the report and the board share: the local clock with its
// lunar date, local true solar time, and "出生地:" with the place, its zone and the offset its
// clock had (the board leaves out the coordinates, for which its three lines have no room).
std::string abroadLocalClockLine(const ChartRequest& request, const ChartState& s);
std::string abroadTrueSolarLine(const ChartState& s);
std::string abroadPlaceLine(const ChartState& s, bool withCoordinates);

}  // namespace tess
