// What the board shows of a chart: marks, captions, the birth-time block, the monthly pillars
// and the saved picture's name.
#include <gtest/gtest.h>

#include "board/board_fill.h"
#include "board/board_tables.h"
#include "board/monthly_pillars.h"
#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/chart_texts.h"
#include "casting/report_builder.h"
#include "tests/board/board_chart_fixture.h"

namespace tess {
namespace {

using vestrel::DateTime;

// One row of the parameterised test: the day, month and hour pillars of a chart whose year is
// always 甲子, the sex as text, the principle option handed to boardFill, and the marks expected
// over the month and hour stems, where "" means no mark.
struct ZhengCase {
  const char* day;
  const char* month;
  const char* hour;
  const char* sex;
  int principle;
  const char* monthMark;
  const char* hourMark;
};

class ZhengMarks : public ::testing::TestWithParam<ZhengCase> {};

// chartOf takes the pillars in year, month, day, hour order, while the case lists the day first.
// The year is always 甲子, so only the day, month and hour stems vary between rows.
TEST_P(ZhengMarks, FollowPolarities) {
  const ZhengCase& c = GetParam();
  const ChartState s = boardtest::chartOf({"甲子", c.month, c.day, c.hour});
  ChartRequest r;
  // The result is dereferenced without a check, so each row's sex text must be one that
  // sexFromText accepts.
  r.sex = *vestrel::sexFromText(c.sex);
  // The predictor text is empty, so between rows only the chart, the sex and the principle change
  // what the marks show.
  const BoardFill f = boardFill(s, r, "", c.principle);
  EXPECT_EQ(f.monthUprightMark, c.monthMark);
  EXPECT_EQ(f.hourUprightMark, c.hourMark);
}

// "Alike" means alike in polarity, not the same stem: the fourth row pairs a 丙 month with a 壬 hour
// and still gets both marks for a woman under option 1. With option 0 the same woman gets only the
// month mark.
INSTANTIATE_TEST_SUITE_P(
    Board, ZhengMarks,
    ::testing::Values(
        // Month and hour stems alike: the month mark; for a woman under the option both.
        ZhengCase{"甲子", "丙寅", "丙寅", "男", 1, "正", ""},
        ZhengCase{"甲子", "丙寅", "丙寅", "女", 1, "正", "正"},
        ZhengCase{"甲子", "丙寅", "丙寅", "女", 0, "正", ""},
        ZhengCase{"乙丑", "丙寅", "壬寅", "女", 1, "正", "正"},
        // Unlike: the day stem's polarity decides which one of the two shows.
        ZhengCase{"乙丑", "丁卯", "丙寅", "男", 0, "", "正"},
        ZhengCase{"甲子", "丁卯", "丙寅", "女", 1, "正", ""}));

// Fills the caller's request in place, so the caller can hand the same request to boardFill.
// EXPECT rather than ASSERT lets a failed cast still return its state, and the later expectations
// then report what differs.
ChartState castExample(ChartRequest& r) {
  r.pickedDate = DateTime::fromCivil(1990, 6, 10);
  r.hour = 8;
  r.minute = 30;
  r.sex = vestrel::Sex::Male;
  r.name = "李四";
  // The calendar is built from the picked date, converted with toAutomation.
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  ChartState s;
  EXPECT_TRUE(castChart(r, calendar, s));
  return s;
}

// Most expected texts are rebuilt from the chart's own text helpers. This pins the board's labels,
// spacing and \r\n breaks, not the calendar arithmetic behind them.
TEST(BoardFill, CaptionsOfACastChart) {
  ChartRequest r;
  const ChartState s = castExample(r);
  const BoardFill f = boardFill(s, r, "预测师 王五", 0);
  EXPECT_EQ(f.predictorLine, "预测师 王五");
  EXPECT_EQ(f.personName, "李四");
  // With no place chosen the block has two lines: Beijing time with the lunar date and hour
  // branch, then a birthplace of "--".
  EXPECT_EQ(f.birthTimeLines, "(北京时间)  公历 1990年06月10日08时30分  " + lunarDateText(s.lunarDate, tess::calendarKind(s)) +
                              "   " + lunarHourBranchText(s) + "时\r\n出生地:--");
  EXPECT_FALSE(f.birthTimeWithTrueSolar);
  // 08:30 falls in the 辰 hour.
  EXPECT_EQ(lunarHourBranchText(s), "辰");
  // A man gets 乾造, and the trailing space is part of the title.
  EXPECT_EQ(f.sexTitle, "乾造 ");
  EXPECT_EQ(f.startOfLuckLine, "起运:命主从" + startOfLuckText(s) + "起运");
  EXPECT_EQ(f.luckChangeLine, "交运:命主于公历  " + std::to_string(s.luckStartYear) + "年 " +
                                 std::to_string(s.luckChangeMonth) + "月 " +
                                 std::to_string(s.luckChangeDay) + "日交运");
  // rfind(..., 0) == 0 is a prefix test. Only the verdict, the day pillar and the following space
  // are pinned; the rest of the line is free.
  EXPECT_EQ(f.dayPillarLine.rfind(std::string(verdictName(s.strength.verdict)) + " 日柱:" + s.pillars.day.text() + " ", 0), 0u);
  EXPECT_EQ(f.patternAnalysis, "此八字:" + strengthText(s) + "\r\n\r\n" + sixRelationsText(s));
  // The four columns run year, month, day, hour, so index 2 is the day column, whose ten-god cell
  // reads 日.
  EXPECT_EQ(f.tenGods[2], "日");
  EXPECT_EQ(f.yearSoundLine, "年柱纳音:" + std::string(s.soundElements[0]));
  // Each of the nine luck columns splits its pillar text into a stem cell and a branch cell.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(f.luck[k].stem + f.luck[k].branch, s.luckPillars[k].pillar.text());
  EXPECT_EQ(f.annual[0].age, std::to_string(s.annualPillars[0].age));
}

TEST(BoardFill, TrueSolarBlockHasThreeLines) {
  ChartRequest r;
  r.pickedDate = DateTime::fromCivil(1990, 2, 10);
  r.hour = 8;
  r.minute = 30;
  // A gazetteer place plus useTrueSolar makes the block three lines: Beijing time, true solar
  // time, then the place.
  r.place.province = "北京";
  r.place.county = "北京";
  r.place.countyIndex = 0;
  r.useTrueSolar = true;
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  ChartState s;
  ASSERT_TRUE(castChart(r, calendar, s));
  const BoardFill f = boardFill(s, r, "", 0);
  EXPECT_TRUE(f.birthTimeWithTrueSolar);
  const std::string& t = f.birthTimeLines;
  // second and third are the offsets just past the first and second \r\n, where the second and
  // third lines begin.
  const std::size_t second = t.find("\r\n") + 2, third = t.find("\r\n", second) + 2;
  // 116.46°E on 10 February: 29 minutes before Beijing time.
  EXPECT_EQ(s.solarCorrection, -29);
  // 08:30 with the −29 minute correction gives 08:01. This line writes the time as HH:MM after a
  // space, unlike the 时分 form of the first line. Its branch comes from the chart's hour pillar.
  EXPECT_EQ(t.substr(second, third - second), "(真太阳时)  公历 1990年02月10日 08:01    " +
                                                  lunarDateText(s.trueSolarLunarDay, tess::calendarKind(s)) + "   " +
                                                  std::string(s.pillars.hour.branch.name()) + "时\r\n");
  // The place line holds the province, "--", the county, both coordinates through shortestDecimal,
  // and the correction in minutes.
  EXPECT_EQ(t.substr(third), "出生地:北京--" + r.place.county + " 经度:" + shortestDecimal(s.longitude) +
                                 " 纬度:" + shortestDecimal(s.latitude) + "   本地当日时差:" +
                                 std::to_string(s.solarCorrection) + "分");
}

// A birth abroad shows its own clock, not Beijing time, and its place with the zone
// (northamerica: America/New_York kept EDT, UTC-4, in July 1975).
TEST(BoardFill, BirthAbroadShowsItsOwnClockAndPlace) {
  ChartRequest r;
  r.pickedDate = DateTime::fromCivil(1975, 7, 1);
  r.hour = 15;
  r.minute = 30;
  // A world place replaces the gazetteer place: name, country, time zone and coordinates.
  r.worldPlace = WorldPlace{"纽约市", "美国", "America/New_York", 40.7143, -74.006};
  r.useTrueSolar = true;
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  ChartState s;
  ASSERT_TRUE(castChart(r, calendar, s));
  const BoardFill f = boardFill(s, r, "", 0);
  EXPECT_TRUE(f.birthTimeWithTrueSolar);
  const std::string& t = f.birthTimeLines;
  // The first line shows the picked clock unchanged (15时30分) under 当地时间, and no Beijing time
  // appears anywhere in the block.
  EXPECT_EQ(t.rfind("(当地时间)  公历 1975年07月01日15时30分", 0), 0u) << t;
  EXPECT_EQ(t.find("北京时间"), std::string::npos) << t;
  EXPECT_NE(t.find("\r\n(真太阳时)  公历 1975年07月01日 "), std::string::npos) << t;
  // The offset uses the minus sign "−", not the ASCII hyphen, and summer time is named 夏令时.
  EXPECT_NE(t.find("\r\n出生地:纽约市(美国) 时区:America/New_York UTC−4 夏令时  本地当日时差:"),
            std::string::npos)
      << t;
  // The report says the same, with the instant in Beijing time between.
  const std::string report = reportText(buildReport(r, s, "", DateTime::fromCivil(2026, 1, 1)));
  EXPECT_NE(report.find(abroadLocalClockLine(r, s) + "\r\n(北京时间)"), std::string::npos);
  // The report lines are compared with the output of the same abroad* helpers, so the board and
  // the report are checked against one source.
  EXPECT_NE(report.find(abroadTrueSolarLine(s) + "\r\n乾造   " + abroadPlaceLine(s, true)), std::string::npos);
}

TEST(BoardFill, CurrentYearCellOnlyAmongTheNinety) {
  // The second argument is the luck start year, so cell n stands for the year 2000 + n.
  const ChartState s = boardtest::chartOf({"己酉", "丙寅", "甲子", "辛未"}, 2000);
  // Cell = year − 2000. That gives 0 for 2000 and 89 for 2089, while 2090 (90 years on) and 1999
  // (before the start) have no cell.
  EXPECT_EQ(currentYearCell(s, 2000), 0);
  EXPECT_EQ(currentYearCell(s, 2089), 89);
  EXPECT_EQ(currentYearCell(s, 2090), std::nullopt);
  EXPECT_EQ(currentYearCell(s, 1999), std::nullopt);
}

TEST(BoardFill, ConsultationDate) {
  // Each date and time field is zero-padded to two digits.
  EXPECT_EQ(consultationDateText(DateTime::fromCivil(2024, 1, 5, 9, 3, 7)),
            "求测日期 2024年01月05日 09:03:07");
}

TEST(BoardFill, PictureNames) {
  const DateTime now = DateTime::fromCivil(2024, 1, 5, 9, 3, 7);
  // An empty name falls back to the time as yyyyMMddhhmm-ss.
  EXPECT_EQ(boardPictureName("", now), "202401050903-07");
  EXPECT_EQ(boardPictureName("张三", now), "张三");
  // Read left to right, each ".." becomes one "_", and each slash, backslash, tab or DEL becomes
  // "_". So "../" yields "__", "..." yields "_.", and a lone dot inside a name stays.
  EXPECT_EQ(boardPictureName("../../etc/passwd", now), "____etc_passwd");
  EXPECT_EQ(boardPictureName("a\\b\tc\x7f", now), "a_b_c_");
  EXPECT_EQ(boardPictureName("...", now), "_.");
  EXPECT_EQ(boardPictureName("王.五", now), "王.五");
}

TEST(MonthlyPillars, GroupsStartAtTheirFirstPillar) {
  // The table is indexed by stem.number() − 1. The first month's stem repeats every five stems, so
  // 甲 and 己 both start at 丙寅.
  const char* first[] = {"丙寅", "戊寅", "庚寅", "壬寅", "甲寅", "丙寅", "戊寅", "庚寅", "壬寅", "甲寅"};
  for (const vestrel::Stem stem : kStems)
    EXPECT_EQ(pillarName(firstMonthlyPillar(stem)), first[stem.number() - 1]) << stem.name();
}

TEST(MonthlyPillars, JiaZiYear) {
  vestrel::EngineCalendar calendar;
  // Stem(1) with 1984, whose first month is 丙寅.
  const auto months = monthlyPillars(vestrel::Stem(1), 1984, calendar);
  const char* pillars[] = {"丙寅", "丁卯", "戊辰", "己巳", "庚午", "辛未",
                           "壬申", "癸酉", "甲戌", "乙亥", "丙子", "丁丑"};
  const char* terms[] = {"立春", "惊蛰", "清明", "立夏", "芒种", "小暑",
                         "立秋", "白露", "寒露", "立冬", "大雪", "小寒"};
  for (int m = 0; m < 12; ++m) {
    const MonthlyPillar& p = months[static_cast<std::size_t>(m)];
    EXPECT_EQ(p.month, m + 1);
    EXPECT_EQ(p.pillar.text(), pillars[m]);
    EXPECT_EQ(p.termName, terms[m]);
    // Each month's term falls in the month it begins: February .. December, then January.
    EXPECT_EQ(p.termStart.year(), m < 11 ? 1984 : 1985);
    EXPECT_EQ(p.termStart.month(), m < 11 ? m + 2 : 1);
    // The term start times carry whole minutes: their seconds are zero.
    EXPECT_EQ(p.termStart.second(), 0);
  }
}

// 年上起月: month m (1 寅 .. 12 丑) of a year of stem number s has the stem 2s + m and the
// branch m + 2, both counted round; checked for every stem.
TEST(MonthlyPillars, EveryStemFollowsTheMonthStemRule) {
  vestrel::EngineCalendar calendar;
  for (const vestrel::Stem stem : kStems) {
    const auto months = monthlyPillars(stem, 1984, calendar);
    for (int m = 1; m <= 12; ++m) {
      // Example: for 甲 (number 1) and month 1, the stem is cyclic(3) = 丙 and the branch is
      // cyclic(3) = 寅.
      const vestrel::Pillar expected{vestrel::Stem::cyclic(2 * stem.number() + m),
                                     vestrel::Branch::cyclic(m + 2)};
      EXPECT_EQ(months[static_cast<std::size_t>(m - 1)].pillar, expected)
          << stem.name() << " month " << m;
    }
  }
}

TEST(MonthlyPillars, GuiYearEndsWithYiChou) {
  vestrel::EngineCalendar calendar;
  // For 癸 (number 10), month 1 gives cyclic(21) = 甲 and month 12 gives cyclic(32) = 乙 with branch
  // cyclic(14) = 丑.
  const auto months = monthlyPillars(vestrel::Stem(10), 2043, calendar);
  EXPECT_EQ(months[0].pillar.text(), "甲寅");
  EXPECT_EQ(months[11].pillar.text(), "乙丑");
}

}  // namespace
}  // namespace tess
