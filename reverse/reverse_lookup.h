#pragma once
// One press of a 反推 button, apart from the widgets: what the result label says, the
// date-time to hand to the birth-data form, and every date-time of 1901-2100 that fits.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/chart_calendar.h"
#include "reverse/birth_form_target.h"
#include "reverse/pillar_choice.h"

namespace tess {

inline constexpr std::string_view kNotFoundText = "没找到合适的时间。";
inline constexpr std::string_view kHiddenYearText = "所选年份超出2100年,未查找。";
// The chosen candidate year holds none, but other years of 1901-2100 do: the list below is
// not contradicted.
inline constexpr std::string_view kOnlyElsewhereText = "所选范围内无结果，下列为1901–2100年全部结果";

struct LookupOutcome {
  std::string resultText;          // the result label: "1984/02/05 14:00" or a message
  std::optional<double> found;     // the date-time found in the chosen candidate year
  bool forForm = false;            // found lies in 1901-2100, where the form's calendar goes
  std::vector<double> everyMatch;  // all date-times 1901-2100 carrying the pillars
};

// candidateYear: the caption of the chosen year option. A year past the calendar's last year
// is not searched; the complete list is still given.
LookupOutcome lookUpBirth(vestrel::ChartCalendar& calendar, const PillarChoice& choice,
                          int candidateYear);

// Hands a found date-time to the birth-data form: the calendar jumps to its day, which becomes
// the picked birth date, and the birth-hour list takes its clock hour (BirthFormTarget::takeFoundBirth).
void handOverToForm(BirthFormTarget& form, double found);

}  // namespace tess
