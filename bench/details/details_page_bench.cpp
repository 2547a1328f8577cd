// Painting the 专业细盘 window (target: at most 10 ms a paint): the whole page of a chart with
// many stars, its luck pillar's years and a year's months and relations, into an image of the
// window's size, as the window paints it on screen; and the laying out alone, which each click
// redoes. Offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "details/ui/details_page.h"

namespace {

tess::DetailsModel exampleModel() {
  tess::ChartDetailsInput in;  // 己亥 癸酉 戊申 戊午, a woman born in 2019: stars on every pillar
  in.year = vestrel::Pillar::fromCycle(36);
  in.month = vestrel::Pillar::fromCycle(10);
  in.day = vestrel::Pillar::fromCycle(45);
  in.hour = vestrel::Pillar::fromCycle(55);
  in.sex = vestrel::Sex::Female;
  in.birthYear = 2019;
  in.luckStartYear = 2026;
  return {tess::chartDetails(in), QStringLiteral("某君 女 2019年9月8日 12:10"), 1, 2040, {}};
}

void needApplication() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_details_window";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

void BM_PaintDetailsWindow(benchmark::State& state) {
  needApplication();
  const tess::DetailsModel model = exampleModel();
  const QSize size = tess::pageMap(model).size.toSize();
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&image);
    benchmark::DoNotOptimize(tess::paint(p, model));
  }
}
BENCHMARK(BM_PaintDetailsWindow)->Unit(benchmark::kMillisecond);

void BM_LayOutDetailsPage(benchmark::State& state) {
  needApplication();
  const tess::DetailsModel model = exampleModel();
  for (auto _ : state) benchmark::DoNotOptimize(tess::pageMap(model));
}
BENCHMARK(BM_LayOutDetailsPage)->Unit(benchmark::kMicrosecond);

}  // namespace
