#include "casting/cast_chart.h"

#include <cfenv>
#include <cmath>
#include <tuple>
#include <utility>

#include "casting/equation_of_time.h"
#include "casting/gazetteer.h"
#include "casting/summer_time.h"
#include "vocabulary/vocabulary.h"
#include "reading/bone_weight.h"
#include "reading/liuqin.h"
#include "reading/strength.h"

namespace tess {

namespace {

using vestrel::DateTime;

constexpr std::string_view kYangStems = "甲丙戊庚壬";
constexpr int kUtf8CharBytes = 3;  // every stem, branch and pair character is 3 bytes long

// The two-digit number at the start of an hour or minute text, -1 when it is not one.
int twoDigits(std::string_view text) {
  if (text.size() < 2 || text[0] < '0' || text[0] > '9' || text[1] < '0' || text[1] > '9')
    return -1;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

std::string_view firstCharacter(std::string_view pair) { return pair.substr(0, kUtf8CharBytes); }
std::string_view secondCharacter(std::string_view pair) {
  return pair.size() >= 2 * kUtf8CharBytes ? pair.substr(kUtf8CharBytes, kUtf8CharBytes)
                                           : std::string_view();
}

// The text between the first `from` (or the start when `from` is empty) and the first `to`
// that follows the start of the text; empty when a marker is missing.
std::string_view pieceBetween(std::string_view text, std::string_view from, std::string_view to) {
  std::size_t begin = 0;
  if (!from.empty()) {
    const auto at = text.find(from);
    if (at == std::string_view::npos) return {};
    begin = at + from.size();
  }
  const auto end = text.find(to);
  if (end == std::string_view::npos || end < begin) return {};
  return text.substr(begin, end - begin);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// `count` characters of a UTF-8 text from character position `first` (counted from 1);
// empty when the text is shorter.
std::string_view charactersAt(std::string_view text, int first, int count) {
  const auto advance = [&](std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    return i + (c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4);
  };
  std::size_t begin = 0;
  for (int p = 1; p < first; ++p) {
    if (begin >= text.size()) return {};
    begin = advance(begin);
  }
  std::size_t end = begin;
  for (int p = 0; p < count; ++p) {
    if (end >= text.size()) return {};
    end = advance(end);
  }
  return end > text.size() ? std::string_view() : text.substr(begin, end - begin);
}

// The month-opening term (1, 3, .. 23) the start of luck counts to from t: the first at or
// after t going forward, the last before t going back; the engine's own choice of target.
std::pair<int, DateTime> luckTerm(vestrel::CalendarMethods& calendar, DateTime t, bool forward) {
  const auto term = [&](int y, int n) {
    return DateTime::fromAutomation(
        calendar.getChineseSolarDay(static_cast<std::int16_t>(y), static_cast<std::int16_t>(n)));
  };
  const int y = t.year();
  int n = 1;
  while (n <= 23 && term(y, n) < t) n += 2;
  if (forward) return n <= 23 ? std::pair{n, term(y, n)} : std::pair{1, term(y + 1, 1)};
  if (n > 23) return {23, term(y, 23)};
  return n == 1 ? std::pair{23, term(y - 1, 23)} : std::pair{n - 2, term(y, n - 2)};
}

std::string_view signOfVerdict(std::string_view verdict) {
  if (verdict == "身旺") return "△";
  if (verdict == "从强") return "▲";
  if (verdict == "身弱") return "▽";
  if (verdict == "从弱") return "▼";
  return {};
}

}  // namespace

int leadingNumber(std::string_view text) {
  long long value = 0;
  bool negative = false, started = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    if (!started && (c == '-' || c == '+')) {
      negative = c == '-';
      started = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    started = true;
    if (value < 1'000'000'000) value = value * 10 + (c - '0');
  }
  return static_cast<int>(negative ? -value : value);
}

int solarCorrectionMinutes(float longitude, int equationSeconds) {
  const double s = (static_cast<double>(longitude) - 120.0) * 4.0 * 60.0;
  // Halves to the even neighbour: nearbyint follows the default rounding mode.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double t = std::nearbyint(s + equationSeconds);
  std::fesetround(saved);
  return static_cast<int>(std::floor(t / 60.0));
}

std::string requestProblem(const ChartRequest& request) {
  const DateTime first = DateTime::fromCivil(1901, 1, 1);
  const DateTime last = DateTime::fromCivil(2100, 12, 31);
  if (request.pickedDate < first || request.pickedDate > last ||
      request.pickedDate.secondOfDay() != 0)
    return "pickedDate must be a date from 1901-01-01 to 2100-12-31";
  const int hour = twoDigits(request.hourText);
  if (hour < 0 || hour > 23) return "hourText must begin with two digits 00 to 23";
  const int minute = twoDigits(request.minuteText);
  if (minute < 0 || minute > 59) return "minuteText must begin with two digits 00 to 59";
  if (request.sex != "男" && request.sex != "女") return "sex must be 男 or 女";
  return {};
}

// Steps 6 to 8 of a cast, from the pillars' texts and numbers already in the chart.
void interpretPillars(ChartState& s) {
  const int yearPair = pairPosition(s.pillars.year);
  const int monthPair = pairPosition(s.pillars.month);
  const int dayPair = pairPosition(s.pillars.day);
  const int hourPair = pairPosition(s.pillars.hour);

  // 6. Void branches of the day pillar's decade.
  const int head = dayPair % 10 == 0 ? dayPair - 9 : 10 * (dayPair / 10) + 1;
  const int headBranch = branchOfPair(head);
  s.voidBranch1 = headBranch == 1 ? 11 : headBranch - 2;
  s.voidBranch2 = headBranch == 1 ? 12 : headBranch - 1;
  s.monthVoid = s.monthBranchNumber == s.voidBranch1 || s.monthBranchNumber == s.voidBranch2;
  s.hourVoid = s.hourBranchNumber == s.voidBranch1 || s.hourBranchNumber == s.voidBranch2;

  // 7. Interpretation: the six-relations reading depends on the judgement's useful flags.
  s.strength = judgeStrength(s.hourStemNumber, s.hourBranchNumber, s.dayStemNumber,
                             s.dayBranchNumber, s.monthStemNumber, s.monthBranchNumber,
                             s.yearStemNumber, s.yearBranchNumber, s.monthVoid, s.voidBranch1,
                             s.voidBranch2);
  s.liuqinText = readLiuqin(s.hourStemNumber, s.hourBranchNumber, s.dayStemNumber,
                            s.dayBranchNumber, s.monthStemNumber, s.monthBranchNumber,
                            s.yearStemNumber, s.yearBranchNumber, s.monthVoid, s.hourVoid,
                            s.strength);
  s.liuqinMarks = readLiuqinMarks(s.liuqinText);
  s.strengthSign = signOfVerdict(charactersAt(s.strength.text, 1, 2));

  // 8. Ten gods and sound elements.
  const int day = s.dayStemNumber;
  s.stemGods = {TenGodTable[s.yearStemNumber][day], TenGodTable[s.monthStemNumber][day],
                TenGodTable[s.hourStemNumber][day]};
  s.nayin = {NayinNames[yearPair], NayinNames[monthPair], NayinNames[dayPair],
             NayinNames[hourPair]};
}

CastResult castChart(const ChartRequest& request, vestrel::CalendarMethods& calendar,
                     ChartState& state) {
  state.monthVoid = false;
  state.hourVoid = false;
  if (std::string problem = requestProblem(request); !problem.empty())
    return {CastResult::Kind::Invalid, std::move(problem)};

  // The chosen place. True solar time needs one: an index that names no place of the province
  // is refused like no place at all.
  std::optional<Place> place;
  if (request.countyIndex >= 0) place = countyPlace(request.provinceText, request.countyIndex);
  if (request.useTrueSolar && !place)
    return {CastResult::Kind::Refused, std::string(kTrueSolarNeedsPlaceMessage)};

  ChartState s;
  const vestrel::CivilDate picked = request.pickedDate.civil();

  // 1. Birth instant: a chosen minute 00 is computed as minute 01.
  const int hour = twoDigits(request.hourText);
  int minute = twoDigits(request.minuteText);
  if (minute == 0) minute = 1;
  s.birthInstant = request.pickedDate.addSeconds(hour * 3600 + minute * 60);

  // A clock reading in summer time is an hour ahead of standard time; a reading the clock
  // skipped or showed twice cannot be placed and is refused.
  s.standardInstant = s.birthInstant;
  if (request.summerTime) {
    const ClockReading clock = readBeijingClock(s.birthInstant);
    if (std::string problem = clockProblem(clock, s.birthInstant); !problem.empty())
      return {CastResult::Kind::Refused, std::move(problem)};
    s.standardInstant = clock.standard;
    s.summerTimeMinutes = static_cast<int>((s.birthInstant.seconds() - clock.standard.seconds()) / 60);
  }

  // 2. The 子 hour from 23:00 belongs to the next day; the lunar conversion rounds to the
  // nearest day, so the afternoon is handed over a day early.
  const int standardHour = s.standardInstant.hour();
  s.pillarInstant = standardHour == 23 ? s.standardInstant.addDays(1) : s.standardInstant;
  s.lunarArgument =
      standardHour >= 12 && standardHour <= 22 ? s.standardInstant.addDays(-1) : s.standardInstant;

  if (place) {
    s.placeChosen = true;
    s.longitude = place->longitude;
    s.latitude = place->latitude;
    s.equationOfTimeSeconds = equationOfTimeSeconds(picked.day, picked.month);
  }

  // 3. True solar time.
  if (request.useTrueSolar) {
    s.solarCorrection = solarCorrectionMinutes(place->longitude, s.equationOfTimeSeconds);
    s.trueSolarInstant = s.standardInstant.addSeconds(std::int64_t{s.solarCorrection} * 60);
    const bool ziHour = s.trueSolarInstant.hour() == 23;
    s.pillarInstant = ziHour ? s.trueSolarInstant.addDays(1) : s.trueSolarInstant;
    s.trueSolarLunarDate = s.trueSolarInstant.date().addDays(ziHour ? 1 : 0);
    s.trueSolarLunarDateText = calendar.GetChineseDate(s.trueSolarLunarDate.toAutomation());
  }
  s.lunarDateText = calendar.GetChineseDate(s.lunarArgument.toAutomation());
  const std::string lunarHour = calendar.gettimeGZH(s.lunarArgument.toAutomation());
  s.lunarHourBranch = std::string(secondCharacter(lunarHour));

  // 4. Pillars. A precise chart reads the year and month at the true birth instant against
  // the exact terms; the 子 hour from 23:00 moves only its day and hour pillars.
  s.precise = request.precise;
  s.calendarInstant = !request.precise   ? s.pillarInstant
                      : request.useTrueSolar ? s.trueSolarInstant
                                             : s.standardInstant;
  const double at = s.pillarInstant.toAutomation();
  const double yearMonthAt = s.calendarInstant.toAutomation();
  s.pillars = {calendar.getyearGZH(yearMonthAt), calendar.getmonthGZH(yearMonthAt),
               calendar.getdayGZH(at), calendar.gettimeGZH(at)};
  s.yearStem = std::string(firstCharacter(s.pillars.year));
  s.yearBranch = std::string(secondCharacter(s.pillars.year));
  s.monthStem = std::string(firstCharacter(s.pillars.month));
  s.monthBranch = std::string(secondCharacter(s.pillars.month));
  s.dayStem = std::string(firstCharacter(s.pillars.day));
  s.dayBranch = std::string(secondCharacter(s.pillars.day));
  s.hourStem = std::string(firstCharacter(s.pillars.hour));
  s.hourBranch = std::string(secondCharacter(s.pillars.hour));
  s.yearStemNumber = stemNumber(s.yearStem);
  s.yearBranchNumber = branchNumber(s.yearBranch);
  s.monthStemNumber = stemNumber(s.monthStem);
  s.monthBranchNumber = branchNumber(s.monthBranch);
  s.dayStemNumber = stemNumber(s.dayStem);
  s.dayBranchNumber = branchNumber(s.dayBranch);
  s.hourStemNumber = stemNumber(s.hourStem);
  s.hourBranchNumber = branchNumber(s.hourBranch);
  const int yearPair = pairPosition(s.pillars.year);
  const int monthPair = pairPosition(s.pillars.month);
  const int dayPair = pairPosition(s.pillars.day);
  const int hourPair = pairPosition(s.pillars.hour);
  if (!yearPair || !monthPair || !dayPair || !hourPair)
    return {CastResult::Kind::Invalid, "the calendar gave no pillars for this date"};

  // 5. Start of luck: every month counts as 30 days; the date is counted from the picked day.
  s.qiyunText = calendar.getqiyun(yearMonthAt, request.sex);
  const int years = leadingNumber(pieceBetween(s.qiyunText, {}, "岁"));
  const int months = leadingNumber(pieceBetween(s.qiyunText, "岁", "个"));
  const int days = leadingNumber(pieceBetween(s.qiyunText, "月", "天"));
  int carry = 0;
  s.jiaoyunDay = days + picked.day;
  if (s.jiaoyunDay > 30) {
    s.jiaoyunDay -= 30;
    carry = 1;
  }
  s.jiaoyunMonth = months + picked.month + carry;
  carry = 0;
  if (s.jiaoyunMonth > 12) {
    s.jiaoyunMonth -= 12;
    carry = 1;
  }
  s.luckStartYears = years + carry;
  s.luckStartYear = picked.year + s.luckStartYears;

  interpretPillars(s);
  const int day = s.dayStemNumber;

  // 9. Luck pillars, forward for a yang year of a man or a yin year of a woman.
  const bool yangYear = kYangStems.find(s.yearStem) != std::string_view::npos;
  const bool forward = (request.sex == "男") == yangYear;
  if (request.precise)
    std::tie(s.luckTermNumber, s.luckTermInstant) = luckTerm(calendar, s.calendarInstant, forward);
  for (int i = 1; i <= 9; ++i) {
    int j = forward ? monthPair + i : monthPair - i;
    if (j > 60) j -= 60;
    if (j <= 0) j += 60;
    LuckPillar& step = s.luckPillars[static_cast<std::size_t>(i - 1)];
    step.pillar = SixtyJiazi[j];
    step.tenGod = TenGodTable[stemOfPair(j)][day];
    step.startAge = s.luckStartYears + 1 + 10 * (i - 1);
    step.startYear = s.luckStartYear + 10 * (i - 1);
    step.endYear = step.startYear + 9;
  }

  // 10. Annual pillars, ten under each luck step.
  for (int k = 0; k < 90; ++k) {
    AnnualPillar& a = s.annualPillars[static_cast<std::size_t>(k)];
    a.year = s.luckStartYear + k;
    a.pillar = SixtyJiazi[pairOfYear(a.year)];
    a.age = s.luckStartYears + 1 + k;
    a.step = k / 10 + 1;
    a.row = k % 10 + 1;
  }

  // 11. Bone weight from the lunar date of the picked day itself; a leap month counts as
  // its ordinary month.
  if (request.withBoneWeight) {
    s.lunarCode = std::string(trimmed(calendar.GetChineseNumber(request.pickedDate.toAutomation())));
    const int lunarMonth = leadingNumber(charactersAt(s.lunarCode, 6, 2));
    const int lunarDay = leadingNumber(charactersAt(s.lunarCode, 8, 2));
    s.boneText = readBoneWeight(s.yearStemNumber, s.yearBranchNumber, lunarMonth, lunarDay,
                                s.hourBranchNumber);
  }

  state = std::move(s);
  return {};
}

}  // namespace tess
