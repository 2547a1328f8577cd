// The report's professional-chart section: off by default, so the report is the one it always
// was; on, it follows the luck and annual pillars, a plain grid for the worked example
// 2019-09-08 12:10 女 (己亥 癸酉 戊申 戊午).
#include <gtest/gtest.h>

#include <string>

#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/report_builder.h"

namespace {

tess::ChartRequest example() {
  tess::ChartRequest r;
  r.pickedDate = vestrel::DateTime::fromCivil(2019, 9, 8);
  r.hour = 12;
  r.minute = 10;
  r.sex = vestrel::Sex::Female;
  return r;
}

std::string report(const tess::ChartRequest& r, bool withDetails) {
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  tess::ChartState chart;
  EXPECT_TRUE(tess::castChart(r, calendar, chart));
  const auto clock = vestrel::DateTime::fromCivil(2026, 1, 1, 10);
  return tess::reportText(tess::buildReport(r, chart, "预测师", clock, withDetails));
}

TEST(ReportDetails, OffByDefault) {
  const tess::ChartRequest r = example();
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  tess::ChartState chart;
  ASSERT_TRUE(tess::castChart(r, calendar, chart));
  const auto clock = vestrel::DateTime::fromCivil(2026, 1, 1, 10);
  const std::string plain = tess::reportText(tess::buildReport(r, chart, "预测师", clock));
  EXPECT_EQ(plain, report(r, false));
  EXPECT_EQ(plain.find("专业细盘"), std::string::npos);
}

TEST(ReportDetails, GridFollowsTheLuckBlock) {
  tess::ChartRequest r = example();
  const std::string plain = report(r, false);
  const std::string with = report(r, true);
  ASSERT_EQ(with.compare(0, plain.size(), plain), 0);  // the report up to the annual grid is unchanged
  const std::string section = with.substr(plain.size());
  EXPECT_EQ(section.rfind("\r\n\r\n专业细盘:\r\n", 0), 0u) << section;
  EXPECT_NE(section.find("\r\n主星    劫财      正财      元女      比肩\r\n"), std::string::npos) << section;
  EXPECT_NE(section.find("\r\n藏干    壬偏财    辛伤官    庚食神    丁正印\r\n        甲七杀              壬偏财    己劫财\r\n"
                         "                            戊比肩\r\n"),
            std::string::npos)
      << section;
  EXPECT_NE(section.find("\r\n纳音    平地木    剑锋金    大驿土    天上火\r\n"), std::string::npos) << section;
  EXPECT_NE(section.find("\r\n胎元:甲子  胎息:癸巳  命宫:丙寅  身宫:戊辰\r\n"), std::string::npos) << section;
  EXPECT_NE(section.find("\r\n小运:1岁己未 2岁庚申 "), std::string::npos) << section;

  // With the bone weight, the section still comes before it, right after the annual grid.
  r.withBoneWeight = true;
  const std::string bone = report(r, true);
  EXPECT_LT(bone.find("专业细盘:"), bone.find("袁天罡称骨算命:"));
  EXPECT_GT(bone.find("专业细盘:"), bone.find("流年:"));
}

}  // namespace
