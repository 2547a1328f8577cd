// One engine call per iteration over random date-times of 1901..2100 (fixed seed).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "calendar/engine.h"
#include "calendar/zi_hour.h"

namespace {

using vestrel::DateTime;

const std::vector<DateTime>& samples() {
  static const std::vector<DateTime> all = [] {
    std::mt19937_64 rng(20040204);
    const std::int64_t first = DateTime::fromCivil(1901, 1, 1).seconds();
    const std::int64_t last = DateTime::fromCivil(2100, 12, 31).seconds();
    std::uniform_int_distribution<std::int64_t> pick(first, last);
    std::vector<DateTime> v(4096);
    for (auto& t : v) t = DateTime::fromSeconds(pick(rng) / 60 * 60);
    return v;
  }();
  return all;
}

void BM_ToLunarCode(benchmark::State& state) {
  const auto& v = samples();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vestrel::toLunarCode(v[i++ & 4095]));
  }
}
BENCHMARK(BM_ToLunarCode);

void BM_FourPillars(benchmark::State& state) {
  const auto& v = samples();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vestrel::fourPillars(v[i++ & 4095]));
  }
}
BENCHMARK(BM_FourPillars);

// The same date-times under 晚子时: the day and hour pillars of a 23:xx time are read apart.
void BM_FourPillarsLateZi(benchmark::State& state) {
  const auto& v = samples();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        vestrel::fourPillars(v[i++ & 4095], vestrel::ZiHourConvention::DayChangesAtMidnight));
  }
}
BENCHMARK(BM_FourPillarsLateZi);

void BM_Qiyun(benchmark::State& state) {
  const auto& v = samples();
  std::vector<double> dates;
  for (DateTime t : v) dates.push_back(t.toAutomation());
  vestrel::EngineCalendar cal(dates[0]);
  const std::string sexes[2] = {"男", "女"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cal.getqiyun(dates[i & 4095], sexes[i & 1]));
    ++i;
  }
}
BENCHMARK(BM_Qiyun);

void BM_SolarTermInstant(benchmark::State& state) {
  const auto& v = samples();
  std::size_t i = 0;
  for (auto _ : state) {
    const DateTime t = v[i & 4095];
    benchmark::DoNotOptimize(vestrel::solarTermInstant(t.year(), static_cast<int>(i % 24) + 1));
    ++i;
  }
}
BENCHMARK(BM_SolarTermInstant);

void BM_ToLunarCodePrecise(benchmark::State& state) {
  const auto& v = samples();
  const auto& precise = vestrel::preciseCalendar();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vestrel::toLunarCode(v[i++ & 4095], precise));
  }
}
BENCHMARK(BM_ToLunarCodePrecise);

void BM_FourPillarsPrecise(benchmark::State& state) {
  const auto& v = samples();
  const auto& precise = vestrel::preciseCalendar();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(vestrel::fourPillars(v[i++ & 4095], precise));
  }
}
BENCHMARK(BM_FourPillarsPrecise);

void BM_QiyunPrecise(benchmark::State& state) {
  const auto& v = samples();
  std::vector<double> dates;
  for (DateTime t : v) dates.push_back(t.toAutomation());
  vestrel::EngineCalendar cal(dates[0], vestrel::CalendarKind::Precise);
  const std::string sexes[2] = {"男", "女"};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cal.getqiyun(dates[i & 4095], sexes[i & 1]));
    ++i;
  }
}
BENCHMARK(BM_QiyunPrecise);

void BM_SolarTermInstantPrecise(benchmark::State& state) {
  const auto& v = samples();
  const auto& precise = vestrel::preciseCalendar();
  std::size_t i = 0;
  for (auto _ : state) {
    const DateTime t = v[i & 4095];
    benchmark::DoNotOptimize(precise.termInstant(t.year(), static_cast<int>(i % 24) + 1));
    ++i;
  }
}
BENCHMARK(BM_SolarTermInstantPrecise);

}  // namespace
