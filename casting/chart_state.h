#pragma once
// The birth data of one cast (ChartRequest) and the chart cast from it (ChartState).
// Date-times are exact local date-times (vestrel::DateTime, whole seconds since 1899-12-30).
// Texts taken from the constant vocabulary tables are views into those tables.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calendar/calendar_source.h"
#include "calendar/datetime.h"
#include "calendar/luck.h"
#include "calendar/lunar.h"
#include "calendar/stem_branch.h"
#include "reading/chart_pillars.h"
#include "reading/six_relations.h"
#include "places/zone_clock.h"
#include "calendar/zi_hour.h"
#include "reading/strength.h"

namespace tess {

// The place of birth as the form's province and county lists name it.
struct BirthPlace {
  std::string province;  // empty when no province is chosen
  std::string county;    // empty when no county is chosen
  int countyIndex = -1;  // entry (from 0) of the province's county list, -1 for none
  friend bool operator==(const BirthPlace&, const BirthPlace&) = default;
};

// A place of birth from the world's cities, or a zone and longitude given directly: the birth
// time is what the local clock showed in that zone.
struct WorldPlace {
  std::string name;      // the city as shown; empty for a zone and longitude given directly
  std::string country;
  std::string zone;      // IANA zone, e.g. "America/New_York"
  double latitude = 0;   // degrees north
  double longitude = 0;  // degrees east
  friend bool operator==(const WorldPlace&, const WorldPlace&) = default;
};

struct ChartRequest {
  vestrel::DateTime pickedDate;   // the birth date at 00:00, 1901-01-01 .. 2100-12-31
  int hour = 0;                   // 0..23
  int minute = 0;                 // 0..59
  vestrel::Sex sex = vestrel::Sex::Male;
  std::string name = "某君";
  bool useTrueSolar = false;
  BirthPlace place;
  bool horizontalLayout = false;  // 四柱横排
  bool withBoneWeight = false;    // 称骨算命
  bool withAnnualFortune = false; // 流年运程
  // The astronomical calendar (true term instants, official lunar months); the calendar
  // handed to castChart must answer from it. Year and month pillars and the start of luck
  // are then read at the true birth instant, the 子 hour moving only the day and hour pillars.
  bool precise = false;
  bool summerTime = false;        // 夏令时校正: a clock reading in summer time loses its hour
  // A birth abroad: the clock is read in the place's zone (its own summer time included, so
  // summerTime does not apply), and the chart is always cast at local true solar time.
  std::optional<WorldPlace> worldPlace;
  // Which instant a clock reading the zone skipped or showed twice means.
  std::optional<places::Fold> fold;
  // The offset a saved case applied: a recast reads the clock with it instead of the zone's
  // history, so it gives the same chart whatever the time-zone database says today.
  std::optional<places::ClockOffset> recordedOffset;
  // 子时换日: under DayChangesAt23 (the default) a birth from 23:00 moves to the next day, in
  // the standard calendar as a whole, in the astronomical calendar only its day; under
  // DayChangesAtMidnight (晚子时) nothing moves: the day pillar is the calendar day's, the hour
  // the next day's 子, and year, month and the start of luck come from the birth instant.
  vestrel::ZiHourConvention ziHour = vestrel::ZiHourConvention::DayChangesAt23;
  friend bool operator==(const ChartRequest&, const ChartRequest&) = default;
};

// The four pillars as texts, two characters each (stem then branch), as case records keep them.
struct FourPillars {
  std::string year, month, day, hour;
  friend bool operator==(const FourPillars&, const FourPillars&) = default;
};

inline FourPillars pillarTexts(const ChartPillars& p) {
  return {p.year.text(), p.month.text(), p.day.text(), p.hour.text()};
}

struct LuckPillar {
  vestrel::Pillar pillar = vestrel::Pillar::fromCycle(1);
  std::string_view tenGod;  // ten god of its stem towards the day stem
  int startAge = 0;         // nominal age (the birth year counting as 1) in startYear
  int startYear = 0;
  int endYear = 0;          // startYear + 9
};

struct AnnualPillar {
  int year = 0;
  int age = 0;              // nominal age in that year
  vestrel::Pillar pillar = vestrel::Pillar::fromCycle(1);
  int step = 0;             // the luck step 1..9 it falls in
  int row = 0;              // its place 1..10 within that step
};

struct ChartState {
  vestrel::DateTime birthInstant;     // picked date at the chosen hour and minute (00 read as 01)
  vestrel::DateTime lunarArgument;    // whose lunar date the report's standard-time line gives
  int solarCorrection = 0;            // minutes; 0 without true solar time
  vestrel::DateTime trueSolarInstant; // only with true solar time
  vestrel::DateTime trueSolarLunarDate;  // only with true solar time
  vestrel::DateTime pillarInstant;    // the day pillar is read at it (and the year and month
                                      // pillars in a standard chart under 23:00 换日)

  // Summer time: the minutes taken off the clock reading (0 or the saving) and the standard
  // time that results; birthInstant itself stays the clock reading.
  int summerTimeMinutes = 0;
  vestrel::DateTime standardInstant;
  // Precise charts: the true birth instant the year and month pillars and the start of luck
  // were read at (pillarInstant otherwise), and the opening term the start of luck counts to.
  bool precise = false;
  vestrel::DateTime calendarInstant;
  int luckTermNumber = 0;             // 1, 3, .. 23; 0 when not worked out
  vestrel::DateTime luckTermInstant;

  // Births abroad: the place, the offset its clock had and the instant in UTC and in Beijing
  // time. birthInstant is the clock reading as entered and trueSolarInstant the local true
  // solar time, which gives the day and hour pillars; the year and month pillars and the start
  // of luck are read at beijingInstant (the instant compared with the term instants, which the
  // calendar gives in Beijing time).
  bool abroad = false;
  WorldPlace worldPlace;
  places::ClockOffset clockOffset;
  vestrel::DateTime utcInstant;
  vestrel::DateTime beijingInstant;

  ChartPillars pillars;  // the day stem is the day master

  VoidBranches voidBranches;  // of the day pillar
  bool monthVoid = false, hourVoid = false;

  std::optional<vestrel::LuckAge> luckAge;  // nothing when the calendar gave no start of luck
  int luckStartYears = 0;
  int luckStartYear = 0;
  int luckChangeMonth = 0, luckChangeDay = 0;  // the day of the year each luck pillar begins (交运)

  std::array<LuckPillar, 9> luckPillars{};
  std::array<AnnualPillar, 90> annualPillars{};
  std::array<std::string_view, 3> stemGods{};  // of the year, month and hour stems
  std::array<std::string_view, 4> soundElements{};  // 纳音 of the year, month, day and hour pillars

  StrengthJudgement strength;  // its sentences: strengthText(strength, pillars)
  // The six relations (六亲); the paragraphs: sixRelationsText(pillars, voidPlaces(), strength).
  SixRelationsMarks sixRelationsMarks;
  std::string boneText;        // only with the bone weight

  // What the calendar answered for the report's lunar lines, and the chosen place with the
  // equation of time of the picked day (all 0 when no place is chosen).
  std::optional<vestrel::LunarDate> lunarDate;           // of lunarArgument
  std::optional<vestrel::Branch> lunarHourBranch;        // of the hour pillar of lunarArgument
  std::optional<vestrel::LunarDate> trueSolarLunarDay;   // of trueSolarLunarDate, true solar only
  std::optional<vestrel::LunarDate> pickedLunarDate;     // of the picked day, bone weight only
  bool placeChosen = false;
  float longitude = 0;
  float latitude = 0;
  int equationOfTimeSeconds = 0;

  VoidPlaces voidPlaces() const { return {monthVoid, hourVoid}; }
};

// The calendar a request is cast in, and a chart was cast in: its lunar texts follow it.
inline vestrel::CalendarKind calendarKind(const ChartRequest& r) {
  return r.precise ? vestrel::CalendarKind::Precise : vestrel::CalendarKind::Standard;
}
inline vestrel::CalendarKind calendarKind(const ChartState& s) {
  return s.precise ? vestrel::CalendarKind::Precise : vestrel::CalendarKind::Standard;
}

}  // namespace tess
