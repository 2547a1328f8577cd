#pragma once
// The index of the case library: an SQLite database (cases.sqlite in the program folder) that
// lists the documents of a folder with what their cases say, so that questions over thousands
// of cases answer at once. The documents stay the truth: the index can always be rebuilt from
// them, and a database found corrupt is moved aside and rebuilt. A database that cannot be
// written (a full disk, a read-only file, a lock held too long) is left as it is and the
// failure told: it is no reason to give up what it holds.
//
// Each case's pillars are cast again from its birth data as it is indexed (a case record of the
// program's own: with its calendar, summer time and place), and the stars on any pillar and the
// relation kinds among the eight characters of its professional chart are kept beside it for
// searching. A row records the version of that derivation; rows of an older one (an index
// migrated from an earlier schema) are derived again from their stored records when it opens.
//
// WAL journal, every change in a transaction, a busy timeout: two programs may index the same
// database at the same time. The schema version is SQLite's user_version; openIndex migrates
// older versions forward.
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "cases/case_file.h"
#include "cases/case_query.h"

class QSqlDatabase;

namespace tess::cases {

inline constexpr char kIndexFileName[] = "cases.sqlite";
inline constexpr int kSchemaVersion = 4;

// One listed document as the index lists it, in the texts a table shows. For a FileOnly entry
// only path, source, modified and name (the file's base name) are set.
struct CaseRow {
  QString path;  // keeps the bytes of a name that is not UTF-8: show it through displayPath()
  CaseSource source = CaseSource::FileOnly;
  qint64 modified = 0;  // when it was saved, milliseconds since the epoch
  QString name;
  QString sex;
  QString birth;        // "1990-06-10 05:30"
  QString lunar;        // "农历 庚午年五月十八 卯时"
  QString place;        // "北京--北京", empty without one
  std::array<QString, 4> pillars;  // by PillarPosition
  QString verdict;
  // The case's own pillars differ from those its birth data gives under its calendar and
  // conventions (the pillars above are the latter); nothing when that was not checked.
  std::optional<bool> pillarsMismatch;
  QStringList tags;
  QString note;

  QString dayMaster() const { return pillars[2].left(1); }
  int birthYear() const { return birth.left(4).toInt(); }
};

// How many rows the library's list shows of a search: the newest of them; the list says how
// many more there are.
inline constexpr int kPageRows = 500;

// The first rows of a search, newest first, and how many cases answer it in all.
struct CasePage {
  std::vector<CaseRow> rows;
  int matches = 0;
};

struct SyncReport {
  int added = 0;
  int updated = 0;
  int removed = 0;
  int unchanged = 0;
  bool cancelled = false;
  QString error;  // when not all that was read could be stored: why (CaseIndex::error())

  bool failed() const { return !error.isEmpty(); }
};

class CaseIndex {
 public:
  // Called now and then while a folder is indexed; false cancels what is left.
  using Progress = std::function<bool(int done, int total)>;

  explicit CaseIndex(QString databasePath);
  ~CaseIndex();
  CaseIndex(const CaseIndex&) = delete;
  CaseIndex& operator=(const CaseIndex&) = delete;

  // Opens (creating or migrating) the database. A file that SQLite finds corrupt, or that is no
  // database at all, is renamed to "<name>.corrupt-<time>" and a new one made; notice() then
  // tells the user so and movedAside() is true: the caller rebuilds it from the folder. Any
  // other failure (a full disk, an input/output error, a lock, a read-only file) leaves the
  // file alone. False when no database can be had (error() says why).
  bool open();
  bool isOpen() const;
  bool movedAside() const { return movedAside_; }
  QString error() const { return error_; }
  QString notice() const { return notice_; }
  QString databasePath() const { return path_; }

  // Brings the folder's entries up to date with its documents: new and changed files are read,
  // rows of files gone are removed. Files whose size and time are unchanged are not read.
  SyncReport syncFolder(const QString& folder, const Progress& progress = {});
  // One document read again (or removed when it no longer exists).
  bool refreshFile(const QString& path);
  bool removeFile(const QString& path);
  // Entries stored as they are, in one transaction (documents already read).
  bool store(const std::vector<CaseFile>& files);

  // Refreshes the statistics the query planner chooses indexes by; worth it after many rows
  // changed (syncFolder does it after large changes).
  void analyze();

  // Every listed document that answers the question, newest first (then by path).
  std::vector<CaseRow> search(const CaseQuery& query) const;
  // The newest `size` of them (in the same order) and how many there are: what a list shows
  // without making a row of every match. The question's own limit is not used.
  CasePage searchPage(const CaseQuery& query, int size) const;
  std::optional<CaseRow> find(const QString& path) const;
  // The whole case record of a listed document, as it was last read.
  std::optional<CaseRecord> record(const QString& path) const;
  int count() const;

 private:
  bool openConnection();
  bool checkAndMigrate();
  bool migrate(int from);
  // Derives again the rows of an older derivation from their stored records; false when they
  // could not be stored (error() says why).
  bool deriveOutdated();
  bool deleteDerived(qint64 id) const;
  void moveAside();
  bool exec(const QString& sql) const;
  // The rows a SELECT of the row columns gives, sorted newest first; *ok (when given) says
  // whether it ran (error() says why not).
  std::vector<CaseRow> rows(const QString& sql, const QVariantList& values, bool* ok) const;

  QString path_;
  QString connection_;
  QString error_;
  QString notice_;
  bool open_ = false;
  bool corrupt_ = false;  // the last failure was SQLite's finding of corruption
  bool movedAside_ = false;
};

}  // namespace tess::cases
