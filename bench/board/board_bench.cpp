// Pointing at annual cells: the pure reading of one cell, and the reading applied to the
// board's labels (offscreen). The pointer sweeps the grid, so each iteration takes the next
// cell of a sweep over all ninety.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/interaction.h"
#include "board/ui/analysis_board.h"
#include "calendar/engine.h"
#include "casting/cast_chart.h"

#include <QApplication>

namespace {

tess::ChartRequest exampleRequest() {
  tess::ChartRequest r;
  r.pickedDate = vestrel::DateTime::fromCivil(1969, 2, 20);
  r.hour = 14;
  r.minute = 30;
  r.sex = vestrel::Sex::Female;
  return r;
}

tess::ChartState exampleChart() {
  const tess::ChartRequest r = exampleRequest();
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  tess::ChartState s;
  tess::castChart(r, calendar, s);
  return s;
}

// Cells in sweep order: down each column, then across.
int cellOf(std::int64_t i) { return static_cast<int>((i * 7) % 90); }

void BM_ReadInteraction(benchmark::State& state) {
  const tess::ChartState chart = exampleChart();
  std::int64_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(tess::readInteraction(chart, cellOf(i++)));
}
BENCHMARK(BM_ReadInteraction);

void BM_PointCell(benchmark::State& state) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_board";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  tess::AnalysisBoard board(nullptr, [] { return QDateTime(QDate(2024, 1, 5), QTime(9, 3, 7)); });
  board.fillBoard(exampleChart(), exampleRequest(), "", 0);
  board.show();
  std::int64_t i = 0;
  for (auto _ : state) board.pointCell(cellOf(i++));
}
BENCHMARK(BM_PointCell);

}  // namespace
