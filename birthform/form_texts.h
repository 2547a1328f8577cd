#pragma once
// The texts the birth-data form writes into its message label and lists.
#include <string>
#include <string_view>

#include "calendar/chart_calendar.h"
#include "casting/chart_state.h"

namespace tess {

// Shown after loading and after a click on the form's empty area.
inline constexpr std::string_view kFormTipsText =
    "提示1：输入姓名方便保存。\r\n"
    "提示2：默认用北京时间排盘；勾选真太阳时，用真太阳时排盘。\r\n"
    "提示3：在万年历中单击鼠标选定出生日期。\r\n"
    "提示4：常用的命例请用菜单保存在<保存命例〉文件夹中。\r\n"
    "提示5：单击最下面的按钮开始排盘。可同时打开多个文件。";

// The entries of the hour and minute lists: "00时" .. "23时" and "00分" .. "59分".

// The confirmation of a picked date: the date with its lunar date and its month and day
// pillars (asked of the calendar for the start of the day), the person with 先生 or 女士 and
// the place, and the way the chart will be cast. `request` carries what the form shows now.
std::string pickedDateMessage(const ChartRequest& request, vestrel::ChartCalendar& calendar);

// The line added below it when a reverse-lookup result filled the form: the birth time set
// and the corrections switched off, "反推结果已填入:12时00分,已取消真太阳时和夏令时校正。".
std::string foundBirthNote(int hour);

}  // namespace tess
