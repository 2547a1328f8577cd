// The RTF writer: what other word processors need to find in the file (font table with
// charsets, colour table, \uN with GBK fallbacks, the page colour, PNG pictures), and the
// report content (bold header, red up-arrows, one paragraph a line).
#include "casting/report_builder.h"
#include "casting/report_options.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_report.h"
#include "rtf/rtf_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

namespace tess::rtf {
namespace {

// Builds a CharFormat with only the family and point size set; every other field keeps its
// CharFormat default.
CharFormat format(const char* family, double size) {
  CharFormat f;
  f.family = QString::fromUtf8(family);
  f.pointSize = size;
  return f;
}

Paragraph paragraph(std::vector<tess::rtf::Run> runs, Alignment alignment = Alignment::Left) {
  Paragraph p;
  p.alignment = alignment;
  // The mark takes the last run's format, so the paragraph end has the size of its text; with no
  // runs it falls back to 宋体 12. It must be read before the move below empties `runs`.
  p.mark = runs.empty() ? format("宋体", 12) : runs.back().format;
  p.runs = std::move(runs);
  return p;
}

// A text run with no picture.
tess::rtf::Run text(const char* utf8, CharFormat f) { return {QString::fromUtf8(utf8), f, std::nullopt}; }

// True when every byte has its high bit clear, so the RTF is plain ASCII; an empty array also
// passes.
bool isSevenBit(const QByteArray& bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

TEST(RtfWriter, ChineseTextHasUnicodeAndGbkFallback) {
  Document d;
  d.append(paragraph({text("求测人 a\\b{c}", format("宋体", 12))}));
  const QByteArray rtf = writeRtf(d);
  EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg936\\deff0")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("\\uc2\\u27714\\'c7\\'f3\\u27979\\'b2\\'e2\\u20154\\'c8\\'cb a\\\\b\\{c\\}"))
      << rtf.constData();
  EXPECT_TRUE(isSevenBit(rtf));
  EXPECT_TRUE(rtf.endsWith("\\par\r\n}\r\n"));
}

// With charset 0 the fallback is a single "?". The emoji U+1F60A is written as its UTF-16 pair,
// each half as a signed 16-bit number: 0xD83D gives 55357 - 65536 = -10179, and 0xDE0A gives
// -8694.
TEST(RtfWriter, LatinFontsGetQuestionMarkFallbackAndCharactersBeyondTheBmpAPair) {
  Document d;
  d.append(paragraph({text("中😊", format("Arial", 12))}));
  const QByteArray rtf = writeRtf(d);
  EXPECT_TRUE(rtf.contains("{\\f0\\fnil\\fcharset0 Arial;}")) << rtf.constData();
  EXPECT_TRUE(rtf.contains("\\u20013?\\u-10179?\\u-8694?")) << rtf.constData();
  EXPECT_EQ(plainText(readRtf(rtf).document), QString::fromUtf8("中😊"));
}

// The charset follows the font, not the script of its name: this Latin-spelled family is still
// declared 134.
TEST(RtfWriter, CjkFontWithLatinNameIsDeclaredChinese) {
  Document d;
  d.append(paragraph({text("字", format("Noto Serif CJK SC", 12))}));
  EXPECT_TRUE(writeRtf(d).contains("\\fcharset134 Noto Serif CJK SC;"));
}

TEST(RtfWriter, FormattingControlWords) {
  CharFormat red = format("宋体", 10.5);
  red.color = QColor(255, 0, 0);
  red.background = QColor(0, 0, 255);
  red.bold = red.italic = red.underline = red.strike = true;
  Document d;
  d.background = QColor(204, 232, 207);
  d.append(paragraph({text("x", red)}, Alignment::Center));
  d.append(paragraph({text("y", format("宋体", 12))}, Alignment::Right));
  const QByteArray rtf = writeRtf(d);
  for (const char* expected :
       {"{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}", "\\pard\\qc", "\\pard\\qr",
        "\\fs21", "\\cf1", "\\highlight2", "\\b", "\\i", "\\ul", "\\strike", "\\b0", "\\ulnone",
        "{\\sp{\\sn fillColor}{\\sv 13625548}}", "\\viewbksp1"})
    EXPECT_TRUE(rtf.contains(expected)) << expected << "\n" << rtf.constData();
}

// A JPEG picture comes out as PNG. \picw and \pich give the pixel size, and the goals are in
// twips: 30 pt * 20 = 600 and 24 pt * 20 = 480. Reading it back gives 30 pt again.
TEST(RtfWriter, PicturesAreWrittenAsPng) {
  QImage image(5, 4, QImage::Format_RGB32);
  image.fill(Qt::green);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "JPEG"));
  Document d;
  d.append(paragraph({{QString(), format("宋体", 12), Picture{jpeg, "jpeg", 30, 24}}}));
  const QByteArray rtf = writeRtf(d);
  EXPECT_TRUE(rtf.contains("{\\pict\\pngblip\\picw5\\pich4\\picwgoal600\\pichgoal480")) << rtf.left(400).constData();
  const Document back = readRtf(rtf).document;
  ASSERT_EQ(back.paragraphCount(), 1u);
  ASSERT_TRUE(back.paragraph(0).runs.at(0).picture);
  const Picture p = *back.paragraph(0).runs[0].picture;
  EXPECT_EQ(p.format, "png");
  EXPECT_EQ(QImage::fromData(p.data).size(), QSize(5, 4));
  EXPECT_DOUBLE_EQ(p.widthPt, 30);
}

// Every kind of formatting and text written and read back gives the same content.
TEST(RtfWriter, ReadingWhatWasWrittenGivesTheSameContent) {
  Document d;
  d.background = QColor(1, 2, 3);
  CharFormat all = format("黑体", 20);
  all.color = QColor(10, 20, 30);
  all.background = QColor(200, 100, 50);
  all.bold = all.italic = all.underline = all.strike = true;
  CharFormat plain = format("Times New Roman", 9);
  d.append(paragraph({text("甲子 ", all), text("abc\t{}\\", plain),
                                    text("a\u2028b \u00A0€é😊﨑", format("宋体", 12))},
                                   Alignment::Justify));
  d.append(paragraph({}));
  // Has no runs, so only its mark holds the bold 20 pt format; the equality below checks that the
  // reader restores the marks of empty paragraphs.
  Paragraph bigEmpty;
  bigEmpty.mark = all;
  bigEmpty.alignment = Alignment::Center;
  d.append(bigEmpty);
  d.append(paragraph({text("末", plain)}, Alignment::Right));
  const ReadResult back = readRtf(writeRtf(d));
  EXPECT_TRUE(back.complete);
  EXPECT_EQ(back.document, d);
}

// Each insertion is text plus a bold flag, and each \r\n starts a new paragraph, giving five. Only
// up-arrows are split into red runs of their own. The text colour is read with red in the low
// byte: 0x804020 gives red 32, green 64, blue 128.
TEST(RtfReport, LinesBoldHeaderRedArrowsAndPageColour) {
  ReportOptions look;
  look.fontName = "楷体";
  look.fontPoints = 14;
  look.textColour = 0x804020;  // red 32, green 64, blue 128
  look.backgroundColour = 13625548;
  const std::vector<ReportInsertion> insertions = {
      {"求测人  某君\r\n预测师  ", true}, {"\r\n", false}, {"\r\n庚↑    壬↓\r\n", false}, {"末↑", false}};
  const Document d = reportContent(insertions, look);
  EXPECT_EQ(plainText(d), QString::fromUtf8("求测人  某君\r\n预测师  \r\n\r\n庚↑    壬↓\r\n末↑"));
  ASSERT_EQ(d.paragraphCount(), 5u);
  EXPECT_EQ(d.background, QColor(204, 232, 207));
  const CharFormat header = d.paragraph(0).runs.at(0).format;
  EXPECT_TRUE(header.bold);
  EXPECT_EQ(header.family, QString::fromUtf8("楷体"));
  EXPECT_EQ(header.pointSize, 14);
  EXPECT_EQ(header.color, QColor(32, 64, 128));
  EXPECT_TRUE(d.paragraph(1).runs.at(0).format.bold);
  EXPECT_FALSE(d.paragraph(2).mark.bold);
  const auto& arrows = d.paragraph(3).runs;
  ASSERT_EQ(arrows.size(), 3u);
  EXPECT_EQ(arrows[1].text, QString::fromUtf8("↑"));
  EXPECT_EQ(arrows[1].format.color, QColor(255, 0, 0));
  EXPECT_EQ(arrows[2].text, QString::fromUtf8("    壬↓"));  // the down-arrow keeps the text colour
  EXPECT_EQ(arrows[2].format.color, QColor(32, 64, 128));
  EXPECT_EQ(d.paragraph(4).runs.at(1).format.color, QColor(255, 0, 0));
  EXPECT_EQ(readRtf(reportToRtf(insertions, look)).document, d);
}

}  // namespace
}  // namespace tess::rtf
