// Opening an RTF file into a document window as the desktop program does (File ▸ Open, the
// recent files, a file named on the command line): read, put into the editor at twelve points,
// shown and laid out in full. Target: at most 2 s for any file of 1 MB or less. The
// shapes are those that cost per piece: empty paragraphs, short paragraphs of formatted text, one
// paragraph without a break, a table of many rows, and one word of a million letters.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

#include <functional>

#include "documents/files/document_files.h"
#include "documents/report_document.h"
#include "frame/main_window.h"
#include "options/program_folder.h"
#include "tests/support/large_rtf.h"

namespace {

void ensureApplication() {
  static int argc = 1;
  static char name[] = "bench_documents";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  new QApplication(argc, argv);
  // A program folder of this run's own, for the recent-files list that opening writes.
  QStandardPaths::setTestModeEnabled(true);
  QCoreApplication::setApplicationName(
      QStringLiteral("tess_open_document_bench_%1").arg(QCoreApplication::applicationPid()));
  tess::ensureProgramFolder();
}

// `piece` repeated to about `size` bytes inside an RTF header and its closing brace.
QByteArray repeated(const QByteArray& head, const QByteArray& piece, qsizetype size) {
  QByteArray out = head;
  out.reserve(size + piece.size() + 1);
  while (out.size() + piece.size() + 1 <= size) out += piece;
  return out + '}';
}

const QByteArray kHead = "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0\\fs24 ";

QByteArray shape(int which, qsizetype size) {
  switch (which) {
    case 0: return repeated("{\\rtf1 ", "\\par ", size);
    case 1: return tess::testing::largeRtf(size);
    case 2: return repeated(kHead, "\\'bc\\'d7\\'d7\\'d3 day master ", size);
    case 4: return "{\\rtf1 " + QByteArray(size, 'x') + '}';
    default:
      return repeated(kHead, "\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl \\'bc\\'d7\\cell 12\\cell "
                             "{\\b note}\\cell\\row\r\n", size);
  }
}

void BM_OpenRtfDocument(benchmark::State& state) {
  ensureApplication();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("opened.rtf"));
  {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(shape(int(state.range(0)), state.range(1)));
  }
  tess::MainWindow window;
  window.resize(1600, 1000);
  window.show();
  auto* files = new tess::DocumentFiles(window);
  files->install();
  QCoreApplication::processEvents();
  int blocks = 0;
  double shownMs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    tess::ReportDocument* document = files->openDocumentFile(path);
    if (!document) {
      state.SkipWithError("the file did not open");
      break;
    }
    QCoreApplication::processEvents();  // the window shows the document's first page
    shownMs = double(clock.nsecsElapsed()) / 1e6;
    // The editor lays out the rest a piece at a time while the window already answers; the
    // time counted runs until all of it is laid out.
    benchmark::DoNotOptimize(document->editor()->document()->documentLayout()->documentSize());
    state.PauseTiming();
    blocks = document->editor()->document()->blockCount();
    window.subWindowOf(document)->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    state.ResumeTiming();
  }
  state.counters["paragraphs"] = blocks;
  state.counters["shown_ms"] = shownMs;
  state.SetBytesProcessed(std::int64_t(state.iterations()) * QFile(path).size());
}
BENCHMARK(BM_OpenRtfDocument)
    ->ArgNames({"shape", "bytes"})
    // empty paragraphs (a 200 KB file and a megabyte), short formatted paragraphs, one long
    // paragraph, a table of many rows, one word of a million letters
    ->Args({0, 250'000})
    ->Args({0, 1 << 20})
    ->Args({1, 1 << 20})
    ->Args({2, 1 << 20})
    ->Args({3, 1 << 20})
    ->Args({4, 1'000'000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
