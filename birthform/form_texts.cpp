/*
 * Builds the two texts the birth-data form writes into its message label: the confirmation of the
 * picked date with the person, place and casting method, and the note after a reverse-lookup
 * result filled the form.
 */
#include "birthform/form_texts.h"

#include <cstdio>

#include "calendar/pillars.h"
#include "casting/chart_texts.h"

namespace tess {


std::string pickedDateMessage(const ChartRequest& request, vestrel::ChartCalendar& calendar) {
  // Month and day pillars are asked for this start of the day, not the chosen hour.
  const vestrel::DateTime day = request.pickedDate.date();
  char date[64];
  std::snprintf(date, sizeof date, "%04d年%02d月%02d日", day.year(), day.month(), day.day());
  std::string text = "你选择的日期是:\r\n公历";
  text += date;
  text += "  " + lunarDateText(calendar.lunarDate(day), calendarKind(request));
  text += "  [" + vestrel::pillarText(calendar.monthPillar(day)) + "月 " +
          vestrel::pillarText(calendar.dayPillar(day)) + "日]";
  text += "\r\n" + request.name + (request.sex == vestrel::Sex::Male ? "先生" : "女士") + "出生于:";
  // A place abroad always states local true solar time, whatever useTrueSolar says, and returns
  // early.
  if (const auto& w = request.worldPlace) {
    // A place abroad names its zone, whose clock the birth time is read on.
    text += request.place.province.empty()
                ? (w->name.empty() ? w->zone : w->name) + (w->country.empty() ? "" : "(" + w->country + ")")
                : request.place.province + "--" + request.place.county;
    text += "  时区 " + w->zone;
    text += "\r\n\r\n你选择的排盘方式是:用当地真太阳时排盘!";
    return text;
  }
  text += request.place.province + "--" + request.place.county;
  text += "\r\n\r\n你选择的排盘方式是:";
  text += request.useTrueSolar ? "用真太阳时排盘!" : "用北京时间排盘!(默认方式)";
  return text;
}

std::string foundBirthNote(int hour) {
  char time[16];
  // The minute is always written as 00.
  std::snprintf(time, sizeof time, "%02d时00分", hour);
  return std::string("反推结果已填入:") + time + ",已取消真太阳时和夏令时校正。";
}

}  // namespace tess
