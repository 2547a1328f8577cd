// The case record as JSON and as the RTF destination a report carries.
#include "tests/cases/case_fixture.h"

#include <gtest/gtest.h>

#include "calendar/engine.h"
#include "casting/cast_chart.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"

namespace tess::cases {
namespace {

// Builds a record whose name, tags and note hold quotes, backslashes, braces, a newline and a
// literal \par, and which sets place, flags, pillars and texts away from their defaults, so any
// escape the JSON or RTF writer loses shows up as an unequal record.
CaseRecord awkwardRecord() {
  CaseRecord c;
  c.request = testing::request(1990, 6, 10, "05", "女", "王\"大\\{小}\n");
  c.request.place.province = "北京";
  c.request.place.county = "北京";
  c.request.place.countyIndex = 0;
  c.request.useTrueSolar = true;
  c.summerTime = true;
  c.precise = true;
  c.pillars = {"庚午", "壬午", "丙午", "辛卯"};
  c.dayMaster = "丙";
  c.verdict = "身旺";
  c.lunarDate = "农历 庚午年五月十八 卯时";
  c.tags = {"婚姻", "{x}", "a\\b"};
  // The note holds an RTF control word and unbalanced braces as plain text; they must come back as
  // characters, never act as commands or close the case group.
  c.note = "备注 } { \\par 不是命令";
  return c;
}

TEST(CaseRecordJson, RoundTripsEveryFieldAndStaysAsciiWhenEmbedded) {
  const CaseRecord c = awkwardRecord();
  // Plain JSON must read back into a record equal in every field.
  EXPECT_EQ(caseFromJson(toJson(c)), c);
  const std::string embedded = toEmbeddedJson(c);
  // The embedded form may hold no line break, so the newline in the name has to be escaped.
  EXPECT_EQ(embedded.find_first_of("\r\n"), std::string::npos);
  // Every byte must be below 0x80, the first non-ASCII byte, so the Chinese text must go out as
  // escapes.
  for (unsigned char ch : embedded) EXPECT_LT(ch, 0x80);
  EXPECT_EQ(caseFromJson(embedded), c);
}

TEST(CaseRecordJson, BadInputGivesAMessage) {
  // Each input fails in a different way: empty text, an array, a truncated object, tags of the
  // wrong type, month 13 and day 40, a flag given as a string, and pillars with a number.
  const char* const bad[] = {"", "[]", "{", "{\"tags\": 5}", "{\"request\": {\"pickedDate\": \"1990-13-40\"}}",
                             "{\"request\": {\"useTrueSolar\": \"yes\"}}", "{\"pillars\": {\"day\": 1}}"};
  for (const char* text : bad) {
    std::string error;
    // Whenever parsing fails, the error out-parameter must be filled.
    EXPECT_FALSE(caseFromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  EXPECT_EQ(caseFromJson("{}"), CaseRecord{});  // missing fields keep their defaults
}

// A county index is checked as a request cast from the command line checks it: a whole number
// that fits, within the province's county list.
TEST(CaseRecordJson, CountyIndexIsAWholeNumberInTheList) {
  // The index is spliced in as raw JSON text, so a bad value can be a fraction, an exponent, an
  // oversized integer, a string or a bool.
  const auto record = [](const char* index) {
    return "{\"request\": {\"provinceText\": \"北京\", \"countyText\": \"北京\", \"countyIndex\": " +
           std::string(index) + "}}";
  };
  // 5.9 is no whole number; 1e30 and 2147483653 (INT_MAX + 6) do not fit an int; -2 is below -1;
  // 100000 lies past the county list; "0" and true have the wrong type. Each message must name
  // countyIndex.
  for (const char* bad : {"5.9", "1e30", "2147483653", "-2", "100000", "\"0\"", "true"}) {
    std::string error;
    EXPECT_FALSE(caseFromJson(record(bad), &error)) << bad;
    EXPECT_NE(error.find("countyIndex"), std::string::npos) << bad << ": " << error;
  }
  // 0.0 counts as whole, and -1 is let through as well.
  for (const char* good : {"0", "0.0", "-1"}) {
    std::string error;
    EXPECT_TRUE(caseFromJson(record(good), &error)) << good << ": " << error;
  }
}

// A birth abroad keeps its place, fold and the offset the cast applied; a mainland record
// keeps its old form, so records written before births abroad read back unchanged.
TEST(CaseRecordJson, BirthAbroadRoundTripsAndMainlandKeepsItsForm) {
  CaseRecord c = awkwardRecord();
  // The mainland place is cleared, so only worldPlace describes the birth.
  c.request.place = {};
  c.request.worldPlace = WorldPlace{"纽约市", "美国", "America/New_York", 40.71427, -74.00597};
  c.request.fold = places::Fold::Later;
  // -4 * 3600 gives -14400 seconds, four hours behind UTC, with the daylight flag set and the
  // abbreviation EDT.
  c.request.recordedOffset = places::ClockOffset{-4 * 3600, true, "EDT"};
  const std::string json = toJson(c);
  // The expected text pins the key birthPlace and the order name, country, zone inside it.
  EXPECT_NE(json.find("\"birthPlace\":{\"name\":\"纽约市\",\"country\":\"美国\",\"zone\":\"America/New_York\""),
            std::string::npos) << json;
  EXPECT_EQ(caseFromJson(json), c);
  EXPECT_EQ(caseFromJson(toEmbeddedJson(c)), c);
  // For a birth abroad the place text is the name followed by the country in full-width
  // parentheses.
  EXPECT_EQ(placeText(c.request), "纽约市(美国)");

  // A mainland record writes none of the three abroad keys.
  const std::string mainland = toJson(awkwardRecord());
  for (const char* key : {"birthPlace", "fold", "clockOffsetSeconds"})
    EXPECT_EQ(mainland.find(key), std::string::npos) << key;
}

// 子时换日: a record cast under 0:00 换日 says so ("ziDay": "0") and reads back under it; one cast
// under 23:00 换日 keeps the form of before, and a record without the key (every earlier
// record) reads as 23:00 换日. A key with another value is refused.
TEST(CaseRecordJson, ZiDayIsKeptOnlyWhenNotTheDefault) {
  CaseRecord c = awkwardRecord();
  c.request.ziHour = vestrel::ZiHourConvention::DayChangesAtMidnight;
  const std::string json = toJson(c);
  EXPECT_NE(json.find("\"ziDay\":\"0\""), std::string::npos) << json;
  const auto back = caseFromJson(json);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->request.ziHour, vestrel::ZiHourConvention::DayChangesAtMidnight);
  EXPECT_EQ(*back, c);
  EXPECT_EQ(caseFromJson(toEmbeddedJson(c)), c);

  // The 23:00 convention writes no ziDay key at all.
  EXPECT_EQ(toJson(awkwardRecord()).find("ziDay"), std::string::npos);
  const auto seedEra = caseFromJson("{\"request\": {\"pickedDate\": \"1995-09-08\", \"hourText\": \"23时\"}}");
  ASSERT_TRUE(seedEra);
  EXPECT_EQ(seedEra->request.ziHour, vestrel::ZiHourConvention::DayChangesAt23);
  const auto explicitDefault = caseFromJson("{\"request\": {\"ziDay\": \"23\"}}");
  ASSERT_TRUE(explicitDefault);
  EXPECT_EQ(explicitDefault->request.ziHour, vestrel::ZiHourConvention::DayChangesAt23);
  // "24" is no known value, and 0 is a number where a string is required; both are refused with a
  // message.
  for (const char* bad : {"{\"request\": {\"ziDay\": \"24\"}}", "{\"request\": {\"ziDay\": 0}}"}) {
    std::string error;
    EXPECT_FALSE(caseFromJson(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// northamerica: Rule US 1975, EDT in July.
TEST(CaseRecordOf, BirthAbroadRecordsTheOffsetApplied) {
  ChartRequest r = testing::request(1975, 7, 1, "15", "男", "某君");
  r.worldPlace = WorldPlace{"纽约市", "美国", "America/New_York", 40.71427, -74.00597};
  // The calendar is built from the picked date of the request before the chart is cast.
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  ChartState state;
  ASSERT_TRUE(castChart(r, calendar, state));
  // caseRecordOf takes the offset from the cast state, so the record holds the offset that was
  // really applied.
  const CaseRecord c = caseRecordOf(r, state);
  ASSERT_TRUE(c.request.recordedOffset);
  // A July 1975 birth in New York falls under daylight time: -14400 seconds, flag set, EDT.
  EXPECT_EQ(*c.request.recordedOffset, (places::ClockOffset{-4 * 3600, true, "EDT"}));
  EXPECT_EQ(c.request.worldPlace, r.worldPlace);
}

TEST(CaseRecordJson, BadBirthPlaceGivesAMessage) {
  // The inputs are a birth place that is no object, one without a zone, a longitude of 400 (beyond
  // 180), a fold that is no known word, an offset of 999999 seconds (about 278 hours), and a zone
  // given as a number.
  const char* const bad[] = {
      "{\"request\": {\"birthPlace\": 5}}",
      "{\"request\": {\"birthPlace\": {\"name\": \"x\"}}}",
      "{\"request\": {\"birthPlace\": {\"zone\": \"Asia/Tokyo\", \"longitude\": 400}}}",
      "{\"request\": {\"birthPlace\": {\"zone\": \"Asia/Tokyo\"}, \"fold\": \"soon\"}}",
      "{\"request\": {\"birthPlace\": {\"zone\": \"Asia/Tokyo\"}, \"clockOffsetSeconds\": 999999}}",
      "{\"request\": {\"birthPlace\": {\"zone\": 7}}}"};
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(caseFromJson(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(CaseRecordInRtf, WrittenAndReadBackThroughTheReport) {
  CaseRecord cast;
  // reportFile writes a whole report and fills `cast` with the record it embedded.
  const QByteArray rtf = testing::reportFile(testing::request(1990, 6, 10, "05", "男", "某君"), &cast);
  ASSERT_FALSE(rtf.isEmpty());
  EXPECT_EQ(cast.pillars.day, "丙午");
  EXPECT_EQ(cast.verdict, "身旺");

  const rtf::ReadResult read = rtf::readRtf(rtf);
  ASSERT_TRUE(read.complete);
  // The full reader must finish the document, and its case data must parse into the record that
  // was cast.
  EXPECT_EQ(caseFromJson(read.document.caseData.toStdString()), cast);
  // findCaseData scans the raw bytes on its own, and it must find the same data the full reader
  // found.
  const auto span = rtf::findCaseData(rtf);
  ASSERT_TRUE(span);
  EXPECT_EQ(span->data, read.document.caseData);
  // Not part of the text any reader shows.
  EXPECT_FALSE(rtf::plainText(read.document).contains(QLatin1String("pillars")));
  // Saved again, the record is the same group.
  const QByteArray again = rtf::writeRtf(read.document);
  // caseDestination must rebuild, byte for byte, the group that writeRtf puts out for the same
  // data.
  EXPECT_TRUE(again.contains(rtf::caseDestination(read.document.caseData)));
}

TEST(CaseRecordInRtf, ReservedCharactersAndOtherBytesSurvive) {
  // The bytes 0x01 and 0xFF are appended, a control byte and a byte that is never valid UTF-8, so
  // the group must carry any byte, not only JSON text.
  const QByteArray data = QByteArray::fromStdString(toJson(awkwardRecord())) + "\x01\xff";
  rtf::Document d;
  d.endParagraph(rtf::Alignment::Left, {});
  d.caseData = data;
  const QByteArray rtf = rtf::writeRtf(d);
  // Both the reader and the scanner must return the exact bytes.
  EXPECT_EQ(rtf::readRtf(rtf).document.caseData, data);
  EXPECT_EQ(rtf::findCaseData(rtf)->data, data);
}

TEST(CaseRecordInRtf, OnlyTheFirstWellFormedGroupCounts) {
  const QByteArray two = "{\\rtf1{\\*\\tessarimboluxcase one}{\\*\\tessarimboluxcase two}x}";
  EXPECT_EQ(rtf::readRtf(two).document.caseData, "one");
  EXPECT_EQ(rtf::findCaseData(two)->data, "one");
  // A nested group, a group never closed, a control word inside the group and a document without
  // the group all give no result.
  EXPECT_FALSE(rtf::findCaseData("{\\rtf1{\\*\\tessarimboluxcase {nested}}}"));
  EXPECT_FALSE(rtf::findCaseData("{\\rtf1{\\*\\tessarimboluxcase never closed"));
  EXPECT_FALSE(rtf::findCaseData("{\\rtf1{\\*\\tessarimboluxcase bad \\par}}"));
  EXPECT_FALSE(rtf::findCaseData("{\\rtf1 plain}"));
}

TEST(CaseTags, SplitOnBlanksAndCommasWithoutDuplicates) {
  // The separators here are an ASCII space, a full-width comma, an ideographic comma, a comma, a
  // semicolon and a tab. The second 婚姻 is dropped, and first-seen order is kept.
  EXPECT_EQ(splitTags(" 婚姻，事业、婚姻 a,b;c\t"), (std::vector<std::string>{"婚姻", "事业", "a", "b", "c"}));
  EXPECT_EQ(joinTags({"婚姻", "事业"}), "婚姻 事业");
  // Text that is only blanks gives no tags.
  EXPECT_TRUE(splitTags("  ").empty());
}

}  // namespace
}  // namespace tess::cases
