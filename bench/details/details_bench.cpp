// The professional chart of one cast chart: target 3 µs per chart. Each iteration takes the
// next of a sweep over day and hour pillars so that no one chart is measured alone.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "details/chart_details.h"

namespace {

tess::ChartDetailsInput inputOf(std::int64_t i) {
  tess::ChartDetailsInput in;
  const long long year = 1 + i % 60, month = 3 + (i / 7) % 12, day = 1 + (i * 13) % 60, hour = 1 + (i / 3) % 12;
  in.year = vestrel::Pillar::fromCycle(year);
  // 五虎遁 and 五鼠遁 keep the month and hour stems realistic.
  const int monthStem = static_cast<int>(((year - 1) % 5) * 2 + 3 + (month - 3));
  in.month = {vestrel::Stem::cyclic(monthStem), vestrel::Branch::cyclic(month)};
  in.day = vestrel::Pillar::fromCycle(day);
  const int hourStem = static_cast<int>(((day - 1) % 5) * 2 + 1 + (hour - 1));
  in.hour = {vestrel::Stem::cyclic(hourStem), vestrel::Branch::cyclic(hour)};
  in.sex = i % 2 ? vestrel::Sex::Male : vestrel::Sex::Female;
  in.birthYear = 1990;
  in.luckStartYear = 1990 + static_cast<int>(i % 10);
  return in;
}

void BM_ChartDetails(benchmark::State& state) {
  std::int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tess::chartDetails(inputOf(i++)));
}
BENCHMARK(BM_ChartDetails);

}  // namespace
