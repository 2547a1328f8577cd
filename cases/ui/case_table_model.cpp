/*
 * Presents a vector of CaseRow as a flat Qt table of fifteen columns, with headers taken from
 * kHeaders in column order. setRows replaces every row under a model reset, and removeRowOf drops
 * the first row whose path matches. data, flags and setData reach rows through rowAt, which gives
 * null for an index outside the vector. Tags and note cells can be edited only on rows whose
 * source is not FileOnly, and an edit lands in the row only after the installed writer reports
 * success. Rows flagged with a pillar mismatch show their name and pillar cells in dark red, with
 * an explaining tooltip.
 */
#include "cases/ui/case_table_model.h"

#include <QBrush>
#include <QColor>
#include <QDateTime>
#include <QFileInfo>

#include "io/native_path.h"

namespace tess::cases {

namespace {

const char* const kHeaders[] = {"姓名", "性别", "出生时间", "农历", "出生地", "年柱", "月柱", "日柱",
                                "时柱", "日主", "旺衰", "标签", "备注", "保存时间", "文件"};
// Keeps the header texts and the Column enum in step, so adding a column without a header fails to
// compile.
static_assert(std::size(kHeaders) == CaseTableModel::ColumnCount);

}  // namespace

QString pillarsMismatchTip() {
  return QStringLiteral("命例记录里写的四柱与按其出生时间、历法和选项重新排出的不同；这里列出的是重新排出的四柱。");
}

CaseTableModel::CaseTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void CaseTableModel::setRows(std::vector<CaseRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

const CaseRow* CaseTableModel::rowAt(int row) const {
  // An invalid QModelIndex has row -1, so it takes the null branch here, and data and flags give
  // empty results for it.
  return row >= 0 && row < int(rows_.size()) ? &rows_[std::size_t(row)] : nullptr;
}

void CaseTableModel::removeRowOf(const QString& path) {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].path != path) continue;
    // Only the first match is removed, even when several rows share the path. The begin/end pair
    // brackets the erase so attached views drop exactly that row.
    beginRemoveRows({}, int(i), int(i));
    rows_.erase(rows_.begin() + long(i));
    endRemoveRows();
    return;
  }
}

int CaseTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(rows_.size());
}

int CaseTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant CaseTableModel::data(const QModelIndex& index, int role) const {
  const CaseRow* r = rowAt(index.row());
  if (!r) return {};
  // YearPillar through HourPillar are adjacent in the enum, so this range covers exactly the four
  // pillar columns.
  const bool pillar = index.column() >= YearPillar && index.column() <= HourPillar;
  // A row whose mismatch state is unknown (an empty optional) is drawn as matching.
  const bool mismatch = r->pillarsMismatch.value_or(false);
  if (role == Qt::ForegroundRole)
    return mismatch && (pillar || index.column() == Name) ? QVariant(QBrush(QColor(0xB0, 0x00, 0x00))) : QVariant();
  // UserRole passes through so the Saved column can hand sorting its raw milliseconds; every other
  // column gives the same value as for display.
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole && role != Qt::UserRole)
    return {};
  if (role == Qt::ToolTipRole) {
    // The tooltip shows the full display path, while the cell shows only its file name.
    if (index.column() == File) return displayPath(r->path);
    if (mismatch && (pillar || index.column() == Name)) return pillarsMismatchTip();
    return {};
  }
  switch (index.column()) {
    case Name: return r->name;
    case Sex: return r->sex;
    case Birth: return r->birth.trimmed();
    case Lunar: return r->lunar;
    case Place: return r->place;
    case YearPillar: return r->pillars[0];
    case MonthPillar: return r->pillars[1];
    case DayPillar: return r->pillars[2];
    case HourPillar: return r->pillars[3];
    case DayMaster: return r->dayMaster();
    case Verdict: return r->verdict;
    case Tags: return r->tags.join(u' ');
    case Note: return r->note;
    case Saved:
      // Sorted by the time itself, shown as a local time.
      if (role == Qt::UserRole) return r->modified;
      return QDateTime::fromMSecsSinceEpoch(r->modified).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    case File: return QFileInfo(displayPath(r->path)).fileName();
    default: return {};
  }
}

QVariant CaseTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
    return QAbstractTableModel::headerData(section, orientation, role);
  return QString::fromUtf8(kHeaders[section]);
}

Qt::ItemFlags CaseTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  const CaseRow* r = rowAt(index.row());
  if (r && r->source != CaseSource::FileOnly && (index.column() == Tags || index.column() == Note))
    f |= Qt::ItemIsEditable;
  return f;
}

bool CaseTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // The flags check also rejects rows outside the vector, because rowAt is null for them, so the
  // index into rows_ below is in range. Without a writer, every edit is refused.
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable) || !writer_) return false;
  CaseRow& r = rows_[std::size_t(index.row())];
  // Both values are copied so the writer always receives the complete new pair, with only one of
  // them changed.
  QStringList tags = r.tags;
  QString note = r.note;
  if (index.column() == Tags) {
    tags.clear();
    for (const std::string& t : splitTags(value.toString().toStdString())) tags.push_back(QString::fromStdString(t));
  } else {
    // One line: line breaks typed or pasted become blanks.
    note = value.toString();
    note.replace(QLatin1String("\r\n"), QLatin1String(" "));
    note.replace(u'\n', u' ').replace(u'\r', u' ').replace(QChar::LineSeparator, u' ');
    note = note.trimmed();
  }
  // An edit that changes nothing counts as success without calling the writer.
  if (tags == r.tags && note == r.note) return true;
  QString error;
  if (!writer_(r, tags, note, error)) {
    emit writeFailed(r.path, error);
    return false;
  }
  // The row is updated only after a successful write, so a failed write leaves the cell showing
  // what the document still holds.
  r.tags = tags;
  r.note = note;
  emit dataChanged(index, index);
  return true;
}

}  // namespace tess::cases
