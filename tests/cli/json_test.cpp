#include "cli/json_output.h"

#include <gtest/gtest.h>

#include <charconv>
#include <limits>
#include <sstream>

#include "casting/gazetteer.h"
#include "casting/report_builder.h"
#include "cli/batch.h"
#include "cli/request_line.h"

namespace cli {
namespace {

TEST(JsonLine, QuotesAndEscapes) {
  struct Case {
    std::string in;
    const char* out;
  };
  const Case cases[] = {
      {"", "\"\""},
      {"甲子", "\"甲子\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"\r\n\t", "\"\\r\\n\\t\""},
      {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
      {std::string("a\0b", 3), "\"a\\u0000b\""},
      {"\b\f\x7f/", "\"\\u0008\\u000c\\u007f/\""},
      {"\xff" "x", "\"\xEF\xBF\xBDx\""},          // not UTF-8: replaced
      {"\xE7\x94", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},  // cut-off sequence
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},  // overlong form
      {"\xF0\x9F\x98\x80", "\"\xF0\x9F\x98\x80\""},  // four-byte character kept
  };
  for (const Case& c : cases) EXPECT_EQ(jsonLine(Json(c.in)), c.out) << c.in;
}

TEST(JsonLine, NestsObjectsAndArraysInTheOrderBuilt) {
  Json inner = Json::object();
  inner["男"] = " 8岁 1个月 0天";
  inner["n"] = std::int64_t{-3};
  Json list = Json::array();
  for (Json item : {Json(1), jsonNumber(2.5), Json(true), Json(nullptr), Json(Json::object()),
                    Json(Json::array())})
    list.push_back(item);
  Json document = Json::object();
  document["name"] = "甲子";
  document["list"] = list;
  document["inner"] = inner;
  EXPECT_EQ(jsonLine(document),
            "{\"name\":\"甲子\",\"list\":[1,2.5,true,null,{},[]],"
            "\"inner\":{\"男\":\" 8岁 1个月 0天\",\"n\":-3}}");
  const Json numbers = {jsonNumber(0.1), jsonNumber(std::numeric_limits<double>::infinity())};
  EXPECT_EQ(jsonLine(numbers), "[0.1,null]");
  EXPECT_EQ(oneFieldJson("error", "a\"b"), "{\"error\":\"a\\\"b\"}");
}

// Every coordinate of the gazetteer is written as its shortest decimal form.
TEST(JsonLine, CoordinatesOfEveryPlaceInTheirShortestForm) {
  int checked = 0;
  for (const tess::Province& province : tess::provinces()) {
    for (const tess::Place& place : province.places) {
      for (float value : {place.longitude, place.latitude}) {
        const double d = std::stod(tess::shortestDecimal(value));
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, d);
        EXPECT_EQ(jsonLine(jsonNumber(d)), std::string(buf, r.ptr)) << d;
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 4000);
}

TEST(RequestLine, ReadsFlatObjectsAndNamesTheFirstProblem) {
  struct Case {
    const char* line;
    const char* error;  // empty: read
  };
  const Case cases[] = {
      {"{}", ""},
      {" {\"a\":\"甲\",\"b\":1,\"c\":true,\"d\":null,\"e\":-2.5} ", ""},
      {"{\"a\":\"\\ud83d\\ude00\"}", ""},
      {"[]", "a request line must be one JSON object"},
      {"\"x\"", "a request line must be one JSON object"},
      {"}", "a request line must be one JSON object"},
      {"\xEF\xBB\xBF{}", "a request line must be one JSON object"},
      {"{", "expected a quoted member name"},
      {"{a:1}", "expected a quoted member name"},
      {"{\"a\":1,}", "expected a quoted member name"},
      {"{\"a\" 1}", "expected ':' after \"a\""},
      {"{\"a\":1 \"b\":2}", "expected ',' or '}'"},
      {"{\"a\":{}}", "the value of \"a\" is not a text, number or flag"},
      {"{\"a\":[1]}", "the value of \"a\" is not a text, number or flag"},
      {"{\"a\":tru}", "the value of \"a\" is not a text, number or flag"},
      {"{\"a\":\"x}", "the value of \"a\" is not a text, number or flag"},
      {"{\"a\":\"\\ud800\"}", "the value of \"a\" is not a text, number or flag"},
      {"{\"a\":1} x", "text after the request object"},
      {"{\"a\":1}{}", "text after the request object"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto members = readRequestObject(c.line, error);
    EXPECT_EQ(members.has_value(), *c.error == '\0') << c.line;
    EXPECT_EQ(error, c.error) << c.line;
  }
  std::string error;
  const auto members = readRequestObject("{\"b\":1,\"a\":\"\xff\",\"b\":2}", error);
  ASSERT_TRUE(members);
  EXPECT_EQ(members->dump(), "{\"a\":\"\xEF\xBF\xBD\",\"b\":2}");
}

// Numbers are read as they always were: the whole run of digits, signs, points and exponent
// marks, when strtod takes all of it; a run it does not take is no value.
TEST(RequestLine, ReadsNumbersAsStrtodDoes) {
  struct Case {
    const char* number;
    const char* read;  // the member as JSON, or the error
  };
  const Case cases[] = {
      {"1", "1"},       {"+1", "1"},   {"01", "1"},   {"1.", "1"},
      {"-0", "0"},      {"1e0", "1"},  {"2.5", "2.5"}, {".5", "0.5"},
      {"1e400", "0.5"},  // too large for a double: a number, and no whole one
      {"-", "the value of \"n\" is not a text, number or flag"},
      {"2004-02-04", "the value of \"n\" is not a text, number or flag"},
      {"1-2", "the value of \"n\" is not a text, number or flag"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto members = readRequestObject(std::string("{\"n\":") + c.number + "}", error);
    EXPECT_EQ(members ? (*members)["n"].dump() : error, c.read) << c.number;
  }
  // Inside texts nothing is touched.
  std::string error;
  const auto members = readRequestObject("{\"t\":\"+01 \\\" 1.\"}", error);
  ASSERT_TRUE(members) << error;
  EXPECT_EQ((*members)["t"], "+01 \" 1.");
}

TEST(Batch, AnswersEachLineSkippingBlankOnes) {
  std::istringstream in("a\r\n\n \t\nb\nc");
  std::ostringstream out;
  EXPECT_EQ(answerEachLine("cast", in, out, [](const std::string& line) { return "<" + line + ">"; }), 0);
  EXPECT_EQ(out.str(), "<a>\n<b>\n<c>\n");
}

// An endless line (a device given as input) is not read to its end: the batch stops at the
// limit with exit status 2, after the lines before it were answered.
TEST(Batch, StopsAtALineTooLongToBeARequest) {
  std::istringstream in("a\n" + std::string(kMaxLineBytes + 1, '\0') + "\nb\n");
  std::ostringstream out;
  EXPECT_EQ(answerEachLine("cast", in, out, [](const std::string& line) { return "<" + line + ">"; }), 2);
  EXPECT_EQ(out.str(), "<a>\n");
}

TEST(Batch, ReadsLinesUpToTheLimitAndNoFurther) {
  std::istringstream in(std::string(10, 'x') + "\n" + std::string(11, 'y') + "z\nlast");
  std::string line;
  EXPECT_EQ(nextLine(in, line, 10), LineRead::Line);
  EXPECT_EQ(line, std::string(10, 'x'));
  EXPECT_EQ(nextLine(in, line, 10), LineRead::TooLong);
  EXPECT_EQ(nextLine(in, line, 10), LineRead::Line);  // the rest of the long line, then on
  EXPECT_EQ(line, "yz");
  EXPECT_EQ(nextLine(in, line, 10), LineRead::Line);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(nextLine(in, line, 10), LineRead::End);
}

}  // namespace
}  // namespace cli
