#include "control/month_view.h"

#include "calendar/edge_instants.h"
#include "calendar/engine.h"

namespace vestrel {

namespace {

// The engine's pillar texts are two characters of three UTF-8 bytes each.
std::string firstCharacter(const std::string& s) { return s.size() >= 3 ? s.substr(0, 3) : s; }
std::string secondCharacter(const std::string& s) { return s.size() >= 6 ? s.substr(3, 3) : ""; }

}  // namespace

std::array<int, kMonthCellCount> layMonthCells(int year, int month) {
  std::array<int, kMonthCellCount> cells{};
  const int first = DateTime::fromCivil(year, month, 1).weekday();
  const int length = daysInMonth(year, month);
  for (int i = 0; i < kMonthCellCount; ++i)
    cells[i] = (i >= first && i < first + length) ? i - first + 1 : 0;
  return cells;
}

bool showsLunarTexts(double value) {
  return value > DateTime::fromCivil(1900, 1, 1).toAutomation();
}

DayLabel dayLabel(DateTime day, CalendarKind kind) {
  const auto lunar = lunarDateOf(day, calendarSource(kind));
  if (!lunar) return {};
  if (auto name = lunarFestivalOf(*lunar, kind); !name.empty())
    return {std::string(name), true};
  const CivilDate c = day.civil();
  if (auto name = solarFestivalOn(c.month, c.day); !name.empty()) return {std::string(name), true};
  return {lunarDayText(lunar->day, kind), false};
}

std::string dayNote(DateTime day, CalendarKind kind) {
  if (kind != CalendarKind::Precise || !monthOpensNearMidnight(day)) return {};
  return std::string(edgeWarningText(EdgeWarning::NewMoonNearMidnight));
}

DayCellText dayCellText(DateTime day, CalendarKind kind) {
  const std::string pillar = dayPillar(day).text();
  return {dayLabel(day, kind), firstCharacter(pillar), secondCharacter(pillar)};
}

std::optional<std::string> titleText(double value, CalendarKind kind) {
  const auto lunar = lunarDateOf(DateTime::fromAutomation(value), calendarSource(kind));
  if (!lunar) return std::nullopt;
  EngineCalendar engine(value, kind);
  return "农历" + engine.GetChineseYear(value) + lunarMonthText(lunar->month, kind) +
         lunarDayText(lunar->day, kind);
}

std::string titleAnimal(double value, CalendarKind kind) {
  return EngineCalendar(value, kind).GetChineseAnimal(value);
}

BottomTexts bottomTexts(double value, CalendarKind kind) {
  BottomTexts texts;
  const DateTime v = DateTime::fromAutomation(value);
  const CivilDate c = v.civil();
  const int length = daysInMonth(c.year, c.month);
  bool first = true;
  for (int d = 1; d <= length; ++d) {
    const DateTime day = DateTime::fromCivil(c.year, c.month, d);
    const std::string name = termNameOfDay(day, calendarSource(kind));
    if (name == " ") continue;
    std::string entry = name + "：" + std::to_string(d) + "日 " + termTimeOfDay(day, calendarSource(kind));
    (first ? texts.left : texts.middle) = std::move(entry);
    first = false;
  }
  EngineCalendar engine(value, kind);
  texts.right = "[" + engine.getmonthGZH(value) + "月 " + engine.getdayGZH(value) + "日]";
  return texts;
}

double clampedDate(int year, int month, int day) {
  const int length = daysInMonth(year, month);
  return DateTime::fromCivil(year, month, day > length ? length : day).toAutomation();
}

}  // namespace vestrel
