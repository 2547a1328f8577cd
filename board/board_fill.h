#pragma once
// What the board shows of one chart: every chart-dependent caption, colour and mark of the
// left half and of the pillar captions, worked out from the chart alone. The board window only
// copies these into its labels.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/datetime.h"
#include "casting/chart_state.h"

namespace tess {

struct BoardLuckColumn {
  std::string tenGod, stem, branch;          // Label_dyliuqin, Label_dyg, Label_dyz
  bool branchVoid = false;                   // the branch drawn bold and italic
  std::string startAge, startYear, endYear;  // Label_dysuishu, Label_dynian, Label_dynianz
};

struct BoardAnnualCell {
  std::string age, stem, branch;  // Label_liunian, Label_lng, Label_lnz
};

// Each caption names the label it fills. Indices 0..3 are year, month, day, hour.
struct BoardFill {
  std::string predictorLine;            // Label_shi
  std::string personName;               // Label_xingming
  std::string birthTimeLines;           // label_cssj: the birth-time block, lines joined by "\r\n"
  bool birthTimeWithTrueSolar = false;  // three lines (top 480, height 810) instead of two
  std::string sexTitle;                 // Label_mingzao: "乾造 " or "坤造 "
  std::string startOfLuckLine;          // Label_qiyun
  std::string luckChangeLine;           // Label_jiaoyun
  bool monthBranchVoid = false, hourBranchVoid = false;
  std::string strengthVerdict;          // Label_gejubj
  std::string monthStemReversalMark;    // Label_fdy: "反" or empty
  std::string hourStemReversalMark;     // Label_fds: "反" or empty
  std::string patternAnalysis;          // Label_gjfx
  std::array<std::string, 4> tenGods;   // Label_nqin, Label_yqin, Label_rqin ("日"), Label_sqin
  std::array<std::string, 4> stems, branches;                   // Label_ng.., Label_nz..
  std::array<std::uint32_t, 4> stemColours{}, branchColours{};  // red for 用 / 旺, else black
  std::string voidBranchesLine;                   // Label_kongwang
  std::string monthUprightMark, hourUprightMark;  // Label_yzheng, Label_szheng: "正" or empty
  std::string yearSoundLine;                      // Label_nayin
  // Label_nzhu, Label_yzhu, Label_rzhu, Label_szhu
  std::string yearPillarLine, monthPillarLine, dayPillarLine, hourPillarLine;
  std::array<BoardLuckColumn, 9> luck;
  std::array<BoardAnnualCell, 90> annual;
};

// The board of `chart`, cast from `request`. `predictorInfo` and `sixRelationsPrinciple` are
// the report options.
BoardFill boardFill(const ChartState& chart, const ChartRequest& request,
                    std::string_view predictorInfo, int sixRelationsPrinciple);

// The annual cell of this year (n = thisYear - luckStartYear), when 0 <= n < 90: the board
// highlights it.
std::optional<int> currentYearCell(const ChartState& chart, int thisYear);

// Real gods (实神) and void branches among the luck and annual pillars, as the board marks them
// each time it becomes active.
struct PillarMarks {
  bool stemReal = false;    // equals one of the chart's four stems: blue
  bool branchReal = false;  // equals one of the chart's four branches: blue
  bool branchVoid = false;  // one of the two void branches: bold and italic
};
struct BoardMarks {
  std::array<PillarMarks, 9> luck;
  std::array<PillarMarks, 90> annual;
  bool monthBranchVoid = false, hourBranchVoid = false;
};
BoardMarks boardMarks(const ChartState& chart);

// "求测日期 2024年01月05日 09:03:07".
std::string consultationDateText(vestrel::DateTime now);

// The usage text of the board's colours and marks.
std::string_view boardUsageText();

// The file name (without ".BMP") a saved page gets: the person's name when there is one, else
// the time as "202401050903-07". The name is made safe as a file name first: path separators,
// control characters and ".." become "_", so the file always lands in the program folder.
std::string boardPictureName(std::string_view personName, vestrel::DateTime now);

}  // namespace tess
