#pragma once
// The texts of a chart's typed answers as the report, the board and the command line show them.
#include <string>
#include <string_view>

#include "calendar/zi_hour.h"

#include "casting/chart_state.h"

namespace tess {

// The names of the 子-hour conventions (子时换日), as the options and the report give them.
std::string_view ziHourConventionText(vestrel::ZiHourConvention c);

// The entries of the form's hour and minute lists: "05时", "30分".
std::string hourText(int hour);
std::string minuteText(int minute);

// Reads a request's texts as the form's lists and the command line give them: the hour and
// minute entries by their first two digits, the sex as "男" or "女". Empty when they are sound,
// else a message naming the first bad one.
std::string readRequestTexts(std::string_view hour, std::string_view minute, std::string_view sex,
                             ChartRequest& request);

// "农历 甲申年(闰)二月十二" in the texts of the calendar cast in, or the empty text when the
// calendar gave no lunar date.
std::string lunarDateText(const std::optional<vestrel::LunarDate>& date, vestrel::CalendarKind kind);
// The branch of the lunar hour line, one character or the empty text.
std::string lunarHourBranchText(const ChartState& s);
// " 8岁 1个月 0天", or the empty text when the calendar gave no start of luck.
std::string startOfLuckText(const ChartState& s);
// The nine-character lunar code of the picked day (bone weight only), or the empty text.
std::string lunarCodeText(const ChartState& s);
// The day stem's mark of the verdict: "△", "▲", "▽" or "▼".
std::string strengthSign(const ChartState& s);
// The strength judgement's sentences and the six-relations paragraphs of the chart.
std::string strengthText(const ChartState& s);
std::string sixRelationsText(const ChartState& s);

}  // namespace tess
