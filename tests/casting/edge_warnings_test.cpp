// The edges a chart lies near, in the astronomical calendar, and the report's lines for them.
#include "casting/edge_warnings.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/report_builder.h"

namespace tess {
namespace {

using vestrel::DateTime;
using vestrel::EdgeWarning;

ChartState cast(const ChartRequest& r) {
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation(),
                                   r.precise ? vestrel::CalendarKind::Precise : vestrel::CalendarKind::Standard);
  ChartState s;
  EXPECT_TRUE(castChart(r, calendar, s));
  return s;
}

// A birth at the clock reading `t` (Beijing time, to the minute).
ChartRequest birthAt(DateTime t, bool precise) {
  ChartRequest r;
  r.pickedDate = t.date();
  r.hour = t.hour();
  r.minute = t.minute();
  r.precise = precise;
  return r;
}

std::string report(const ChartRequest& r, const ChartState& s) {
  return reportText(buildReport(r, s, "预测师", DateTime::fromCivil(2026, 1, 1, 9, 0, 0)));
}

constexpr char kNearTerm[] = "(提示)  出生时刻距节气交接不足两分钟，月柱请核对出生时间";
constexpr char kNearMidnight[] = "(提示)  朔日时刻接近子夜，各家历书可能相差一日";

// 白露 of 1995: the first whole minute after it lies within two minutes of it, three minutes
// after it does not. The standard calendar carries no warning.
TEST(EdgeWarnings, BirthWithinTwoMinutesOfASectionalTerm) {
  const DateTime bailu = *vestrel::preciseCalendar().termInstant(1995, 17);
  const DateTime nextMinute = bailu.addSeconds(60 - bailu.second());
  const ChartRequest near = birthAt(nextMinute, true);
  const ChartState nearChart = cast(near);
  EXPECT_EQ(edgeWarnings(nearChart), std::vector<EdgeWarning>{EdgeWarning::BirthNearTerm});
  EXPECT_NE(report(near, nearChart).find(kNearTerm), std::string::npos);

  const ChartRequest far = birthAt(nextMinute.addSeconds(180), true);
  const ChartState farChart = cast(far);
  EXPECT_TRUE(edgeWarnings(farChart).empty());
  EXPECT_EQ(report(far, farChart).find("(提示)"), std::string::npos);

  const ChartRequest standard = birthAt(nextMinute, false);
  EXPECT_TRUE(edgeWarnings(cast(standard)).empty());
}

// A birth in the month the new moon of 2057-09-28 (23:59:58.6) opens: its lunar date may be a
// day off in another almanac. Its standard chart says nothing.
TEST(EdgeWarnings, BirthInAMonthOpenedNearMidnight) {
  const ChartRequest r = birthAt(DateTime::fromCivil(2057, 10, 3, 10, 0, 0), true);
  const ChartState s = cast(r);
  EXPECT_EQ(edgeWarnings(s), std::vector<EdgeWarning>{EdgeWarning::NewMoonNearMidnight});
  const std::string text = report(r, s);
  EXPECT_NE(text.find(kNearMidnight), std::string::npos) << text;
  EXPECT_TRUE(edgeWarnings(cast(birthAt(DateTime::fromCivil(2057, 10, 3, 10, 0, 0), false))).empty());
  EXPECT_TRUE(edgeWarnings(cast(birthAt(DateTime::fromCivil(2057, 9, 27, 10, 0, 0), true))).empty());
}

}  // namespace
}  // namespace tess
