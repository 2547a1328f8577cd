// Charts in the precise calendar beside the standard one: the 23:00 rule that moves only the
// day (year, month and start of luck from the true birth instant), births just before and
// after a term in both modes, summer time and the clock times it skips or repeats, and the
// pillars of random precise charts against the Sun's longitude computed independently.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "casting/cast_chart.h"
#include "casting/chart_texts.h"
#include "casting/request_place.h"
#include "sky.h"
#include "tests/support/cast_charts.h"

namespace {

using tess::CastResult;
using tess::ChartRequest;
using tess::ChartState;
using vestrel::DateTime;

ChartRequest request(DateTime birth, const char* sex = "男", bool precise = false) {
  ChartRequest r;
  r.pickedDate = birth.date();
  r.hour = birth.hour();
  r.minute = birth.minute();
  EXPECT_EQ(tess::readRequestTexts(tess::hourText(r.hour), tess::minuteText(r.minute), sex, r), "");
  r.precise = precise;
  return r;
}

using tess::testing::cast;
using tess::testing::castIn;
using tess::testing::pillarsText;

TEST(PreciseChart, TheHourTwentyThreeMovesTheDayNotTheSky) {
  struct Case {
    DateTime birth;
    const char* sex;
    bool precise;
    const char* pillars;
    const char* qiyun;
  };
  const Case cases[] = {
      // 白露 1976: 20:28 on 9-07 (the standard formula: 21:01). The evening before it.
      {DateTime::fromCivil(1976, 9, 6, 23, 23), "男", true, "丙辰 丙申 壬戌 庚子", " 0岁 3个月 15天"},
      {DateTime::fromCivil(1976, 9, 6, 23, 23), "男", false, "丙辰 丁酉 壬戌 庚子", " 10岁 2个月 0天"},
      // 立春 2004: 19:56 on 2-04 (standard 18:23); the eve, where the year changes.
      {DateTime::fromCivil(2004, 2, 3, 23, 30), "女", true, "癸未 乙丑 癸丑 壬子", " 0岁 3个月 10天"},
      {DateTime::fromCivil(2004, 2, 3, 23, 30), "女", false, "甲申 丙寅 癸丑 壬子", " 0岁 0个月 25天"},
      // After the term: the same pillars, the start of luck a day apart.
      {DateTime::fromCivil(2004, 2, 4, 23, 10), "男", true, "甲申 丙寅 甲寅 甲子", " 9岁 10个月 10天"},
      {DateTime::fromCivil(2004, 2, 4, 23, 10), "男", false, "甲申 丙寅 甲寅 甲子", " 9岁 6个月 5天"},
      // Not the 子 hour: only the term instant differs.
      {DateTime::fromCivil(2004, 2, 4, 19, 0), "男", true, "癸未 乙丑 癸丑 壬戌", " 9岁 9个月 25天"},
      {DateTime::fromCivil(2004, 2, 4, 19, 0), "男", false, "甲申 丙寅 癸丑 壬戌", " 9岁 10个月 25天"},
      {DateTime::fromCivil(2004, 2, 4, 19, 58), "男", true, "甲申 丙寅 癸丑 壬戌", " 9岁 11个月 0天"},
      {DateTime::fromCivil(2004, 2, 4, 19, 58), "男", false, "甲申 丙寅 癸丑 壬戌", " 9岁 10个月 25天"},
  };
  for (const Case& c : cases) {
    const ChartState s = cast(request(c.birth, c.sex, c.precise));
    const std::string what = c.birth.toString() + (c.precise ? " precise" : " standard");
    EXPECT_EQ(pillarsText(s), c.pillars) << what;
    EXPECT_EQ(tess::startOfLuckText(s), c.qiyun) << what;
    // The day and hour pillars use the next day's instant in both modes (minute 00 reads 01).
    const DateTime read = c.birth.minute() == 0 ? c.birth.addSeconds(60) : c.birth;
    EXPECT_EQ(s.pillarInstant, read.hour() == 23 ? read.addDays(1) : read) << what;
    EXPECT_EQ(s.calendarInstant, c.precise ? read : s.pillarInstant) << what;
    EXPECT_EQ(s.precise, c.precise) << what;
  }
}

TEST(PreciseChart, ThePreciseChartNamesTheTermItCountsTo) {
  const ChartState s = cast(request(DateTime::fromCivil(1976, 9, 6, 23, 23), "男", true));
  EXPECT_EQ(s.luckTermNumber, 17);  // 白露, forward for a man of a 丙 year
  EXPECT_EQ(s.luckTermInstant, *vestrel::preciseCalendar().termInstant(1976, 17));
  const ChartState back = cast(request(DateTime::fromCivil(1976, 9, 6, 23, 23), "女", true));
  EXPECT_EQ(back.luckTermNumber, 15);  // 立秋, backward
  EXPECT_EQ(back.luckTermInstant, *vestrel::preciseCalendar().termInstant(1976, 15));
  const ChartState standard = cast(request(DateTime::fromCivil(1976, 9, 6, 23, 23)));
  EXPECT_EQ(standard.luckTermNumber, 0);
}

// True solar time moves only the day and hour pillars of a precise chart: the year, the month
// and the start of luck are read at the birth instant, against term instants in Beijing time.
TEST(PreciseChart, TrueSolarTimeMovesOnlyTheDayAndHour) {
  // 乌鲁木齐 2019-09-08 08:00: 白露 fell at 06:16:50, so the month is 癸酉, although the true
  // solar time (about 05:53) precedes the term.
  ChartRequest r = request(DateTime::fromCivil(2019, 9, 8, 8, 0), "男", true);
  r.useTrueSolar = true;
  r.place.province = "新疆";
  r.place.county = "乌鲁木齐";
  ASSERT_EQ(tess::resolvePlace(r.place, false), "");
  const ChartState s = cast(r);
  ASSERT_LT(s.trueSolarInstant, *vestrel::preciseCalendar().termInstant(2019, 17));
  EXPECT_EQ(s.calendarInstant, s.standardInstant);
  EXPECT_EQ(s.pillars.month.text(), "癸酉");
  EXPECT_EQ(s.pillars.day.text(), "戊申");
  EXPECT_EQ(s.pillars.hour.text(), "乙卯");  // 05:53 true solar time

  // The standard calendar keeps reading everything at the corrected time.
  r.precise = false;
  EXPECT_EQ(cast(r).calendarInstant, cast(r).pillarInstant);
}

TEST(SummerTime, ClockReadingsOfNineteenEightyEight) {
  struct Case {
    DateTime clock;
    int minutesTaken;
  };
  const Case cases[] = {
      {DateTime::fromCivil(1988, 7, 1, 11, 30), 60},
      {DateTime::fromCivil(1988, 1, 15, 11, 30), 0},
      {DateTime::fromCivil(1988, 4, 17, 3, 0), 60},  // 03:00 (read as 03:01) opens summer time
      {DateTime::fromCivil(1988, 9, 11, 2, 0), 0},   // the clock is back on standard time
      {DateTime::fromCivil(1949, 5, 1, 9, 30), 60},  // one of the years of the 1940s
  };
  for (const Case& c : cases) {
    ChartRequest on = request(c.clock);
    on.summerTime = true;
    const ChartState s = cast(on);
    EXPECT_EQ(s.summerTimeMinutes, c.minutesTaken) << c.clock.toString();
    EXPECT_EQ(s.birthInstant.addSeconds(-60LL * c.minutesTaken), s.standardInstant)
        << c.clock.toString();
    // The chart is that of the standard time, cast without the box.
    const ChartState plain = cast(request(s.standardInstant));
    EXPECT_EQ(pillarsText(s), pillarsText(plain)) << c.clock.toString();
  }
  // 11:30 in summer time is 10:30: the 巳 hour, not 午.
  ChartRequest july = request(DateTime::fromCivil(1988, 7, 1, 11, 30));
  EXPECT_EQ(cast(july).pillars.hour.branch.name(), "午");
  july.summerTime = true;
  EXPECT_EQ(cast(july).pillars.hour.branch.name(), "巳");
  // 00:30 in summer time is 23:30 of the day before: the 子 hour of the picked day itself.
  ChartRequest midnight = request(DateTime::fromCivil(1988, 7, 2, 0, 30));
  midnight.summerTime = true;
  const ChartState m = cast(midnight);
  EXPECT_EQ(m.standardInstant, DateTime::fromCivil(1988, 7, 1, 23, 30));
  EXPECT_EQ(m.pillarInstant, DateTime::fromCivil(1988, 7, 2, 23, 30));
}

TEST(SummerTime, TheSkippedAndTheRepeatedHourAreRefused) {
  ChartRequest skipped = request(DateTime::fromCivil(1988, 4, 17, 2, 30));
  skipped.summerTime = true;
  ChartState s;
  s.monthVoid = true;
  CastResult r = castIn(skipped, s);
  EXPECT_EQ(r.kind, CastResult::Kind::Refused);
  EXPECT_EQ(r.message, "出生时间 1988年4月17日 2:30 不存在:当日夏令时开始,时钟从 2:00 拨到 3:00。请核对出生时间。");
  EXPECT_FALSE(s.monthVoid);

  ChartRequest repeated = request(DateTime::fromCivil(1988, 9, 11, 1, 0));  // read as 01:01
  repeated.summerTime = true;
  r = castIn(repeated, s);
  EXPECT_EQ(r.kind, CastResult::Kind::Refused);
  EXPECT_EQ(r.message, "出生时间 1988年9月11日 1:01 出现两次:当日夏令时结束,时钟从 2:00 拨回 1:00。"
                       "无法确定是夏令时还是标准时,请核对出生时间。");

  // Without the box the same clock times cast as standard time.
  skipped.summerTime = false;
  EXPECT_EQ(castIn(skipped, s).kind, CastResult::Kind::Cast);
  EXPECT_EQ(s.summerTimeMinutes, 0);
}

// An independent check of precise charts: the year and month pillars follow from the Sun's
// apparent longitude at the birth instant, leaving out births within a minute of a term.
TEST(PreciseChart, PillarsAgreeWithTheSunForRandomBirths) {
  std::mt19937_64 rng(19010101);
  const std::int64_t first = DateTime::fromCivil(1901, 1, 1).seconds() / 60;
  const std::int64_t last = DateTime::fromCivil(2100, 12, 31, 23, 59).seconds() / 60;
  std::uniform_int_distribution<std::int64_t> pick(first, last);
  const double minuteOfArc = 360.0 / 365.2422 / 1440;
  int checked = 0;
  for (int i = 0; i < 300; ++i) {
    DateTime birth = DateTime::fromSeconds(pick(rng) * 60);
    if (birth.minute() == 0) birth = birth.addSeconds(60);  // the chart reads minute 00 as 01
    const double lambda = sky::sunLongitude(static_cast<double>(birth.seconds())) * 180 / M_PI;
    const double fromYin = std::fmod(lambda - 315 + 720, 360);
    const double inMonth = std::fmod(fromYin, 30);
    if (inMonth < minuteOfArc || 30 - inMonth < minuteOfArc) continue;
    const int monthIndex = static_cast<int>(fromYin / 30);  // 0 寅 .. 11 丑
    const int stemYear = (monthIndex >= 10 && birth.month() <= 2) ? birth.year() - 1 : birth.year();
    const ChartState s = cast(request(birth, i % 2 ? "男" : "女", true));
    EXPECT_EQ(s.pillars.month.branch.number(), vestrel::cyclic(monthIndex + 3, 12)) << birth.toString();
    EXPECT_EQ(s.pillars.year.stem.number(), vestrel::cyclic(stemYear - 3, 10)) << birth.toString();
    EXPECT_EQ(s.pillars.year.branch.number(), vestrel::cyclic(stemYear - 3, 12)) << birth.toString();
    ++checked;
  }
  EXPECT_GT(checked, 290);
}

}  // namespace
