#include "control/host/component_calendar.h"

#include "calendar/pillars.h"
#include "control/host/component_host.h"
#include "control/host/vestrel_dispids.h"

namespace component {

namespace {

std::string textResult(const DispatchResult& r) {
  return r.ok() && r.value.type() == ValueType::Text ? r.value.textValue().toStdString()
                                                      : std::string();
}

}  // namespace

std::string ComponentCalendar::textOf(qint32 dispId, double thedate) {
  return textResult(host_.call(dispId, {AutomationValue::date(thedate)}));
}

namespace d = vestrel::dispid;

std::string ComponentCalendar::GetChineseDate(double t) { return textOf(d::GetChineseDate, t); }
std::string ComponentCalendar::GetChineseNumber(double t) { return textOf(d::GetChineseNumber, t); }
std::string ComponentCalendar::GetChineseYear(double t) { return textOf(d::GetChineseYear, t); }
std::string ComponentCalendar::GetChineseMonth(double t) { return textOf(d::GetChineseMonth, t); }
std::string ComponentCalendar::GetChineseDay(double t) { return textOf(d::GetChineseDay, t); }
std::string ComponentCalendar::GetChineseAnimal(double t) { return textOf(d::GetChineseAnimal, t); }
std::string ComponentCalendar::GetConstellation(double t) { return textOf(d::GetConstellation, t); }
std::string ComponentCalendar::getyearGZH(double t) { return textOf(d::getyearGZH, t); }
std::string ComponentCalendar::getmonthGZH(double t) { return textOf(d::getmonthGZH, t); }
std::string ComponentCalendar::getdayGZH(double t) { return textOf(d::getdayGZH, t); }
std::string ComponentCalendar::gettimeGZH(double t) { return textOf(d::gettimeGZH, t); }

std::string ComponentCalendar::getqiyun(double thedate, const std::string& sexName) {
  return textResult(host_.call(d::getqiyun, {AutomationValue::date(thedate),
                                             AutomationValue::text(QString::fromStdString(sexName))}));
}

double ComponentCalendar::getChineseSolarDay(std::int16_t Y, std::int16_t n) {
  const DispatchResult r = host_.call(d::getChineseSolarDay, {AutomationValue::int16(Y),
                                                              AutomationValue::int16(n)});
  return r.ok() && r.value.type() == ValueType::Date ? r.value.toDate() : 0.0;
}

std::optional<vestrel::LunarDate> ComponentCalendar::lunarDate(vestrel::DateTime t) {
  return vestrel::lunarDateOfCode(GetChineseNumber(t.toAutomation()));
}

std::optional<vestrel::Pillar> ComponentCalendar::yearPillar(vestrel::DateTime t) {
  return vestrel::pillarOfText(getyearGZH(t.toAutomation()));
}

std::optional<vestrel::Pillar> ComponentCalendar::monthPillar(vestrel::DateTime t) {
  return vestrel::pillarOfText(getmonthGZH(t.toAutomation()));
}

std::optional<vestrel::Pillar> ComponentCalendar::dayPillar(vestrel::DateTime t) {
  return vestrel::pillarOfText(getdayGZH(t.toAutomation()));
}

std::optional<vestrel::Pillar> ComponentCalendar::hourPillar(vestrel::DateTime t) {
  return vestrel::pillarOfText(gettimeGZH(t.toAutomation()));
}

std::optional<vestrel::LuckAge> ComponentCalendar::startOfLuck(vestrel::DateTime t, vestrel::Sex sex) {
  return vestrel::luckAgeOfText(getqiyun(t.toAutomation(), std::string(vestrel::sexText(sex))));
}

std::optional<vestrel::DateTime> ComponentCalendar::termInstant(int year, int n) {
  const double instant = getChineseSolarDay(static_cast<std::int16_t>(year), static_cast<std::int16_t>(n));
  if (instant == 0.0) return std::nullopt;
  return vestrel::DateTime::fromAutomation(instant);
}

}  // namespace component
