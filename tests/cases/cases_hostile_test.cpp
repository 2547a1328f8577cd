// The case library against what a user's folder and machine can throw at it, through the real
// tool: two imports at once, a link to a device among the reports, input that is no file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "rtf/rtf_reader.h"
#include "rtf/rtf_writer.h"
#include "tests/support/limited_run.h"
#include "tests/support/qt_app_environment.h"

namespace {

using tess::testing::LimitedRun;
using tess::testing::Limits;
using tess::testing::runLimited;

std::vector<nlohmann::json> lines(const QByteArray& out) {
  std::vector<nlohmann::json> v;
  for (const QByteArray& line : out.split('\n'))
    if (!line.isEmpty()) v.push_back(nlohmann::json::parse(line.toStdString(), nullptr, false));
  return v;
}

class HostileCases : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    env_ = QProcessEnvironment::systemEnvironment();
    env_.insert(QStringLiteral("HOME"), dir_.path());
    env_.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
  }
  QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  // The tool with at most a gigabyte of address space: a reader without bounds fails fast.
  LimitedRun run(const QStringList& args, Limits limits = {}) {
    return runLimited(QStringLiteral(CLI_PATH), args, limits, env_);
  }
  void write(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // `count` requests all named 同名, born on different days, the sex alternating from `first`.
  QByteArray sameNameRequests(int count, int firstDay, bool male) {
    QByteArray out;
    for (int i = 0; i < count; ++i) {
      const QDate born = QDate(1970, 1, 1).addDays(firstDay + i * 37);
      out += QStringLiteral("{\"pickedDate\":\"%1\",\"hourText\":\"10时\",\"minuteText\":\"00分\","
                            "\"sex\":\"%2\",\"name\":\"同名\"}\n")
                 .arg(born.toString(Qt::ISODate), male ? QStringLiteral("男") : QStringLiteral("女"))
                 .toUtf8();
    }
    return out;
  }

  QTemporaryDir dir_;
  QProcessEnvironment env_;
};

// Two imports choosing names in the same folder at the same moment: every case reported
// written is a file of its own, and the index says of each what its file says.
TEST_F(HostileCases, TwoImportsAtOnceNeverShareAFile) {
  constexpr int kEach = 60;
  write(path("men.jsonl"), sameNameRequests(kEach, 0, true));
  write(path("women.jsonl"), sameNameRequests(kEach, 11, false));
  const QString folder = path("lib"), db = path("cases.sqlite");
  QProcess men, women;
  for (QProcess* p : {&men, &women}) p->setProcessEnvironment(env_);
  men.start(QStringLiteral(CLI_PATH), {"cases", "import", path("men.jsonl"), "--folder", folder, "--db", db});
  women.start(QStringLiteral(CLI_PATH), {"cases", "import", path("women.jsonl"), "--folder", folder, "--db", db});
  QSet<QString> written;
  std::map<QString, std::string> sexOf;
  for (auto [p, sex] : {std::pair{&men, "男"}, std::pair{&women, "女"}}) {
    ASSERT_TRUE(p->waitForFinished(300000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    for (const auto& line : lines(p->readAllStandardOutput())) {
      ASSERT_TRUE(line.contains("written")) << line.dump();
      const QString file = QString::fromStdString(line["written"].get<std::string>());
      EXPECT_FALSE(written.contains(file)) << "reported by both imports: " << file.toStdString();
      written.insert(file);
      sexOf[file] = sex;
    }
  }
  EXPECT_EQ(written.size(), 2 * kEach);
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2 * kEach);
  const LimitedRun all = run({"cases", "search", "--db", db});
  const auto rows = lines(all.out);
  ASSERT_EQ(rows.size(), std::size_t(2 * kEach)) << all.err.constData();
  for (const auto& row : rows) {
    const QString file = QString::fromStdString(row["path"].get<std::string>());
    EXPECT_EQ(row["sex"], sexOf[file]) << file.toStdString();
  }
}

// A link to /dev/zero among the reports: the index lists the real reports and finishes, in
// little memory; the readers of single files refuse it with a message.
TEST_F(HostileCases, ALinkToADeviceIsNoDocument) {
  const QString folder = path("lib");
  write(path("one.jsonl"), sameNameRequests(1, 0, true));
  ASSERT_EQ(run({"cases", "import", path("one.jsonl"), "--folder", folder, "--db", path("seed.sqlite")}).status, 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QDir(folder).filePath(QStringLiteral("x.txt"))));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QDir(folder).filePath(QStringLiteral("y.rtf"))));

  const LimitedRun indexed = run({"cases", "index", folder, "--db", path("cases.sqlite")});
  ASSERT_TRUE(indexed.finished);
  EXPECT_FALSE(indexed.crashed) << indexed.err.constData();
  EXPECT_EQ(indexed.status, 0) << indexed.err.constData();
  EXPECT_EQ(lines(run({"cases", "search", "--db", path("cases.sqlite")}).out).size(), 1u);

  const LimitedRun text = run({"rtf2txt", QDir(folder).filePath(QStringLiteral("y.rtf"))});
  ASSERT_TRUE(text.finished);
  EXPECT_EQ(text.status, 2) << text.err.constData();
  EXPECT_TRUE(text.err.contains("not a regular file")) << text.err.constData();
}

// Input that is no readable file of requests is told, with exit status 2, never taken for an
// empty batch.
TEST_F(HostileCases, InputThatWasNotReadIsTold) {
  ASSERT_TRUE(QDir().mkpath(path("a folder")));
  for (const QString& input : {path("a folder"), QStringLiteral("/dev/zero"), path("missing.jsonl")}) {
    const LimitedRun r = run({"cases", "import", input, "--folder", path("lib"), "--db", path("cases.sqlite")});
    ASSERT_TRUE(r.finished) << input.toStdString();
    EXPECT_EQ(r.status, 2) << input.toStdString();
    EXPECT_TRUE(r.err.startsWith("tessarimbolux-cli cases: cannot read")) << r.err.constData();
    EXPECT_TRUE(r.out.isEmpty());
  }
  for (const QStringList& args : {QStringList{"cast"}, QStringList{"calendar"}, QStringList{"term"},
                                  QStringList{"board", "0"}}) {
    const std::string command = args.join(u' ').toStdString();
    QProcess p;
    p.setProcessEnvironment(env_);
    p.setStandardInputFile(QStringLiteral("/dev/zero"));
    p.start(QStringLiteral(CLI_PATH), args);
    ASSERT_TRUE(p.waitForFinished(60000)) << command;
    EXPECT_EQ(p.exitCode(), 2) << command;
    EXPECT_TRUE(p.readAllStandardError().contains("is longer than 1 MB")) << command;
  }
}

QByteArray contentOf(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList setAside(const QString& db) {
  return QFileInfo(db).dir().entryList({QFileInfo(db).fileName() + QStringLiteral(".corrupt-*")}, QDir::Files);
}

// A full disk is no corrupt index: the index stays as it was, and is there, whole, for the
// next question once there is room again.
TEST_F(HostileCases, AFullDiskLeavesTheIndexAlone) {
  const QString folder = path("lib"), db = path("cases.sqlite");
  write(path("three.jsonl"), sameNameRequests(3, 0, true));
  ASSERT_EQ(run({"cases", "import", path("three.jsonl"), "--folder", folder, "--db", db}).status, 0);
  const QByteArray before = contentOf(db);
  for (int i = 0; i < 3; ++i) {
    Limits full;
    full.fileSizeBytes = 0;
    const LimitedRun r = run({"cases", "search", "--db", db, "--folder", folder}, full);
    ASSERT_TRUE(r.finished);
    EXPECT_FALSE(r.crashed);
    if (r.status == 0) EXPECT_EQ(lines(r.out).size(), 3u);
    else EXPECT_EQ(r.status, 2) << r.err.constData();
    EXPECT_FALSE(r.err.contains("正在从命例文件重建")) << r.err.constData();
  }
  EXPECT_EQ(setAside(db), QStringList{});
  EXPECT_EQ(contentOf(db), before);
  EXPECT_EQ(lines(run({"cases", "search", "--db", db}).out).size(), 3u);
}

// A truncated index is corrupt: it is set aside once, rebuilt from the folder, and the search
// answered from the rebuilt index.
TEST_F(HostileCases, ACorruptIndexIsRebuiltAndTheSearchAnswered) {
  const QString folder = path("lib"), db = path("cases.sqlite");
  write(path("ten.jsonl"), sameNameRequests(10, 0, true));
  ASSERT_EQ(run({"cases", "import", path("ten.jsonl"), "--folder", folder, "--db", db}).status, 0);
  const qint64 size = QFileInfo(db).size();
  ASSERT_GT(size, 8192);
  ASSERT_TRUE(QFile::resize(db, std::min<qint64>(20000, size / 2)));
  const LimitedRun r = run({"cases", "search", "--db", db, "--folder", folder});
  EXPECT_EQ(r.status, 0) << r.err.constData();
  EXPECT_TRUE(r.err.contains("正在从命例文件重建")) << r.err.constData();
  EXPECT_EQ(lines(r.out).size(), 10u);
  EXPECT_EQ(setAside(db).size(), 1);
  const LimitedRun again = run({"cases", "search", "--db", db});
  EXPECT_EQ(again.status, 0) << again.err.constData();
  EXPECT_EQ(lines(again.out).size(), 10u);
  EXPECT_EQ(setAside(db).size(), 1);
}

// An index that cannot be written is told, with exit status 2, never reported as filled.
TEST_F(HostileCases, AReadOnlyIndexIsTold) {
  const QString shared = path("shared");
  ASSERT_TRUE(QDir().mkpath(shared + QStringLiteral("/lib")));
  const QString folder = shared + QStringLiteral("/lib"), db = shared + QStringLiteral("/cases.sqlite");
  write(path("one.jsonl"), sameNameRequests(1, 0, true));
  ASSERT_EQ(run({"cases", "import", path("one.jsonl"), "--folder", folder, "--db", path("seed.sqlite")}).status, 0);
  ASSERT_EQ(run({"cases", "index", path("no-such-folder"), "--db", db}).status, 2);  // makes the empty index
  ASSERT_TRUE(QFileInfo::exists(db));
  // The index read-only and its folder open to the user the tool runs as (nobody, when the
  // tests run as root): SQLite can make its journal beside it but cannot write the index.
  const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  for (const QString& p : {dir_.path(), folder})
    QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                 QFileDevice::ReadOther | QFileDevice::ExeOther);
  QFile::setPermissions(shared, all);
  for (const QString& file : QDir(folder).entryList(QDir::Files))
    QFile::setPermissions(QDir(folder).filePath(file), QFileDevice::ReadOwner | QFileDevice::ReadOther);
  QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  Limits asNobody;
  asNobody.asNobody = true;
  const LimitedRun r = run({"cases", "index", folder, "--db", db}, asNobody);
  QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(r.status, 2) << r.out.constData() << r.err.constData();
  EXPECT_TRUE(r.err.startsWith("tessarimbolux-cli cases: ")) << r.err.constData();
  EXPECT_TRUE(r.out.isEmpty()) << r.out.constData();
  EXPECT_EQ(setAside(db), QStringList{});
}

// Pillars in a case record that are no pillars (a stray letter inside, two stems) never show
// as bytes cut in two: with birth data that can be cast the row lists the cast pillars and is
// marked; with birth data that cannot, it lists no pillar there.
TEST_F(HostileCases, MalformedEmbeddedPillarsShowNoMojibake) {
  const QString folder = path("lib"), db = path("cases.sqlite");
  write(path("one.jsonl"), sameNameRequests(1, 0, true));
  ASSERT_EQ(run({"cases", "import", path("one.jsonl"), "--folder", folder, "--db", path("seed.sqlite")}).status, 0);
  const QString report = QDir(folder).entryInfoList(QDir::Files).value(0).absoluteFilePath();
  QFile file(report);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray original = file.readAll();
  file.close();
  const auto span = tess::rtf::findCaseData(original);
  ASSERT_TRUE(span);
  const nlohmann::json cast = nlohmann::json::parse(span->data.toStdString());
  for (const bool castable : {true, false}) {
    nlohmann::json record = cast;
    record["pillars"]["day"] = "甲x子";
    record["pillars"]["hour"] = "甲乙";
    if (!castable) record["request"]["pickedDate"] = "2101-01-01";  // beyond the calendar
    QByteArray bytes = original;
    bytes.replace(span->begin, span->end - span->begin,
                  tess::rtf::caseDestination(QByteArray::fromStdString(record.dump(-1, ' ', true))));
    write(report, bytes);
    ASSERT_EQ(run({"cases", "index", folder, "--db", db}).status, 0);
    const auto rows = lines(run({"cases", "search", "--db", db}).out);
    ASSERT_EQ(rows.size(), 1u);
    const char* const what = castable ? "castable" : "beyond the calendar";
    EXPECT_EQ(rows[0]["pillars"]["day"], castable ? cast["pillars"]["day"] : "") << what;
    EXPECT_EQ(rows[0]["pillars"]["hour"], castable ? cast["pillars"]["hour"] : "") << what;
    EXPECT_EQ(rows[0]["dayMaster"], castable ? cast["dayMaster"] : "") << what;
    EXPECT_EQ(rows[0]["pillars"]["year"], record["pillars"]["year"]) << what;
    EXPECT_EQ(rows[0].value("pillarsMismatch", false), castable) << what;
    EXPECT_EQ(rows[0].dump().find("\xEF\xBF\xBD"), std::string::npos) << what;
  }
}

}  // namespace

namespace {
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new tess::testing::QtAppEnvironment<QCoreApplication>("cases_hostile_test"));
}  // namespace
