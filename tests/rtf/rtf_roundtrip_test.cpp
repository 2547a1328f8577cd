// Report documents through RTF and back: a full chart report (90-year fortune, red arrows, bold
// header, sizes, page colour), an edited document with pictures and alignment, and selections
// pasted into another document.
#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "casting/report_builder.h"
#include "casting/report_options.h"
#include "rtf/rtf_report.h"
#include "rtf/rtf_textdocument.h"
#include "rtf/rtf_writer.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "tests/support/qt_app_environment.h"

namespace tess::rtf {
namespace {

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new tess::testing::QtAppEnvironment<QGuiApplication>("rtf_roundtrip_test"));

std::vector<ReportInsertion> fullReport() {
  ChartRequest r;
  r.pickedDate = vestrel::DateTime::fromCivil(1990, 6, 10);
  r.hour = 5;
  r.minute = 30;
  r.withBoneWeight = true;
  r.withAnnualFortune = true;
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  ChartState state;
  EXPECT_TRUE(castChart(r, calendar, state));
  return buildReport(r, state, "预测师甲", vestrel::DateTime::fromCivil(2026, 12, 12, 8, 5, 9));
}

TEST(RtfRoundTrip, FullChartReportThroughTheDocumentAndBack) {
  const auto insertions = fullReport();
  ReportOptions look;
  look.fontPoints = 14;
  look.textColour = 0x400000;  // dark blue
  const Document content = reportContent(insertions, look);
  ASSERT_GT(content.paragraphCount(), 150u);

  QTextDocument document;
  setDocumentContent(document, content);
  EXPECT_EQ(documentContent(document), content);
  QString expectedText = QString::fromStdString(reportText(insertions));
  EXPECT_EQ(plainText(content), expectedText);
  EXPECT_EQ(document.toPlainText(), expectedText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

  // The saved document and the command line's RTF are the same bytes.
  const QByteArray saved = documentToRtf(document);
  EXPECT_EQ(saved, reportToRtf(insertions, look));

  QTextDocument reopened;
  ASSERT_TRUE(loadRtf(reopened, saved).complete);
  EXPECT_EQ(documentContent(reopened), content);
  EXPECT_EQ(documentToRtf(reopened), saved);
}

// A document edited by hand: mixed formats, alignment, a picture, an empty paragraph.
void fillEdited(QTextDocument& document) {
  QImage image(8, 6, QImage::Format_ARGB32);
  image.fill(QColor(10, 200, 30));
  document.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("board.png")), image);
  QTextCursor c(&document);
  QTextCharFormat big;
  big.setFontFamilies({QStringLiteral("黑体")});
  big.setFontPointSize(22);
  big.setFontWeight(QFont::Bold);
  big.setForeground(QColor(255, 0, 0));
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  c.setBlockFormat(centre);
  c.insertText(QString::fromUtf8("标题"), big);
  QTextCharFormat small;
  small.setFontFamilies({QStringLiteral("Arial")});
  small.setFontPointSize(9);
  small.setFontItalic(true);
  small.setBackground(QColor(255, 255, 0));
  c.insertBlock(QTextBlockFormat(), small);
  c.insertText(QStringLiteral("left\ttab "), small);
  QTextImageFormat picture;
  picture.setName(QStringLiteral("board.png"));
  picture.setWidth(16);
  picture.setHeight(12);
  c.insertImage(picture);
  QTextCharFormat struck;
  struck.setFontStrikeOut(true);
  struck.setFontUnderline(true);
  c.insertText(QString::fromUtf8(" 删除线"), struck);
  c.insertBlock();
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  c.insertBlock(right);
  c.insertText(QString::fromUtf8("右"));
  setDocumentBackground(document, QColor(204, 232, 207));
}

TEST(RtfRoundTrip, EditedDocumentWithPictureKeepsEverything) {
  QTextDocument document;
  fillEdited(document);
  const Document content = documentContent(document);
  ASSERT_EQ(content.paragraphCount(), 4u);
  ASSERT_TRUE(content.paragraph(1).runs.at(1).picture);
  EXPECT_DOUBLE_EQ(content.paragraph(1).runs[1].picture->widthPt, 12);

  QTextDocument reopened;
  const ReadResult read = loadRtf(reopened, documentToRtf(document));
  ASSERT_TRUE(read.complete);
  EXPECT_EQ(documentContent(reopened), content);
  EXPECT_EQ(reopened.toPlainText(), document.toPlainText());
  EXPECT_EQ(reopened.firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(documentBackground(reopened), QColor(204, 232, 207));
  QTextCursor at(reopened.findBlockByNumber(1));
  at.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 10);
  EXPECT_TRUE(at.charFormat().isImageFormat());
  const QVariant image = reopened.resource(QTextDocument::ImageResource,
                                           QUrl(at.charFormat().toImageFormat().name()));
  // Decoded once when read: the editor paints the image without decoding it again.
  ASSERT_EQ(image.userType(), QMetaType::QImage);
  EXPECT_EQ(image.value<QImage>().pixelColor(3, 3), QColor(10, 200, 30));
}

TEST(RtfRoundTrip, EmptyDocument) {
  QTextDocument document;
  const QByteArray rtf = documentToRtf(document);
  QTextDocument reopened;
  reopened.setPlainText(QStringLiteral("old"));
  EXPECT_TRUE(loadRtf(reopened, rtf).complete);
  EXPECT_TRUE(reopened.isEmpty());
}

TEST(RtfRoundTrip, NotRtfLeavesTheDocumentAlone) {
  QTextDocument document;
  document.setPlainText(QStringLiteral("kept"));
  EXPECT_FALSE(loadRtf(document, "plain words").isRtf);
  EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
}

struct SelectionCase {
  int from, to;        // selection in the edited document
  const char* pasted;  // text of "X|Y" after pasting at |, paragraphs as "\n"
};

// The size a character is shown at: its own or the document's.
double shownSize(const QTextCharFormat& format, const QTextDocument& document) {
  return format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
}

class RtfSelection : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(RtfSelection, CopiedSelectionPastesWithItsFormats) {
  QTextDocument source;
  fillEdited(source);
  QTextCursor selection(&source);
  selection.setPosition(GetParam().from);
  selection.setPosition(GetParam().to, QTextCursor::KeepAnchor);
  const QByteArray rtf = selectionToRtf(selection);

  QTextDocument target;
  target.setPlainText(QStringLiteral("XY"));
  QTextCursor caret(&target);
  caret.setPosition(1);
  insertContent(caret, readRtf(rtf).document);
  QString expected = QString::fromUtf8(GetParam().pasted);
  expected.replace(u'|', QChar::ObjectReplacementCharacter);
  EXPECT_EQ(target.toPlainText(), expected);

  // The pasted characters keep their formats: compare each with its source character.
  for (int i = 0; i < GetParam().to - GetParam().from; ++i) {
    QTextCursor s(&source), t(&target);
    s.setPosition(GetParam().from + i + 1);
    t.setPosition(1 + i + 1);
    if (source.characterAt(GetParam().from + i) == QChar::ParagraphSeparator) continue;
    EXPECT_EQ(shownSize(s.charFormat(), source), shownSize(t.charFormat(), target)) << i;
    EXPECT_EQ(s.charFormat().fontWeight(), t.charFormat().fontWeight()) << i;
    EXPECT_EQ(s.charFormat().foreground(), t.charFormat().foreground()) << i;
  }
}

// The edited document is "标题" ¶ "left\ttab " picture " 删除线" ¶ "" ¶ "右".
INSTANTIATE_TEST_SUITE_P(
    Ranges, RtfSelection,
    ::testing::Values(SelectionCase{0, 2, "X标题Y"},                       // inside one paragraph
                      SelectionCase{1, 5, "X题\nleY"},                     // across a paragraph end
                      SelectionCase{0, 3, "X标题\nY"},                     // ending after the break
                      SelectionCase{3, 19, "Xleft\ttab | 删除线\n\nY"}));  // picture and empty line

}  // namespace
}  // namespace tess::rtf
