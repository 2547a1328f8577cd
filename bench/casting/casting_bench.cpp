// Chart casting speed: one castChart per iteration, castChart plus the full report text (bone
// weight and annual fortune), and castChart of a birth abroad. Dates step through the range so
// that no single date's path is measured alone.
#include <benchmark/benchmark.h>

#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/report_builder.h"

namespace {

using vestrel::DateTime;

tess::ChartRequest requestFor(std::int64_t i, bool full) {
  tess::ChartRequest r;
  // Every 97th day from 1901 on, wrapping within 1901..2100; hours and sexes vary.
  r.pickedDate = DateTime::fromCivil(1901, 1, 1).addDays((i * 97) % 73000);
  static const int kHours[] = {0, 5, 11, 14, 23};
  r.hour = kHours[i % 5];
  r.minute = 30;
  r.sex = i % 2 ? vestrel::Sex::Male : vestrel::Sex::Female;
  r.withBoneWeight = full;
  r.withAnnualFortune = full;
  if (full && i % 3 == 0) {
    r.useTrueSolar = true;
    r.place.province = "北京";
    r.place.county = "北京";
    r.place.countyIndex = 0;
  }
  return r;
}

void BM_CastChart(benchmark::State& state) {
  vestrel::EngineCalendar calendar;
  tess::ChartState chart;
  std::int64_t i = 0;
  for (auto _ : state) {
    const tess::ChartRequest r = requestFor(i++, false);
    benchmark::DoNotOptimize(tess::castChart(r, calendar, chart));
    benchmark::DoNotOptimize(chart.luckPillars);
  }
}
BENCHMARK(BM_CastChart);

// The same charts born in New York: the clock read in America/New_York through the time-zone
// database, the day and hour at local true solar time (target: at most 1.2 times BM_CastChart).
void BM_CastChartAbroad(benchmark::State& state) {
  vestrel::EngineCalendar calendar;
  tess::ChartState chart;
  std::int64_t i = 0;
  const tess::WorldPlace newYork{"纽约市", "美国", "America/New_York", 40.7143, -74.006};
  for (auto _ : state) {
    tess::ChartRequest r = requestFor(i++, false);
    r.worldPlace = newYork;
    r.fold = places::Fold::Earlier;  // the odd skipped or repeated reading is cast too
    benchmark::DoNotOptimize(tess::castChart(r, calendar, chart));
    benchmark::DoNotOptimize(chart.luckPillars);
  }
}
BENCHMARK(BM_CastChartAbroad);

void BM_CastChartWithReport(benchmark::State& state) {
  vestrel::EngineCalendar calendar;
  tess::ChartState chart;
  const DateTime clock = DateTime::fromCivil(2026, 12, 12, 8, 5, 9);
  std::int64_t i = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const tess::ChartRequest r = requestFor(i++, true);
    benchmark::DoNotOptimize(tess::castChart(r, calendar, chart));
    const std::string text = tess::reportText(tess::buildReport(r, chart, "", clock));
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_CastChartWithReport);

}  // namespace
