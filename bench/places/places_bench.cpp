// A city search over the whole world index (target: 5 ms or less, the index loaded once), and
// one clock reading in a zone.
#include <benchmark/benchmark.h>

#include "places/city_index.h"
#include "places/zone_clock.h"

namespace {

void BM_CitySearch(benchmark::State& state, const char* query) {
  places::useChineseCatalogues();
  const places::CityIndex& index = places::CityIndex::world();
  for (auto _ : state) benchmark::DoNotOptimize(index.search(query));
}
BENCHMARK_CAPTURE(BM_CitySearch, chinese, "纽约")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CitySearch, traditional, "溫哥華")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CitySearch, english, "Kuala Lumpur")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CitySearch, one_letter, "a")->Unit(benchmark::kMillisecond);

void BM_IndexLoad(benchmark::State& state) {
  places::useChineseCatalogues();
  for (auto _ : state) benchmark::DoNotOptimize(places::CityIndex::load());
}
BENCHMARK(BM_IndexLoad)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_ZoneClock(benchmark::State& state) {
  const auto clock = *vestrel::DateTime::parse("1975-07-01 12:00");
  for (auto _ : state) benchmark::DoNotOptimize(places::readZoneClock("America/New_York", clock));
}
BENCHMARK(BM_ZoneClock)->Unit(benchmark::kMicrosecond);

}  // namespace
