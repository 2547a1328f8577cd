// tessarimbolux-cli board, run as a user runs it: the reading of one cell of a cast chart (the
// worked chart 己酉 丙寅 甲子 辛未, cast for 1969-02-18 14:30, a woman), the JSON request on
// standard input, refusal and bad-input exit codes. A build without the program skips these.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/cli_run.h"

namespace {

using tess::testing::CliRun;
using tess::testing::jsonKeys;
using tess::testing::namesWord;

CliRun run(const std::string& arguments, const std::string& input = {}) {
  return tess::testing::runCli("board", arguments, input);
}

using BoardCli = tess::testing::CliTest;

// Cell 10: luck 戊辰 (virtual), year 甲子 1984 (stem and branch real).
constexpr const char* kExpected =
    "{\"cell\":10,\"pointedYear\":1984,\"Label8\":\"大运:戊辰 大林木  从1984年至1993\","
    "\"Label7\":\"流年:甲子 海中金 1984年  命主16岁\",\"Label_yz\":null,\"Label_sz\":null,"
    "\"Label_ygsx\":{\"text\":\"戊虚 财\",\"colour\":0},\"Label_yzsx\":{\"text\":\"辰虚 财\",\"colour\":0},"
    "\"Label_ngsx\":{\"text\":\"甲实 比\",\"colour\":16711680},"
    "\"Label_nzsx\":{\"text\":\"子实 枭\",\"colour\":16711680},"
    "\"result_dyg\":\"甲木同性制戊土力大,戊土弱\",\"result_dyz\":\"子水同性制辰土力大,辰土弱\","
    "\"result_lng\":\"戊土同性制甲木力大,甲木弱\",\"result_lnz\":\"辰土同性制子水力大,子水弱\","
    "\"result_lngVisible\":false,\"result_lnzVisible\":false,"
    "\"result_dyg_buding\":\"大运虚,流年实,此实神即四柱中的同一干支\",\"result_dyz_buding\":\"\","
    "\"result_lng_buding\":\"流年实神,吉凶皆有\\r\\n,在流月使流年最旺及最弱的月份上应吉凶\","
    "\"result_lnz_buding\":\"\","
    "\"Label_ynzuoyong\":\"大运流年阴阳同性,流年作用大运,大运再作用命局;流年为实神,大运也可作用流年\","
    "\"result_g\":[\"戊土弱扶己土力小,己土弱\",\"戊土弱制丙火力小,丙火旺\",\"戊土同性制甲木力大,甲木弱\","
    "\"戊土弱扶辛金力小,辛金弱\"],"
    "\"result_z\":[\"辰土弱扶酉金力小,酉金弱\",\"辰土弱制寅木力小,寅木旺\",\"辰土同性制子水力大,子水弱\","
    "\"辰土弱制未土力小,未土旺\"],"
    "\"Label_gbj\":[{\"text\":\"↓\",\"colour\":255},{\"text\":\"↑\",\"colour\":255},"
    "{\"text\":\"↓\",\"colour\":0},{\"text\":\"↓\",\"colour\":255}],"
    "\"Label_zbj\":[{\"text\":\"↓\",\"colour\":0},{\"text\":\"↑\",\"colour\":0},"
    "{\"text\":\"↓\",\"colour\":0},{\"text\":\"↑\",\"colour\":0}]}\n";

TEST_F(BoardCli, ReadingOfOneCell) {
  const CliRun r = run("10 --date 1969-02-18 --time 14:30 --sex 女");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, kExpected);
}

TEST_F(BoardCli, JsonRequestsOnStandardInput) {
  const CliRun r = run("10", "{\"pickedDate\":\"1969-02-18\",\"hourText\":\"14时\",\"minuteText\":\"30分\","
                             "\"sex\":\"女\"}\n{\"pickedDate\":\"x\"}\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, std::string(kExpected) + "{\"error\":\"pickedDate must be a date \\\"YYYY-MM-DD\\\"\"}\n");
}

TEST_F(BoardCli, RefusalsAndBadInput) {
  EXPECT_EQ(run("10 --date 1969-02-18 --time 14:30 --sex 女 --true-solar").status, 1);
  for (const char* bad : {"90 --date 1969-02-18 --time 14:30 --sex 女", "x", "",
                          "3 --date 1969-02-18 --sex 女", "3 --date 1969-02-18 --time 14:30 --sex 男 --bogus"})
    EXPECT_EQ(run(bad).status, 2) << bad;
}

// The board JSON's keys are the labels' names; the help explains each one, those of the
// details too.
TEST_F(BoardCli, HelpExplainsEveryKey) {
  const CliRun help = run("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* cell : {"10 --date 1969-02-18 --time 14:30 --sex 女 --details",
                           "0 --date 2019-03-09 --time 23:30 --sex 男 --details"}) {
    const CliRun reading = run(cell);
    ASSERT_EQ(reading.status, 0) << cell;
    for (const std::string& key : jsonKeys(reading.out)) EXPECT_TRUE(namesWord(help.out, key)) << key;
  }
}

}  // namespace
