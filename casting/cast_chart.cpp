#include "casting/cast_chart.h"

#include <cfenv>
#include <cmath>
#include <tuple>
#include <utility>

#include "casting/clock_lunar_date.h"
#include "casting/equation_of_time.h"
#include "casting/gazetteer.h"
#include "casting/summer_time.h"
#include "casting/world_birth.h"
#include "vocabulary/vocabulary.h"
#include "reading/bone_weight.h"
#include "reading/six_relations.h"
#include "reading/strength.h"

namespace tess {

namespace {

using vestrel::DateTime;

// The month-opening term (1, 3, .. 23) the start of luck counts to from t: the first at or
// after t going forward, the last before t going back; the engine's own choice of target.
std::pair<int, DateTime> luckTerm(vestrel::ChartCalendar& calendar, DateTime t, bool forward) {
  const auto term = [&](int y, int n) {
    return calendar.termInstant(y, n).value_or(DateTime::fromSeconds(0));
  };
  const int y = t.year();
  int n = 1;
  while (n <= 23 && term(y, n) < t) n += 2;
  if (forward) return n <= 23 ? std::pair{n, term(y, n)} : std::pair{1, term(y + 1, 1)};
  if (n > 23) return {23, term(y, 23)};
  return n == 1 ? std::pair{23, term(y - 1, 23)} : std::pair{n - 2, term(y, n - 2)};
}

}  // namespace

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
  if (request.hour < 0 || request.hour > 23) return "hourText must begin with two digits 00 to 23";
  if (request.minute < 0 || request.minute > 59) return "minuteText must begin with two digits 00 to 59";
  return {};
}

// Steps 6 to 8 of a cast, from the pillars already in the chart.
void interpretPillars(ChartState& s) {
  const ChartPillars& p = s.pillars;

  // 6. Void branches of the day pillar's decade.
  s.voidBranches = voidBranchesOf(p.day);
  const VoidPlaces voids = voidPlacesOf(p, s.voidBranches);
  s.monthVoid = voids.month;
  s.hourVoid = voids.hour;

  // 7. Interpretation: the six-relations reading depends on the judgement's useful flags.
  s.strength = judgeStrength(p, s.voidBranches);
  s.sixRelationsMarks = sixRelationsMarks(p, voids, s.strength);

  // 8. Ten gods and sound elements.
  const auto god = [&](vestrel::Stem stem) { return tenGodCharacter(tenGodOf(stem, p.day.stem)); };
  s.stemGods = {god(p.year.stem), god(p.month.stem), god(p.hour.stem)};
  s.soundElements = {soundElement(p.year), soundElement(p.month), soundElement(p.day),
                     soundElement(p.hour)};
}

void fillLuckAndAnnualPillars(ChartState& s, vestrel::Sex sex) {
  const vestrel::Stem dayStem = s.pillars.day.stem;
  const bool forward = (sex == vestrel::Sex::Male) == s.pillars.year.stem.isYang();
  const int monthPair = s.pillars.month.cycleNumber();
  for (int i = 1; i <= 9; ++i) {
    const int j = vestrel::cyclic(forward ? monthPair + i : monthPair - i, 60);
    LuckPillar& step = s.luckPillars[static_cast<std::size_t>(i - 1)];
    step.pillar = vestrel::Pillar::fromCycle(j);
    step.tenGod = tenGodCharacter(tenGodOf(step.pillar.stem, dayStem));
    step.startAge = s.luckStartYears + 1 + 10 * (i - 1);
    step.startYear = s.luckStartYear + 10 * (i - 1);
    step.endYear = step.startYear + 9;
  }
  for (int k = 0; k < 90; ++k) {
    AnnualPillar& a = s.annualPillars[static_cast<std::size_t>(k)];
    a.year = s.luckStartYear + k;
    a.pillar = pillarOfYear(a.year);
    a.age = s.luckStartYears + 1 + k;
    a.step = k / 10 + 1;
    a.row = k % 10 + 1;
  }
}

CastResult castChart(const ChartRequest& request, vestrel::ChartCalendar& calendar,
                     ChartState& state) {
  state.monthVoid = false;
  state.hourVoid = false;
  if (std::string problem = requestProblem(request); !problem.empty())
    return {CastResult::Kind::Invalid, std::move(problem)};

  // The chosen place. True solar time needs one: an index that names no place of the province
  // is refused like no place at all.
  std::optional<Place> place;
  if (!request.worldPlace && request.place.countyIndex >= 0)
    place = countyPlace(request.place.province, request.place.countyIndex);
  if (!request.worldPlace && request.useTrueSolar && !place)
    return {CastResult::Kind::Refused, std::string(kTrueSolarNeedsPlaceMessage)};

  ChartState s;
  s.precise = request.precise;
  const vestrel::CivilDate picked = request.pickedDate.civil();
  if (request.worldPlace) {
    if (std::string problem = timeWorldBirth(request, calendar, s); !problem.empty())
      return {CastResult::Kind::Refused, std::move(problem)};
  } else {
    // 1. Birth instant: a chosen minute 00 is computed as minute 01.
    const int minute = request.minute == 0 ? 1 : request.minute;
    s.birthInstant = request.pickedDate.addSeconds(request.hour * 3600 + minute * 60);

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

    // 2. Under 23:00 换日 the 子 hour from 23:00 belongs to the next day.
    s.pillarInstant = vestrel::dayPillarDate(s.standardInstant, request.ziHour);
    s.lunarArgument = lunarConversionArgument(request, s.standardInstant);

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
      s.pillarInstant = vestrel::dayPillarDate(s.trueSolarInstant, request.ziHour);
      s.trueSolarLunarDate = s.pillarInstant.date();
      s.trueSolarLunarDay = calendar.lunarDate(s.trueSolarLunarDate);
    }
    s.lunarDate = calendar.lunarDate(s.lunarArgument);
    if (const auto lunarHour = calendar.hourPillar(s.lunarArgument)) s.lunarHourBranch = lunarHour->branch;

    // The instant itself, for the astronomical calendar: Beijing standard time.
    s.beijingInstant = s.standardInstant;
    s.utcInstant = s.standardInstant.addSeconds(-8 * 3600);
  }

  // 4. Pillars. A precise chart reads the year and month at the birth instant in Beijing time,
  // against the exact terms (which are Beijing-time instants): true solar time and the 子 hour
  // from 23:00 move only its day and hour pillars. So does a birth abroad. The standard
  // calendar reads everything at the corrected time, except that under 晚子时 the 子 hour from
  // 23:00 does not move its year and month.
  const bool lateZi = request.ziHour == vestrel::ZiHourConvention::DayChangesAtMidnight;
  const DateTime birth = request.useTrueSolar || s.abroad ? s.trueSolarInstant : s.standardInstant;
  s.calendarInstant = request.precise || s.abroad ? s.beijingInstant
                      : lateZi                    ? birth
                                                  : s.pillarInstant;
  const auto year = calendar.yearPillar(s.calendarInstant);
  const auto month = calendar.monthPillar(s.calendarInstant);
  const auto day = calendar.dayPillar(s.pillarInstant);
  const auto hourPillar = calendar.hourPillar(vestrel::hourPillarDate(birth));
  if (!year || !month || !day || !hourPillar)
    return {CastResult::Kind::Invalid, "the calendar gave no pillars for this date"};
  s.pillars = {*year, *month, *day, *hourPillar};

  // 5. Start of luck: every month counts as 30 days; the date is counted from the picked day.
  s.luckAge = calendar.startOfLuck(s.calendarInstant, request.sex);
  const vestrel::LuckAge luck = s.luckAge.value_or(vestrel::LuckAge{});
  const int years = static_cast<int>(luck.years), months = luck.months, days = luck.days;
  int carry = 0;
  s.luckChangeDay = days + picked.day;
  if (s.luckChangeDay > 30) {
    s.luckChangeDay -= 30;
    carry = 1;
  }
  s.luckChangeMonth = months + picked.month + carry;
  carry = 0;
  if (s.luckChangeMonth > 12) {
    s.luckChangeMonth -= 12;
    carry = 1;
  }
  s.luckStartYears = years + carry;
  s.luckStartYear = picked.year + s.luckStartYears;

  interpretPillars(s);

  // 9. and 10. Luck pillars, forward for a yang year of a man or a yin year of a woman, and
  // the annual pillars under them.
  const bool forward = (request.sex == vestrel::Sex::Male) == s.pillars.year.stem.isYang();
  if (request.precise)
    std::tie(s.luckTermNumber, s.luckTermInstant) = luckTerm(calendar, s.calendarInstant, forward);
  fillLuckAndAnnualPillars(s, request.sex);

  // 11. Bone weight from the lunar date of the picked day itself; a leap month counts as
  // its ordinary month.
  if (request.withBoneWeight) {
    s.pickedLunarDate = calendar.lunarDate(request.pickedDate);
    const vestrel::LunarDate lunar = s.pickedLunarDate.value_or(vestrel::LunarDate{});
    s.boneText = readBoneWeight(s.pillars.year, lunar.month, lunar.day, s.pillars.hour.branch);
  }

  state = std::move(s);
  return {};
}

}  // namespace tess
