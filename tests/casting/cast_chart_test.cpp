// castChart against the calendar engine: the hour-23 rule, minute 00, true solar time, void
// branches, the start-of-luck carry, luck direction, annual pillars, refusal and bone weight.
// Expected values come from the worked cases of the chart rules unless a comment says otherwise.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/chart_texts.h"
#include "vocabulary/vocabulary.h"
#include "reading/bone_weight.h"

namespace {

using tess::CastResult;
using tess::ChartRequest;
using tess::ChartState;
using vestrel::DateTime;

// The engine, with the start of luck read from a fixed text, as the control answers it, when
// one is set.
class TestCalendar : public vestrel::EngineCalendar {
 public:
  // When set, this text answers the start of luck; when empty the engine computes it as usual.
  std::optional<std::string> qiyun;
  std::optional<vestrel::LuckAge> startOfLuck(DateTime t, vestrel::Sex sex) override {
    return qiyun ? vestrel::luckAgeOfText(*qiyun) : EngineCalendar::startOfLuck(t, sex);
  }
};

// The engine's lookups take the automation (double) form of a civil time.
double at(int y, int mo, int d, int h = 0, int mi = 0) {
  return DateTime::fromCivil(y, mo, d, h, mi).toAutomation();
}

// Goes through readRequestTexts so hours, minutes and sex are read as the lists' texts would be;
// any problem text fails the test.
ChartRequest request(int y, int mo, int d, const char* hour, const char* minute,
                     const char* sex = "男") {
  ChartRequest r;
  r.pickedDate = DateTime::fromCivil(y, mo, d);
  EXPECT_EQ(tess::readRequestTexts(hour, minute, sex, r), "");
  return r;
}

// A cast that is refused or invalid fails the test with its message, and the untouched state is
// still returned.
ChartState cast(const ChartRequest& r, TestCalendar& calendar) {
  ChartState s;
  const CastResult result = tess::castChart(r, calendar, s);
  EXPECT_EQ(result.kind, CastResult::Kind::Cast) << result.message;
  return s;
}

ChartState cast(const ChartRequest& r) {
  TestCalendar calendar;
  return cast(r, calendar);
}

// 23:15 keeps the birth instant and lunar argument on 10 June, but the pillar instant moves a day
// on, so the day pillar is 11 June's and the hour is that day's 子, here looked up at 00:30.
TEST(CastChart, HourTwentyThreeBelongsToTheNextDay) {
  TestCalendar engine;
  const ChartState s = cast(request(1990, 6, 10, "23时", "15分"), engine);
  EXPECT_EQ(s.birthInstant, DateTime::fromCivil(1990, 6, 10, 23, 15));
  EXPECT_EQ(s.pillarInstant, DateTime::fromCivil(1990, 6, 11, 23, 15));
  EXPECT_EQ(s.lunarArgument, DateTime::fromCivil(1990, 6, 10, 23, 15));
  EXPECT_EQ(s.pillars.day.text(), engine.getdayGZH(at(1990, 6, 11)));
  EXPECT_EQ(s.pillars.hour.text(), engine.gettimeGZH(at(1990, 6, 11, 0, 30)));  // 11 June's 子 hour
  EXPECT_EQ(s.pillars.hour.branch.name(), "子");
  EXPECT_EQ(tess::lunarDateText(s.lunarDate, tess::calendarKind(s)), engine.GetChineseDate(at(1990, 6, 11)));
}

// An afternoon birth passes the previous day as the lunar argument (9 June 15:01), yet the printed
// lunar date is still 10 June's; 15:01 falls in the 申 hour.
TEST(CastChart, AfternoonLunarArgumentIsTheDayBefore) {
  TestCalendar engine;
  const ChartState s = cast(request(1990, 6, 10, "15时", "00分"), engine);
  EXPECT_EQ(s.birthInstant, DateTime::fromCivil(1990, 6, 10, 15, 1));  // minute 00 read as 01
  EXPECT_EQ(s.pillarInstant, s.birthInstant);
  EXPECT_EQ(s.lunarArgument, DateTime::fromCivil(1990, 6, 9, 15, 1));
  EXPECT_EQ(tess::lunarDateText(s.lunarDate, tess::calendarKind(s)), engine.GetChineseDate(at(1990, 6, 10)));
  EXPECT_EQ(tess::lunarHourBranchText(s), "申");
}

// At midnight the minute 00 also becomes 01, and unlike an afternoon birth the lunar argument
// stays on the birth instant.
TEST(CastChart, MidnightIsTheZiHourOfTheSameDay) {
  TestCalendar engine;
  const ChartState s = cast(request(2004, 2, 5, "00时", "00分"), engine);
  EXPECT_EQ(s.birthInstant, DateTime::fromCivil(2004, 2, 5, 0, 1));
  EXPECT_EQ(s.lunarArgument, s.birthInstant);
  EXPECT_EQ(s.pillars.day.text(), "甲寅");
  EXPECT_EQ(s.pillars.hour.text(), "甲子");
}

// The expected values follow seconds = (longitude − 120) × 240 + equation of time, rounded to a
// whole second with ties to even, then floored to minutes; e.g. (116.46 − 120) × 240 = −849.6,
// −849.6 − 855 = −1704.6 → −1705 s → −28.42 → −29.
TEST(CastChart, SolarCorrectionFloorsRoundedSeconds) {
  EXPECT_EQ(tess::solarCorrectionMinutes(116.46f, -855), -29);  // -1704.6 s rounds to -1705
  EXPECT_EQ(tess::solarCorrectionMinutes(120.0f, -189), -4);    // -3.15 min floors to -4
  EXPECT_EQ(tess::solarCorrectionMinutes(120.0f, 0), 0);
  // 120.03125 is exact in single precision: t = 7.5 - 68 = -60.5 goes to the even -60.
  EXPECT_EQ(tess::solarCorrectionMinutes(120.03125f, -68), -1);
  EXPECT_EQ(tess::solarCorrectionMinutes(120.09375f, -83), -1);  // 22.5 - 83 = -60.5
  // Exact multiples of 60 s give whole minutes with nothing extra taken off by the floor.
  EXPECT_EQ(tess::solarCorrectionMinutes(120.0f, 60), 1);
  EXPECT_EQ(tess::solarCorrectionMinutes(120.0f, -60), -1);
  EXPECT_EQ(tess::solarCorrectionMinutes(120.25f, 0), 1);   // exactly +60 s
  // (87.68 − 120) × 240 = −7756.8, plus 985 gives −6771.8.
  EXPECT_EQ(tess::solarCorrectionMinutes(87.68f, 985), -113);  // -6771.8 s: -112.87 min
}

// Index 0 picks Beijing's first county entry, which the place lookup needs in addition to the two
// names.
ChartRequest beijing(ChartRequest r) {
  r.useTrueSolar = true;
  r.place.province = "北京";
  r.place.county = "北京";
  r.place.countyIndex = 0;
  return r;
}

// −29 minutes take 10:30 to 10:01; the pillars follow the corrected time, while the lunar argument
// stays on standard time.
TEST(CastChart, TrueSolarTimeInBeijingOnTenthFebruary) {
  TestCalendar engine;
  const ChartState s = cast(beijing(request(1990, 2, 10, "10时", "30分")), engine);
  EXPECT_EQ(s.equationOfTimeSeconds, -855);
  EXPECT_FLOAT_EQ(s.longitude, 116.46f);
  EXPECT_FLOAT_EQ(s.latitude, 39.92f);
  EXPECT_EQ(s.solarCorrection, -29);
  EXPECT_EQ(s.trueSolarInstant, DateTime::fromCivil(1990, 2, 10, 10, 1));
  EXPECT_EQ(s.pillarInstant, s.trueSolarInstant);
  EXPECT_EQ(s.trueSolarLunarDate, DateTime::fromCivil(1990, 2, 10));
  EXPECT_EQ(s.lunarArgument, DateTime::fromCivil(1990, 2, 10, 10, 30));  // stays standard
  EXPECT_EQ(s.pillars.hour.text(), engine.gettimeGZH(at(1990, 2, 10, 10, 1)));
  EXPECT_EQ(tess::lunarDateText(s.trueSolarLunarDay, tess::calendarKind(s)), engine.GetChineseDate(at(1990, 2, 10)));
}

// A chosen place still fills in longitude and the equation of time, but without the switch the
// correction is 0 and no instant moves.
TEST(CastChart, PlaceWithoutTrueSolarTimeChangesNoInstant) {
  ChartRequest r = beijing(request(1990, 2, 10, "10时", "30分"));
  r.useTrueSolar = false;
  const ChartState s = cast(r);
  EXPECT_TRUE(s.placeChosen);
  EXPECT_FLOAT_EQ(s.longitude, 116.46f);
  EXPECT_EQ(s.equationOfTimeSeconds, -855);
  EXPECT_EQ(s.solarCorrection, 0);
  EXPECT_EQ(s.pillarInstant, s.birthInstant);
  EXPECT_FALSE(cast(request(1990, 2, 10, "10时", "30分")).placeChosen);
}

// 00:20 − 29 min falls on the previous day at 23:51; the pillar instant is put on the picked day
// at 23:51, so the day pillar stays 10 February's and the hour is 子.
TEST(CastChart, TrueSolarShiftIntoThePreviousDaysZiHourStaysOnThePickedDay) {
  TestCalendar engine;
  const ChartState s = cast(beijing(request(1990, 2, 10, "00时", "20分")), engine);
  EXPECT_EQ(s.solarCorrection, -29);
  EXPECT_EQ(s.trueSolarInstant, DateTime::fromCivil(1990, 2, 9, 23, 51));
  EXPECT_EQ(s.pillarInstant, DateTime::fromCivil(1990, 2, 10, 23, 51));
  EXPECT_EQ(s.trueSolarLunarDate, DateTime::fromCivil(1990, 2, 10));
  EXPECT_EQ(s.pillars.day.text(), engine.getdayGZH(at(1990, 2, 10)));
  EXPECT_EQ(s.pillars.hour.branch.name(), "子");
}

// A province without a county gives no place, so the cast is refused.
TEST(CastChart, TrueSolarWithoutPlaceIsRefusedAndKeepsThePreviousChart) {
  ChartState s = cast(request(1990, 6, 10, "05时", "30分"));
  // Both void flags are set beforehand, to show that a refusal clears them.
  s.monthVoid = s.hourVoid = true;
  const std::string dayBefore = s.pillars.day.text();
  ChartRequest r = request(2000, 1, 1, "05时", "30分");
  r.useTrueSolar = true;
  r.place.province = "北京";
  TestCalendar engine;
  const CastResult result = tess::castChart(r, engine, s);
  EXPECT_EQ(result.kind, CastResult::Kind::Refused);
  EXPECT_EQ(result.message, "要用真太阳时排盘,请选择出生地点。如果没有准确的,请选择最近的地点!!");
  EXPECT_FALSE(s.monthVoid);
  EXPECT_FALSE(s.hourVoid);
  // The refusal keeps the earlier day pillar and birth instant.
  EXPECT_EQ(s.pillars.day.text(), dayBefore);
  EXPECT_EQ(s.birthInstant, DateTime::fromCivil(1990, 6, 10, 5, 30));
  // An index past the province's list names no place either.
  r.place.countyIndex = 10;
  EXPECT_EQ(tess::castChart(r, engine, s).kind, CastResult::Kind::Refused);
}

// Hour 24, minutes 60 and −1, dates before 1901 or after 2100, and a picked date that carries a
// time of day are each rejected as Invalid.
TEST(CastChart, MalformedRequestsAreInvalid) {
  const ChartRequest good = request(1990, 6, 10, "05时", "30分");
  ChartRequest bad[6] = {good, good, good, good, good, good};
  bad[0].hour = 24;
  bad[1].minute = 60;
  bad[2].minute = -1;
  bad[3].pickedDate = DateTime::fromCivil(1900, 12, 31);
  bad[4].pickedDate = DateTime::fromCivil(2101, 1, 1);
  bad[5].pickedDate = DateTime::fromCivil(1990, 6, 10, 5);
  for (const auto& r : bad) {
    ChartState s;
    TestCalendar engine;
    EXPECT_EQ(tess::castChart(r, engine, s).kind, CastResult::Kind::Invalid);
  }
}

// Only the first two characters are read as a number and must be two digits; a one-digit "5时" is
// refused.
TEST(CastChart, RequestTextsAreReadAsTheListsWriteThem) {
  struct Case {
    const char *hour, *minute, *sex;
    std::string problem;
    int readHour, readMinute;
  };
  const Case cases[] = {
      {"05时", "30分", "女", "", 5, 30},
      {"23", "00", "男", "", 23, 0},  // the first two digits are what counts
      {"24时", "30分", "男", "hourText must begin with two digits 00 to 23", 0, 0},
      {"5时", "30分", "男", "hourText must begin with two digits 00 to 23", 0, 0},
      {"05时", "6分", "男", "minuteText must begin with two digits 00 to 59", 0, 0},
      {"05时", "60分", "男", "minuteText must begin with two digits 00 to 59", 0, 0},
      {"05时", "30分", "x", "sex must be 男 or 女", 0, 0},
      {"05时", "30分", "", "sex must be 男 or 女", 0, 0},
  };
  for (const Case& c : cases) {
    ChartRequest r;
    EXPECT_EQ(tess::readRequestTexts(c.hour, c.minute, c.sex, r), c.problem) << c.hour << c.minute << c.sex;
    // The request fields are checked only when the texts were accepted.
    if (!c.problem.empty()) continue;
    EXPECT_EQ(r.hour, c.readHour);
    EXPECT_EQ(r.minute, c.readMinute);
    // Rebuilding the texts from the read values must give the two-digit prefixes with 时 and 分
    // appended, plus the sex text.
    EXPECT_EQ(tess::hourText(r.hour) + tess::minuteText(r.minute) + std::string(vestrel::sexText(r.sex)),
              std::string(c.hour).substr(0, 2) + "时" + std::string(c.minute).substr(0, 2) + "分" + c.sex);
  }
}

// The first date from 1990-01-01 on whose day pillar is `pair`.
DateTime dayWithPillar(std::string_view pair) {
  // Day pillars repeat every sixty days, so a valid pair is reached within sixty steps.
  TestCalendar engine;
  DateTime d = DateTime::fromCivil(1990, 1, 1);
  while (engine.getdayGZH(d.toAutomation()) != pair) d = d.addDays(1);
  return d;
}

// Branches are numbered 1 = 子 to 12 = 亥; each decade from 甲x to 癸y voids the two branches it
// skips, e.g. the 甲子 decade, which also holds 癸酉, leaves 戌 and 亥 (11, 12).
TEST(CastChart, VoidBranchesOfTheDayPillarsDecade) {
  struct Case {
    const char* day;
    int void1, void2;
  };
  const Case cases[] = {{"甲子", 11, 12}, {"癸酉", 11, 12}, {"甲戌", 9, 10}, {"癸亥", 1, 2},
                        {"甲寅", 1, 2},   {"丙午", 3, 4}};
  for (const auto& c : cases) {
    const DateTime d = dayWithPillar(c.day);
    const vestrel::CivilDate civil = d.civil();
    const ChartState s = cast(request(civil.year, civil.month, civil.day, "10时", "10分"));
    EXPECT_EQ(s.pillars.day.text(), c.day);
    EXPECT_EQ(s.voidBranches.first.number(), c.void1) << c.day;
    EXPECT_EQ(s.voidBranches.second.number(), c.void2) << c.day;
    const int monthBranch = s.pillars.month.branch.number(), hourBranch = s.pillars.hour.branch.number();
    // A month or hour pillar is marked void exactly when its branch is one of the two.
    EXPECT_EQ(s.monthVoid, monthBranch == c.void1 || monthBranch == c.void2);
    EXPECT_EQ(s.hourVoid, hourBranch == c.void1 || hourBranch == c.void2);
  }
}

// The text's months are thirty days: a day sum above 30 loses 30 and adds a month, and a month sum
// above 12 adds a year. E.g. 1990-11-25 + 7y5m10d gives day 35 → 5, month 17 → 5, year 1998, so
// the luck starts 8 years after birth.
TEST(CastChart, StartOfLuckCarriesThirtyDayMonths) {
  struct Case {
    int y, m, d;
    const char* qiyun;
    int years, startYear, month, day;
  };
  const Case cases[] = {
      {1990, 11, 25, " 7岁 5个月 10天", 8, 1998, 5, 5},
      {1990, 3, 31, " 2岁 3个月 0天", 2, 1992, 7, 1},
      {1993, 1, 1, " 0岁 0个月 0天", 0, 1993, 1, 1},
      {1990, 12, 30, " 9岁 11个月 25天", 10, 2000, 12, 25},
      {1990, 5, 5, "", 0, 1990, 5, 5},  // an empty text reads as nothing to add
  };
  for (const auto& c : cases) {
    TestCalendar calendar;
    calendar.qiyun = c.qiyun;
    const ChartState s = cast(request(c.y, c.m, c.d, "08时", "00分"), calendar);
    EXPECT_EQ(tess::startOfLuckText(s), c.qiyun);
    EXPECT_EQ(s.luckStartYears, c.years) << c.qiyun;
    EXPECT_EQ(s.luckStartYear, c.startYear);
    EXPECT_EQ(s.luckChangeMonth, c.month);
    EXPECT_EQ(s.luckChangeDay, c.day);
    // Luck pillars are ten years apart: the first starts at age years + 1, the ninth at years + 81
    // and ends at start year + 89. Annual pillar i is at age years + 1 + i.
    EXPECT_EQ(s.luckPillars[0].startAge, c.years + 1);
    EXPECT_EQ(s.luckPillars[0].startYear, c.startYear);
    EXPECT_EQ(s.luckPillars[8].startAge, c.years + 81);
    EXPECT_EQ(s.luckPillars[8].endYear, c.startYear + 89);
    EXPECT_EQ(s.annualPillars[0].year, c.startYear);
    EXPECT_EQ(s.annualPillars[89].age, c.years + 90);
  }
}

// A man of a yang year counts forward from the month pillar, a woman backward; the wrap cases
// check that 癸亥 + 1 gives 甲子 and 甲子 − 1 gives 癸亥.
TEST(CastChart, LuckDirectionFollowsSexAndYearPolarity) {
  // 1984-03-10: year 甲子 (yang). 1988-11-15: month 癸亥; 1988-12-15: month 甲子 (year 戊辰).
  const ChartState man = cast(request(1984, 3, 10, "08时", "00分", "男"));
  const ChartState woman = cast(request(1984, 3, 10, "08时", "00分", "女"));
  ASSERT_EQ(man.pillars.year.stem.name(), "甲");
  const int month = tess::pillarNamed(man.pillars.month.text()).value().cycleNumber();
  const auto pairName = [](int pair) { return tess::pillarName(vestrel::Pillar::fromCycle(pair)); };
  EXPECT_EQ(man.luckPillars[0].pillar.text(), pairName(month + 1));
  EXPECT_EQ(woman.luckPillars[0].pillar.text(), pairName(month - 1));
  EXPECT_EQ(man.luckPillars[8].pillar.text(), pairName(month + 9));

  const ChartState wrapForward = cast(request(1988, 11, 15, "08时", "00分", "男"));
  ASSERT_EQ(wrapForward.pillars.month.text(), "癸亥");
  EXPECT_EQ(wrapForward.luckPillars[0].pillar.text(), "甲子");
  const ChartState wrapBackward = cast(request(1988, 12, 15, "08时", "00分", "女"));
  ASSERT_EQ(wrapBackward.pillars.month.text(), "甲子");
  EXPECT_EQ(wrapBackward.luckPillars[0].pillar.text(), "癸亥");
  EXPECT_EQ(wrapBackward.luckPillars[1].pillar.text(), "壬戌");
  // A woman of a yin year goes forward.
  const ChartState yinWoman = cast(request(1985, 3, 10, "08时", "00分", "女"));
  ASSERT_EQ(yinWoman.pillars.year.stem.name(), "乙");
  EXPECT_EQ(yinWoman.luckPillars[0].pillar.text(),
            pairName(tess::pillarNamed(yinWoman.pillars.month.text()).value().cycleNumber() + 1));
  // Each luck pillar's ten god is its stem read against the day stem.
  for (const auto& p : man.luckPillars)
    EXPECT_EQ(p.tenGod, tess::tenGodCharacter(tess::tenGodOf(p.pillar.stem, man.pillars.day.stem)));
}

// The age counts the birth year as 1: 1984 − 1980 + 1 = 5. Step is i / 10 + 1 and row is i % 10 +
// 1, so index 60 gives step 7, row 1, and index 89 gives step 9, row 10.
TEST(CastChart, AnnualPillarsFollowTheYear) {
  TestCalendar calendar;
  calendar.qiyun = " 3岁 0个月 0天";
  const ChartState s = cast(request(1980, 6, 1, "08时", "00分"), calendar);
  ASSERT_EQ(s.luckStartYear, 1983);
  EXPECT_EQ(s.annualPillars[1].year, 1984);
  EXPECT_EQ(s.annualPillars[1].pillar.text(), "甲子");
  EXPECT_EQ(s.annualPillars[1].age, 5);
  EXPECT_EQ(s.annualPillars[60].year, 2043);
  EXPECT_EQ(s.annualPillars[60].pillar.text(), "癸亥");  // 2040 mod 60 = 0 counts as 60
  EXPECT_EQ(s.annualPillars[60].step, 7);
  EXPECT_EQ(s.annualPillars[60].row, 1);
  EXPECT_EQ(s.annualPillars[89].step, 9);
  EXPECT_EQ(s.annualPillars[89].row, 10);
}

TEST(CastChart, TenGodsSoundElementsAndSigns) {
  const ChartState s = cast(request(1990, 6, 10, "05时", "30分"));
  const vestrel::Stem day = s.pillars.day.stem;
  // The stem gods are stored as year, month and hour, skipping the day stem itself.
  EXPECT_EQ(s.stemGods[0], tess::tenGodCharacter(tess::tenGodOf(s.pillars.year.stem, day)));
  EXPECT_EQ(s.stemGods[1], tess::tenGodCharacter(tess::tenGodOf(s.pillars.month.stem, day)));
  EXPECT_EQ(s.stemGods[2], tess::tenGodCharacter(tess::tenGodOf(s.pillars.hour.stem, day)));
  EXPECT_EQ(s.soundElements[0], tess::soundElement(tess::pillarNamed(s.pillars.year.text()).value()));
  EXPECT_EQ(s.soundElements[3], tess::soundElement(tess::pillarNamed(s.pillars.hour.text()).value()));
  // Six bytes are the first two CJK characters in UTF-8.
  const std::string verdict = tess::strengthText(s).substr(0, 6);
  const char* sign = verdict == "身旺" ? "△" : verdict == "从强" ? "▲" : verdict == "身弱" ? "▽"
                   : verdict == "从弱" ? "▼" : "";
  EXPECT_EQ(tess::strengthSign(s), sign);
  EXPECT_EQ(s.pillars.year.stem, tess::stemNamed(s.pillars.year.stem.name()));
  EXPECT_EQ(s.pillars.hour.branch, tess::branchNamed(s.pillars.hour.branch.name()));
}

// Although hour 23 moves the pillars to the next day, bone weight reads lunar month 2 and day 1 of
// the picked day, with the year pillar and hour branch.
TEST(CastChart, BoneWeightUsesThePickedDaysLunarDate) {
  // 2004-03-21 is the first day of the leap second month: month 2, day 1.
  ChartRequest r = request(2004, 3, 21, "23时", "30分");
  r.withBoneWeight = true;
  const ChartState s = cast(r);
  EXPECT_EQ(tess::lunarCodeText(s), "120040201");
  EXPECT_EQ(s.boneText, tess::readBoneWeight(s.pillars.year, 2, 1, s.pillars.hour.branch));
  EXPECT_FALSE(s.boneText.empty());
  // With bone weight switched off the text stays empty.
  r.withBoneWeight = false;
  EXPECT_EQ(cast(r).boneText, "");
}

// A step of 37 days at hours 0, 12 and 23 reaches every weekday and many lunar positions without
// casting all 73,000 days; the state is reused, so each cast must overwrite it.
TEST(CastChart, EveryDayOfTheRangeCasts) {
  // Cheap whole-range sweep at a few hours: every pillar found, every mark place readable.
  TestCalendar engine;
  ChartState s;
  for (DateTime d = DateTime::fromCivil(1901, 1, 1); d <= DateTime::fromCivil(2100, 12, 31);
       d = d.addDays(37)) {
    for (const int hour : {0, 12, 23}) {
      ChartRequest r;
      r.pickedDate = d;
      r.hour = hour;
      // Alternating the sex by day parity exercises both luck directions.
      r.sex = d.day() % 2 ? vestrel::Sex::Male : vestrel::Sex::Female;
      ASSERT_TRUE(tess::castChart(r, engine, s)) << d.toString() << hour;
      ASSERT_EQ(s.voidBranches, tess::voidBranchesOf(s.pillars.day));
      ASSERT_FALSE(tess::startOfLuckText(s).empty());
    }
  }
  // The last day at hour 23, where the 23-hour rule reaches past the range, must still cast and
  // give a bone weight.
  ChartRequest last;
  last.pickedDate = DateTime::fromCivil(2100, 12, 31);
  last.hour = 23;
  last.withBoneWeight = true;
  ASSERT_TRUE(tess::castChart(last, engine, s));
  EXPECT_FALSE(s.boneText.empty());
}

// Blanks are skipped, including those between digits, so " 1 0x" reads 10; reading stops at the
// first other character, and 0 comes back when no digit is found.
TEST(LeadingNumber, ReadsLikeTheStartOfLuckPieces) {
  EXPECT_EQ(vestrel::leadingNumber(" 3"), 3);
  EXPECT_EQ(vestrel::leadingNumber(" 12 "), 12);
  EXPECT_EQ(vestrel::leadingNumber(""), 0);
  EXPECT_EQ(vestrel::leadingNumber("05"), 5);
  EXPECT_EQ(vestrel::leadingNumber(" 1 0x"), 10);
  EXPECT_EQ(vestrel::leadingNumber("个"), 0);
}

}  // namespace

namespace {

// 子时换日: 1995-09-08 23:43 (壬寅; the next day 癸卯, whose 子 hour is 壬子).
TEST(CastChart, ZiHourConventions) {
  // At 23:43 the 23:00 day change gives the next day's 癸卯 and lunar 十五. Changing at midnight keeps
  // 壬寅 and 十四, but the hour is still 壬子 in both.
  struct Case {
    bool precise;
    vestrel::ZiHourConvention zi;
    const char* pillars;
    const char* lunar;  // the report's lunar line
  };
  using Zi = vestrel::ZiHourConvention;
  const Case cases[] = {
      {false, Zi::DayChangesAt23, "乙亥 乙酉 癸卯 壬子", "农历 乙亥年八月十五"},
      {false, Zi::DayChangesAtMidnight, "乙亥 乙酉 壬寅 壬子", "农历 乙亥年八月十四"},
      {true, Zi::DayChangesAt23, "乙亥 乙酉 癸卯 壬子", "农历 乙亥年八月十五"},
      {true, Zi::DayChangesAtMidnight, "乙亥 乙酉 壬寅 壬子", "农历 乙亥年八月十四"},
  };
  for (const Case& c : cases) {
    ChartRequest r = request(1995, 9, 8, "23时", "43分");
    r.precise = c.precise;
    r.ziHour = c.zi;
    TestCalendar engine;
    // The engine's calendar kind is set to match the request's precise flag.
    engine.setCalendar(c.precise ? vestrel::CalendarKind::Precise : vestrel::CalendarKind::Standard);
    const ChartState s = cast(r, engine);
    const auto& p = s.pillars;
    EXPECT_EQ(p.year.text() + " " + p.month.text() + " " + p.day.text() + " " + p.hour.text(),
              c.pillars)
        << c.precise << static_cast<int>(c.zi);
    EXPECT_EQ(tess::lunarDateText(s.lunarDate, tess::calendarKind(s)), c.lunar)
        << c.precise << static_cast<int>(c.zi);
    // Under 晚子时 the year, month and start of luck come from the birth instant itself.
    if (c.zi == Zi::DayChangesAtMidnight) {
      // Under the midnight change the calendar instant is the birth instant itself, not moved to
      // the next day.
      EXPECT_EQ(s.calendarInstant, DateTime::fromCivil(1995, 9, 8, 23, 43));
      EXPECT_EQ(s.luckAge, engine.startOfLuck(DateTime::fromCivil(1995, 9, 8, 23, 43), r.sex));
    }
  }
}

// Under 晚子时 a 23:xx birth keeps the standard calendar's year and month at the birth instant:
// 立秋 1990 falls at 1990-08-08 03:46 (formula), so 1990-08-07 23:30 is still in the 癸未 month,
// where 23:00 换日 reads the whole instant a day later, in 甲申.
TEST(CastChart, LateZiReadsYearAndMonthAtTheBirthInstant) {
  ChartRequest r = request(1990, 8, 7, "23时", "30分");
  EXPECT_EQ(cast(r).pillars.month.text(), "甲申");
  r.ziHour = vestrel::ZiHourConvention::DayChangesAtMidnight;
  EXPECT_EQ(cast(r).pillars.month.text(), "癸未");
}

// In the astronomical calendar the report prints the civil date's lunar date: an afternoon
// birth is not handed over a day early.
TEST(CastChart, PreciseLunarLineIsTheCivilDates) {
  // The noon, afternoon and evening hours all print the civil date's lunar line, unlike the
  // standard calendar's afternoon lunar argument.
  for (const char* hour : {"11时", "12时", "22时"}) {
    ChartRequest r = request(1976, 9, 24, hour, "01分");
    r.precise = true;
    TestCalendar engine;
    engine.setCalendar(vestrel::CalendarKind::Precise);
    const ChartState s = cast(r, engine);
    EXPECT_EQ(tess::lunarDateText(s.lunarDate, tess::calendarKind(s)), "农历 丙辰年(闰)八月初一") << hour;
  }
}

}  // namespace
