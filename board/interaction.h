#pragma once
// How the luck step and the year of one annual cell act on each other and on the chart: every
// text, colour, arrow and visibility the board's reading labels show for that cell.
// Same-polarity action is strong (力大), opposite-polarity action weak (力小) and reversed;
// a void (空亡) luck or annual branch is powerless or reverses its result.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "casting/chart_state.h"

namespace tess {

struct ColouredText {
  std::string text;
  std::uint32_t colour = 0;  // red + 256 × green + 65536 × blue
  bool operator==(const ColouredText&) const = default;
};

// The reading of one annual cell. "Luck" is the cell's luck step (大运), "annual" its year's
// pillar (流年); indices 0..3 are year, month, day, hour. board/reading_labels.h names the board
// label each field fills.
struct InteractionReading {
  int cell = 0;         // the annual cell 0..89
  int luckColumn = 0;   // its luck step - 1
  int pointedYear = 0;  // the calendar year of the cell

  std::string luckTitle;    // the luck step: pillar, sound element, first and last year
  std::string annualTitle;  // the year: pillar, sound element, year, the person's age

  // What the month and hour branch labels show while the reading stands (a void branch is
  // filled by the luck branch, or the annual branch when that is void too); nothing when the
  // chart's own branch stays.
  std::optional<std::string> monthBranchStandIn, hourBranchStandIn;

  // The ten god each luck and annual stem and branch bears, real (实, blue) when the chart
  // holds the same character, else unreal (虚).
  ColouredText luckStemGod, luckBranchGod, annualStemGod, annualBranchGod;

  // How the luck and the annual stem (and branch) act on each other, written under each.
  std::string luckStemReading, luckBranchReading, annualStemReading, annualBranchReading;
  // The annual readings are hidden when a same-polarity action makes them the luck's.
  bool annualStemReadingShown = true, annualBranchReadingShown = true;
  // Notes on real gods and void branches beside each of the four.
  std::string luckStemNote, luckBranchNote, annualStemNote, annualBranchNote;
  std::string luckAnnualSummary;  // how luck and year act on the chart, in one sentence

  // How luck and year act on each of the chart's stems and branches, and whether that raises
  // it ("↑") or lowers it ("↓"); a stem's arrow is red when that suits its use.
  std::array<std::string, 4> chartStemReadings, chartBranchReadings;
  std::array<ColouredText, 4> chartStemArrows, chartBranchArrows;

  bool operator==(const InteractionReading&) const = default;
};

// The reading of annual cell `cell` (0..89; clamped) of `chart`.
InteractionReading readInteraction(const ChartState& chart, int cell);

}  // namespace tess
