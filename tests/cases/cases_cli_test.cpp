// tessarimbolux-cli cases: index, search, export and import through the real tool, and two
// copies indexing the same database at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "tests/support/qt_app_environment.h"

namespace {

// Holds the exit code and both output streams of one run; status stays -1 until a run fills it.
struct CliRun {
  int status = -1;
  std::string out, err;
};

// Runs the built command-line tool with HOME and XDG_DATA_HOME pointed inside the given folder, so
// its data locations lie within the temporary directory. It waits at most 120 seconds, and on a
// timeout it returns whatever code and output were gathered.
CliRun cli(const QStringList& args, const QString& home) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(CLI_PATH), args);
  p.waitForFinished(120000);
  return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// Parses each newline-terminated line as JSON; text after the last newline is ignored, and a line
// that is not JSON makes nlohmann::json::parse throw, failing the test.
std::vector<nlohmann::json> lines(const std::string& out) {
  std::vector<nlohmann::json> v;
  std::size_t start = 0;
  for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
    v.push_back(nlohmann::json::parse(out.substr(start, end - start)));
  return v;
}

class CasesCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    requests_ = dir_.filePath(QStringLiteral("in.jsonl"));
    QFile f(requests_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Five request lines: two castable births (the second with a place and true solar time), a
    // blank line, an impossible date (1990-02-30) and a line that is no JSON.
    f.write("{\"pickedDate\":\"1990-06-10\",\"hourText\":\"05时\",\"minuteText\":\"30分\",\"sex\":\"男\",\"name\":\"王一\"}\n"
            "\n"
            "{\"pickedDate\":\"1984-02-10\",\"hourText\":\"10时\",\"minuteText\":\"00分\",\"sex\":\"女\",\"name\":\"李二\","
            "\"provinceText\":\"北京\",\"countyText\":\"北京\",\"useTrueSolar\":true}\n"
            "{\"pickedDate\":\"1990-02-30\"}\n"
            "not json\n");
  }
  CliRun run(QStringList args) { return cli(args, dir_.path()); }
  QString path(const char* name) { return dir_.filePath(QString::fromUtf8(name)); }

  QTemporaryDir dir_;
  QString requests_;
};

TEST_F(CasesCli, ImportSearchExportAndImportAgain) {
  const QString db = path("cases.sqlite");
  CliRun imported = run({"cases", "import", requests_, "--folder", path("lib"), "--db", db});
  // Exit status 1 means some lines failed. Four answers come back because the blank line gives
  // none.
  EXPECT_EQ(imported.status, 1);  // two lines could not be cast
  const auto answers = lines(imported.out);
  ASSERT_EQ(answers.size(), 4u);
  EXPECT_TRUE(answers[0].contains("written"));
  EXPECT_TRUE(answers[1].contains("written"));
  EXPECT_TRUE(answers[2].contains("error"));
  EXPECT_TRUE(answers[3].contains("error"));

  CliRun all = run({"cases", "search", "--db", db});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(lines(all.out).size(), 2u);
  // Only 李二 matches: day pillar 甲戌, female, born in 1984, inside 1980..1990.
  CliRun day = run({"cases", "search", "--db", db, "--day", "甲戌", "--sex", "女", "--born", "1980..1990"});
  ASSERT_EQ(lines(day.out).size(), 1u);
  const auto li = lines(day.out)[0];
  EXPECT_EQ(li["name"], "李二");
  EXPECT_EQ(li["pillars"]["month"], "丙寅");
  EXPECT_EQ(li["source"], "record");
  // A place is shown as province and county joined by two hyphens.
  EXPECT_EQ(li["place"], "北京--北京");
  EXPECT_EQ(lines(run({"cases", "search", "--db", db, "--month-branch", "寅", "--verdict", "身旺"}).out).size(), 1u);
  // 王一 matches the text 王 but is male, so the sex filter leaves nothing.
  EXPECT_TRUE(lines(run({"cases", "search", "--db", db, "--text", "王", "--sex", "女"}).out).empty());

  CliRun exported = run({"cases", "export", "--db", db});
  EXPECT_EQ(exported.status, 0);
  ASSERT_EQ(lines(exported.out).size(), 2u);
  for (const auto& line : lines(exported.out)) EXPECT_TRUE(line.contains("request") && line.contains("path"));
  QFile out(path("export.jsonl"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(QByteArray::fromStdString(exported.out));
  out.close();
  // Export lines are fed back as import input into a fresh folder and database, and every line
  // must cast, giving status 0.
  CliRun again = run({"cases", "import", path("export.jsonl"), "--folder", path("copy"), "--db", path("copy.sqlite")});
  EXPECT_EQ(again.status, 0) << again.out;
  CliRun copied = run({"cases", "search", "--db", path("copy.sqlite"), "--day", "甲戌"});
  ASSERT_EQ(lines(copied.out).size(), 1u);
  EXPECT_EQ(lines(copied.out)[0]["birth"], "1984-02-10 10:00");
  // Re-indexing the folder finds the files unchanged.
  CliRun reindex = run({"cases", "index", path("copy"), "--db", path("copy.sqlite")});
  // Indexing the folder that import wrote counts both reports as unchanged, since import already
  // indexed them.
  EXPECT_EQ(lines(reindex.out).at(0)["unchanged"], 2);
}

// Stars and relation kinds come from each case's professional chart: 王一 (庚午 壬午 丙午 辛卯)
// has 丙's blade 午 and 午 at three positions; 李二 (甲子 丙寅 甲戌 己巳) has 寅巳 六害 and no clash.
TEST_F(CasesCli, SearchByStarAndRelationKind) {
  const QString db = path("cases.sqlite");
  run({"cases", "import", requests_, "--folder", path("lib"), "--db", db});
  // Returns the set of names that a search with the extra filters lists, and checks that the
  // search itself succeeded.
  const auto found = [&](QStringList args) {
    CliRun r = run(QStringList{"cases", "search", "--db", db} + args);
    EXPECT_EQ(r.status, 0) << r.err;
    std::set<std::string> names;
    for (const auto& line : lines(r.out)) names.insert(line["name"].get<std::string>());
    return names;
  };
  EXPECT_EQ(found({"--star", "羊刃"}), std::set<std::string>{"王一"});
  EXPECT_EQ(found({"--relation", "自刑"}), std::set<std::string>{"王一"});
  EXPECT_EQ(found({"--relation", "六害"}), std::set<std::string>{"李二"});
  // Neither chart has a six-clash, so this relation kind matches no case.
  EXPECT_EQ(found({"--relation", "六冲"}), std::set<std::string>{});
  EXPECT_EQ(found({"--relation", "五合", "--sex", "女"}), std::set<std::string>{"李二"});
  // The blade matches only 王一, born in 1990, so limiting births to 1984 leaves nothing.
  EXPECT_EQ(found({"--star", "羊刃", "--born", "1984"}), std::set<std::string>{});
  for (const auto& line : lines(run({"cases", "search", "--db", db}).out)) EXPECT_EQ(line["pillarsMismatch"], false);

  CliRun star = run({"cases", "search", "--db", db, "--star", "天一贵人"});
  // An unknown star name exits with 2. The message repeats the name, gives the two similar names
  // shown and also mentions 空亡.
  EXPECT_EQ(star.status, 2);
  EXPECT_NE(star.err.find("天一贵人"), std::string::npos) << star.err;
  EXPECT_NE(star.err.find("天乙贵人 太极贵人"), std::string::npos) << star.err;
  EXPECT_NE(star.err.find("空亡"), std::string::npos) << star.err;
  CliRun relation = run({"cases", "search", "--db", db, "--relation", "冲"});
  EXPECT_EQ(relation.status, 2);
  // An unknown relation kind exits with 2 and lists every accepted kind in this order.
  EXPECT_NE(relation.err.find("五合 相冲 六合 三合 半合 三会 六冲 六害 三刑 相刑 自刑 相破"), std::string::npos)
      << relation.err;
  CliRun help = run({"cases", "--help"});
  EXPECT_NE(help.out.find("--star NAME"), std::string::npos);
  EXPECT_NE(help.out.find("--relation KIND"), std::string::npos);
}

// A 1990 birth whose document's case record says 甲子 for its year: search lists the year its
// birth data gives and marks the case; export keeps the document's own record and the mark.
TEST_F(CasesCli, ForgedPillarsAreMarked) {
  const QString db = path("cases.sqlite");
  run({"cases", "import", requests_, "--folder", path("lib"), "--db", db});
  const QString wang = path("lib/王一.rtf");
  QFile file(wang);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  // The record is 7-bit JSON in an RTF group: 庚午 is written \\u5e9a\\u5348, 甲子 \\u7532\\u5b50.
  const QByteArray year = "\"year\":\"\\\\u5e9a\\\\u5348\"";
  ASSERT_TRUE(bytes.contains(year));
  bytes.replace(year, "\"year\":\"\\\\u7532\\\\u5b50\"");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  // Reindexing picks up the edited file.
  ASSERT_EQ(run({"cases", "index", path("lib"), "--db", db}).status, 0);

  const auto rows = lines(run({"cases", "search", "--db", db, "--text", "王一"}).out);
  ASSERT_EQ(rows.size(), 1u);
  // Search shows the year cast from the birth data, not the edited one, and marks the row.
  EXPECT_EQ(rows[0]["pillars"]["year"], "庚午");
  EXPECT_EQ(rows[0]["pillarsMismatch"], true);
  // Searching by the forged year therefore finds nothing.
  EXPECT_TRUE(lines(run({"cases", "search", "--db", db, "--year", "甲子", "--text", "王一"}).out).empty());
  for (const auto& line : lines(run({"cases", "export", "--db", db}).out)) {
    const bool forged = line["request"]["name"] == "王一";
    EXPECT_EQ(line["pillarsMismatch"], forged);
    if (forged) {
      // Export writes the document's own record, forged year included.
      EXPECT_EQ(line["pillars"]["year"], "甲子");
    }
  }
}

TEST_F(CasesCli, BadOptionsAreToldAndExitTwo) {
  // Each entry should fail with status 2, except the 甲 search, which is valid because a single
  // stem is accepted.
  const QStringList bad[] = {{"cases"},
                             {"cases", "tidy"},
                             {"cases", "search", "--day", "甲"},  // ok: a stem...
                             {"cases", "search", "--day", "猫"},
                             {"cases", "search", "--verdict", "强"},
                             {"cases", "search", "--born", "19x0..1990"},
                             {"cases", "search", "--sex"},
                             {"cases", "import"},
                             {"cases", "index", path("no such folder")}};
  for (const QStringList& args : bad) {
    CliRun r = run(QStringList(args) << "--db" << path("x.sqlite"));
    // `args` is still the entry without --db appended, so four items with 甲 last single out the
    // valid search.
    if (args.size() == 4 && args[3] == QStringLiteral("甲")) {
      EXPECT_EQ(r.status, 0);
      continue;
    }
    EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
    // Every refusal carries the tool's `cases:` prefix on stderr.
    EXPECT_NE(r.err.find("tessarimbolux-cli cases:"), std::string::npos) << args.join(' ').toStdString();
  }
}

TEST_F(CasesCli, TwoCopiesIndexingTheSameDatabase) {
  // The import only fills the folder with the two castable reports; 60 copies of 王一 then make 62
  // files.
  CliRun imported = run({"cases", "import", requests_, "--folder", path("lib"), "--db", path("seed.sqlite")});
  for (int i = 0; i < 60; ++i)
    QFile::copy(path("lib/王一.rtf"), path("lib/") + QStringLiteral("copy%1.rtf").arg(i));
  QProcess a, b;
  const QString db = path("shared.sqlite");
  // Both processes start before either is waited on, so they index the same database at once.
  for (QProcess* p : {&a, &b}) p->start(QStringLiteral(CLI_PATH), {"cases", "index", path("lib"), "--db", db});
  for (QProcess* p : {&a, &b}) {
    ASSERT_TRUE(p->waitForFinished(120000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
  }
  EXPECT_EQ(lines(run({"cases", "search", "--db", db}).out).size(), 62u);
  // The 60 copies and 王一 itself have day pillar 丙午, which gives 61; 李二 has 甲戌.
  EXPECT_EQ(lines(run({"cases", "search", "--db", db, "--day", "丙午"}).out).size(), 61u);
}

// Files whose names are GBK bytes (张三 is D5C5 C8FD), one of them with a byte (FF) that is no
// GB18030 either: listed with the name decoded, and their bytes in hex to find them by.
TEST_F(CasesCli, FilesNamedInGbkAreListedDecodedWithTheirBytes) {
  const QString db = path("cases.sqlite");
  // The import exits with 1 because two request lines fail.
  ASSERT_EQ(run({"cases", "import", requests_, "--folder", path("lib"), "--db", path("seed.sqlite")}).status, 1);
  // encodeName gives the folder path in the bytes the file system uses, so raw names can be
  // appended.
  const QByteArray lib = QFile::encodeName(path("lib")) + '/';
  const QByteArray record = lib + "\xD5\xC5\xC8\xFD.rtf";
  const QByteArray fileOnly = lib + "\xD5\xC5\xC8\xFD\xFF.rtf";
  // std::rename works on raw bytes, so 王一's report takes the GBK name.
  ASSERT_EQ(std::rename((lib + QStringLiteral("王一.rtf").toUtf8()).constData(), record.constData()), 0);
  // The second file has no case group, so only its file name can describe it.
  FILE* f = std::fopen(fileOnly.constData(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("{\\rtf1 no case here}", f);
  std::fclose(f);

  const auto indexed = lines(run({"cases", "index", path("lib"), "--db", db}).out);
  ASSERT_EQ(indexed.size(), 1u);
  // Three files are added: the renamed report, the FF file and 李二.rtf.
  EXPECT_EQ(indexed[0]["added"], 3);
  const std::string shownFolder = path("lib").toStdString() + "/";
  std::map<std::string, nlohmann::json> byPath;
  for (const auto& line : lines(run({"cases", "search", "--db", db}).out)) byPath[line["path"]] = line;
  ASSERT_EQ(byPath.size(), 3u);
  const auto& zhang = byPath[shownFolder + "张三.rtf"];
  EXPECT_EQ(zhang["name"], "王一");
  EXPECT_EQ(zhang["source"], "record");
  EXPECT_EQ(zhang["pathBytes"], record.toHex().toStdString());
  // The stray FF byte is shown as U+FFFD, and with no case record the name comes from the file
  // name.
  const auto& broken = byPath[shownFolder + "张三\uFFFD.rtf"];
  EXPECT_EQ(broken["source"], "file");
  EXPECT_EQ(broken["name"], "张三\uFFFD");
  EXPECT_EQ(broken["pathBytes"], fileOnly.toHex().toStdString());
  EXPECT_FALSE(byPath[shownFolder + "李二.rtf"].contains("pathBytes"));  // a UTF-8 name as before
  // A second index of the same folder finds all three files unchanged.
  EXPECT_EQ(lines(run({"cases", "index", path("lib"), "--db", db}).out).at(0)["unchanged"], 3);

  const auto exported = lines(run({"cases", "export", "--db", db}).out);
  // Only the two files with a case record are exported; the FF file has none.
  ASSERT_EQ(exported.size(), 2u);
  const auto wang = std::find_if(exported.begin(), exported.end(),
                                 [](const nlohmann::json& j) { return j["request"]["name"] == "王一"; });
  ASSERT_NE(wang, exported.end());
  EXPECT_EQ((*wang)["path"], shownFolder + "张三.rtf");
  EXPECT_EQ((*wang)["pathBytes"], record.toHex().toStdString());
  // Qt's removal of the temporary folder cannot name these.
  std::remove(record.constData());
  std::remove(fileOnly.constData());
}

}  // namespace

namespace {
// gtest's AddGlobalTestEnvironment takes ownership of the environment and is called during static
// initialisation, before any test runs.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new tess::testing::QtAppEnvironment<QCoreApplication>("cases_cli_test"));
}  // namespace
