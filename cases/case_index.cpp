#include "cases/case_index.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <atomic>

#include "cases/case_chart.h"
#include "casting/chart_texts.h"
#include "io/native_path.h"

namespace tess::cases {

namespace {

constexpr int kBatch = 256;

// The schema of each version, reached from the one before. Never edit a step that has
// shipped: add the next one.
const char* const kMigrations[] = {
    // 0 -> 1
    "CREATE TABLE cases ("
    " id INTEGER PRIMARY KEY,"
    " path TEXT NOT NULL UNIQUE,"
    " folder TEXT NOT NULL,"
    " size INTEGER NOT NULL,"
    " modified INTEGER NOT NULL,"
    " source INTEGER NOT NULL,"
    " name TEXT, sex TEXT, birth_date TEXT, birth_time TEXT, birth_year INTEGER, lunar TEXT,"
    " province TEXT, county TEXT,"
    " year_stem TEXT, year_branch TEXT, month_stem TEXT, month_branch TEXT,"
    " day_stem TEXT, day_branch TEXT, hour_stem TEXT, hour_branch TEXT,"
    " verdict TEXT, tags TEXT, note TEXT, record TEXT);"
    "CREATE INDEX cases_folder ON cases(folder);"
    "CREATE INDEX cases_year ON cases(year_stem, year_branch);"
    "CREATE INDEX cases_month ON cases(month_stem, month_branch);"
    "CREATE INDEX cases_day ON cases(day_stem, day_branch);"
    "CREATE INDEX cases_hour ON cases(hour_stem, hour_branch);"
    "CREATE INDEX cases_year_branch ON cases(year_branch);"
    "CREATE INDEX cases_month_branch ON cases(month_branch);"
    "CREATE INDEX cases_day_branch ON cases(day_branch);"
    "CREATE INDEX cases_hour_branch ON cases(hour_branch);"
    "CREATE INDEX cases_verdict ON cases(verdict);"
    "CREATE INDEX cases_day_master_verdict ON cases(day_stem, verdict);"
    "CREATE INDEX cases_birth_year ON cases(birth_year);"
    "CREATE INDEX cases_modified ON cases(modified);",
    // 1 -> 2: a file whose name is not UTF-8 keeps the name's bytes, to be opened again by
    // them; its path is stored as people read it.
    "ALTER TABLE cases ADD COLUMN path_bytes BLOB;",
    // 2 -> 3: pillars cast again from the birth data, with a mark where the case's own differ,
    // and the stars and relation kinds of each case. Existing rows are derived again (derived
    // 0 is older than any derivation) from their stored records as the index opens.
    "ALTER TABLE cases ADD COLUMN pillars_mismatch INTEGER;"
    "ALTER TABLE cases ADD COLUMN derived INTEGER NOT NULL DEFAULT 0;"
    "CREATE INDEX cases_derived ON cases(derived);"
    "CREATE TABLE case_star (star TEXT NOT NULL, case_id INTEGER NOT NULL,"
    " PRIMARY KEY (star, case_id)) WITHOUT ROWID;"
    "CREATE INDEX case_star_case ON case_star(case_id);"
    "CREATE TABLE case_relation (kind TEXT NOT NULL, case_id INTEGER NOT NULL,"
    " PRIMARY KEY (kind, case_id)) WITHOUT ROWID;"
    "CREATE INDEX case_relation_case ON case_relation(case_id);",
    // 3 -> 4: each star and relation kind carries its case's time of saving, so that the newest
    // cases with a star are read in order from one index, without visiting every case that has
    // it; the rows there take their cases' times as the index opens. The birth years' index
    // holds the sex too, so that a sex and a range of years are answered from the index alone
    // (an index file of an early build may lack the first one, hence IF EXISTS).
    "ALTER TABLE case_star ADD COLUMN modified INTEGER NOT NULL DEFAULT 0;"
    "UPDATE case_star SET modified = (SELECT modified FROM cases WHERE cases.id = case_star.case_id);"
    "CREATE INDEX IF NOT EXISTS case_star_newest ON case_star(star, modified);"
    "ALTER TABLE case_relation ADD COLUMN modified INTEGER NOT NULL DEFAULT 0;"
    "UPDATE case_relation SET modified ="
    " (SELECT modified FROM cases WHERE cases.id = case_relation.case_id);"
    "CREATE INDEX IF NOT EXISTS case_relation_newest ON case_relation(kind, modified);"
    "DROP INDEX IF EXISTS cases_birth_year;"
    "CREATE INDEX IF NOT EXISTS cases_birth_year_sex ON cases(birth_year, sex);"
    "ANALYZE;",
};
static_assert(std::size(kMigrations) == kSchemaVersion);

const char* const kColumns[] = {"year", "month", "day", "hour"};

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QVariant& v) { return v.toString().toStdString(); }

QVariant orNull(const std::string& text) {
  return text.empty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(q(text));
}

QString likePattern(const std::string& text) {
  QString escaped = q(text);
  escaped.replace(u'\\', QLatin1String("\\\\"));
  escaped.replace(u'%', QLatin1String("\\%"));
  escaped.replace(u'_', QLatin1String("\\_"));
  return u'%' + escaped + u'%';
}

QString qtext(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QVariant mismatchValue(const std::optional<bool>& mismatch) {
  return mismatch ? QVariant(int(*mismatch)) : QVariant(QMetaType(QMetaType::Int));
}

// Writes what was derived for one row: its stars and relation kinds, replacing those it had.
class DerivedWriter {
 public:
  explicit DerivedWriter(const QSqlDatabase& db)
      : dropStars_(db), dropRelations_(db), addStar_(db), addRelation_(db) {
    dropStars_.prepare(QStringLiteral("DELETE FROM case_star WHERE case_id = ?"));
    dropRelations_.prepare(QStringLiteral("DELETE FROM case_relation WHERE case_id = ?"));
    addStar_.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO case_star (star, case_id, modified) VALUES (?, ?, ?)"));
    addRelation_.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO case_relation (kind, case_id, modified) VALUES (?, ?, ?)"));
  }

  // False with the failed statement's error. `modified` is the row's time of saving.
  bool write(qint64 id, qint64 modified, const CaseChart* chart, QSqlError& error) {
    for (QSqlQuery* drop : {&dropStars_, &dropRelations_}) {
      drop->bindValue(0, id);
      if (!drop->exec()) return fail(*drop, error);
    }
    if (!chart) return true;
    for (const Star star : chart->stars) {
      addStar_.bindValue(0, qtext(starName(star)));
      addStar_.bindValue(1, id);
      addStar_.bindValue(2, modified);
      if (!addStar_.exec()) return fail(addStar_, error);
    }
    for (const RelationKind kind : chart->relations) {
      addRelation_.bindValue(0, qtext(relationKindName(kind)));
      addRelation_.bindValue(1, id);
      addRelation_.bindValue(2, modified);
      if (!addRelation_.exec()) return fail(addRelation_, error);
    }
    return true;
  }

 private:
  static bool fail(const QSqlQuery& query, QSqlError& error) {
    error = query.lastError();
    return false;
  }
  QSqlQuery dropStars_, dropRelations_, addStar_, addRelation_;
};

// Removes the row of `path` with its stars and relation kinds.
class CaseRemover {
 public:
  explicit CaseRemover(const QSqlDatabase& db) : stars_(db), relations_(db), row_(db) {
    stars_.prepare(QStringLiteral(
        "DELETE FROM case_star WHERE case_id IN (SELECT id FROM cases WHERE path = ?)"));
    relations_.prepare(QStringLiteral(
        "DELETE FROM case_relation WHERE case_id IN (SELECT id FROM cases WHERE path = ?)"));
    row_.prepare(QStringLiteral("DELETE FROM cases WHERE path = ?"));
  }
  bool remove(const QString& path, QSqlError& error) {
    for (QSqlQuery* statement : {&stars_, &relations_, &row_}) {
      statement->bindValue(0, path);
      if (!statement->exec()) {
        error = statement->lastError();
        return false;
      }
    }
    return true;
  }

 private:
  QSqlQuery stars_, relations_, row_;
};

QString folderOf(const QString& path) { return QFileInfo(path).absolutePath(); }

// The stored form of a path: the text people read, and the bytes of a name that is not UTF-8.
QString storedPath(const QString& path) { return displayPath(path); }
QVariant storedBytes(const QString& path) {
  return hasRawBytes(path) ? QVariant(nativePath(path)) : QVariant(QMetaType(QMetaType::QByteArray));
}
// The path a stored row names, its bytes kept.
QString pathOfRow(const QVariant& text, const QVariant& bytes) {
  return bytes.isNull() ? text.toString() : pathFromNative(bytes.toByteArray());
}

// SQLITE_CORRUPT and SQLITE_NOTADB: the file's content is broken. Every other code (SQLITE_FULL,
// SQLITE_IOERR, SQLITE_BUSY, SQLITE_READONLY, SQLITE_CANTOPEN…) tells of the disk or of another
// program, not of the file, and moving the file aside for it would lose a good index.
bool isCorruption(const QSqlError& error) {
  bool ok = false;
  const int code = error.nativeErrorCode().toInt(&ok) & 0xFF;  // the primary code of an extended one
  return ok && (code == 11 || code == 26);
}

QString nextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("tess_cases_%1").arg(counter++);
}

}  // namespace

CaseIndex::CaseIndex(QString databasePath)
    : path_(QFileInfo(databasePath).absoluteFilePath()), connection_(nextConnectionName()) {}

CaseIndex::~CaseIndex() {
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isValid()) db.close();
  }
  if (QSqlDatabase::contains(connection_)) QSqlDatabase::removeDatabase(connection_);
}

bool CaseIndex::isOpen() const { return open_; }

bool CaseIndex::exec(const QString& sql) const {
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  if (query.exec(sql)) return true;
  auto* self = const_cast<CaseIndex*>(this);
  self->error_ = query.lastError().text();
  self->corrupt_ = isCorruption(query.lastError());
  return false;
}

bool CaseIndex::openConnection() {
  QSqlDatabase db = QSqlDatabase::contains(connection_)
                        ? QSqlDatabase::database(connection_, false)
                        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
  if (!db.isValid()) {
    error_ = QStringLiteral("没有SQLite数据库驱动（libqt6sql6-sqlite）。");
    return false;
  }
  db.setDatabaseName(path_);
  // Another program writing waits up to ten seconds before a statement gives up.
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
  if (!db.open()) {
    error_ = db.lastError().text();
    corrupt_ = isCorruption(db.lastError());
    return false;
  }
  return true;
}

bool CaseIndex::migrate(int from) {
  if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
  // Another program may have migrated while this one waited for the lock.
  QSqlQuery version(QSqlDatabase::database(connection_, false));
  if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
    exec(QStringLiteral("ROLLBACK"));
    return false;
  }
  from = version.value(0).toInt();
  version.finish();
  for (int v = from; v < kSchemaVersion; ++v) {
    for (const QString& statement : QString::fromUtf8(kMigrations[v]).split(u';', Qt::SkipEmptyParts)) {
      if (!exec(statement)) {
        exec(QStringLiteral("ROLLBACK"));
        return false;
      }
    }
  }
  if (!exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)) ||
      !exec(QStringLiteral("COMMIT"))) {
    exec(QStringLiteral("ROLLBACK"));
    return false;
  }
  return true;
}

// False when the file is no usable database of this program.
bool CaseIndex::checkAndMigrate() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  QSqlQuery query(db);
  const auto failed = [&] {
    error_ = query.lastError().text();
    corrupt_ = isCorruption(query.lastError());
    return false;
  };
  if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")) || !query.next()) return failed();
  exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
  // Searches touch rows all over the table: keep it in memory rather than reading page by page.
  exec(QStringLiteral("PRAGMA cache_size = -65536"));
  exec(QStringLiteral("PRAGMA mmap_size = 268435456"));
  if (!query.exec(QStringLiteral("PRAGMA quick_check")) || !query.next()) return failed();
  if (query.value(0).toString() != QLatin1String("ok")) {
    error_ = query.value(0).toString();
    corrupt_ = true;  // the check itself ran and found faults
    return false;
  }
  if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) return failed();
  const int version = query.value(0).toInt();
  query.finish();
  if (version > kSchemaVersion) {
    error_ = QStringLiteral("命例索引由较新版本的程序建立（版本%1）。").arg(version);
    corrupt_ = false;
    return false;
  }
  if (version < kSchemaVersion && !migrate(version)) return false;
  if (!query.exec(QStringLiteral("SELECT path, path_bytes, folder, size, modified, source, record,"
                                 " pillars_mismatch, derived FROM cases LIMIT 1"))) {
    return failed();
  }
  query.finish();
  // Rows of an older derivation are brought up to date now. Failing that (a read-only index)
  // leaves them searchable by what they had and says so; the index is not given up for it.
  if (!deriveOutdated()) {
    notice_ = QStringLiteral("命例索引无法更新神煞与刑冲合会（%1），按这两项查找可能不全。").arg(error_);
    error_.clear();
    corrupt_ = false;
  }
  return true;
}

void CaseIndex::moveAside() {
  {
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (db.isValid()) db.close();
  }
  QSqlDatabase::removeDatabase(connection_);
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString aside = path_ + QStringLiteral(".corrupt-") + stamp;
  for (int n = 2; QFileInfo::exists(aside); ++n)
    aside = path_ + QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);
  if (!QFile::rename(path_, aside)) QFile::remove(path_);
  for (const char* suffix : {"-wal", "-shm"}) {
    const QString companion = path_ + QLatin1String(suffix);
    if (QFileInfo::exists(companion) && !QFile::rename(companion, aside + QLatin1String(suffix)))
      QFile::remove(companion);
  }
  notice_ = QStringLiteral("命例索引“%1”无法读取（%2），已移到“%3”，正在从命例文件重建。")
                .arg(QDir::toNativeSeparators(path_), error_, QDir::toNativeSeparators(aside));
}

bool CaseIndex::open() {
  notice_.clear();
  error_.clear();
  open_ = corrupt_ = movedAside_ = false;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  const bool existed = QFileInfo::exists(path_);
  if (openConnection() && checkAndMigrate()) return open_ = true;
  if (!existed || !corrupt_) return false;
  moveAside();
  movedAside_ = true;
  const QString why = error_;
  error_.clear();
  if (openConnection() && checkAndMigrate()) return open_ = true;
  error_ = why + QStringLiteral("；") + error_;
  return false;
}

bool CaseIndex::store(const std::vector<CaseFile>& files) {
  if (!open_) return false;
  // The casts are made before the write lock is taken, which they would hold up.
  std::vector<std::optional<CaseChart>> charts;
  charts.reserve(files.size());
  for (const CaseFile& f : files) {
    if (f.record) charts.push_back(caseChartOf(*f.record, f.source == CaseSource::CaseRecord));
    else charts.emplace_back();
  }
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
  QSqlQuery query(db);
  query.prepare(QStringLiteral(
      "INSERT INTO cases (path, folder, size, modified, source, name, sex, birth_date, birth_time,"
      " birth_year, lunar, province, county, year_stem, year_branch, month_stem, month_branch,"
      " day_stem, day_branch, hour_stem, hour_branch, verdict, tags, note, record,"
      " pillars_mismatch, path_bytes, derived)"
      " VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"
      " ON CONFLICT(path) DO UPDATE SET path_bytes = excluded.path_bytes,"
      " folder = excluded.folder, size = excluded.size,"
      " modified = excluded.modified, source = excluded.source, name = excluded.name,"
      " sex = excluded.sex, birth_date = excluded.birth_date, birth_time = excluded.birth_time,"
      " birth_year = excluded.birth_year, lunar = excluded.lunar, province = excluded.province,"
      " county = excluded.county, year_stem = excluded.year_stem,"
      " year_branch = excluded.year_branch, month_stem = excluded.month_stem,"
      " month_branch = excluded.month_branch, day_stem = excluded.day_stem,"
      " day_branch = excluded.day_branch, hour_stem = excluded.hour_stem,"
      " hour_branch = excluded.hour_branch, verdict = excluded.verdict, tags = excluded.tags,"
      " note = excluded.note, record = excluded.record,"
      " pillars_mismatch = excluded.pillars_mismatch, derived = excluded.derived"));
  QSqlQuery idOf(db);
  idOf.prepare(QStringLiteral("SELECT id FROM cases WHERE path = ?"));
  DerivedWriter derived(db);
  const QVariant noText(QMetaType(QMetaType::QString));
  const QVariant noNumber(QMetaType(QMetaType::Int));
  const auto failed = [&](const QSqlQuery& statement) {
    error_ = statement.lastError().text();
    exec(QStringLiteral("ROLLBACK"));
    return false;
  };
  for (std::size_t n = 0; n < files.size(); ++n) {
    const CaseFile& f = files[n];
    const CaseChart* chart = charts[n] ? &*charts[n] : nullptr;
    const QString path = QFileInfo(f.path).absoluteFilePath();
    int i = 0;
    query.bindValue(i++, storedPath(path));
    query.bindValue(i++, storedPath(folderOf(path)));
    query.bindValue(i++, f.size);
    query.bindValue(i++, f.modified);
    query.bindValue(i++, static_cast<int>(f.source));
    if (f.record) {
      const CaseRecord& c = *f.record;
      const ChartRequest& r = c.request;
      const std::string birth = birthText(r);
      query.bindValue(i++, q(r.name));
      query.bindValue(i++, orNull(std::string(vestrel::sexText(r.sex))));
      query.bindValue(i++, q(birth.substr(0, 10)));
      query.bindValue(i++, q(birth.substr(11)));
      query.bindValue(i++, r.pickedDate.year());
      query.bindValue(i++, orNull(c.lunarDate));
      query.bindValue(i++, orNull(r.place.province));
      query.bindValue(i++, orNull(r.place.county));
      const FourPillars& p = chart->pillars;
      for (const std::string* pillar : {&p.year, &p.month, &p.day, &p.hour}) {
        query.bindValue(i++, orNull(stemOf(*pillar)));
        query.bindValue(i++, orNull(branchOf(*pillar)));
      }
      query.bindValue(i++, orNull(chart->verdict));
      query.bindValue(i++, orNull(joinTags(c.tags)));
      query.bindValue(i++, orNull(c.note));
      query.bindValue(i++, q(toJson(c)));
      query.bindValue(i++, mismatchValue(chart->pillarsMismatch));
    } else {
      query.bindValue(i++, QFileInfo(storedPath(path)).completeBaseName());
      for (; i < 26; ++i) query.bindValue(i, i == 9 || i == 25 ? noNumber : noText);
    }
    query.bindValue(i++, storedBytes(path));
    query.bindValue(i++, kDerivationVersion);
    if (!query.exec()) return failed(query);
    idOf.bindValue(0, storedPath(path));
    if (!idOf.exec() || !idOf.next()) return failed(idOf);
    const qint64 id = idOf.value(0).toLongLong();
    idOf.finish();
    QSqlError error;
    if (!derived.write(id, f.modified, chart, error)) {
      error_ = error.text();
      exec(QStringLiteral("ROLLBACK"));
      return false;
    }
  }
  if (!exec(QStringLiteral("COMMIT"))) {
    exec(QStringLiteral("ROLLBACK"));
    return false;
  }
  return true;
}

bool CaseIndex::deriveOutdated() {
  QSqlDatabase db = QSqlDatabase::database(connection_, false);
  struct Outdated {
    qint64 id;
    qint64 modified;
    std::optional<CaseRecord> record;
    bool recast;
  };
  for (;;) {
    std::vector<Outdated> batch;
    {
      QSqlQuery select(db);
      select.setForwardOnly(true);
      select.prepare(QStringLiteral(
          "SELECT id, source, record, modified FROM cases WHERE derived < ? ORDER BY id LIMIT %1").arg(kBatch));
      select.addBindValue(kDerivationVersion);
      if (!select.exec()) {
        error_ = select.lastError().text();
        return false;
      }
      while (select.next()) {
        Outdated row{select.value(0).toLongLong(), select.value(3).toLongLong(), std::nullopt,
                     static_cast<CaseSource>(select.value(1).toInt()) == CaseSource::CaseRecord};
        if (!select.value(2).isNull()) row.record = caseFromJson(s(select.value(2)));
        batch.push_back(std::move(row));
      }
    }
    if (batch.empty()) return true;
    std::vector<std::optional<CaseChart>> charts;
    for (const Outdated& row : batch) {
      if (row.record) charts.push_back(caseChartOf(*row.record, row.recast));
      else charts.emplace_back();
    }
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
    QSqlQuery update(db);
    update.prepare(QStringLiteral(
        "UPDATE cases SET year_stem = ?, year_branch = ?, month_stem = ?, month_branch = ?,"
        " day_stem = ?, day_branch = ?, hour_stem = ?, hour_branch = ?, verdict = ?,"
        " pillars_mismatch = ?, derived = ? WHERE id = ?"));
    QSqlQuery markOnly(db);
    markOnly.prepare(QStringLiteral("UPDATE cases SET derived = ? WHERE id = ?"));
    DerivedWriter derived(db);
    const auto failed = [&](const QSqlError& error) {
      error_ = error.text();
      exec(QStringLiteral("ROLLBACK"));
      return false;
    };
    for (std::size_t n = 0; n < batch.size(); ++n) {
      const CaseChart* chart = charts[n] ? &*charts[n] : nullptr;
      QSqlQuery& statement = chart ? update : markOnly;
      int i = 0;
      if (chart) {
        const FourPillars& p = chart->pillars;
        for (const std::string* pillar : {&p.year, &p.month, &p.day, &p.hour}) {
          statement.bindValue(i++, orNull(stemOf(*pillar)));
          statement.bindValue(i++, orNull(branchOf(*pillar)));
        }
        statement.bindValue(i++, orNull(chart->verdict));
        statement.bindValue(i++, mismatchValue(chart->pillarsMismatch));
      }
      statement.bindValue(i++, kDerivationVersion);
      statement.bindValue(i++, batch[n].id);
      if (!statement.exec()) return failed(statement.lastError());
      QSqlError error;
      if (!derived.write(batch[n].id, batch[n].modified, chart, error)) return failed(error);
    }
    if (!exec(QStringLiteral("COMMIT"))) {
      exec(QStringLiteral("ROLLBACK"));
      return false;
    }
  }
}

SyncReport CaseIndex::syncFolder(const QString& folder, const Progress& progress) {
  SyncReport report;
  if (!open_) return report;
  const QString root = QFileInfo(folder).absoluteFilePath();
  struct Known {
    qint64 size;
    qint64 modified;
  };
  QHash<QString, Known> known;
  {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT path, path_bytes, size, modified FROM cases WHERE folder = ?"));
    query.addBindValue(storedPath(root));
    if (query.exec())
      while (query.next())
        known.insert(pathOfRow(query.value(0), query.value(1)),
                     {query.value(2).toLongLong(), query.value(3).toLongLong()});
  }
  QStringList toRead;
  QSet<QString> present;
  // Only regular files are documents: a link to a device or a pipe would never end. Names are
  // read as bytes, so that a file named in GBK is listed and read like any other.
  for (const FolderEntry& entry : listRegularFiles(root)) {
    if (!isCaseDocument(entry.name)) continue;
    const QString path = root + u'/' + entry.name;
    present.insert(path);
    const auto it = known.constFind(path);
    if (it != known.cend() && it->size == entry.size && it->modified == entry.modified) {
      ++report.unchanged;
      continue;
    }
    toRead.push_back(path);
    ++(it == known.cend() ? report.added : report.updated);
  }
  QStringList gone;
  for (auto it = known.cbegin(); it != known.cend(); ++it)
    if (!present.contains(it.key())) gone.push_back(it.key());
  if (!gone.isEmpty()) {
    bool removed = exec(QStringLiteral("BEGIN IMMEDIATE"));
    if (removed) {
      {
        CaseRemover remover(QSqlDatabase::database(connection_, false));
        for (const QString& path : gone) {
          QSqlError error;
          if (!remover.remove(storedPath(path), error)) {
            error_ = error.text();
            removed = false;
            break;
          }
        }
      }
      removed = removed && exec(QStringLiteral("COMMIT"));
      if (!removed) exec(QStringLiteral("ROLLBACK"));
    }
    if (removed) report.removed = int(gone.size());
    else report.error = error_;
  }
  const int total = int(toRead.size());
  if (progress && !progress(0, total)) report.cancelled = true;
  std::vector<CaseFile> batch;
  for (int done = 0; done < total && !report.cancelled;) {
    batch.clear();
    for (; done < total && int(batch.size()) < kBatch; ++done) batch.push_back(readCaseFile(toRead[done]));
    if (!store(batch)) {
      // What cannot be stored now (a full disk, a read-only index) is not counted as done.
      report.error = error_;
      break;
    }
    if (progress && !progress(done, total)) report.cancelled = true;
  }
  if (total + report.removed >= 500) analyze();
  return report;
}

void CaseIndex::analyze() {
  if (open_) exec(QStringLiteral("ANALYZE"));
}

bool CaseIndex::refreshFile(const QString& path) {
  if (!fileStatus(path).regular) return removeFile(path);
  if (!isCaseDocument(path)) return false;
  return store({readCaseFile(path)});
}

bool CaseIndex::removeFile(const QString& path) {
  if (!open_ || !exec(QStringLiteral("BEGIN IMMEDIATE"))) return false;
  QSqlError error;
  bool removed = CaseRemover(QSqlDatabase::database(connection_, false))
                     .remove(storedPath(QFileInfo(path).absoluteFilePath()), error);
  if (!removed) error_ = error.text();
  removed = removed && exec(QStringLiteral("COMMIT"));
  if (!removed) exec(QStringLiteral("ROLLBACK"));
  return removed;
}

namespace {

const char kRowSelect[] =
    "SELECT cases.path, cases.source, cases.modified, cases.name, cases.sex, cases.birth_date,"
    " cases.birth_time, cases.lunar, cases.province, cases.county,"
    " cases.year_stem || cases.year_branch, cases.month_stem || cases.month_branch,"
    " cases.day_stem || cases.day_branch, cases.hour_stem || cases.hour_branch, cases.verdict,"
    " cases.tags, cases.note, cases.path_bytes, cases.pillars_mismatch";

CaseRow rowOf(const QSqlQuery& query) {
  CaseRow row;
  row.path = pathOfRow(query.value(0), query.value(17));
  row.source = static_cast<CaseSource>(query.value(1).toInt());
  row.modified = query.value(2).toLongLong();
  row.name = query.value(3).toString();
  if (row.source == CaseSource::FileOnly) return row;
  row.sex = query.value(4).toString();
  row.birth = query.value(5).toString() + u' ' + query.value(6).toString();
  row.lunar = query.value(7).toString();
  const QString province = query.value(8).toString(), county = query.value(9).toString();
  if (!province.isEmpty() || !county.isEmpty()) row.place = province + QStringLiteral("--") + county;
  for (int p = 0; p < 4; ++p) row.pillars[std::size_t(p)] = query.value(10 + p).toString();
  row.verdict = query.value(14).toString();
  const QString tags = query.value(15).toString();
  if (!tags.isEmpty()) row.tags = tags.split(u' ', Qt::SkipEmptyParts);
  row.note = query.value(16).toString();
  if (!query.value(18).isNull()) row.pillarsMismatch = query.value(18).toInt() != 0;
  return row;
}

// A question as SQL: the conditions on the cases table, and the star and relation kind, which
// are joined in from their own tables (one row per case and star, so a join adds no rows).
struct Conditions {
  QStringList where;
  QVariantList values;
  QString star;      // empty when not asked
  QString relation;  // empty when not asked

  explicit Conditions(const CaseQuery& question) {
    const auto require = [&](const QString& condition, const QVariant& value) {
      where.push_back(condition);
      values.push_back(value);
    };
    if (!question.text.empty()) {
      where.push_back(QStringLiteral(
          "(cases.name LIKE ? ESCAPE '\\' OR cases.tags LIKE ? ESCAPE '\\' OR cases.note LIKE ? ESCAPE '\\')"));
      const QString pattern = likePattern(question.text);
      values << pattern << pattern << pattern;
    }
    for (int p = 0; p < 4; ++p) {
      const PillarFilter& f = question.pillars[static_cast<std::size_t>(p)];
      if (!f.stem.empty()) require(QStringLiteral("cases.%1_stem = ?").arg(QLatin1String(kColumns[p])), q(f.stem));
      if (!f.branch.empty()) require(QStringLiteral("cases.%1_branch = ?").arg(QLatin1String(kColumns[p])), q(f.branch));
    }
    if (!question.dayMaster.empty()) require(QStringLiteral("cases.day_stem = ?"), q(question.dayMaster));
    if (!question.verdict.empty()) require(QStringLiteral("cases.verdict = ?"), q(question.verdict));
    if (!question.sex.empty()) require(QStringLiteral("cases.sex = ?"), q(question.sex));
    if (question.bornFrom) require(QStringLiteral("cases.birth_year >= ?"), *question.bornFrom);
    if (question.bornTo) require(QStringLiteral("cases.birth_year <= ?"), *question.bornTo);
    if (question.star) star = qtext(starName(*question.star));
    if (question.relation) relation = qtext(relationKindName(*question.relation));
  }

  bool joined() const { return !star.isEmpty() || !relation.isEmpty(); }
  // The joined table whose index lists its cases newest first: s or r.
  QString newestBy() const { return star.isEmpty() ? QStringLiteral("r") : QStringLiteral("s"); }

  // "FROM cases JOIN … WHERE …" and its values in the order of their marks.
  QString from(QVariantList& bound) const {
    QString sql = QStringLiteral(" FROM cases");
    if (!star.isEmpty()) {
      sql += QStringLiteral(" JOIN case_star s ON s.case_id = cases.id AND s.star = ?");
      bound << star;
    }
    if (!relation.isEmpty()) {
      sql += QStringLiteral(" JOIN case_relation r ON r.case_id = cases.id AND r.kind = ?");
      bound << relation;
    }
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    bound << values;
    return sql;
  }

  // How many cases answer: counted in the star's or relation's own index when nothing else is
  // asked, without visiting the cases.
  QString count(QVariantList& bound) const {
    if (!where.isEmpty() || !joined()) return QStringLiteral("SELECT COUNT(*)") + from(bound);
    if (star.isEmpty()) {
      bound << relation;
      return QStringLiteral("SELECT COUNT(*) FROM case_relation r WHERE r.kind = ?");
    }
    QString sql = QStringLiteral("SELECT COUNT(*) FROM case_star s");
    if (!relation.isEmpty()) {
      sql += QStringLiteral(" JOIN case_relation r ON r.case_id = s.case_id AND r.kind = ?");
      bound << relation;
    }
    bound << star;
    return sql + QStringLiteral(" WHERE s.star = ?");
  }
};

void sortNewestFirst(std::vector<CaseRow>& rows) {
  std::sort(rows.begin(), rows.end(), [](const CaseRow& a, const CaseRow& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
  });
}

}  // namespace

std::vector<CaseRow> CaseIndex::rows(const QString& sql, const QVariantList& values, bool* ok) const {
  std::vector<CaseRow> rows;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.setForwardOnly(true);
  query.prepare(sql);
  for (const QVariant& v : values) query.addBindValue(v);
  const bool ran = query.exec();
  if (ok) *ok = ran;
  if (!ran) {
    const_cast<CaseIndex*>(this)->error_ = query.lastError().text();
    return rows;
  }
  while (query.next()) rows.push_back(rowOf(query));
  sortNewestFirst(rows);
  return rows;
}

std::vector<CaseRow> CaseIndex::search(const CaseQuery& question) const {
  if (!open_) return {};
  const Conditions conditions(question);
  QVariantList values;
  QString sql = QString::fromLatin1(kRowSelect) + conditions.from(values);
  // Sorted here rather than by SQLite, which would otherwise walk the whole table in the order
  // of the time index instead of using the filters' indexes.
  if (question.limit >= 0)
    sql += QStringLiteral(" ORDER BY +cases.modified DESC, cases.path LIMIT %1").arg(question.limit);
  return rows(sql, values, nullptr);
}

CasePage CaseIndex::searchPage(const CaseQuery& question, int size) const {
  CasePage page;
  if (!open_) return page;
  const Conditions conditions(question);
  QVariantList values;
  QString sql = QString::fromLatin1(kRowSelect) + conditions.from(values);
  // A star or a relation kind lists its cases newest first in its own index; nothing asked at
  // all, the time index does. Other filters use their indexes and the few rows they leave are
  // sorted (the time index would have them visit the whole table).
  if (conditions.joined())
    sql += QStringLiteral(" ORDER BY %1.modified DESC, cases.path").arg(conditions.newestBy());
  else if (conditions.where.isEmpty())
    sql += QStringLiteral(" ORDER BY cases.modified DESC, cases.path");
  else
    sql += QStringLiteral(" ORDER BY +cases.modified DESC, cases.path");
  sql += QStringLiteral(" LIMIT %1").arg(std::max(size, 0));
  bool ok = false;
  page.rows = rows(sql, values, &ok);
  if (!ok) return page;
  QVariantList counted;
  QSqlQuery count(QSqlDatabase::database(connection_, false));
  count.prepare(conditions.count(counted));
  for (const QVariant& v : counted) count.addBindValue(v);
  if (!count.exec() || !count.next()) {
    const_cast<CaseIndex*>(this)->error_ = count.lastError().text();
    return page;
  }
  page.matches = count.value(0).toInt();
  return page;
}

std::optional<CaseRow> CaseIndex::find(const QString& path) const {
  if (!open_) return std::nullopt;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.prepare(QString::fromLatin1(kRowSelect) + QStringLiteral(" FROM cases WHERE path = ?"));
  query.addBindValue(storedPath(QFileInfo(path).absoluteFilePath()));
  if (!query.exec() || !query.next()) return std::nullopt;
  return rowOf(query);
}

std::optional<CaseRecord> CaseIndex::record(const QString& path) const {
  if (!open_) return std::nullopt;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  query.prepare(QStringLiteral("SELECT record FROM cases WHERE path = ?"));
  query.addBindValue(storedPath(QFileInfo(path).absoluteFilePath()));
  if (!query.exec() || !query.next() || query.value(0).isNull()) return std::nullopt;
  return caseFromJson(s(query.value(0)));
}

int CaseIndex::count() const {
  if (!open_) return 0;
  QSqlQuery query(QSqlDatabase::database(connection_, false));
  if (query.exec(QStringLiteral("SELECT COUNT(*) FROM cases")) && query.next()) return query.value(0).toInt();
  return 0;
}

}  // namespace tess::cases
