// The case library over a generated library: filtered searches among 100,000 cases, and
// indexing generated report documents.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <random>

#include "cases/case_index.h"
#include "cases/case_report.h"
#include "vocabulary/vocabulary.h"

namespace {

using namespace tess::cases;

QCoreApplication& app() {
  static int argc = 1;
  static char name[] = "bench_cases";
  static char* argv[] = {name, nullptr};
  static QCoreApplication instance(argc, argv);
  return instance;
}

constexpr int kLibrarySize = 100000;

// Cases with pillars, verdicts, sexes and years spread as in a real library.
std::vector<CaseFile> generatedCases(int count, const QString& folder) {
  std::mt19937 random(20261213);
  const char* const verdicts[] = {"身旺", "身弱", "从强", "从弱"};
  const char* const surnames[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴"};
  const auto pair = [&] { return vestrel::Pillar::fromCycle(int(random() % 60) + 1).text(); };
  std::vector<CaseFile> out;
  out.reserve(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    CaseFile f;
    f.path = QDir(folder).filePath(QStringLiteral("case%1.rtf").arg(i));
    f.size = 20000;
    f.modified = 1700000000000LL + i * 1000LL;
    f.source = CaseSource::CaseRecord;
    CaseRecord c;
    c.request.pickedDate = vestrel::DateTime::fromCivil(1930 + int(random() % 90), 1 + int(random() % 12), 1 + int(random() % 28));
    c.request.sex = random() % 2 ? vestrel::Sex::Male : vestrel::Sex::Female;
    c.request.name = std::string(surnames[random() % 10]) + std::to_string(i);
    c.pillars = {pair(), pair(), pair(), pair()};
    c.dayMaster = stemOf(c.pillars.day);
    c.verdict = verdicts[random() % 4];
    if (i % 7 == 0) c.tags = {"婚姻"};
    f.record = std::move(c);
    out.push_back(std::move(f));
  }
  return out;
}

struct Library {
  QTemporaryDir dir;
  std::unique_ptr<CaseIndex> index;
};

// Made once and removed with its folder as the program ends (a library of 100,000 cases is a
// database of some 150 MB).
Library& library() {
  static const std::unique_ptr<Library> lib = [] {
    app();
    auto l = std::make_unique<Library>();
    l->index = std::make_unique<CaseIndex>(l->dir.filePath(QStringLiteral("cases.sqlite")));
    l->index->open();
    const auto cases = generatedCases(kLibrarySize, l->dir.filePath(QStringLiteral("保存命例")));
    for (std::size_t at = 0; at < cases.size(); at += 10000)
      l->index->store(std::vector<CaseFile>(cases.begin() + long(at), cases.begin() + long(std::min(at + 10000, cases.size()))));
    l->index->analyze();
    return l;
  }();
  return *lib;
}

CaseQuery question(int kind) {
  CaseQuery q;
  switch (kind) {
    case 0:  // every chart with day pillar 甲子
      setPillarFilter(q.at(PillarPosition::Day), "甲子");
      break;
    case 1:  // every 身弱 woman born 1980..1990 with month branch 寅
      setPillarFilter(q.at(PillarPosition::Month), "寅");
      q.verdict = "身弱";
      q.sex = "女";
      q.bornFrom = 1980;
      q.bornTo = 1990;
      break;
    case 2:  // cases sharing a chart's month and day pillars
      setPillarFilter(q.at(PillarPosition::Month), "丙寅");
      setPillarFilter(q.at(PillarPosition::Day), "甲戌");
      break;
    default:  // a day master and a verdict
      q.dayMaster = "甲";
      q.verdict = "身旺";
      break;
  }
  return q;
}

// Every match of q as a row, as the command line prints them.
void searchEveryMatch(benchmark::State& state, const CaseQuery& q) {
  Library& lib = library();
  std::size_t found = 0;
  for (auto _ : state) {
    const auto rows = lib.index->search(q);
    found = rows.size();
    benchmark::DoNotOptimize(rows.data());
  }
  state.counters["cases"] = double(lib.index->count());
  state.counters["found"] = double(found);
}

void BM_CaseSearch(benchmark::State& state) { searchEveryMatch(state, question(int(state.range(0)))); }
BENCHMARK(BM_CaseSearch)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// A star on any pillar, or a relation kind, among the 100,000 cases (each case's stars and
// relations derived as it was stored, outside the timed loop): 魁罡 sits on a few day pillars
// in a hundred, 羊刃 on about a third of the charts, 六冲 is among the eight characters of about
// half; the last asks 羊刃 with a sex and a range of birth years.
CaseQuery starQuestion(int kind) {
  CaseQuery q;
  switch (kind) {
    case 0: q.star = tess::Star::KuiGang; break;
    case 1: q.star = tess::Star::YangRen; break;
    case 2: q.relation = tess::RelationKind::SixClash; break;
    default:
      q.star = tess::Star::YangRen;
      q.sex = "女";
      q.bornFrom = 1980;
      q.bornTo = 1990;
      break;
  }
  return q;
}

void BM_CaseSearchByStar(benchmark::State& state) {
  searchEveryMatch(state, starQuestion(int(state.range(0))));
}
BENCHMARK(BM_CaseSearchByStar)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The newest page of matches and their number, as the library's list shows them (target:
// 20 ms a search).
void BM_CaseSearchPageByStar(benchmark::State& state) {
  Library& lib = library();
  const CaseQuery q = starQuestion(int(state.range(0)));
  CasePage page;
  for (auto _ : state) {
    page = lib.index->searchPage(q, kPageRows);
    benchmark::DoNotOptimize(page.rows.data());
  }
  state.counters["cases"] = double(lib.index->count());
  state.counters["found"] = double(page.matches);
  state.counters["shown"] = double(page.rows.size());
}
BENCHMARK(BM_CaseSearchPageByStar)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// The newest page of the filtered searches above, and of the whole library.
void BM_CaseSearchPage(benchmark::State& state) {
  Library& lib = library();
  const CaseQuery q = state.range(0) < 4 ? question(int(state.range(0))) : CaseQuery{};
  CasePage page;
  for (auto _ : state) {
    page = lib.index->searchPage(q, kPageRows);
    benchmark::DoNotOptimize(page.rows.data());
  }
  state.counters["found"] = double(page.matches);
}
BENCHMARK(BM_CaseSearchPage)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// A folder of generated reports, each as the program saves it.
const QString& reportFolder() {
  static const std::unique_ptr<QTemporaryDir> dir = [] {
    app();
    auto d = std::make_unique<QTemporaryDir>();
    std::mt19937 random(7);
    for (int i = 0; i < 1000; ++i) {
      CaseRecord record;
      record.request.pickedDate = vestrel::DateTime::fromCivil(1930 + int(random() % 90), 1 + int(random() % 12), 1 + int(random() % 28));
      record.request.hour = int(random() % 24);
      record.request.sex = random() % 2 ? vestrel::Sex::Male : vestrel::Sex::Female;
      record.request.name = "命例" + std::to_string(i);
      record.request.withAnnualFortune = i % 3 == 0;
      std::string error;
      const auto rtf = caseReportRtf(record, {}, vestrel::DateTime::fromCivil(2026, 12, 12), error);
      QFile f(d->filePath(QStringLiteral("report%1.rtf").arg(i)));
      if (rtf && f.open(QIODevice::WriteOnly)) f.write(*rtf);
    }
    return d;
  }();
  static const QString path = dir->path();
  return path;
}

void BM_CaseIndexDocument(benchmark::State& state) {
  const QString folder = reportFolder();
  QTemporaryDir work;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CaseIndex index(work.filePath(QStringLiteral("run%1.sqlite").arg(n++)));
    index.open();
    state.ResumeTiming();
    const SyncReport report = index.syncFolder(folder);
    benchmark::DoNotOptimize(report.added);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CaseIndexDocument)->Unit(benchmark::kMillisecond);

}  // namespace
