// tessarimbolux-cli cast, run as a user runs it: the report text byte for byte, the JSON
// fields, refusal and bad-input exit codes, and a batch that goes on after a bad line.
// The program is looked up next to this test; a build without it skips these tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/casting/golden_reports.h"
#include "tests/support/cli_run.h"

namespace {

using tess::testing::CliRun;
using tess::testing::jsonKeys;
using tess::testing::namesWord;

CliRun run(const std::string& arguments, const std::string& input = {}) {
  return tess::testing::runCli("cast", arguments, input);
}

using CastCli = tess::testing::CliTest;

const std::string kClock = " --clock '2026-12-12 08:05:09'";

TEST_F(CastCli, ReportTextIsTheDocumentsTextByteForByte) {
  CliRun a = run("--date 1990-06-10 --time 05:30 --sex 男 --format report" + kClock);
  EXPECT_EQ(a.status, 0);
  EXPECT_TRUE(a.out == golden::joined(golden::kA)) << a.out.substr(0, 300);
  CliRun b = run("--date 1984-02-10 --time 10:00 --sex 女 --name 李四 --province 北京 --county 北京"
              " --true-solar --bone --fortune --horizontal --predictor '王师傅 13800000000'"
              " --format report" + kClock);
  EXPECT_EQ(b.status, 0);
  EXPECT_TRUE(b.out == golden::joined(golden::kB)) << b.out.substr(0, 300);
}

TEST_F(CastCli, RtfIsTheReportDocument) {
  CliRun r = run("--date 1990-06-10 --time 05:30 --sex 男 --format rtf" + kClock);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("{\\rtf1", 0), 0u);
  EXPECT_NE(r.out.find("\\red255\\green0\\blue0"), std::string::npos);  // the red up-arrows
  EXPECT_NE(r.out.find("13625548"), std::string::npos);                   // the page colour
  EXPECT_NE(r.out.find("{\\*\\tessarimboluxcase "), std::string::npos);    // the case record
}

TEST_F(CastCli, JsonCarriesTheChartAndThePlace) {
  CliRun r = run("--date 1990-02-10 --time 00:20 --sex 男 --province 北京 --county 北京 --true-solar");
  ASSERT_EQ(r.status, 0);
  for (const char* field :
       {"\"solarCorrection\":-29", "\"trueSolarInstant\":\"1990-02-09 23:51:00\"",
        "\"pillarInstant\":\"1990-02-10 23:51:00\"", "\"longitude\":116.46", "\"latitude\":39.92",
        "\"equationOfTimeSeconds\":-855", "\"hourBranch\":\"子\"", "\"strength\":{\"text\":",
        "\"luckPillars\":[{\"pillar\":", "\"annualPillars\":[{\"year\":", "\"liuqinMarks\":["})
    EXPECT_NE(r.out.find(field), std::string::npos) << field;
  EXPECT_EQ(r.out.back(), '\n');
}

TEST_F(CastCli, RefusalAndBadInput) {
  CliRun refused = run("--date 1990-06-10 --time 05:30 --sex 男 --true-solar");
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out,
            "{\"refused\":\"要用真太阳时排盘,请选择出生地点。如果没有准确的,请选择最近的地点!!\"}\n");
  EXPECT_EQ(run("--date 1990-06-10 --time 05:30 --sex 男 --true-solar --format report").out,
            "要用真太阳时排盘,请选择出生地点。如果没有准确的,请选择最近的地点!!\n");
  for (const char* bad : {"--date 1990-06-10 --time 05:30 --sex 男 --province 火星",
                          "--date 1990-06-10 --time 05:30 --sex 男 --province 北京 --county 上海",
                          "--date 1900-12-31 --time 05:30 --sex 男",
                          "--date 1990-06-10 --time 24:00 --sex 男",
                          "--date 1990-06-10 --time 05:30 --sex M",
                          "--date 1990-06-10 --sex 男", "--date 1990-06-10 --time 05:30 --sex 男 --x"})
    EXPECT_EQ(run(bad).status, 2) << bad;
}

TEST_F(CastCli, BatchAnswersEveryLine) {
  const std::string input =
      "{\"pickedDate\":\"1990-06-10\",\"hourText\":\"05时\",\"minuteText\":\"30分\",\"sex\":\"男\","
      "\"name\":\"某君\",\"format\":\"report\",\"clock\":\"2026-12-12 08:05:09\"}\n"
      "not json\n"
      "{\"pickedDate\":\"1990-06-10\",\"hourText\":\"05时\",\"sex\":\"男\",\"useTrueSolar\":true}\n"
      "{\"pickedDate\":\"1990-06-10\",\"hourText\":\"05时\",\"sex\":\"男\",\"provinceText\":\"北京\","
      "\"countyIndex\":99}\n"
      "{\"pickedDate\":\"2100-12-31\",\"hourText\":\"23时\",\"sex\":\"女\",\"withBoneWeight\":true}\n"
      // A request without its sex or hour is not cast for a guessed 男 or 00时.
      "{\"pickedDate\":\"1990-06-10\",\"hourText\":\"05时\"}\n"
      "{\"pickedDate\":\"1990-06-10\",\"sex\":\"女\"}\n";
  CliRun r = run("", input);
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> lines;
  for (std::size_t at = 0, nl; (nl = r.out.find('\n', at)) != std::string::npos; at = nl + 1)
    lines.push_back(r.out.substr(at, nl - at));
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].rfind("{\"report\":\"求测人  某君    求测日期 2026年12月12日 08:05:09\\r\\n", 0), 0u);
  EXPECT_EQ(lines[1].rfind("{\"error\":", 0), 0u);
  EXPECT_EQ(lines[2].rfind("{\"refused\":", 0), 0u);
  EXPECT_EQ(lines[3].rfind("{\"error\":\"countyIndex 99", 0), 0u);
  EXPECT_EQ(lines[4].rfind("{\"birthInstant\":\"2100-12-31 23:01:00\"", 0), 0u);
  EXPECT_EQ(lines[5], "{\"error\":\"sex is missing\"}");
  EXPECT_EQ(lines[6], "{\"error\":\"hourText is missing\"}");
}

// A name may carry control characters (pasted escape sequences, a bell): the report text for a
// terminal drops them, as the RTF output does, and keeps the rest of the name.
TEST_F(CastCli, ReportTextDropsControlCharactersOfTheName) {
  const std::string input =
      "{\"pickedDate\":\"1990-06-10\",\"hourText\":\"05时\",\"sex\":\"男\",\"name\":\"某\\u001b[31m君\\u0007\","
      "\"format\":\"report\",\"clock\":\"2026-12-12 08:05:09\"}\n";
  const CliRun batch = run("", input);
  EXPECT_EQ(batch.out.rfind("{\"report\":\"求测人  某[31m君    求测日期", 0), 0u) << batch.out;
  const CliRun single = run("--date 1990-06-10 --time 05:30 --sex 男 --format report --name "
                            "\"$(printf '\\033[31m\\007某君')\"" + kClock);
  EXPECT_EQ(single.status, 0);
  EXPECT_EQ(single.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(single.out.find('\x07'), std::string::npos);
  EXPECT_EQ(single.out.rfind("求测人  [31m某君", 0), 0u) << single.out;
}

// The JSON chart's keys are a published contract kept as they are; the help explains each one,
// those that only some charts carry too.
TEST_F(CastCli, HelpExplainsEveryKey) {
  const CliRun help = run("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* chart : {"--date 1990-06-10 --time 05:30 --sex 男 --details",
                            "--date 1990-06-10 --time 05:30 --sex 女 --precise --summer-time --bone",
                            "--date 1990-06-10 --time 23:30 --sex 男 --zi-day 0",
                            "--date 1975-07-01 --time 15:30 --sex 女 --zone America/New_York --longitude -74"}) {
    const CliRun cast = run(std::string(chart) + kClock);
    ASSERT_EQ(cast.status, 0) << chart;
    for (const std::string& key : jsonKeys(cast.out)) EXPECT_TRUE(namesWord(help.out, key)) << key;
  }
}

}  // namespace
