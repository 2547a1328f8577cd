#pragma once
// The texts of a chart's typed answers as the report, the board and the command line show them.
#include <string>

#include "casting/chart_state.h"

namespace tess {

// "农历 甲申年(闰)二月十二", or the empty text when the calendar gave no lunar date.
std::string lunarDateText(const std::optional<vestrel::LunarDate>& date);
// The branch of the lunar hour line, one character or the empty text.
std::string lunarHourBranchText(const ChartState& s);
// " 8岁 1个月 0天", or the empty text when the calendar gave no start of luck.
std::string qiyunText(const ChartState& s);
// The nine-character lunar code of the picked day (bone weight only), or the empty text.
std::string lunarCodeText(const ChartState& s);
// The day stem's mark of the verdict: "△", "▲", "▽" or "▼".
std::string strengthSign(const ChartState& s);

}  // namespace tess
