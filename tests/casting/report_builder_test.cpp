// The chart report, compared as whole texts so that one blank out of place fails (the golden
// texts and how they were worked out: golden_reports.h), and the layout's edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/chart_texts.h"
#include "casting/report_builder.h"
#include "vocabulary/vocabulary.h"
#include "tests/casting/golden_reports.h"

namespace {

using tess::ChartRequest;
using tess::ChartState;
using golden::joined;
using golden::kA;
using golden::kB;
using golden::kC;
using vestrel::DateTime;

// Fixed report clock, so the header's 求测日期 reads the same on every run, as 2026年12月12日 08:05:09.
const DateTime kClock = DateTime::fromCivil(2026, 12, 12, 8, 5, 9);

// The hour, minute and sex come in as the texts a user would pick and are parsed by
// readRequestTexts. An empty return means no error message. On a parse error the failure is
// recorded, but the request is still returned.
ChartRequest request(int y, int mo, int d, const char* hour, const char* minute, const char* sex,
                     const char* name) {
  ChartRequest r;
  r.pickedDate = DateTime::fromCivil(y, mo, d);
  EXPECT_EQ(tess::readRequestTexts(hour, minute, sex, r), "");
  r.name = name;
  return r;
}

// Whole-text comparison that names the first line that differs, not the whole report.
void expectSameText(const std::string& actual, const std::string& expected) {
  // The line-by-line scan runs only when the texts differ.
  if (actual == expected) return;
  std::size_t line = 1, start = 0;
  // Walks the common prefix up to the shorter length. Each '\n' before the first differing byte
  // moves line and start on. If the texts first differ on their third line, line is 3 and start is
  // just past the second '\n'.
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (actual[i] != expected[i]) break;
    if (actual[i] == '\n') {
      ++line;
      start = i + 1;
    }
  }
  // Cuts each text from the shared line start to its next "\r\n". start never passes the shorter
  // text's length, so substr cannot throw; at the very end it yields an empty line.
  const auto lineAt = [start](const std::string& t) {
    const auto end = t.find("\r\n", start);
    return t.substr(start, end == std::string::npos ? std::string::npos : end - start);
  };
  ADD_FAILURE() << "report differs at line " << line << "\n  actual:   [" << lineAt(actual)
                << "]\n  expected: [" << lineAt(expected) << "]\n  sizes " << actual.size()
                << " and " << expected.size();
}

// The calendar is built from the picked date's automation value, as the chart caster expects. A
// failed cast is reported with its message, and the report is still rendered.
std::string reportOf(const ChartRequest& r, const char* predictor) {
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  ChartState s;
  const tess::CastResult result = tess::castChart(r, calendar, s);
  EXPECT_TRUE(result) << result.message;
  return tess::reportText(tess::buildReport(r, s, predictor, kClock));
}

TEST(ReportGolden, StandardTimeVerticalLayout) {
  expectSameText(reportOf(request(1990, 6, 10, "05时", "30分", "男", "某君"), ""), joined(kA));
}

TEST(ReportGolden, TrueSolarHorizontalWithBoneWeightAndFortune) {
  ChartRequest r = request(1984, 2, 10, "10时", "00分", "女", "李四");
  r.useTrueSolar = true;
  r.place.province = "北京";
  r.place.county = "北京";
  r.place.countyIndex = 0;
  r.horizontalLayout = true;
  r.withBoneWeight = true;
  r.withAnnualFortune = true;
  expectSameText(reportOf(r, "王师傅 13800000000"), joined(kB));
}

// Hour 23 with an empty name covers the header without a name and the hour at the day's edge.
TEST(ReportGolden, HourTwentyThreeWithBoneWeightAndNoName) {
  ChartRequest r = request(1999, 5, 3, "23时", "45分", "男", "");
  r.withBoneWeight = true;
  expectSameText(reportOf(r, ""), joined(kC));
}

TEST(ReportInsertions, OnlyTheHeaderIsBoldAndTheRunsMakeTheText) {
  ChartRequest r = request(1990, 6, 10, "05时", "30分", "男", "某君");
  r.withBoneWeight = true;
  r.withAnnualFortune = true;
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  ChartState s;
  ASSERT_TRUE(tess::castChart(r, calendar, s));
  const auto runs = tess::buildReport(r, s, "", kClock);
  ASSERT_GE(runs.size(), 2u);
  EXPECT_TRUE(runs[0].bold);
  // The first run is the whole bold header. It ends right after "预测师  " because the predictor is
  // empty here.
  EXPECT_EQ(runs[0].text, "求测人  某君    求测日期 2026年12月12日 08:05:09\r\n预测师  ");
  for (std::size_t i = 1; i < runs.size(); ++i) EXPECT_FALSE(runs[i].bold) << i;
  EXPECT_EQ(runs[1].text, "\r\n");
  // The 17 bytes are "\r\n" (2), 流年运程 (4 characters of 3 UTF-8 bytes each, 12), ':' (1) and "\r\n"
  // (2).
  EXPECT_EQ(runs.back().text.substr(0, 17), "\r\n流年运程:\r\n");
}

// A chart laid out by hand, to reach ages and marks no real chart above has.
ChartState syntheticChart(int luckStartYears) {
  // Every field is filled directly, so no calendar is involved. Luck step i starts at age
  // luckStartYears+1+10i; with 8 that gives 9, 19, … 89. Annual entry k has age
  // luckStartYears+1+k, step k/10+1 and row k%10+1, so k=23 is step 3, row 4.
  ChartState s;
  const auto jiazi = vestrel::Pillar::fromCycle(1), bingyin = vestrel::Pillar::fromCycle(3);
  s.pillars = {jiazi, bingyin, jiazi, jiazi};
  s.voidBranches = {vestrel::Branch(11), vestrel::Branch(12)};
  s.stemGods = {"比", "食", "比"};
  s.soundElements = {"海中金", "炉中火", "海中金", "海中金"};
  s.luckStartYears = luckStartYears;
  s.luckStartYear = 2000;
  for (int i = 0; i < 9; ++i) {
    auto& p = s.luckPillars[static_cast<std::size_t>(i)];
    p.pillar = vestrel::Pillar::fromCycle(i + 1);
    p.tenGod = tess::tenGodCharacter(tess::tenGodOf(p.pillar.stem, vestrel::Stem(1)));
    p.startAge = luckStartYears + 1 + 10 * i;
    p.startYear = 2000 + 10 * i;
    p.endYear = p.startYear + 9;
  }
  for (int k = 0; k < 90; ++k) {
    auto& a = s.annualPillars[static_cast<std::size_t>(k)];
    a.year = 2000 + k;
    a.age = luckStartYears + 1 + k;
    a.pillar = tess::pillarOfYear(a.year);
    a.step = k / 10 + 1;
    a.row = k % 10 + 1;
  }
  return s;
}

// With a start of 8 years, the luck ages 9 to 89 each fill an eight-character column, including
// the trailing blanks after 89.
TEST(ReportLayout, LuckAgesKeepEightCharacterColumns) {
  ChartRequest r;
  const std::string text = tess::reportText(tess::buildReport(r, syntheticChart(8), "", kClock));
  EXPECT_NE(text.find("\r\n      9       19      29      39      49      59      69      79      89      \r\n始于:2000    2010    "),
            std::string::npos);
  // Annual grid: a one-digit age gets one leading blank, a two-digit age none.
  EXPECT_NE(text.find("\r\n     9庚辰  19庚寅  "), std::string::npos);
}

// With a start of 11 years, age 92 is k=80 (year 2080) and age 101 is k=89 (year 2089), the last
// annual entry. The report must end with that entry.
TEST(ReportLayout, AnnualGridWritesAgesOfThreeDigitsInFull) {
  ChartRequest r;
  const std::string text = tess::reportText(tess::buildReport(r, syntheticChart(11), "", kClock));
  EXPECT_NE(text.find("  92庚子  \r\n"), std::string::npos);
  const std::string lastRow = "  101己酉  \r\n    ";
  EXPECT_EQ(text.substr(text.size() - lastRow.size()), lastRow);
}

// The same marks are drawn in both layouts. Vertically they follow each character; horizontally
// they sit on a line of their own under the pillars.
TEST(ReportLayout, MarkersFromTheReadingsMarks) {
  ChartState s = syntheticChart(3);
  using tess::BranchState;
  s.sixRelationsMarks = {{false, BranchState::Thriving}, {true, BranchState::Void},
                   {false, BranchState::Weak}, {false, BranchState::Void}};
  s.strength.verdict = tess::Verdict::Weak;  // ▽
  ChartRequest r;
  std::string text = tess::reportText(tess::buildReport(r, s, "", kClock));
  EXPECT_NE(text.find("\r\n        甲↓    丙↑    甲▽    甲↓    (戌、亥空)\r\n        子↑    寅      子↓    子  \r\n"),
            std::string::npos);
  r.horizontalLayout = true;
  text = tess::reportText(tess::buildReport(r, s, "", kClock));
  EXPECT_NE(text.find("\r\n        甲子    丙寅    甲子    甲子    (戌、亥空)\r\n        ↓↑    ↑      ▽↓    ↓  \r\n"),
            std::string::npos);
}

// A start of 4 years makes the first annual age 5 in 2000. The last step is 9, and the fortune
// block ends with a blank line.
TEST(ReportLayout, FortuneStepsAndYearLines) {
  ChartRequest r;
  r.withAnnualFortune = true;
  const std::string text = tess::reportText(tess::buildReport(r, syntheticChart(4), "", kClock));
  EXPECT_NE(text.find("\r\n流年运程:\r\n第 1步运:甲子\r\n 2000庚辰年  命主 5岁 流年偏官，"),
            std::string::npos);
  EXPECT_NE(text.find("\r\n\r\n第 9步运:壬申\r\n"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "\r\n\r\n");
}

// Each float prints with the fewest decimals that still read back as it: 113.00f gives "113" and
// 119.30f gives "119.3".
TEST(ReportLayout, CoordinatesInShortestDecimalForm) {
  EXPECT_EQ(tess::shortestDecimal(113.00f), "113");
  EXPECT_EQ(tess::shortestDecimal(119.30f), "119.3");
  EXPECT_EQ(tess::shortestDecimal(116.46f), "116.46");
  EXPECT_EQ(tess::shortestDecimal(39.92f), "39.92");
  EXPECT_EQ(tess::shortestDecimal(22.20f), "22.2");
  EXPECT_EQ(tess::shortestDecimal(75.18f), "75.18");
}

}  // namespace

namespace {

// A birth in New York (northamerica: Rule US 1975, EDT): the birth block names the local clock,
// the Beijing time the year and month are read at, local true solar time, the place, its zone
// and the offset that applied.
TEST(ReportAbroad, BirthBlockNamesClockBeijingTimeTrueSolarTimeAndZone) {
  // 15:30 EDT (UTC−4) is 19:30 UTC and 03:30 the next day in Beijing (UTC+8). That is why the
  // Beijing line reads 07月02日.
  ChartRequest r = request(1975, 7, 1, "15时", "30分", "男", "某君");
  r.worldPlace = tess::WorldPlace{"纽约市", "美国", "America/New_York", 40.7143, -74.006};
  const std::string text = reportOf(r, "");
  // Returns the text from head to the next "\r\n", or "(none)" when head is absent, so a missing
  // line shows in the failure.
  const auto lineWith = [&](const std::string& head) {
    const auto at = text.find(head);
    if (at == std::string::npos) return std::string("(none)");
    return text.substr(at, text.find("\r\n", at) - at);
  };
  EXPECT_EQ(lineWith("(当地时间)"), "(当地时间)  公历 1975年07月01日15时30分  农历 乙卯年五月廿二   申时");
  EXPECT_EQ(lineWith("(北京时间)"), "(北京时间)  公历 1975年07月02日 03:30  年柱、月柱与起运依此时刻");
  // Only the date and the hour of true solar time are checked, not the minutes.
  EXPECT_EQ(lineWith("(真太阳时)").substr(0, std::string("(真太阳时)  公历 1975年07月01日 14:").size()),
            "(真太阳时)  公历 1975年07月01日 14:");
  EXPECT_NE(lineWith("乾造").find("出生地:纽约市(美国) 时区:America/New_York UTC\u22124 夏令时 经度:-74.006 纬度:40.7143"),
            std::string::npos)
      << lineWith("乾造");
}

}  // namespace
