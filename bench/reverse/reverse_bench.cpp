// The complete search of 1901-2100 for one set of four pillars (target: well under 5 ms).
#include <benchmark/benchmark.h>

#include "calendar/engine.h"
#include "vocabulary/vocabulary.h"
#include "reverse/birth_search.h"
#include "reverse/typed_pillars.h"

#include <string>

namespace {

void BM_ReverseSearchAll(benchmark::State& state) {
  vestrel::EngineCalendar calendar;
  // 甲子 丁丑 甲子 甲子: found in 1985 and 2045, its 丑 month crossing into the next year.
  const tess::BirthQuery query{tess::pillarNamed("甲子")->cycleNumber(), 11, tess::pillarNamed("甲子")->cycleNumber(), 0};
  for (auto _ : state) benchmark::DoNotOptimize(tess::searchAllBirthDates(calendar, query));
}
BENCHMARK(BM_ReverseSearchAll)->Unit(benchmark::kMicrosecond);

void BM_ReverseSearchOneYear(benchmark::State& state) {
  vestrel::EngineCalendar calendar;
  const tess::BirthQuery query{tess::pillarNamed("甲子")->cycleNumber(), 0, tess::pillarNamed("戊辰")->cycleNumber(), 6};
  for (auto _ : state) benchmark::DoNotOptimize(tess::searchBirthDate(calendar, 1924, query));
}
BENCHMARK(BM_ReverseSearchOneYear)->Unit(benchmark::kMicrosecond);

// The typed-pillars box at its limit of 32,767 characters, mostly blanks (target: well under 1 ms).
void BM_ParseTypedPillarsLong(benchmark::State& state) {
  std::string text = "甲子 丙寅 戊辰 戊午";
  while (text.size() < 32'767) text += "  天 ";
  for (auto _ : state) benchmark::DoNotOptimize(tess::parseTypedPillars(text));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseTypedPillarsLong)->Unit(benchmark::kMicrosecond);

}  // namespace
