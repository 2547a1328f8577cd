#pragma once
// The rows of the case library as a table: one row per listed document, the columns the
// library window shows. Tags and note are editable; an edit goes through the writer, which
// stores it in the document, and shows only when that succeeded.
#include <QAbstractTableModel>

#include <functional>
#include <vector>

#include "cases/case_index.h"

namespace tess::cases {

// The tooltip of a row whose case record's pillars differ from those its birth data gives; the
// row's name and pillars are shown in red.
QString pillarsMismatchTip();

class CaseTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column {
    Name, Sex, Birth, Lunar, Place, YearPillar, MonthPillar, DayPillar, HourPillar, DayMaster,
    Verdict, Tags, Note, Saved, File, ColumnCount
  };
  // Writes the tags and note of the row into its document; false (and the reason) when not.
  using Writer = std::function<bool(const CaseRow& row, const QStringList& tags,
                                    const QString& note, QString& error)>;

  explicit CaseTableModel(QObject* parent = nullptr);

  void setRows(std::vector<CaseRow> rows);
  const std::vector<CaseRow>& rows() const { return rows_; }
  const CaseRow* rowAt(int row) const;
  void removeRowOf(const QString& path);
  void setWriter(Writer writer) { writer_ = std::move(writer); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 signals:
  // An edit could not be stored in the document.
  void writeFailed(const QString& path, const QString& error);

 private:
  std::vector<CaseRow> rows_;
  Writer writer_;
};

}  // namespace tess::cases
