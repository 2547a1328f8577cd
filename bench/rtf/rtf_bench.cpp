// RTF of a full chart report (bone weight and the 90-year fortune, about 400 lines, bold header,
// red arrows): saving the report document and opening the saved file, one per iteration.
#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/report_builder.h"
#include "casting/report_options.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_report.h"
#include "rtf/rtf_textdocument.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

#include "tests/support/large_rtf.h"

namespace {

void ensureApplication() {
  static int argc = 1;
  static char name[] = "bench_rtf";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
  }
}

const std::vector<tess::ReportInsertion>& fullReport() {
  static const auto insertions = [] {
    tess::ChartRequest r;
    r.pickedDate = vestrel::DateTime::fromCivil(1990, 6, 10);
    r.hour = 5;
    r.minute = 30;
    r.withBoneWeight = true;
    r.withAnnualFortune = true;
    vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
    tess::ChartState state;
    tess::castChart(r, calendar, state);
    return tess::buildReport(r, state, "预测师", vestrel::DateTime::fromCivil(2026, 12, 12, 8, 5, 9));
  }();
  return insertions;
}

void BM_RtfWriteReport(benchmark::State& state) {
  ensureApplication();
  QTextDocument document;
  tess::rtf::setDocumentContent(document, tess::rtf::reportContent(fullReport(), tess::ReportOptions{}));
  size_t bytes = 0;
  for (auto _ : state) {
    const QByteArray rtf = tess::rtf::documentToRtf(document);
    bytes = size_t(rtf.size());
    benchmark::DoNotOptimize(rtf.constData());
  }
  state.counters["lines"] = double(document.blockCount());
  state.counters["rtf_bytes"] = double(bytes);
}
BENCHMARK(BM_RtfWriteReport)->Unit(benchmark::kMillisecond);

void BM_RtfReadReport(benchmark::State& state) {
  ensureApplication();
  const QByteArray rtf = tess::rtf::reportToRtf(fullReport(), tess::ReportOptions{});
  for (auto _ : state) {
    QTextDocument document;
    tess::rtf::loadRtf(document, rtf);
    benchmark::DoNotOptimize(document.characterCount());
  }
}
BENCHMARK(BM_RtfReadReport)->Unit(benchmark::kMillisecond);

// The parts: RTF bytes to content only, and the command line's report to RTF without a document.
void BM_RtfParseReport(benchmark::State& state) {
  const QByteArray rtf = tess::rtf::reportToRtf(fullReport(), tess::ReportOptions{});
  for (auto _ : state) benchmark::DoNotOptimize(tess::rtf::readRtf(rtf).document.paragraphCount());
}
BENCHMARK(BM_RtfParseReport)->Unit(benchmark::kMillisecond);

// A 10 MB file of short paragraphs and small groups through the reader alone (target: 50 MB/s
// or more; its peak memory is checked by rtf_reader_memory_test).
void BM_RtfParseLarge(benchmark::State& state) {
  const QByteArray rtf = tess::testing::largeRtf(10 << 20);
  size_t paragraphs = 0;
  for (auto _ : state) paragraphs = tess::rtf::readRtf(rtf).document.paragraphCount();
  state.SetBytesProcessed(std::int64_t(state.iterations()) * rtf.size());
  state.counters["paragraphs"] = double(paragraphs);
}
BENCHMARK(BM_RtfParseLarge)->Unit(benchmark::kMillisecond);

// Opening 1 MB of such RTF in a document, as the editor does (target: at most 2 s).
void BM_RtfOpenMegabyte(benchmark::State& state) {
  ensureApplication();
  const QByteArray rtf = tess::testing::largeRtf(1 << 20);
  for (auto _ : state) {
    QTextDocument document;
    tess::rtf::loadRtf(document, rtf);
    benchmark::DoNotOptimize(document.characterCount());
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * rtf.size());
}
BENCHMARK(BM_RtfOpenMegabyte)->Unit(benchmark::kMillisecond);

void BM_RtfReportToRtf(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(tess::rtf::reportToRtf(fullReport(), tess::ReportOptions{}).size());
}
BENCHMARK(BM_RtfReportToRtf)->Unit(benchmark::kMillisecond);

}  // namespace
