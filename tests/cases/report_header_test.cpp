// Cases read back from the report text of documents that lost their case record.
#include "tests/cases/case_fixture.h"
#include "tests/support/qt_app_environment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "cases/case_file.h"
#include "cases/report_header.h"
#include "casting/report_builder.h"

namespace tess::cases {
namespace {

// Keeps each request next to the state cast from it, because building the report and building the
// expected record both need the pair.
struct Chart {
  ChartRequest request;
  ChartState state;
};

// A failed cast only records a test failure and still returns the chart, so the later comparisons
// run against a state that was never filled.
Chart cast(ChartRequest r) {
  Chart c{std::move(r), {}};
  vestrel::EngineCalendar calendar(c.request.pickedDate.toAutomation());
  EXPECT_TRUE(castChart(c.request, calendar, c.state));
  return c;
}

// What the report text can give back: everything but the county's list entry.
CaseRecord recoverable(const Chart& c) {
  // Starts from the full record the request and state would store, so every other field must come
  // back from the text exactly.
  CaseRecord expected = caseRecordOf(c.request, c.state);
  // Every chart gets -1, including chart b whose index is 0, so the reader is expected to leave
  // the index at -1 whatever the original was.
  expected.request.place.countyIndex = -1;
  return expected;
}

// Three charts: a plain one; one with a place, true solar time, the horizontal layout, bone weight
// and annual fortune all switched on; and one with an empty name.
std::vector<Chart> charts() {
  std::vector<Chart> out;
  out.push_back(cast(testing::request(1990, 6, 10, "05", "男", "某君")));
  // The inner space checks that a name is read whole rather than cut at the first blank.
  ChartRequest b = testing::request(1984, 2, 10, "10", "女", "李 四");
  b.place.province = "北京";
  b.place.county = "北京";
  b.place.countyIndex = 0;
  b.useTrueSolar = true;
  b.horizontalLayout = true;
  b.withBoneWeight = true;
  b.withAnnualFortune = true;
  out.push_back(cast(b));
  out.push_back(cast(testing::request(1999, 5, 3, "23", "男", "")));
  return out;
}

TEST(ReportHeader, BothLayoutsGiveBackTheCase) {
  for (const Chart& c : charts()) {
    const std::string text = reportText(buildReport(c.request, c.state, "预测师", vestrel::DateTime::fromCivil(2026, 12, 12)));
    // Streaming the name shows which of the three charts failed.
    EXPECT_EQ(caseFromReportText(text), recoverable(c)) << c.request.name;
    // Line breaks of another kind, as plain-text copies have them.
    std::string unix = text;
    // Each pass turns one CRLF into LF and searches again from the start, so "a\r\nb\r\n" ends as
    // "a\nb\n".
    for (std::size_t at; (at = unix.find("\r\n")) != std::string::npos;) unix.replace(at, 2, "\n");
    EXPECT_EQ(caseFromReportText(unix), recoverable(c)) << c.request.name;
  }
}

TEST(ReportHeader, TextsThatAreNoReportGiveNothing) {
  const Chart c = charts().front();
  const std::string text = reportText(buildReport(c.request, c.state, "", vestrel::DateTime::fromCivil(2026, 12, 12)));
  EXPECT_FALSE(caseFromReportText(""));
  // The pillars label alone, without a report's header lines, is not enough to yield a case.
  EXPECT_FALSE(caseFromReportText("随手记的笔记\r\n四柱:\r\n"));
  EXPECT_FALSE(caseFromReportText(text.substr(0, text.find("四柱:"))));  // cut before the pillars
  std::string badDate = text;
  // Turning month 06 into 13 leaves an otherwise complete report, so only the invalid date makes
  // the reader return nothing.
  badDate.replace(badDate.find("1990年06月10日"), std::string("1990年06月10日").size(), "1990年13月10日");
  EXPECT_FALSE(caseFromReportText(badDate));
}

// A report opened and saved again by LibreOffice Writer loses the case record; the library
// reads the case from the report's text instead.
TEST(ReportHeader, LibreOfficeSavedReportIsIndexedFromItsText) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed: the re-saved report cannot be made";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Chart b, the one with every option and a place, so the fallback is tested on the fullest
  // header.
  const Chart c = charts()[1];
  CaseRecord record;
  {
    // The block closes the file, so its bytes are flushed before LibreOffice reads it.
    QFile f(dir.filePath(QStringLiteral("in.rtf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testing::reportFile(c.request, &record));
  }
  // A separate output folder keeps the converted file, which keeps the name in.rtf, from
  // overwriting the input.
  QDir(dir.path()).mkdir(QStringLiteral("out"));
  QProcess lo;
  // A profile inside the temporary folder keeps LibreOffice from using, or locking, the user's own
  // profile.
  lo.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("profile")),
                     QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("rtf"),
                     QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")),
                     dir.filePath(QStringLiteral("in.rtf"))});
  // 180000 ms is three minutes, which leaves time for a first start that has to build the profile.
  ASSERT_TRUE(lo.waitForFinished(180000)) << "LibreOffice did not finish";
  const CaseFile f = readCaseFile(dir.filePath(QStringLiteral("out/in.rtf")));
  // A size of 0 means no converted file was read; LibreOffice's error output is printed to explain
  // why.
  ASSERT_GT(f.size, 0) << lo.readAllStandardError().toStdString();
  // ReportText shows that the case was taken from the text, because the re-saved file no longer
  // carries the record.
  EXPECT_EQ(f.source, CaseSource::ReportText);
  ASSERT_TRUE(f.record);
  CaseRecord expected = recoverable(c);
  EXPECT_EQ(*f.record, expected);
}

// Registered at namespace scope, so a QCoreApplication exists for the Qt calls before any test
// runs; gtest owns the environment object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new tess::testing::QtAppEnvironment<QCoreApplication>("report_header_test"));

}  // namespace
}  // namespace tess::cases
