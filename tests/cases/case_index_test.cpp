// The case index: filtered search, following the folder, rebuilding a lost or broken
// database, migrations and two writers at once.
#include "tests/cases/case_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "cases/background_sync.h"
#include "cases/case_chart.h"
#include "cases/case_index.h"
#include "cases/case_report.h"
#include "casting/report_builder.h"
#include "io/native_path.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_report.h"
#include "rtf/rtf_writer.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/qt_app_environment.h"

namespace tess::cases {
namespace {

using Names = std::set<std::string>;

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CaseIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    folder_ = dir_.filePath(QStringLiteral("保存命例"));
    QDir().mkpath(folder_);
    db_ = dir_.filePath(QString::fromLatin1(kIndexFileName));
  }

  QString write(const QString& fileName, const QByteArray& bytes) {
    const QString path = QDir(folder_).filePath(fileName);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  QString addCase(const ChartRequest& r, std::vector<std::string> tags = {}, std::string note = {}) {
    CaseRecord record;
    const QByteArray rtf = testing::reportFile(r, &record);
    const QString path = write(QString::fromStdString(r.name) + QStringLiteral(".rtf"), rtf);
    if (!tags.empty() || !note.empty()) {
      QString error;
      EXPECT_TRUE(writeTagsAndNote(path, tags, note, error)) << error.toStdString();
    }
    return path;
  }

  // Runs SQL straight on the index file, as an older program left it or another tool changed it.
  void runOnIndexFile(const std::vector<const char*>& statements) {
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
      db.setDatabaseName(db_);
      ASSERT_TRUE(db.open());
      QSqlQuery q(db);
      for (const char* statement : statements) ASSERT_TRUE(q.exec(QString::fromUtf8(statement))) << statement;
      q.finish();
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
  }

  // A small library: charts chosen for their pillars (worked out from the calendar).
  void addLibrary() {
    addCase(testing::request(1990, 6, 10, "05", "男", "王一"), {"事业"});      // 庚午 壬午 丙午 辛卯 身旺
    addCase(testing::request(1984, 2, 10, "10", "女", "李二"), {}, "婚姻不顺");  // 甲子 丙寅 甲戌 己巳
    addCase(testing::request(1984, 2, 10, "12", "女", "王三"));                  // same day, 庚午 hour
    addCase(testing::request(1975, 3, 4, "12", "女", "赵四"));                   // 乙卯 戊寅 己酉 庚午 从弱
    addCase(testing::request(2001, 9, 15, "08", "男", "钱五"));                  // 辛巳 丁酉 辛巳 壬辰 从弱
    write(QStringLiteral("随笔.txt"), "只是笔记");
  }

  Names names(CaseIndex& index, const CaseQuery& q) {
    Names out;
    for (const CaseRow& row : index.search(q)) out.insert(row.name.toStdString());
    return out;
  }

  QTemporaryDir dir_;
  QString folder_;
  QString db_;
};

TEST_F(CaseIndexTest, SearchFilters) {
  addLibrary();
  CaseIndex index(db_);
  ASSERT_TRUE(index.open()) << index.error().toStdString();
  const SyncReport first = index.syncFolder(folder_);
  EXPECT_EQ(first.added, 6);
  ASSERT_EQ(index.count(), 6);

  struct Case {
    const char* what;
    CaseQuery query;
    Names expected;
  };
  const auto with = [](auto change) {
    CaseQuery q;
    change(q);
    return q;
  };
  const auto pillar = [](PillarPosition p, const char* text) {
    CaseQuery q;
    EXPECT_TRUE(setPillarFilter(q.at(p), text));
    return q;
  };
  const Case cases[] = {
      {"everything", CaseQuery{}, {"王一", "李二", "王三", "赵四", "钱五", "随笔"}},
      {"day pillar", pillar(PillarPosition::Day, "甲戌"), {"李二", "王三"}},
      {"day pillar absent", pillar(PillarPosition::Day, "甲子"), {}},
      {"month branch", pillar(PillarPosition::Month, "寅"), {"李二", "王三", "赵四"}},
      {"year stem", pillar(PillarPosition::Year, "甲"), {"李二", "王三"}},
      {"hour pillar", pillar(PillarPosition::Hour, "庚午"), {"王三", "赵四"}},
      {"day master", with([](CaseQuery& q) { q.dayMaster = "丙"; }), {"王一"}},
      {"verdict", with([](CaseQuery& q) { q.verdict = "从弱"; }), {"赵四", "钱五"}},
      {"sex", with([](CaseQuery& q) { q.sex = "男"; }), {"王一", "钱五"}},
      {"born range", with([](CaseQuery& q) { q.bornFrom = 1980; q.bornTo = 1990; }), {"王一", "李二", "王三"}},
      {"born from", with([](CaseQuery& q) { q.bornFrom = 1991; }), {"钱五"}},
      {"text in name", with([](CaseQuery& q) { q.text = "王"; }), {"王一", "王三"}},
      {"text in tags", with([](CaseQuery& q) { q.text = "事业"; }), {"王一"}},
      {"text in note", with([](CaseQuery& q) { q.text = "婚姻"; }), {"李二"}},
      {"text is no pattern", with([](CaseQuery& q) { q.text = "%"; }), {}},
      {"combined", with([](CaseQuery& q) { q.sex = "女"; q.bornFrom = 1980; q.text = "王"; }), {"王三"}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(index, c.query), c.expected) << c.what;

  CaseQuery limited;
  limited.limit = 2;
  EXPECT_EQ(index.search(limited).size(), 2u);
  CaseQuery day = pillar(PillarPosition::Day, "丙午");
  const auto rows = index.search(day);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].source, CaseSource::CaseRecord);
  EXPECT_EQ(rows[0].pillars[0], QStringLiteral("庚午"));
  EXPECT_EQ(rows[0].dayMaster(), QStringLiteral("丙"));
  EXPECT_EQ(rows[0].verdict, QStringLiteral("身旺"));
  EXPECT_EQ(rows[0].birth, QStringLiteral("1990-06-10 05:30"));
  EXPECT_EQ(rows[0].tags, QStringList{QStringLiteral("事业")});
}

// The stars and relation kinds of the small library, each by the rule of the table that gives
// it (pillars as in addLibrary).
TEST_F(CaseIndexTest, SearchByStarOnAnyPillarAndByRelationKind) {
  addLibrary();
  CaseIndex index(db_);
  ASSERT_TRUE(index.open()) << index.error().toStdString();
  index.syncFolder(folder_);
  const auto star = [](const char* name) {
    CaseQuery q;
    q.star = starNamed(name);
    EXPECT_TRUE(q.star) << name;
    return q;
  };
  const auto relation = [](const char* name) {
    CaseQuery q;
    RelationKind kind{};
    EXPECT_TRUE(relationKindNamed(name, kind)) << name;
    q.relation = kind;
    return q;
  };
  struct Case {
    const char* rule;
    CaseQuery query;
    Names expected;
  };
  const Case cases[] = {
      {"羊刃: 丙刃在午, 王一's 午 branches; no other day stem finds its blade", star("羊刃"), {"王一"}},
      {"阴差阳错: day pillar 丙午", star("阴差阳错"), {"王一"}},
      {"孤鸾煞: day pillar 丙午", star("孤鸾煞"), {"王一"}},
      {"十恶大败: day pillar 辛巳", star("十恶大败"), {"钱五"}},
      {"魁罡: no day pillar 庚辰 庚戌 壬辰 戊戌", star("魁罡"), {}},
      {"桃花: a 午 year finds 卯 (王一's hour), a 酉 day finds 午 (赵四's hour)", star("桃花"), {"王一", "赵四"}},
      {"六冲: 卯酉 (赵四), 子午 (王三)", relation("六冲"), {"赵四", "王三"}},
      {"三合: 寅午戌 all three present (王三)", relation("三合"), {"王三"}},
      {"六合: 辰酉 (钱五)", relation("六合"), {"钱五"}},
      {"半合: 巳酉 without 丑 (钱五), 寅午 without 戌 (赵四)", relation("半合"), {"钱五", "赵四"}},
      {"六害: 寅巳 (李二)", relation("六害"), {"李二"}},
      {"自刑: 午 at two positions (王一)", relation("自刑"), {"王一"}},
      {"五合 of stems: 丙辛 甲己 甲己 乙庚 丁壬", relation("五合"), {"王一", "李二", "赵四", "钱五"}},
      {"combined with a sex filter", [&] { CaseQuery q = relation("六冲"); q.sex = "女"; return q; }(), {"赵四", "王三"}},
      {"combined with a day master", [&] { CaseQuery q = relation("六冲"); q.dayMaster = "甲"; return q; }(), {"王三"}},
      {"a star and a relation together", [&] { CaseQuery q = star("羊刃"); q.relation = relation("五合").relation; return q; }(), {"王一"}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(index, c.query), c.expected) << c.rule;

  // A removed document takes its stars with it; indexed again, it has them once more.
  const QString wang = QDir(folder_).filePath(QStringLiteral("王一.rtf"));
  ASSERT_TRUE(index.removeFile(wang));
  EXPECT_EQ(names(index, star("羊刃")), Names{});
  ASSERT_TRUE(index.refreshFile(wang));
  EXPECT_EQ(names(index, star("羊刃")), Names{"王一"});
  ASSERT_TRUE(index.refreshFile(wang));
  EXPECT_EQ(index.search(star("羊刃")).size(), 1u);
}

// A page of a search is the newest of its rows, in the same order as the whole search, and
// tells how many rows the whole search has: for filters on the cases, on a star, on a relation
// kind and on all of these at once, and for a page smaller and larger than the search.
TEST_F(CaseIndexTest, SearchPageIsTheHeadOfTheSearch) {
  addLibrary();
  // Saved a day apart, in an order that is not the names' order, two of them at once.
  const std::pair<const char*, int> saved[] = {{"王一.rtf", 0}, {"赵四.rtf", 1}, {"钱五.rtf", 2},
                                               {"李二.rtf", 3}, {"王三.rtf", 3}, {"随笔.txt", 4}};
  for (const auto& [name, day] : saved) {
    QFile f(QDir(folder_).filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << name;
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2020, 1, 1 + day), QTime(12, 0)), QFileDevice::FileModificationTime));
  }
  CaseIndex index(db_);
  ASSERT_TRUE(index.open()) << index.error().toStdString();
  index.syncFolder(folder_);
  const auto with = [](auto change) {
    CaseQuery q;
    change(q);
    return q;
  };
  const std::pair<const char*, CaseQuery> questions[] = {
      {"everything", CaseQuery{}},
      {"sex", with([](CaseQuery& q) { q.sex = "女"; })},
      {"born range and sex", with([](CaseQuery& q) { q.sex = "女"; q.bornFrom = 1980; q.bornTo = 1990; })},
      {"star", with([](CaseQuery& q) { q.star = Star::TaoHua; })},
      {"relation", with([](CaseQuery& q) { q.relation = RelationKind::StemCombination; })},
      {"star and relation", with([](CaseQuery& q) { q.star = Star::YangRen; q.relation = RelationKind::StemCombination; })},
      {"relation and sex", with([](CaseQuery& q) { q.relation = RelationKind::SixClash; q.sex = "女"; })},
      {"star absent", with([](CaseQuery& q) { q.star = Star::KuiGang; })},
  };
  ASSERT_EQ(index.search(CaseQuery{}).front().name, QStringLiteral("随笔"));
  for (const auto& [what, question] : questions) {
    const std::vector<CaseRow> all = index.search(question);
    for (const int size : {0, 1, 2, 100}) {
      const CasePage page = index.searchPage(question, size);
      EXPECT_EQ(page.matches, int(all.size())) << what;
      ASSERT_EQ(page.rows.size(), std::min(all.size(), std::size_t(size))) << what << " " << size;
      for (std::size_t i = 0; i < page.rows.size(); ++i) EXPECT_EQ(page.rows[i].path, all[i].path) << what << " " << i;
    }
  }
  EXPECT_EQ(index.searchPage(with([](CaseQuery& q) { q.star = Star::TaoHua; }), 100).matches, 2);
}

// An index of the third schema (stars and relations without their cases' times, the birth
// years indexed alone), made by turning a new index back: opened, it is upgraded in place, each
// star and relation row takes its case's time, and pages by star, by relation and by a sex and
// a range of years are those of the whole search.
TEST_F(CaseIndexTest, ThirdSchemaIndexIsUpgradedInPlace) {
  addLibrary();
  {
    CaseIndex index(db_);
    ASSERT_TRUE(index.open()) << index.error().toStdString();
    index.syncFolder(folder_);
  }
  ASSERT_NO_FATAL_FAILURE(runOnIndexFile(
      {"DROP INDEX case_star_newest", "ALTER TABLE case_star DROP COLUMN modified",
       "DROP INDEX case_relation_newest", "ALTER TABLE case_relation DROP COLUMN modified",
       "DROP INDEX cases_birth_year_sex", "CREATE INDEX cases_birth_year ON cases(birth_year)",
       "PRAGMA user_version = 3"}));

  CaseIndex index(db_);
  ASSERT_TRUE(index.open()) << index.error().toStdString();
  EXPECT_TRUE(index.notice().isEmpty()) << index.notice().toStdString();
  EXPECT_EQ(index.count(), 6);
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    db.setDatabaseName(db_);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), kSchemaVersion);
    for (const char* table : {"case_star", "case_relation"}) {
      ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*), SUM(t.modified = c.modified) FROM %1 t"
                                        " JOIN cases c ON c.id = t.case_id").arg(QLatin1String(table))) &&
                  q.next()) << table;
      EXPECT_GT(q.value(0).toInt(), 0) << table;
      EXPECT_EQ(q.value(1).toInt(), q.value(0).toInt()) << table;
    }
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("raw"));

  CaseQuery peach;
  peach.star = Star::TaoHua;
  CaseQuery clash;
  clash.relation = RelationKind::SixClash;
  CaseQuery women;
  women.sex = "女";
  women.bornFrom = 1980;
  women.bornTo = 1990;
  for (const CaseQuery& question : {peach, clash, women}) {
    const std::vector<CaseRow> all = index.search(question);
    ASSERT_EQ(all.size(), 2u);
    const CasePage page = index.searchPage(question, 1);
    EXPECT_EQ(page.matches, 2);
    ASSERT_EQ(page.rows.size(), 1u);
    EXPECT_EQ(page.rows[0].path, all[0].path);
  }
  EXPECT_EQ(names(index, peach), (Names{"王一", "赵四"}));
  EXPECT_EQ(names(index, clash), (Names{"赵四", "王三"}));
  EXPECT_EQ(names(index, women), (Names{"李二", "王三"}));
}

// A case record written by hand or by another program: a 1990 birth whose record says its year
// is 甲子. The index lists the pillars its birth data gives and marks the difference.
TEST_F(CaseIndexTest, EmbeddedPillarsAreCheckedAgainstTheBirthData) {
  CaseRecord record;
  const QByteArray rtf = testing::reportFile(testing::request(1990, 6, 10, "05", "男", "王一"), &record);
  ASSERT_EQ(record.pillars.year, "庚午");
  const auto span = rtf::findCaseDestination(rtf);
  ASSERT_TRUE(span);
  CaseRecord forged = record;
  forged.pillars.year = "甲子";
  QByteArray bytes = rtf;
  bytes.replace(span->begin, span->end - span->begin, rtf::caseDestination(embeddedCase(forged)));
  write(QStringLiteral("forged.rtf"), bytes);
  write(QStringLiteral("true.rtf"), rtf);

  CaseIndex index(db_);
  ASSERT_TRUE(index.open()) << index.error().toStdString();
  index.syncFolder(folder_);
  const auto forgedRow = index.find(QDir(folder_).filePath(QStringLiteral("forged.rtf")));
  const auto trueRow = index.find(QDir(folder_).filePath(QStringLiteral("true.rtf")));
  ASSERT_TRUE(forgedRow && trueRow);
  EXPECT_EQ(forgedRow->pillarsMismatch, std::optional<bool>(true));
  EXPECT_EQ(trueRow->pillarsMismatch, std::optional<bool>(false));
  EXPECT_EQ(forgedRow->pillars[0], QStringLiteral("庚午"));
  CaseQuery jiazi;
  setPillarFilter(jiazi.at(PillarPosition::Year), "甲子");
  EXPECT_TRUE(index.search(jiazi).empty());
  // The document itself is the user's and keeps what it says.
  EXPECT_EQ(index.record(forgedRow->path)->pillars.year, "甲子");
}

// A precise-calendar case is cast again on the precise calendar. 2004-02-04 19:00 lies between
// the standard formula's 立春 (18:23) and the astronomical one (19:56): the two calendars give
// 甲申 丙寅 and 癸未 乙丑, so a recast on the wrong one would list and mark the other.
TEST_F(CaseIndexTest, RecastUsesTheCasesOwnCalendar) {
  for (const bool precise : {false, true}) {
    ChartRequest r = testing::request(2004, 2, 4, "19", "男", precise ? "精确" : "标准");
    r.minute = 0;
    r.precise = precise;
    CaseRecord record;
    record.request = r;
    record.precise = precise;
    std::string error;
    const auto rtf = caseReportRtf(record, {}, vestrel::DateTime::fromCivil(2026, 12, 12), error);
    ASSERT_TRUE(rtf) << error;
    write(QString::fromStdString(r.name) + QStringLiteral(".rtf"), *rtf);
  }
  CaseIndex index(db_);
  ASSERT_TRUE(index.open()) << index.error().toStdString();
  index.syncFolder(folder_);
  std::map<std::string, QString> years;
  for (const CaseRow& row : index.search(CaseQuery{})) {
    EXPECT_EQ(row.pillarsMismatch, std::optional<bool>(false)) << row.name.toStdString();
    years[row.name.toStdString()] = row.pillars[0] + row.pillars[1];
  }
  EXPECT_EQ(years["标准"], QStringLiteral("甲申丙寅"));
  EXPECT_EQ(years["精确"], QStringLiteral("癸未乙丑"));
}

// An index of the first schema, with a case record whose year says 甲子 for a 1990 birth, a
// case read from a report's text and a file listed by name: opened, it is upgraded in place,
// keeps every row with its tags and note, and finds stars and relations without a re-index.
TEST_F(CaseIndexTest, FirstSchemaIndexIsUpgradedWithoutLosingRows) {
  const char* const firstSchema[] = {
      "CREATE TABLE cases (id INTEGER PRIMARY KEY, path TEXT NOT NULL UNIQUE, folder TEXT NOT NULL,"
      " size INTEGER NOT NULL, modified INTEGER NOT NULL, source INTEGER NOT NULL,"
      " name TEXT, sex TEXT, birth_date TEXT, birth_time TEXT, birth_year INTEGER, lunar TEXT,"
      " province TEXT, county TEXT, year_stem TEXT, year_branch TEXT, month_stem TEXT, month_branch TEXT,"
      " day_stem TEXT, day_branch TEXT, hour_stem TEXT, hour_branch TEXT,"
      " verdict TEXT, tags TEXT, note TEXT, record TEXT)",
      "CREATE INDEX cases_folder ON cases(folder)",
      "CREATE INDEX cases_day ON cases(day_stem, day_branch)",
      "INSERT INTO cases VALUES (1, '/lib/王一.rtf', '/lib', 20000, 1700000000000, 2, '王一', '男',"
      " '1990-06-10', '05:30', 1990, '农历 庚午年四月十八 卯时', NULL, NULL, '甲', '子', '壬', '午',"
      " '丙', '午', '辛', '卯', '身旺', '事业 客户A', '复查',"
      " '{\"version\":1,\"request\":{\"pickedDate\":\"1990-06-10\",\"hourText\":\"05时\","
      "\"minuteText\":\"30分\",\"sex\":\"男\",\"name\":\"王一\"},\"pillars\":{\"year\":\"甲子\","
      "\"month\":\"壬午\",\"day\":\"丙午\",\"hour\":\"辛卯\"},\"dayMaster\":\"丙\",\"verdict\":\"身旺\","
      "\"tags\":[\"事业\",\"客户A\"],\"note\":\"复查\"}')",
      "INSERT INTO cases VALUES (2, '/lib/赵四.txt', '/lib', 9000, 1700000001000, 1, '赵四', '女',"
      " '1975-03-04', '12:30', 1975, NULL, NULL, NULL, '乙', '卯', '戊', '寅', '己', '酉', '庚', '午',"
      " '从弱', NULL, NULL,"
      " '{\"version\":1,\"request\":{\"pickedDate\":\"1975-03-04\",\"hourText\":\"12时\","
      "\"minuteText\":\"30分\",\"sex\":\"女\",\"name\":\"赵四\"},\"pillars\":{\"year\":\"乙卯\","
      "\"month\":\"戊寅\",\"day\":\"己酉\",\"hour\":\"庚午\"}}')",
      "INSERT INTO cases (id, path, folder, size, modified, source, name)"
      " VALUES (3, '/lib/随笔.txt', '/lib', 12, 1700000002000, 0, '随笔')",
      "PRAGMA user_version = 1",
  };
  ASSERT_NO_FATAL_FAILURE(runOnIndexFile({std::begin(firstSchema), std::end(firstSchema)}));

  CaseIndex index(db_);
  ASSERT_TRUE(index.open()) << index.error().toStdString();
  EXPECT_TRUE(index.notice().isEmpty()) << index.notice().toStdString();
  EXPECT_EQ(index.count(), 3);
  const auto wang = index.find(QStringLiteral("/lib/王一.rtf"));
  ASSERT_TRUE(wang);
  EXPECT_EQ(wang->pillars[0], QStringLiteral("庚午"));
  EXPECT_EQ(wang->pillarsMismatch, std::optional<bool>(true));
  EXPECT_EQ(wang->tags, (QStringList{QStringLiteral("事业"), QStringLiteral("客户A")}));
  EXPECT_EQ(wang->note, QStringLiteral("复查"));
  const auto zhao = index.find(QStringLiteral("/lib/赵四.txt"));
  ASSERT_TRUE(zhao);
  EXPECT_EQ(zhao->pillarsMismatch, std::nullopt);  // read from a report's text: not cast again
  EXPECT_EQ(zhao->pillars[2], QStringLiteral("己酉"));
  ASSERT_TRUE(index.find(QStringLiteral("/lib/随笔.txt")));

  CaseQuery clash;
  clash.relation = RelationKind::SixClash;
  EXPECT_EQ(names(index, clash), Names{"赵四"});
  CaseQuery blade;
  blade.star = Star::YangRen;
  EXPECT_EQ(names(index, blade), Names{"王一"});
  CaseQuery jiaziYear;
  setPillarFilter(jiaziYear.at(PillarPosition::Year), "甲子");
  EXPECT_TRUE(index.search(jiaziYear).empty());

  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    db.setDatabaseName(db_);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), kSchemaVersion);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM cases WHERE derived < %1").arg(kDerivationVersion)) &&
                q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

TEST_F(CaseIndexTest, FollowsChangedRenamedAndRemovedFiles) {
  addLibrary();
  CaseIndex index(db_);
  ASSERT_TRUE(index.open());
  index.syncFolder(folder_);
  const QString wang = QDir(folder_).filePath(QStringLiteral("王一.rtf"));
  QString error;
  ASSERT_TRUE(writeTagsAndNote(wang, {"复盘"}, "已回访", error));
  QFile::rename(QDir(folder_).filePath(QStringLiteral("钱五.rtf")), QDir(folder_).filePath(QStringLiteral("钱五改.rtf")));
  QFile::remove(QDir(folder_).filePath(QStringLiteral("随笔.txt")));
  const SyncReport again = index.syncFolder(folder_);
  EXPECT_EQ(again.updated, 1);
  EXPECT_EQ(again.added, 1);
  EXPECT_EQ(again.removed, 2);
  EXPECT_EQ(again.unchanged, 3);
  const auto row = index.find(wang);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->note, QStringLiteral("已回访"));
  const auto record = index.record(wang);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->request.hour, 5);
  EXPECT_EQ(record->tags, std::vector<std::string>{"复盘"});
  EXPECT_EQ(index.count(), 5);
}

TEST_F(CaseIndexTest, TagsAndNoteAreWrittenIntoTheDocumentOnly) {
  const QString path = addCase(testing::request(1990, 6, 10, "05", "男", "王一"));
  const QByteArray before = readAll(path);
  QString error;
  ASSERT_TRUE(writeTagsAndNote(path, {"婚姻", "{x}"}, "一行\\备注}", error));
  const QByteArray after = readAll(path);
  const auto spanBefore = rtf::findCaseData(before);
  const auto spanAfter = rtf::findCaseData(after);
  ASSERT_TRUE(spanBefore && spanAfter);
  EXPECT_EQ(before.left(spanBefore->begin), after.left(spanAfter->begin));
  EXPECT_EQ(before.mid(spanBefore->end), after.mid(spanAfter->end));
  const CaseFile read = readCaseFile(path);
  ASSERT_TRUE(read.record);
  EXPECT_EQ(read.record->tags, (std::vector<std::string>{"婚姻", "{x}"}));
  EXPECT_EQ(read.record->note, "一行\\备注}");

  // A report that lost its record gets one; other documents are refused.
  const ChartRequest r = testing::request(1975, 3, 4, "12", "女", "赵四");
  vestrel::EngineCalendar calendar(r.pickedDate.toAutomation());
  ChartState state;
  ASSERT_TRUE(castChart(r, calendar, state));
  const QByteArray bare = rtf::reportToRtf(buildReport(r, state, "", vestrel::DateTime::fromCivil(2026, 1, 1)), {});
  const QString barePath = write(QStringLiteral("bare.rtf"), bare);
  EXPECT_EQ(readCaseFile(barePath).source, CaseSource::ReportText);
  ASSERT_TRUE(writeTagsAndNote(barePath, {"补"}, "", error)) << error.toStdString();
  EXPECT_EQ(readCaseFile(barePath).source, CaseSource::CaseRecord);
  EXPECT_EQ(rtf::plainText(rtf::readRtf(bare).document),
            rtf::plainText(rtf::readRtf(readAll(barePath)).document));
  EXPECT_FALSE(writeTagsAndNote(write(QStringLiteral("n.txt"), "笔记"), {"x"}, "", error));
  EXPECT_FALSE(writeTagsAndNote(write(QStringLiteral("n.rtf"), "{\\rtf1 随笔}"), {"x"}, "", error));
  EXPECT_FALSE(writeTagsAndNote(QDir(folder_).filePath(QStringLiteral("none.rtf")), {"x"}, "", error));
}

// A disk that fills up while tags are written: the document stays as it was and the failure says
// so. The write runs in a child process whose files may not grow past 1 KB, as on a full disk.
TEST_F(CaseIndexTest, TagsOnAFullDiskLeaveTheDocumentAsItWas) {
  const QString path = addCase(testing::request(1990, 6, 10, "05", "男", "王一"), {"事业"});
  const QByteArray before = readAll(path);
  ASSERT_GT(before.size(), 1024);
  const int toldAndRefused = tess::testing::runWithFileSizeLimit(1024, [&] {
    QString error;
    return !writeTagsAndNote(path, {"婚姻"}, "已回访", error) &&
           error.contains(QStringLiteral("原来的文件没有改动"));
  });
  EXPECT_EQ(toldAndRefused, 1);
  EXPECT_EQ(readAll(path), before);
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("王一.rtf")});
}

TEST_F(CaseIndexTest, RebuiltWhenTheDatabaseIsDeletedOrGarbage) {
  addLibrary();
  {
    CaseIndex index(db_);
    ASSERT_TRUE(index.open());
    index.syncFolder(folder_);
  }
  QFile::remove(db_);
  QFile::remove(db_ + QStringLiteral("-wal"));
  QFile::remove(db_ + QStringLiteral("-shm"));
  {
    CaseIndex index(db_);
    ASSERT_TRUE(index.open());
    EXPECT_TRUE(index.notice().isEmpty());
    EXPECT_EQ(index.count(), 0);
    index.syncFolder(folder_);
    EXPECT_EQ(index.count(), 6);
  }
  for (const QByteArray& garbage : {QByteArray("this is no database at all\n").repeated(200),
                                    QByteArray("SQLite format 3\0", 16) + QByteArray(4096, '\x7f')}) {
    QFile::remove(db_ + QStringLiteral("-wal"));
    QFile::remove(db_ + QStringLiteral("-shm"));
    QFile f(db_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(garbage);
    f.close();
    CaseIndex index(db_);
    ASSERT_TRUE(index.open()) << index.error().toStdString();
    EXPECT_FALSE(index.notice().isEmpty());
    const QStringList aside = QDir(dir_.path()).entryList({QStringLiteral("cases.sqlite.corrupt-*")}, QDir::Files);
    EXPECT_FALSE(aside.isEmpty());
    index.syncFolder(folder_);
    EXPECT_EQ(index.count(), 6);
  }
}

TEST_F(CaseIndexTest, MigratesOlderAndLeavesNewerSchemasAlone) {
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    db.setDatabaseName(db_);
    ASSERT_TRUE(db.open());
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE unrelated (x)"));
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("raw"));
  {
    CaseIndex index(db_);
    ASSERT_TRUE(index.open()) << index.error().toStdString();
    EXPECT_TRUE(index.notice().isEmpty());
  }
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    db.setDatabaseName(db_);
    ASSERT_TRUE(db.open());
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), kSchemaVersion);
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("wal"));
    q.exec(QStringLiteral("PRAGMA user_version = 99"));
    q.finish();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("raw"));
  CaseIndex newer(db_);
  EXPECT_FALSE(newer.open());
  EXPECT_FALSE(newer.error().isEmpty());
  EXPECT_TRUE(QFileInfo::exists(db_));
  EXPECT_TRUE(QDir(dir_.path()).entryList({QStringLiteral("cases.sqlite.corrupt-*")}).isEmpty());
}

TEST_F(CaseIndexTest, TwoWritersAtOnce) {
  addLibrary();
  std::vector<CaseFile> generated;
  for (int i = 0; i < 400; ++i) {
    CaseFile f;
    f.path = dir_.filePath(QStringLiteral("other/generated-%1.rtf").arg(i));
    f.size = i;
    f.record = CaseRecord{};
    f.record->request.name = "生成" + std::to_string(i);
    f.source = CaseSource::CaseRecord;
    generated.push_back(f);
  }
  bool okA = false, okB = false;
  const auto writer = [&](bool& ok, int part) {
    CaseIndex index(db_);
    ok = index.open();
    for (int round = 0; ok && round < 10; ++round) {
      index.syncFolder(folder_);
      const auto first = generated.begin() + part * 200 + round * 20;
      ok = index.store(std::vector<CaseFile>(first, first + 20));
    }
  };
  std::thread a(writer, std::ref(okA), 0);
  std::thread b(writer, std::ref(okB), 1);
  a.join();
  b.join();
  EXPECT_TRUE(okA);
  EXPECT_TRUE(okB);
  CaseIndex index(db_);
  ASSERT_TRUE(index.open());
  EXPECT_TRUE(index.notice().isEmpty());
  EXPECT_EQ(index.count(), 406);
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
  db.setDatabaseName(db_);
  ASSERT_TRUE(db.open());
  QSqlQuery q(db);
  ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next());
  EXPECT_EQ(q.value(0).toString(), QStringLiteral("ok"));
}

// At start the index catches up with the folder in a thread of its own; stopped early (the
// program closing at once) it waits for its thread and leaves a sound database.
TEST_F(CaseIndexTest, BackgroundSyncCatchesUpAndStopsCleanly) {
  addLibrary();
  {
    BackgroundSync sync(db_, folder_);
    std::optional<QString> notice;
    QObject::connect(&sync, &BackgroundSync::finished, [&](const QString& n) { notice = n; });
    sync.start();
    QElapsedTimer waited;
    waited.start();
    while (!notice && waited.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isEmpty()) << notice->toStdString();
  }
  CaseIndex index(db_);
  ASSERT_TRUE(index.open());
  EXPECT_EQ(index.count(), 6);

  addCase(testing::request(1990, 6, 11, "05", "男", "孙六"));
  {
    BackgroundSync sync(db_, folder_);
    sync.start();
  }
  CaseIndex again(db_);
  ASSERT_TRUE(again.open());
  EXPECT_TRUE(again.notice().isEmpty());
  again.syncFolder(folder_);
  EXPECT_EQ(again.count(), 7);
}

// 张三 in GBK (D5C5 C8FD), as a Chinese system names a file; the name's bytes are no UTF-8.
const QByteArray kZhangSanGbk("\xD5\xC5\xC8\xFD");

TEST_F(CaseIndexTest, FilesNamedInGbkAreIndexedReadAndWrittenUnderTheirOwnNames) {
  addCase(testing::request(1990, 6, 10, "05", "男", "王一"));
  const QByteArray folder = nativePath(folder_);
  ASSERT_EQ(std::rename((folder + "/" + QStringLiteral("王一.rtf").toUtf8()).constData(),
                        (folder + "/" + kZhangSanGbk + ".rtf").constData()), 0);
  const QString path = pathFromNative(folder + "/" + kZhangSanGbk + ".rtf");
  CaseIndex index(db_);
  ASSERT_TRUE(index.open());
  const SyncReport first = index.syncFolder(folder_);
  EXPECT_EQ(first.added, 1);
  const std::vector<CaseRow> rows = index.search(CaseQuery{});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].path, path);  // the bytes, to open it again by
  EXPECT_EQ(displayPath(rows[0].path), folder_ + QStringLiteral("/张三.rtf"));
  EXPECT_EQ(rows[0].source, CaseSource::CaseRecord);
  EXPECT_EQ(rows[0].name, QStringLiteral("王一"));
  ASSERT_TRUE(index.record(rows[0].path));
  EXPECT_EQ(index.syncFolder(folder_).unchanged, 1);

  QString error;
  ASSERT_TRUE(writeTagsAndNote(rows[0].path, {"客户"}, "回访", error)) << error.toStdString();
  ASSERT_TRUE(index.refreshFile(rows[0].path));
  EXPECT_EQ(index.find(rows[0].path)->note, QStringLiteral("回访"));
  EXPECT_EQ(listRegularFiles(folder_).size(), 1u);  // no second file, no temporary one left
  EXPECT_EQ(index.syncFolder(folder_).unchanged, 1);

  ASSERT_EQ(std::remove(nativePath(path).constData()), 0);
  EXPECT_EQ(index.syncFolder(folder_).removed, 1);
  EXPECT_EQ(index.count(), 0);
}

// An index written before names kept their bytes gains the column and keeps its rows.
TEST_F(CaseIndexTest, AnIndexOfTheFirstSchemaIsMigratedWithItsRows) {
  addLibrary();
  {
    CaseIndex index(db_);
    ASSERT_TRUE(index.open());
    index.syncFolder(folder_);
  }
  // Back to the first schema: what the later steps added goes.
  ASSERT_NO_FATAL_FAILURE(runOnIndexFile(
      {"DROP TABLE case_star", "DROP TABLE case_relation", "DROP INDEX cases_derived",
       "ALTER TABLE cases DROP COLUMN derived", "ALTER TABLE cases DROP COLUMN pillars_mismatch",
       "ALTER TABLE cases DROP COLUMN path_bytes", "PRAGMA user_version = 1"}));
  const QByteArray gbkFile = nativePath(folder_) + "/" + kZhangSanGbk + ".txt";
  {
    FILE* f = std::fopen(gbkFile.constData(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("只是笔记", f);
    std::fclose(f);
  }
  CaseIndex index(db_);
  ASSERT_TRUE(index.open()) << index.error().toStdString();
  EXPECT_EQ(index.count(), 6);
  const SyncReport report = index.syncFolder(folder_);
  EXPECT_EQ(report.added, 1);
  EXPECT_EQ(report.unchanged, 6);
  const auto row = index.find(pathFromNative(gbkFile));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->name, QStringLiteral("张三"));
  std::remove(gbkFile.constData());  // Qt's removal of the temporary folder cannot name it
}

}  // namespace
}  // namespace tess::cases

namespace {
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(
    new tess::testing::QtAppEnvironment<QCoreApplication>("case_index_test"));
}  // namespace
