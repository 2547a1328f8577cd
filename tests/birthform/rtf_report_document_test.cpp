// The report as the document window holds it, saved, is the same RTF the command line writes
// for the report (cast --format rtf), and reads back to the same content.
#include "birthform/report_writer.h"
#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/report_builder.h"
#include "casting/report_options.h"
#include "documents/report_document.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_report.h"
#include "rtf/rtf_textdocument.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include "tests/support/qt_app_environment.h"

namespace tess {
namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new tess::testing::QtAppEnvironment<QApplication>("rtf_report_document_test"));

std::vector<ReportInsertion> report(bool fortune) {
  ChartRequest r;
  r.pickedDate = vestrel::DateTime::fromCivil(1984, 2, 10);
  r.hour = 10;
  r.minute = 0;
  r.sex = vestrel::Sex::Female;
  r.name = "李四";
  r.withBoneWeight = fortune;
  r.withAnnualFortune = fortune;
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  ChartState state;
  EXPECT_TRUE(castChart(r, calendar, state));
  return buildReport(r, state, "预测师", vestrel::DateTime::fromCivil(2026, 12, 12, 8, 5, 9));
}

TEST(RtfReportDocument, SavedWindowEqualsTheCommandLineRtf) {
  ReportOptions custom;
  custom.fontName = "楷体";
  custom.fontPoints = 10.5;
  custom.textColour = 0x800000;  // dark blue
  custom.backgroundColour = 0xFFFFFF;
  for (const ReportOptions& look : {ReportOptions{}, custom}) {
    for (bool fortune : {false, true}) {
      const auto insertions = report(fortune);
      ReportDocument window;
      writeInsertions(window, insertions, look);
      const QByteArray saved = rtf::documentToRtf(*window.editor()->document());
      EXPECT_EQ(saved, rtf::reportToRtf(insertions, look)) << look.fontName << " " << fortune;
      EXPECT_EQ(rtf::readRtf(saved).document, rtf::reportContent(insertions, look));
    }
  }
}

// Insertions of every shape the report is made of (bold runs across line breaks, a break of
// its own, lone carriage returns and line feeds, arrows at the edges and side by side, empty
// texts) and a look without a size: the window the content fills saves as the RTF written
// from the same content.
TEST(RtfReportDocument, EveryShapeOfInsertionSavesAsTheCommandLineRtf) {
  struct Case {
    const char* name;
    std::vector<ReportInsertion> insertions;
  };
  const Case cases[] = {
      {"bold header over two lines", {{"求测人\r\n预测师", true}, {"\r\n公历", false}}},
      {"a bold break begins a plain line", {{"甲", false}, {"\r\n", true}, {"乙", false}}},
      {"opening with breaks", {{"\r\n\r\n甲", false}}},
      {"arrows at the edges", {{"↑甲↑↑", true}, {"↑\r\n↑", false}, {"↓↑", false}}},
      {"lone returns and feeds", {{"甲\r乙\n丙\n\r丁", false}}},
      {"empty texts", {{"", true}, {"甲", false}, {"", false}}},
      {"ending in a break", {{"甲↑\r\n", true}}},
  };
  ReportOptions sizeless;
  sizeless.fontPoints = 0;  // written at 12 points
  sizeless.textColour = 0x008000;
  for (const ReportOptions& look : {ReportOptions{}, sizeless}) {
    for (const Case& c : cases) {
      ReportDocument window;
      writeInsertions(window, c.insertions, look);
      const QByteArray saved = rtf::documentToRtf(*window.editor()->document());
      EXPECT_EQ(saved, rtf::reportToRtf(c.insertions, look)) << c.name << " " << look.fontPoints;
      EXPECT_EQ(rtf::readRtf(saved).document, rtf::reportContent(c.insertions, look)) << c.name;
    }
  }
}

// The report carries its case record: the window's saved document and the command line's RTF
// stay alike byte for byte, and opening and saving the file again keeps the record.
TEST(RtfReportDocument, CaseRecordTravelsWithTheReport) {
  const QByteArray record = "{\"request\":{\"name\":\"\\u674e\\u56db\"},\"note\":\"{}\\\\\"}";
  const auto insertions = report(false);
  ReportDocument window;
  writeInsertions(window, insertions, ReportOptions{});
  rtf::setCaseData(*window.editor()->document(), record);
  const QByteArray saved = rtf::documentToRtf(*window.editor()->document());
  EXPECT_EQ(saved, rtf::reportToRtf(insertions, ReportOptions{}, record));
  EXPECT_NE(saved, rtf::reportToRtf(insertions, ReportOptions{}));

  QTextDocument reopened;
  ASSERT_TRUE(rtf::loadRtf(reopened, saved).complete);
  EXPECT_EQ(rtf::caseData(reopened), record);
  EXPECT_EQ(rtf::documentToRtf(reopened), saved);
  // Text typed into the reopened document changes the text, not the record.
  QTextCursor(&reopened).insertText(QStringLiteral("批注 "));
  const QByteArray edited = rtf::documentToRtf(reopened);
  EXPECT_EQ(rtf::readRtf(edited).document.caseData, record);
  EXPECT_FALSE(rtf::plainText(rtf::readRtf(edited).document).contains(QLatin1String("request")));
}

}  // namespace
}  // namespace tess
