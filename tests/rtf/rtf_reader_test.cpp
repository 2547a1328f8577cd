// The RTF reader on files in the forms other programs write, on single features, and on
// truncated and malformed input.
#include "rtf/rtf_reader.h"

#include <gtest/gtest.h>

#include <QFile>

#include <filesystem>
#include <random>

namespace tess::rtf {
namespace {

// Reads from the fixtures folder under TESS_TESTS_DIR; a file that will not open fails the test,
// and its empty bytes are still returned so the caller can go on.
QByteArray fixture(const char* name) {
  const auto path = std::filesystem::path(TESS_TESTS_DIR) / "rtf" / "rtf_fixtures" / name;
  QFile file(QString::fromStdString(path.string()));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  return file.readAll();
}

// Joins the text of a paragraph's runs and drops their formatting.
QString paragraphText(const Paragraph& p) {
  QString s;
  for (const tess::rtf::Run& r : p.runs) s += r.text;
  return s;
}

// The run of the paragraph that contains the text.
const tess::rtf::Run& runWith(const Paragraph& p, const QString& text) {
  for (const tess::rtf::Run& r : p.runs)
    if (r.text.contains(text)) return r;
  // When no run matches, a failure is recorded and a default-constructed run is returned so that
  // the caller can go on.
  ADD_FAILURE() << "no run with " << text.toStdString();
  // Static, so the returned reference outlives the call.
  static const tess::rtf::Run none;
  return none;
}

// Every input given here must be recognised as RTF; the document is returned even when it is not.
Document read(QByteArrayView rtf) {
  const ReadResult result = readRtf(rtf);
  EXPECT_TRUE(result.isRtf);
  return result.document;
}

TEST(RtfReaderFixtures, WordPadOnChineseSystemDecodesGbkBytes) {
  // complete is false for any cut before the last closing brace, as the truncation test below
  // checks.
  const ReadResult result = readRtf(fixture("gbk_wordpad.rtf"));
  ASSERT_TRUE(result.isRtf);
  EXPECT_TRUE(result.complete);
  const Document& d = result.document;
  // Paragraphs are joined with \r\n, and no break follows the last one.
  EXPECT_EQ(plainText(d), QString::fromUtf8("求测人  某君\r\n加粗 ↑甲子 café\r\n居中黑体\r\n乙丑\t丙寅\r\n丁卯"));
  ASSERT_EQ(d.paragraphCount(), 4u);
  const tess::rtf::Run header = d.paragraph(0).runs.at(0);
  EXPECT_EQ(header.format.family, QString::fromUtf8("宋体"));
  EXPECT_EQ(header.format.pointSize, 12);
  // An unset colour is empty, which is distinct from an explicit black.
  EXPECT_FALSE(header.format.color);
  EXPECT_TRUE(runWith(d.paragraph(1), QString::fromUtf8("加粗")).format.bold);
  EXPECT_FALSE(runWith(d.paragraph(1), QString::fromUtf8("甲子")).format.bold);
  EXPECT_EQ(runWith(d.paragraph(1), QString::fromUtf8("↑")).format.color, QColor(255, 0, 0));
  EXPECT_EQ(runWith(d.paragraph(1), QStringLiteral("caf")).format.family, QStringLiteral("Arial"));
  const tess::rtf::Run centred = d.paragraph(2).runs.at(0);
  EXPECT_EQ(d.paragraph(2).alignment, Alignment::Center);
  EXPECT_EQ(centred.format.family, QString::fromUtf8("黑体"));  // no \fcharset: the \ansicpg decides
  EXPECT_EQ(centred.format.pointSize, 16);
  EXPECT_EQ(centred.format.color, QColor(0, 0, 255));
  EXPECT_EQ(d.paragraph(3).alignment, Alignment::Left);  // \pard resets the alignment
}

TEST(RtfReaderFixtures, WordFileWithUnicodeEscapesAndSkippedTables) {
  const Document d = read(fixture("unicode_word.rtf"));
  EXPECT_EQ(plainText(d), QString::fromUtf8("求测人某君↑\r\nyellowgreen under gone slanted\r\nright 😊"));
  ASSERT_EQ(d.paragraphCount(), 3u);
  EXPECT_EQ(d.paragraph(0).runs.at(0).format.family, QString::fromUtf8("宋体"));
  const Paragraph& p = d.paragraph(1);
  EXPECT_EQ(runWith(p, QStringLiteral("yellow")).format.background, QColor(255, 255, 0));
  EXPECT_EQ(runWith(p, QStringLiteral("green")).format.background, QColor(0, 128, 0));
  EXPECT_TRUE(runWith(p, QStringLiteral("under")).format.underline);
  EXPECT_TRUE(runWith(p, QStringLiteral("gone")).format.strike);
  EXPECT_TRUE(runWith(p, QStringLiteral("slanted")).format.italic);
  EXPECT_EQ(runWith(p, QStringLiteral("gone")).format.pointSize, 10);
  EXPECT_EQ(runWith(p, QStringLiteral("gone")).format.family, QStringLiteral("Times New Roman"));
  EXPECT_EQ(d.paragraph(2).alignment, Alignment::Right);
}

TEST(RtfReaderFixtures, PicturesInPngAndJpegOthersLeftOut) {
  const Document d = read(fixture("pictures.rtf"));
  ASSERT_EQ(d.paragraphCount(), 3u);
  const auto& first = d.paragraph(0).runs;
  // The picture takes a run of its own between the two text runs.
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].text, QString::fromUtf8("图前"));
  ASSERT_TRUE(first[1].picture);
  EXPECT_EQ(first[1].picture->format, "png");
  EXPECT_TRUE(first[1].picture->data.startsWith("\x89PNG"));
  EXPECT_DOUBLE_EQ(first[1].picture->widthPt, 4.5);  // 45 twips at 200 %
  EXPECT_DOUBLE_EQ(first[1].picture->heightPt, 1.5);
  EXPECT_EQ(first[2].text, QString::fromUtf8("图后"));
  const auto& second = d.paragraph(1).runs;
  ASSERT_EQ(second.size(), 1u);
  ASSERT_TRUE(second[0].picture);
  EXPECT_EQ(second[0].picture->format, "jpeg");
  EXPECT_DOUBLE_EQ(second[0].picture->widthPt, 3);  // 4 pixels at 96 dpi
  // The paragraph that holds only a picture adds an empty line, since pictures add no text.
  EXPECT_EQ(plainText(d), QString::fromUtf8("图前图后\r\n\r\n完"));
}

TEST(RtfReaderFixtures, NestedDestinationsAreSkippedAsWholeGroups) {
  const Document d = read(fixture("nested_destinations.rtf"));
  EXPECT_EQ(plainText(d), QString::fromUtf8("链接 ab\r\n·\t项目\r\nA1\tB1\t\r\n"
                                            "brace { back\\slash } tilde\u00A0endsoft\r\n深"));
  EXPECT_TRUE(runWith(d.paragraph(0), QString::fromUtf8("链接")).format.underline);
}

TEST(RtfReaderFixtures, RichTextBoxFileWithoutCharsetsUsesTheCodePage) {
  const Document d = read(fixture("richtextbox_vb6.rtf"));
  EXPECT_EQ(plainText(d), QString::fromUtf8("四柱:\r\n↑戊辰"));
  EXPECT_EQ(runWith(d.paragraph(1), QString::fromUtf8("↑")).format.color, QColor(255, 0, 0));
  // The unmarked text may have either no colour or black.
  EXPECT_FALSE(runWith(d.paragraph(1), QString::fromUtf8("戊辰")).format.color.has_value() &&
               *runWith(d.paragraph(1), QString::fromUtf8("戊辰")).format.color != QColor(0, 0, 0));
}

// A report saved here, opened and saved again by LibreOffice Writer.
TEST(RtfReaderFixtures, LibreOfficeWriterFile) {
  const ReadResult result = readRtf(fixture("libreoffice_writer.rtf"));
  ASSERT_TRUE(result.complete);
  const Document& d = result.document;
  EXPECT_EQ(plainText(d), QString::fromUtf8("求测人  某君\r\n        庚↑    壬↓\r\n居中小字"));
  ASSERT_EQ(d.paragraphCount(), 3u);
  const CharFormat header = runWith(d.paragraph(0), QString::fromUtf8("某君")).format;
  EXPECT_TRUE(header.bold);
  EXPECT_EQ(header.pointSize, 14);
  EXPECT_EQ(header.family, QString::fromUtf8("宋体"));
  EXPECT_EQ(runWith(d.paragraph(1), QString::fromUtf8("↑")).format.color, QColor(255, 0, 0));
  EXPECT_EQ(runWith(d.paragraph(1), QString::fromUtf8("壬")).format.color, QColor(0, 0, 0));
  EXPECT_FALSE(runWith(d.paragraph(1), QString::fromUtf8("壬")).format.bold);
  EXPECT_EQ(d.paragraph(2).alignment, Alignment::Center);
  EXPECT_EQ(runWith(d.paragraph(2), QString::fromUtf8("居中")).format.pointSize, 10);
  // The same page colour the background-shape test reads, given here by the file's page
  // background.
  EXPECT_EQ(d.background, QColor(204, 232, 207));
}

// One feature per case: the test's name, the RTF input and the expected plain text.
struct Case {
  const char* name;
  const char* rtf;
  const char* text;  // UTF-8
};

class RtfReaderFeature : public ::testing::TestWithParam<Case> {};

// Compared as UTF-8 std::string so that a failure prints the bytes.
TEST_P(RtfReaderFeature, Text) {
  const Case& c = GetParam();
  EXPECT_EQ(plainText(read(c.rtf)).toStdString(), std::string(c.text)) << c.rtf;
}

INSTANTIATE_TEST_SUITE_P(
    Features, RtfReaderFeature,
    ::testing::Values(
        Case{"uc1_skips_one", R"({\rtf1 \u20013?x})", "中x"},
        Case{"uc2_skips_two_hex", R"({\rtf1\uc2 \u20013\'d6\'d0x})", "中x"},
        Case{"uc0_skips_none", R"({\rtf1\uc0 \u20013 x})", "中x"},
        Case{"uc_is_group_scoped", R"({\rtf1{\uc2 \u20013\'d6\'d0}\u22269?})", "中国"},
        Case{"fallback_stops_at_group", R"({\rtf1\uc2 \u20013{x}})", "中x"},
        Case{"missing_fallback_keeps_par", R"({\rtf1 \u20013\par b})", "中\r\nb"},
        Case{"negative_u", R"({\rtf1 \u-243?})", "\xEF\xBC\x8D"},
        Case{"ansicpg936_bytes", R"({\rtf1\ansi\ansicpg936 \'d6\'d0\'ce\'c4})", "中文"},
        Case{"gbk_trail_byte_literal", R"({\rtf1\ansi\ansicpg936 \'81@})", "\xE4\xB8\x82"},
        // Bytes and numbers that name no character show as U+FFFD, never as nothing or as
        // some other character.
        Case{"lone_gbk_lead_byte", R"({\rtf1\ansicpg936 A\'c4\par B})", "A\xEF\xBF\xBD\r\nB"},
        Case{"lone_gbk_lead_byte_at_group_end", R"({\rtf1\ansicpg936 {A\'c4}B})", "A\xEF\xBF\xBD" "B"},
        Case{"u_below_range", R"({\rtf1 \u-99999999999?x})", "\xEF\xBF\xBDx"},
        Case{"u_just_below_range", R"({\rtf1 \u-32769?x})", "\xEF\xBF\xBDx"},
        Case{"u_above_range", R"({\rtf1 \u65536?x\u99999999999?})", "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        Case{"u_range_ends", R"({\rtf1 \u-32768?\u65533?})", "\xE8\x80\x80\xEF\xBF\xBD"},
        // Half of a surrogate pair alone, by its code or by its negative form, is no character;
        // both halves together are one.
        Case{"lone_high_surrogate", R"({\rtf1 \u55296?x})", "\xEF\xBF\xBDx"},
        Case{"lone_high_surrogate_negative", R"({\rtf1 \u-10240?x})", "\xEF\xBF\xBDx"},
        Case{"lone_low_surrogate", R"({\rtf1 a\u56832?})", "a\xEF\xBF\xBD"},
        Case{"high_surrogate_then_letter", R"({\rtf1 \u55357?\u55357?\u56832?})",
             "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
        Case{"charset_overrides_codepage",
             R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fcharset134 X;}{\f1\fcharset0 Y;}}\f0\'d6\'d0\f1\'e9})",
             "中é"},
        Case{"cpg_in_font", R"({\rtf1{\fonttbl{\f0\cpg936 X;}}\f0\'d6\'d0})", "中"},
        Case{"no_codepage_is_1252", R"({\rtf1 \'93q\'94})", "\xE2\x80\x9Cq\xE2\x80\x9D"},
        Case{"par_line_tab", R"({\rtf1 a\par b\line c\tab d})", "a\r\nb\r\nc\td"},
        Case{"trailing_par_is_the_last_mark", R"({\rtf1 a\par})", "a"},
        Case{"empty_paragraph_kept", R"({\rtf1 a\par\par b\par})", "a\r\n\r\nb"},
        Case{"backslash_newline_is_par", "{\\rtf1 a\\\nb}", "a\r\nb"},
        Case{"cr_lf_ignored", "{\\rtf1 a\r\nb}", "ab"},
        Case{"control_word_delimiter_space", R"({\rtf1\b  x})", " x"},
        Case{"special_characters", R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
             "\xE2\x80\x94\xE2\x80\x93\xE2\x80\xA2\xE2\x80\x98\xE2\x80\x99\xE2\x80\x9C\xE2\x80\x9D"},
        Case{"starred_unknown_skipped", R"({\rtf1 a{\*\foo b{c}d}e})", "ae"},
        Case{"unstarred_unknown_shown", R"({\rtf1 a{\foo b}c})", "abc"},
        Case{"info_and_stylesheet", R"({\rtf1{\info{\title T}}{\stylesheet{\s1 S;}}x})", "x"},
        Case{"bin_data_skipped", "{\\rtf1 a{\\*\\x \\bin3 }}}b}c}", "ac"},
        Case{"text_after_outer_group_ignored", R"({\rtf1 a}b)", "a"},
        Case{"bom_and_blanks_before", "\xEF\xBB\xBF \r\n{\\rtf1 a}", "a"}),
    [](const ::testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

// \plain clears character formatting mid-paragraph but keeps the alignment, and \pard after \par
// returns the next paragraph to the left.
TEST(RtfReaderFormat, PlainResetsAndPardResetsAlignment) {
  const Document d = read(R"({\rtf1{\colortbl;\red1\green2\blue3;}\qc\b\cf1 a\plain b\par\pard c})");
  ASSERT_EQ(d.paragraphCount(), 2u);
  EXPECT_EQ(d.paragraph(0).alignment, Alignment::Center);
  EXPECT_TRUE(d.paragraph(0).runs.at(0).format.bold);
  // \cf1 takes the table's second entry, because the empty entry before the first semicolon is the
  // automatic colour.
  EXPECT_EQ(d.paragraph(0).runs.at(0).format.color, QColor(1, 2, 3));
  EXPECT_FALSE(d.paragraph(0).runs.at(1).format.bold);
  EXPECT_FALSE(d.paragraph(0).runs.at(1).format.color);
  EXPECT_EQ(d.paragraph(1).alignment, Alignment::Left);
}

// \fs counts half-points: \fs40 inside the group gives 20 pt, and the restored \fs20 gives 10 pt
// after it.
TEST(RtfReaderFormat, GroupEndRestoresFormatting) {
  const Document d = read(R"({\rtf1\fs20 {\b\fs40 a}b})");
  ASSERT_EQ(d.paragraph(0).runs.size(), 2u);
  EXPECT_TRUE(d.paragraph(0).runs[0].format.bold);
  EXPECT_EQ(d.paragraph(0).runs[0].format.pointSize, 20);
  EXPECT_FALSE(d.paragraph(0).runs[1].format.bold);
  EXPECT_EQ(d.paragraph(0).runs[1].format.pointSize, 10);
}

// fillColor is read with red in the low byte: 13625548 gives red 204, green 232 and blue 207.
TEST(RtfReaderFormat, BackgroundShapeGivesThePageColour) {
  const Document d = read(
      R"({\rtf1{\*\background{\shp{\*\shpinst\shpleft0{\sp{\sn fillColor}{\sv 13625548}}{\sp{\sn fFilled}{\sv 1}}}}}x})");
  EXPECT_EQ(d.background, QColor(204, 232, 207));
  EXPECT_EQ(plainText(d), QStringLiteral("x"));
}

// \cf7 and \highlight9 point past the two-entry table, so both fall back to no colour.
TEST(RtfReaderFormat, ColourIndexOutsideTheTableIsAutomatic) {
  const Document d = read(R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf7 a\highlight9 b})");
  for (const tess::rtf::Run& r : d.paragraph(0).runs) {
    EXPECT_FALSE(r.format.color);
    EXPECT_FALSE(r.format.background);
  }
}

// Empty input, plain text, a header cut short or misspelled, and UTF-16 bytes are all refused with
// an empty document.
TEST(RtfReaderInput, NotRtf) {
  for (const char* input : {"", "plain text", "{\\rt", "{\\rtx", "\xFF\xFE{\x00\\\x00"}) {
    const ReadResult r = readRtf(QByteArrayView(input));
    EXPECT_FALSE(r.isRtf) << input;
    EXPECT_TRUE(r.document.empty());
  }
  // Blanks may come before the opening brace; any other character may not.
  EXPECT_TRUE(looksLikeRtf("  {\\rtf1}"));
  EXPECT_FALSE(looksLikeRtf("x{\\rtf1}"));
}

// Every prefix of every fixture reads without fault, and each paragraph it completes is the
// same paragraph the whole file gives.
TEST(RtfReaderInput, TruncatedFilesKeepWhatWasRead) {
  for (const char* name : {"gbk_wordpad.rtf", "unicode_word.rtf", "pictures.rtf",
                           "nested_destinations.rtf", "richtextbox_vb6.rtf", "libreoffice_writer.rtf"}) {
    const QByteArray whole = fixture(name);
    const Document full = readRtf(whole).document;
    // Each length from 0 up to one short of the whole file is read, so the cost grows with the
    // square of the fixture's size.
    for (qsizetype n = 0; n < whole.size(); ++n) {
      const ReadResult part = readRtf(whole.first(n));
      const auto paragraphs = part.document.paragraphs();
      ASSERT_LE(paragraphs.size(), full.paragraphCount()) << name << " cut at " << n;
      // A prefix's last paragraph may be cut short, so only the paragraphs before it are compared.
      for (size_t i = 0; i + 1 < paragraphs.size(); ++i)
        ASSERT_EQ(paragraphText(paragraphs[i]), paragraphText(full.paragraph(i)))
            << name << " cut at " << n;
      // Any cut before the final closing brace must be reported incomplete.
      if (n < whole.lastIndexOf('}')) {
        EXPECT_FALSE(part.complete) << name << " cut at " << n;
      }
    }
  }
}

TEST(RtfReaderInput, MalformedInputNeverFails) {
  // Deep nesting, stray closing braces, huge and negative numbers, \bin longer than the input,
  // broken pictures, escapes cut off mid-way, an overlong control word and a colour table of
  // 20,000 entries.
  const QByteArray cases[] = {
      "{\\rtf1 " + QByteArray(100000, '{') + "deep" + QByteArray(100000, '}'),
      "{\\rtf1 " + QByteArray(50000, '}') + "after",
      "{\\rtf1 \\fs99999999999999999999 \\f-99999999999 \\cf-1 \\highlight2147483647 x}",
      "{\\rtf1 \\bin999999999999 abc}",
      "{\\rtf1 {\\pict\\pngblip 89504e470d0a1a0a00000000ffff}x}",
      "{\\rtf1 {\\pict\\jpegblip\\bin5 \xFF\xD8\xFF\xFF\xFF}x}",
      "{\\rtf1 \\uc99999 \\u-999999999 abc}",
      "{\\rtf1 \\'", "{\\rtf1 \\'g", "{\\rtf1 \\'a", "{\\rtf1 \\", "{\\rtf1 \\-",
      "{\\rtf1 " + QByteArray(5000, 'a') + "\\" + QByteArray(5000, 'z') + "123 x}",
      "{\\rtf1{\\fonttbl{\\f0\\fcharset134 \\'d6}}\\f0 \\'d6}",
      "{\\rtf1{\\colortbl" + QByteArray(20000, ';') + "}\\cf19999 x}",
  };
  for (const QByteArray& input : cases) {
    const ReadResult r = readRtf(input);
    // Each input still opens with the RTF header, so each must be accepted whatever follows.
    EXPECT_TRUE(r.isRtf);
  }
  // A fixed seed gives the same 2000 inputs on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    QByteArray input = "{\\rtf1 ";
    const int length = int(random() % 400);
    // The alphabet mixes RTF syntax, letters of common control words, digits, a minus sign and
    // high bytes.
    static const char kAlphabet[] = "{}\\'*abfuclpardqhtxn0123456789- ;\x81\xd6\xff";
    // Subtracting one from sizeof leaves out the string's terminating NUL.
    for (int k = 0; k < length; ++k) input += kAlphabet[random() % (sizeof kAlphabet - 1)];
    // Only that reading finishes without fault is checked; the result is not used.
    readRtf(input);
  }
}

}  // namespace
}  // namespace tess::rtf
