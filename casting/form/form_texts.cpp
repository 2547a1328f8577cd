#include "casting/form/form_texts.h"

#include <cstdio>

#include "calendar/pillars.h"
#include "casting/chart_texts.h"

namespace tess {

namespace {

std::string twoDigits(int n, std::string_view unit) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf + std::string(unit);
}

}  // namespace

std::string hourEntry(int hour) { return twoDigits(hour, "时"); }
std::string minuteEntry(int minute) { return twoDigits(minute, "分"); }

std::string pickedDateMessage(const ChartRequest& request, vestrel::ChartCalendar& calendar) {
  const vestrel::DateTime day = request.pickedDate.date();
  char date[64];
  std::snprintf(date, sizeof date, "%04d年%02d月%02d日", day.year(), day.month(), day.day());
  std::string text = "你选择的日期是:\r\n公历";
  text += date;
  text += "  " + lunarDateText(calendar.lunarDate(day));
  text += "  [" + vestrel::pillarText(calendar.monthPillar(day)) + "月 " +
          vestrel::pillarText(calendar.dayPillar(day)) + "日]";
  text += "\r\n" + request.name + (request.sex == "男" ? "先生" : "女士") + "出生于:" +
          request.provinceText + "--" + request.countyText;
  text += "\r\n\r\n你选择的排盘方式是:";
  text += request.useTrueSolar ? "用真太阳时排盘!" : "用北京时间排盘!(默认方式)";
  return text;
}

}  // namespace tess
