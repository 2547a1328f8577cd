// tessarimbolux-cli cases: the case library from the command line. index reads a folder of
// reports into the library's index, search asks it questions, export prints every case and
// import casts cases from JSON Lines and writes their reports into the folder.
#include <ctime>
#include <fstream>
#include <sstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include "cases/case_file_name.h"
#include "cases/case_index.h"
#include "cases/case_report.h"
#include "cli/cast_request.h"
#include "cli/cli_command.h"
#include "cli/read_problem.h"
#include "io/atomic_file.h"
#include "io/native_path.h"
#include "options/program_folder.h"

namespace {

using json = nlohmann::ordered_json;
using tess::cases::CaseIndex;
using tess::cases::CaseQuery;
using tess::cases::CaseRow;

constexpr const char* kName = "cases";
// An import file of a quarter of a million cases is a few hundred megabytes.
constexpr qint64 kMaxImportBytes = qint64(256) * 1024 * 1024;

constexpr const char* kHelp =
    "Usage: tessarimbolux-cli cases index [FOLDER] [--db FILE]\n"
    "       tessarimbolux-cli cases search [FILTERS] [--limit N] [--db FILE] [--folder FOLDER]\n"
    "       tessarimbolux-cli cases export [--db FILE] [--folder FOLDER]\n"
    "       tessarimbolux-cli cases import FILE.jsonl [--folder FOLDER] [--db FILE]\n"
    "         [--options FILE] [--predictor TEXT]\n\n"
    "The case library: every report in the case folder (default: 保存命例 in the program\n"
    "folder) indexed in cases.sqlite (default: in the program folder).\n"
    "  index    indexes or re-indexes FOLDER; prints {\"added\":…,\"updated\":…,\"removed\":…,\n"
    "           \"unchanged\":…}\n"
    "  search   prints one JSON line per matching case, latest saved first. Filters:\n"
    "           --year|--month|--day|--hour P   a pillar (甲子), a stem (甲) or a branch (子)\n"
    "           --year-stem S --year-branch B (and month-, day-, hour-)\n"
    "           --day-master S  --verdict 身旺|身弱|从强|从弱  --sex 男|女\n"
    "           --born 1980..1990 (also 1980.. or ..1990 or 1985)  --text WORDS\n"
    "           --star NAME      a star (神煞) on any pillar, e.g. 天乙贵人, 魁罡, 空亡\n"
    "           --relation KIND  a relation among the eight characters: 五合 相冲 六合\n"
    "                            三合 半合 三会 六冲 六害 三刑 相刑 自刑 相破\n"
    "           Each case's pillars are cast again from its birth data with its own\n"
    "           calendar and choices; \"pillarsMismatch\": true marks a case whose written\n"
    "           pillars differ from them (the pillars shown are the cast ones).\n"
    "  export   prints every case record as one JSON line, with \"path\", \"saved\" and,\n"
    "           for a case record checked against its birth data, \"pillarsMismatch\"\n"
    "An index found corrupt is moved aside and rebuilt from FOLDER before search and export\n"
    "answer; one that cannot be written (a full disk, a read-only file) is left as it is.\n"
    "  import   reads JSON Lines (export's lines, or cast's request lines), casts each\n"
    "           request and writes its report into the folder; one JSON line per input line:\n"
    "           {\"written\": PATH} or {\"error\": MESSAGE}\n"
    "Exit status: 0 done, 1 some import lines failed, 2 bad input or no usable index.\n";

struct Options {
  std::string action;
  std::vector<std::string> positional;
  QString db;
  QString folder;
  CaseQuery query;
  std::string optionsFile;
  std::optional<std::string> predictor;
};

// A file or folder in the desktop program's folder, which is named after the program.
QString inProgramFolder(const QString& relative) {
  QCoreApplication::setApplicationName(QString::fromLatin1(tess::kApplicationName));
  return tess::programFilePath(relative);
}
QString defaultDatabase() { return inProgramFolder(QString::fromLatin1(tess::cases::kIndexFileName)); }
QString defaultFolder() { return inProgramFolder(QString::fromUtf8(tess::kCaseFolder)); }

std::string savedText(qint64 ms) {
  return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

const char* sourceName(tess::cases::CaseSource s) {
  switch (s) {
    case tess::cases::CaseSource::CaseRecord: return "record";
    case tess::cases::CaseSource::ReportText: return "report";
    default: return "file";
  }
}

// The path as people read it; a name that is not UTF-8 also gives its bytes, in hex, to find
// the very file by.
void putPath(json& j, const QString& path) {
  j["path"] = tess::displayPath(path).toStdString();
  if (tess::hasRawBytes(path)) j["pathBytes"] = tess::nativePath(path).toHex().toStdString();
}

json rowJson(const CaseRow& row) {
  const auto text = [](const QString& t) { return t.toStdString(); };
  json j;
  putPath(j, row.path);
  j.update(json{{"source", sourceName(row.source)},
         {"saved", savedText(row.modified)},
         {"name", text(row.name)}});
  if (row.source == tess::cases::CaseSource::FileOnly) return j;
  j["sex"] = text(row.sex);
  j["birth"] = text(row.birth);
  j["lunar"] = text(row.lunar);
  j["place"] = text(row.place);
  j["pillars"] = {{"year", text(row.pillars[0])}, {"month", text(row.pillars[1])},
                  {"day", text(row.pillars[2])}, {"hour", text(row.pillars[3])}};
  j["dayMaster"] = text(row.dayMaster());
  j["verdict"] = text(row.verdict);
  j["tags"] = json::array();
  for (const QString& t : row.tags) j["tags"].push_back(text(t));
  j["note"] = text(row.note);
  if (row.pillarsMismatch) j["pillarsMismatch"] = *row.pillarsMismatch;
  return j;
}

std::string dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

bool parseBorn(const std::string& v, CaseQuery& q) {
  const auto year = [](const std::string& s, std::optional<int>& out) {
    if (s.empty()) return true;
    if (s.size() != 4 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stoi(s);
    return true;
  };
  const std::size_t dots = v.find("..");
  if (dots == std::string::npos) {
    if (!year(v, q.bornFrom) || v.empty()) return false;
    q.bornTo = q.bornFrom;
    return true;
  }
  return year(v.substr(0, dots), q.bornFrom) && year(v.substr(dots + 2), q.bornTo) &&
         (q.bornFrom || q.bornTo);
}

// The names a --star or --relation may take, as one line.
std::string starNames() {
  std::string names;
  for (const tess::StarInfo& star : tess::starTable()) names += (names.empty() ? "" : " ") + std::string(star.name);
  return names;
}
std::string relationKindNames() {
  std::string names;
  for (int k = 0; k < tess::kRelationKindCount; ++k)
    names += (names.empty() ? "" : " ") + std::string(tess::relationKindName(static_cast<tess::RelationKind>(k)));
  return names;
}

std::optional<Options> parse(const std::vector<std::string>& args, std::string& error) {
  Options o;
  if (args.empty()) {
    error = "a subcommand is needed: index, search, export or import";
    return std::nullopt;
  }
  o.action = args[0];
  if (o.action != "index" && o.action != "search" && o.action != "export" && o.action != "import") {
    error = "unknown subcommand " + o.action;
    return std::nullopt;
  }
  static const char* const kPositions[] = {"year", "month", "day", "hour"};
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind("--", 0) != 0) {
      o.positional.push_back(a);
      continue;
    }
    if (i + 1 >= args.size()) {
      error = a + " needs a value";
      return std::nullopt;
    }
    const std::string v = args[++i];
    const auto bad = [&](const std::string& what) {
      error = a + " " + what + ": " + v;
      return std::nullopt;
    };
    bool known = false;
    for (int p = 0; p < 4 && !known; ++p) {
      const std::string pos = kPositions[p];
      auto& filter = o.query.pillars[static_cast<std::size_t>(p)];
      tess::cases::PillarFilter parsed;
      if (a == "--" + pos) {
        if (!tess::cases::setPillarFilter(filter, v)) return bad("must be a pillar, a stem or a branch");
        known = true;
      } else if (a == "--" + pos + "-stem") {
        if (!tess::cases::setPillarFilter(parsed, v) || parsed.stem.empty() || !parsed.branch.empty())
          return bad("must be a stem");
        filter.stem = parsed.stem;
        known = true;
      } else if (a == "--" + pos + "-branch") {
        if (!tess::cases::setPillarFilter(parsed, v) || parsed.branch.empty() || !parsed.stem.empty())
          return bad("must be a branch");
        filter.branch = parsed.branch;
        known = true;
      }
    }
    if (known) continue;
    if (a == "--db") o.db = QString::fromStdString(v);
    else if (a == "--folder") o.folder = QString::fromStdString(v);
    else if (a == "--text") o.query.text = v;
    else if (a == "--options") o.optionsFile = v;
    else if (a == "--predictor") o.predictor = v;
    else if (a == "--day-master") {
      tess::cases::PillarFilter parsed;
      if (!tess::cases::setPillarFilter(parsed, v) || parsed.stem.empty() || !parsed.branch.empty())
        return bad("must be a stem");
      o.query.dayMaster = parsed.stem;
    } else if (a == "--verdict") {
      if (v != "身旺" && v != "身弱" && v != "从强" && v != "从弱") return bad("must be 身旺, 身弱, 从强 or 从弱");
      o.query.verdict = v;
    } else if (a == "--sex") {
      if (v != "男" && v != "女") return bad("must be 男 or 女");
      o.query.sex = v;
    } else if (a == "--born") {
      if (!parseBorn(v, o.query)) return bad("must be YEAR..YEAR, YEAR.., ..YEAR or YEAR");
    } else if (a == "--star") {
      o.query.star = tess::starNamed(v);
      if (!o.query.star) {
        error = "--star: no star named " + v + "; the stars are: " + starNames();
        return std::nullopt;
      }
    } else if (a == "--relation") {
      tess::RelationKind kind{};
      if (!tess::relationKindNamed(v, kind)) {
        error = "--relation: no relation kind named " + v + "; the kinds are: " + relationKindNames();
        return std::nullopt;
      }
      o.query.relation = kind;
    } else if (a == "--limit") {
      if (v.empty() || v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
        return bad("must be a whole number");
      o.query.limit = std::stoi(v);
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  const std::size_t allowed = o.action == "index" || o.action == "import" ? 1 : 0;
  if (o.positional.size() > allowed) {
    error = "unexpected argument " + o.positional.back();
    return std::nullopt;
  }
  if (o.action == "import" && o.positional.empty()) {
    error = "import needs a FILE.jsonl";
    return std::nullopt;
  }
  return o;
}

int runImport(const Options& o, CaseIndex& index) {
  const QString folder = o.folder.isEmpty() ? defaultFolder() : o.folder;
  const tess::ReadOutcome input = tess::readRegularFile(QString::fromStdString(o.positional[0]), kMaxImportBytes);
  if (!input) return cli::usageError(kName, "cannot read " + o.positional[0] + ": " + cli::readProblemText(input));
  if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
    return cli::usageError(kName, "cannot make the folder " + folder.toStdString());
  std::istringstream in(input.bytes.toStdString());
  tess::ReportOptions look;
  if (!o.optionsFile.empty()) {
    if (!std::ifstream(o.optionsFile)) return cli::usageError(kName, "cannot read --options " + o.optionsFile);
    look = tess::readReportOptions(o.optionsFile);
  }
  if (o.predictor) look.predictorInfo = *o.predictor;
  const vestrel::DateTime now = cli::localNow();
  int failures = 0;
  int written = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::string error;
    std::optional<tess::cases::CaseRecord> record;
    const json j = json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("request")) {
      record = tess::cases::caseFromJson(line, &error);
    } else if (auto request = cli::castRequestFromJson(line, error)) {
      record = tess::cases::CaseRecord{};
      record->request = request->request;
    }
    std::optional<QByteArray> rtf;
    if (record) rtf = tess::cases::caseReportRtf(*record, look, now, error);
    QString path;
    if (rtf) {
      // The name is taken by creating the file, so that a second import running at the same
      // time never picks it too and writes over this case.
      QString problem;
      path = tess::cases::createCaseFile(folder, record->request.name, problem);
      if (path.isEmpty()) {
        error = problem.toStdString();
        rtf.reset();
      } else if (const tess::WriteOutcome outcome = tess::writeFileAtomically(path, *rtf); !outcome) {
        QFile::remove(path);
        error = outcome.error.toStdString();
        rtf.reset();
      }
    }
    if (!rtf) {
      ++failures;
      std::cout << dump(json{{"error", error}}) << '\n';
      continue;
    }
    // The row is made from what this run wrote, in a transaction of its own, not from a read
    // of the file afterwards, which another program may have changed in between.
    tess::cases::CaseFile entry = tess::cases::caseFileFromBytes(QFileInfo(path).absoluteFilePath(), *rtf);
    const QFileInfo info(path);
    entry.size = info.size();
    entry.modified = info.lastModified().toMSecsSinceEpoch();
    if (!index.store({entry})) {
      ++failures;
      std::cerr << "tessarimbolux-cli cases: " << path.toStdString()
                << " was written but not indexed: " << index.error().toStdString() << '\n';
    }
    ++written;
    std::cout << dump(json{{"written", path.toStdString()}}) << '\n';
  }
  if (written >= 500) index.analyze();
  return failures > 0 ? 1 : 0;
}

int runCases(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << kHelp;
      return 0;
    }
  }
  std::string error;
  auto options = parse(args, error);
  if (!options) return cli::usageError(kName, error);
  int argc = 1;
  char name[] = "tessarimbolux-cli";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  CaseIndex index(options->db.isEmpty() ? defaultDatabase() : options->db);
  if (!index.open()) return cli::usageError(kName, "no usable case index: " + index.error().toStdString());
  if (!index.notice().isEmpty()) std::cerr << index.notice().toStdString() << '\n';
  // A corrupt index was moved aside and a new, empty one made: it is filled from the folder
  // before the question is answered, as the documents are the truth it lists.
  if (index.movedAside() && (options->action == "search" || options->action == "export")) {
    const QString folder = options->folder.isEmpty() ? defaultFolder() : options->folder;
    if (QFileInfo(folder).isDir()) {
      if (const auto rebuilt = index.syncFolder(folder); rebuilt.failed())
        return cli::usageError(kName, "cannot rebuild the case index: " + rebuilt.error.toStdString());
    }
  }

  if (options->action == "index") {
    const QString folder = options->positional.empty() ? defaultFolder()
                                                       : tess::pathFromNative(QByteArray::fromStdString(options->positional[0]));
    if (!QFileInfo(folder).isDir()) return cli::usageError(kName, "no such folder " + folder.toStdString());
    const auto report = index.syncFolder(folder);
    if (report.failed()) return cli::usageError(kName, "cannot store in the case index: " + report.error.toStdString());
    std::cout << dump(json{{"added", report.added}, {"updated", report.updated},
                           {"removed", report.removed}, {"unchanged", report.unchanged}})
              << '\n';
    return 0;
  }
  if (options->action == "search") {
    for (const CaseRow& row : index.search(options->query)) std::cout << dump(rowJson(row)) << '\n';
    if (!index.error().isEmpty()) return cli::usageError(kName, index.error().toStdString());
    return 0;
  }
  if (options->action == "export") {
    for (const CaseRow& row : index.search(CaseQuery{})) {
      const auto record = row.source == tess::cases::CaseSource::FileOnly ? std::nullopt : index.record(row.path);
      if (!record) continue;
      json j = json::parse(tess::cases::toJson(*record));
      putPath(j, row.path);
      j["saved"] = savedText(row.modified);
      if (row.pillarsMismatch) j["pillarsMismatch"] = *row.pillarsMismatch;
      std::cout << dump(j) << '\n';
    }
    return 0;
  }
  return runImport(*options, index);
}

const bool registered = cli::registerCommand(
    {kName, "the case library: index, search, export and import cases (JSON Lines)", &runCases});

}  // namespace
