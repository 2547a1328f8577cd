// The option.ini reader: lines by position, trimmed, value after the first "=", per-line
// defaults, and files in UTF-8 or in the GBK code page of Chinese systems.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>

#include "casting/font_size_names.h"
#include "casting/report_options.h"

namespace {

using tess::ReportOptions;

TEST(FontSizeNames, NamesAndPointsConvertBothWays) {
  EXPECT_EQ(tess::fontSizeToPoints("初号"), "72");
  EXPECT_EQ(tess::fontSizeToPoints("五号"), "14");
  EXPECT_EQ(tess::fontSizeToPoints("小五"), "12");
  EXPECT_EQ(tess::fontSizeToPoints("八号"), "8");
  EXPECT_EQ(tess::fontSizeToPoints("10.5"), "10.5");
  EXPECT_EQ(tess::fontSizeToPoints(" 五号"), " 五号");  // whole texts only
  EXPECT_EQ(tess::pointsToFontSizeName("12"), "小五");
  EXPECT_EQ(tess::pointsToFontSizeName("10"), "小六");
  EXPECT_EQ(tess::pointsToFontSizeName("12.0"), "12.0");
  // Every named choice of the size lists maps to a number and back to its name.
  for (auto choice : tess::kFontSizeChoices)
    EXPECT_EQ(tess::pointsToFontSizeName(tess::fontSizeToPoints(choice)),
              tess::pointsToFontSizeName(choice));
}

TEST(ReportOptions, DefaultFileReadsAsDefaults) {
  const ReportOptions o = tess::parseReportOptions(
      "字体=宋体\r\n字号=12\r\n前景色=0\r\n背景色=13625548\r\n六亲原则=0\r\n个人信息=\r\n");
  const ReportOptions d;
  EXPECT_EQ(o.fontName, d.fontName);
  EXPECT_EQ(o.fontPoints, 12);
  EXPECT_EQ(o.fontSizeText, "12");
  EXPECT_EQ(o.textColour, 0u);
  EXPECT_EQ(o.backgroundColour, 13625548u);
  EXPECT_EQ(o.sixRelationsPrinciple, 0);
  EXPECT_EQ(o.predictorInfo, "");
}

TEST(ReportOptions, LinePositionDecidesAndValueFollowsFirstEquals) {
  const ReportOptions o = tess::parseReportOptions(
      "  字体=黑体  \r\nsize=五号\r\nx=255\r\n16777215\r\n=1\r\n个人信息=张三 电话=123  \r\n");
  EXPECT_EQ(o.fontName, "黑体");
  EXPECT_EQ(o.fontSizeText, "五号");
  EXPECT_EQ(o.fontPoints, 14);
  EXPECT_EQ(o.textColour, 255u);
  EXPECT_EQ(o.backgroundColour, 16777215u);  // no "=": the whole line is the value
  EXPECT_EQ(o.sixRelationsPrinciple, 1);
  EXPECT_EQ(o.predictorInfo, "张三 电话=123");
}

TEST(ReportOptions, ShortFileAndBadNumbersFallBackPerLine) {
  struct Case {
    const char* file;
    double points;
    unsigned text, background;
    int principle;
  };
  const Case cases[] = {
      {"", 12, 0, 13625548, 0},
      {"字体=楷体\n", 12, 0, 13625548, 0},
      {"a=b\n字号=10.5\n前景色=red\n背景色=-5\n六亲原则=2\n", 10.5, 0, 13625548, 0},
      {"a=b\n字号=大号\n前景色=16777216\n背景色=12x\n六亲原则=1.0\n", 12, 0, 13625548, 0},
      {"a=b\n字号=0\n前景色=  65280 \n背景色=255\n六亲原则=1", 12, 65280, 255, 1},
      // Sizes outside 4 to 200 points would show invisible or page-filling text.
      {"a=b\n字号=0.0001\n", 12, 0, 13625548, 0},
      {"a=b\n字号=3.9\n", 12, 0, 13625548, 0},
      {"a=b\n字号=1638\n", 12, 0, 13625548, 0},
      {"a=b\n字号=200.5\n", 12, 0, 13625548, 0},
      {"a=b\n字号=4\n", 4, 0, 13625548, 0},
      {"a=b\n字号=八号\n", 8, 0, 13625548, 0},
      {"a=b\n字号=200\n", 200, 0, 13625548, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const ReportOptions o = tess::parseReportOptions(c.file);
    EXPECT_EQ(o.fontPoints, c.points);
    EXPECT_EQ(o.textColour, c.text);
    EXPECT_EQ(o.backgroundColour, c.background);
    EXPECT_EQ(o.sixRelationsPrinciple, c.principle);
    EXPECT_EQ(o.predictorInfo, "");
  }
  EXPECT_EQ(tess::parseReportOptions("").fontName, "宋体");
  EXPECT_EQ(tess::parseReportOptions("字体=\n").fontName, "宋体");
}

// A damaged file: bytes that are no font name give 宋体; a real name is kept even when this
// machine does not have that font.
TEST(ReportOptions, DamagedFontNameGivesSongti) {
  const std::pair<std::string, std::string> cases[] = {
      {"字体=\x01\x02\x7f\n", "宋体"},
      {"字体=\xff\xfe\xfd\xfc\x80\x81\n", "宋体"},
      {"字体=" + std::string(40, 'A') + "\n", "宋体"},
      {"字体=楷体_GB2312\n", "楷体_GB2312"},
      {"字体=Times New Roman\n", "Times New Roman"},
  };
  for (const auto& [file, font] : cases) {
    SCOPED_TRACE(file);
    EXPECT_EQ(tess::parseReportOptions(file).fontName, font);
  }
}

TEST(ReportOptions, GbkFileIsDecoded) {
  // "字体=宋体\r\n字号=小四\r\n...个人信息=李四" as a Chinese Windows system writes it.
  const std::string gbk =
      "\xD7\xD6\xCC\xE5=\xCB\xCE\xCC\xE5\r\n"
      "\xD7\xD6\xBA\xC5=\xD0\xA1\xCB\xC4\r\n"
      "\xC7\xB0\xBE\xB0\xC9\xAB=0\r\n"
      "\xB1\xB3\xBE\xB0\xC9\xAB=13625548\r\n"
      "\xC1\xF9\xC7\xD7\xD4\xAD\xD4\xF2=1\r\n"
      "\xB8\xF6\xC8\xCB\xD0\xC5\xCF\xA2=\xC0\xEE\xCB\xC4\r\n";
  const ReportOptions o = tess::parseReportOptions(gbk);
  EXPECT_EQ(o.fontName, "宋体");
  EXPECT_EQ(o.fontSizeText, "小四");
  EXPECT_EQ(o.fontPoints, 16);
  EXPECT_EQ(o.sixRelationsPrinciple, 1);
  EXPECT_EQ(o.predictorInfo, "李四");
}

TEST(ReportOptions, Utf8ByteOrderMarkIsDropped) {
  EXPECT_EQ(tess::parseReportOptions("\xEF\xBB\xBF字体=仿宋\n").fontName, "仿宋");
  EXPECT_EQ(tess::decodeOptionsText("\xEF\xBB\xBF" "abc"), "abc");
  EXPECT_EQ(tess::decodeOptionsText("\xB0\xA1"), "啊");
}

// Damage on one line leaves the others in their own encoding: binary junk on line 7 does not
// turn line 6's UTF-8 into GBK mojibake, nor a GBK line another line's UTF-8.
TEST(ReportOptions, EachLineIsDecodedOnItsOwn) {
  const std::string six = "字体=仿宋\r\n字号=12\r\n前景色=255\r\n背景色=0\r\n六亲原则=1\r\n个人信息=张三 测算\r\n";
  const ReportOptions junk = tess::parseReportOptions(six + "\xFF\xFE\x80\x00\x9F junk\r\n");
  EXPECT_EQ(junk.predictorInfo, "张三 测算");
  EXPECT_EQ(junk.fontName, "仿宋");
  EXPECT_FALSE(junk.precise);
  // A GBK sixth line ("李四") after UTF-8 lines.
  const std::string mixed = "字体=仿宋\r\n字号=12\r\n前景色=255\r\n背景色=0\r\n六亲原则=1\r\n个人信息=\xC0\xEE\xCB\xC4\r\n";
  const ReportOptions m = tess::parseReportOptions(mixed);
  EXPECT_EQ(m.fontName, "仿宋");
  EXPECT_EQ(m.predictorInfo, "李四");
}

// Anything but a regular file is no option file: a link to /dev/zero gives the defaults at
// once instead of reading forever.
TEST(ReportOptions, ALinkToADeviceGivesTheDefaults) {
  const std::string path = ::testing::TempDir() + "casting_zero_option.ini";
  std::remove(path.c_str());
  ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
  EXPECT_EQ(tess::readReportOptions(path).backgroundColour, 13625548u);
  std::remove(path.c_str());
}

// Plain-text documents come from any editor: each encoding a Chinese desktop writes, and
// damaged bytes that must not swallow the text after them.
TEST(PlainTextDocuments, EveryEncodingReadsAsUtf8) {
  const struct {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"UTF-8", "甲乙\r\n丙", "甲乙\r\n丙"},
      {"UTF-8 with mark", "\xEF\xBB\xBF甲乙", "甲乙"},
      {"GBK", "\xBC\xD7\xD2\xD2\r\n\xB1\xFB", "甲乙\r\n丙"},
      {"UTF-16LE with mark", std::string("\xFF\xFE\x32\x75\x59\x4E\x0D\x00\x0A\x00", 10), "甲乙\r\n"},
      {"UTF-16BE with mark", std::string("\xFE\xFF\x75\x32\x4E\x59", 6), "甲乙"},
      {"UTF-16LE lone surrogate", std::string("\xFF\xFE\x00\xD8\x32\x75", 6), "\xEF\xBF\xBD甲"},
      {"UTF-16LE odd last byte", std::string("\xFF\xFE\x32\x75\x41", 5), "甲\xEF\xBF\xBD"},
      {"UTF-16 mark only", std::string("\xFF\xFE", 2), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(tess::decodePlainText(c.bytes), c.text) << c.name;
}

TEST(ReportOptions, MissingFileGivesDefaultsAndPresentFileIsRead) {
  EXPECT_EQ(tess::readReportOptions("/nonexistent/dir/option.ini").backgroundColour, 13625548u);
  const std::string path = ::testing::TempDir() + "casting_option.ini";
  {
    std::ofstream out(path, std::ios::binary);
    out << "字体=宋体\r\n字号=五号\r\n前景色=255\r\n";
  }
  const ReportOptions o = tess::readReportOptions(path);
  EXPECT_EQ(o.fontPoints, 14);
  EXPECT_EQ(o.textColour, 255u);
  EXPECT_EQ(o.backgroundColour, 13625548u);
  std::remove(path.c_str());
}

// Line 7 chooses the astronomical calendar: "1" only; six lines, or any other value, mean off,
// and the first six lines read as they always did.
TEST(ReportOptions, SeventhLineChoosesThePreciseCalendar) {
  const std::string six = "字体=仿宋\r\n字号=12\r\n前景色=255\r\n背景色=0\r\n六亲原则=1\r\n个人信息=张三\r\n";
  const struct {
    std::string file;
    bool precise;
  } cases[] = {
      {six, false},
      {six + "精确节气=1\r\n", true},
      {six + "  精确节气=1  ", true},
      {six + "精确节气=0\r\n", false},
      {six + "精确节气=yes\r\n", false},
      {six + "精确节气=11\r\n", false},
      {six + "\r\n", false},
      {"精确节气=1\r\n", false},  // the first line is the font, whatever its key says
  };
  for (const auto& c : cases) {
    const ReportOptions o = tess::parseReportOptions(c.file);
    EXPECT_EQ(o.precise, c.precise) << c.file;
    if (c.file.rfind(six, 0) == 0) {
      EXPECT_EQ(o.fontName, "仿宋");
      EXPECT_EQ(o.textColour, 255u);
      EXPECT_EQ(o.sixRelationsPrinciple, 1);
      EXPECT_EQ(o.predictorInfo, "张三");
    }
  }
}

// Line 8 adds the professional chart to the report: "1" only, and only as the eighth line;
// files of fewer lines read as before.
TEST(ReportOptions, EighthLineAddsTheProfessionalChart) {
  const std::string seven = "字体=仿宋\r\n字号=12\r\n前景色=255\r\n背景色=0\r\n六亲原则=1\r\n个人信息=张三\r\n精确节气=0\r\n";
  const struct {
    std::string file;
    bool withDetails, precise;
  } cases[] = {
      {seven, false, false},
      {seven + "报告附专业细盘=1\r\n", true, false},
      {seven + "报告附专业细盘=0\r\n", false, false},
      {seven + "报告附专业细盘=是\r\n", false, false},
      {"字体=仿宋\r\n字号=12\r\n前景色=255\r\n背景色=0\r\n六亲原则=1\r\n个人信息=张三\r\n精确节气=1\r\n报告附专业细盘=1", true, true},
      {"字体=仿宋\r\n字号=12\r\n前景色=255\r\n背景色=0\r\n六亲原则=1\r\n个人信息=张三\r\n报告附专业细盘=1\r\n", false, true},  // lines count by place, not by key
  };
  for (const auto& c : cases) {
    const ReportOptions o = tess::parseReportOptions(c.file);
    EXPECT_EQ(o.withDetails, c.withDetails) << c.file;
    EXPECT_EQ(o.precise, c.precise) << c.file;
    EXPECT_EQ(o.predictorInfo, "张三");
  }
}

}  // namespace

// Line 9 chooses the 子 hour convention: "0" is 0:00 换日（晚子时）; a file of six, seven or eight
// lines (every earlier file), or any other value, is 23:00 换日, and the lines before read as
// they always did.
TEST(ReportOptions, NinthLineChoosesTheZiHourConvention) {
  using vestrel::ZiHourConvention;
  const std::string six = "字体=仿宋\r\n字号=12\r\n前景色=255\r\n背景色=0\r\n六亲原则=1\r\n个人信息=张三\r\n";
  const struct {
    std::string file;
    bool precise;
    ZiHourConvention ziHour;
  } cases[] = {
      {six, false, ZiHourConvention::DayChangesAt23},
      {six + "精确节气=1\r\n", true, ZiHourConvention::DayChangesAt23},
      {six + "精确节气=0\r\n报告附专业细盘=0\r\n", false, ZiHourConvention::DayChangesAt23},
      {six + "精确节气=0\r\n报告附专业细盘=0\r\n子时换日=0\r\n", false, ZiHourConvention::DayChangesAtMidnight},
      {six + "精确节气=1\r\n报告附专业细盘=0\r\n 子时换日=0 ", true, ZiHourConvention::DayChangesAtMidnight},
      {six + "精确节气=0\r\n报告附专业细盘=0\r\n子时换日=23\r\n", false, ZiHourConvention::DayChangesAt23},
      {six + "精确节气=0\r\n报告附专业细盘=0\r\n子时换日=00\r\n", false, ZiHourConvention::DayChangesAt23},
      {six + "精确节气=0\r\n子时换日=0\r\n", false, ZiHourConvention::DayChangesAt23},  // it is line 8 here
  };
  for (const auto& c : cases) {
    const ReportOptions o = tess::parseReportOptions(c.file);
    EXPECT_EQ(o.precise, c.precise) << c.file;
    EXPECT_EQ(o.ziHour, c.ziHour) << c.file;
    EXPECT_EQ(o.fontName, "仿宋");
    EXPECT_EQ(o.sixRelationsPrinciple, 1);
    EXPECT_EQ(o.predictorInfo, "张三");
  }
}
