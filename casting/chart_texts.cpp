/*
 * Turns parts of a chart request and a cast chart into display text, and reads the form's hour,
 * minute and sex texts back into a request. Each formatter for an optional field of ChartState
 * gives an empty string when the calendar supplied no value.
 */
#include "casting/chart_texts.h"

#include <cstdio>


namespace tess {

namespace {

std::string twoDigits(int n, std::string_view unit) {
  char buf[16];
  // "%02d" pads to at least two digits, so 7 becomes "07" before the unit is appended; larger
  // numbers keep all their digits.
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf + std::string(unit);
}

// The two-digit number at the start of an hour or minute text, -1 when it is not one.
int leadingTwoDigits(std::string_view text) {
  // Only the first two characters are examined, so "07时" reads as 7, while "7时" or a one-character
  // text gives -1.
  if (text.size() < 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
    return -1;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

}  // namespace

std::string hourText(int hour) { return twoDigits(hour, "时"); }
std::string minuteText(int minute) { return twoDigits(minute, "分"); }

// All three texts are checked before anything is written, so a failed read leaves the request
// unchanged. The hour and minute messages match those of requestProblem.
std::string readRequestTexts(std::string_view hour, std::string_view minute, std::string_view sex,
                             ChartRequest& request) {
  const int h = leadingTwoDigits(hour);
  if (h < 0 || h > 23) return "hourText must begin with two digits 00 to 23";
  const int m = leadingTwoDigits(minute);
  if (m < 0 || m > 59) return "minuteText must begin with two digits 00 to 59";
  const auto s = vestrel::sexFromText(sex);
  if (!s) return "sex must be 男 or 女";
  request.hour = h;
  request.minute = m;
  request.sex = *s;
  return {};
}

std::string_view ziHourConventionText(vestrel::ZiHourConvention c) {
  // Every value other than DayChangesAt23 gets the 晚子时 text.
  return c == vestrel::ZiHourConvention::DayChangesAt23 ? "23:00 换日" : "0:00 换日（晚子时）";
}

std::string lunarDateText(const std::optional<vestrel::LunarDate>& date, vestrel::CalendarKind kind) {
  return date ? vestrel::chineseDateText(*date, kind) : std::string();
}

std::string lunarHourBranchText(const ChartState& s) {
  return s.lunarHourBranch ? std::string(s.lunarHourBranch->name()) : std::string();
}

std::string startOfLuckText(const ChartState& s) {
  return s.luckAge ? vestrel::luckText(*s.luckAge) : std::string();
}

std::string lunarCodeText(const ChartState& s) {
  return s.pickedLunarDate ? vestrel::toLunarCode(*s.pickedLunarDate) : std::string();
}

std::string strengthSign(const ChartState& s) { return std::string(verdictSign(s.strength.verdict)); }

std::string strengthText(const ChartState& s) { return strengthText(s.strength, s.pillars); }

std::string sixRelationsText(const ChartState& s) {
  return sixRelationsText(s.pillars, s.voidPlaces(), s.strength);
}

}  // namespace tess
