// Chart casting speed: one castChart per iteration, and castChart plus the full report text
// (bone weight and annual fortune). Dates step through the range so that no single date's
// path is measured alone.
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
