#pragma once
// Reading eight typed characters ("甲子 丙寅 戊辰 庚午") into the choice of the six lists.
#include <string>
#include <string_view>

#include "calendar/zi_hour.h"
#include "reverse/pillar_choice.h"

namespace tess {

inline constexpr std::string_view kTypedCaption = "方式二";

struct TypedPillars {
  enum class Outcome {
    TooShort,  // fewer than 11 characters after trimming: nothing to read, the caption stays
    Refused,   // a character that is no stem or branch, or a stem and branch of unlike polarity
    Parsed,    // choice holds the lists' entries; search with it
  };
  Outcome outcome = Outcome::TooShort;
  // The caption under which the typed text sits, with its messages appended: "方式二",
  // "方式二  输入文字有误!", "方式二  干支不匹配!", and after a correction the pillars searched,
  // "方式二  ?甲年寅月应是:丙寅  已按 甲子 丙寅 戊辰 戊午 查找". Empty for TooShort.
  std::string caption;
  PillarChoice choice;
};

// Blanks at both ends are dropped and runs of blanks collapsed; the pillars are then read at
// characters 1-2, 4-5, 7-8 and 10-11. A typed month or hour stem that the year or day stem does
// not allow is corrected (the branch decides) and the correction shown in the caption. Under
// 晚子时 (0:00 换日) a 子 hour takes either stem: its own day's 子 (00:00-01:00 of the day) or
// the next day's (23:00-24:00 of the day typed, choice.lateZiHour).
TypedPillars parseTypedPillars(std::string_view text,
                               vestrel::ZiHourConvention zi = vestrel::ZiHourConvention::DayChangesAt23);

}  // namespace tess
