#pragma once
// 命例库: the case library window. A table of every case in the case folder, found by words in
// names, tags and notes, by pillars, stems and branches by position, day master, verdict, sex,
// birth years, a star on any pillar, a relation kind, or as the cases that share the current
// chart's pillars. A double click opens
// the document, 重新排盘 casts it again on the birth-data form, tags and note are edited in the
// table and written into the document, and 删除 moves the file to the desktop's trash.
// The index follows the folder while the window is open.
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "cases/case_index.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QSpinBox;
class QTableView;

namespace tess::cases {

class CaseTableModel;

inline constexpr char kCaseLibraryTitle[] = "命例库";

class CaseLibraryWindow : public QWidget {
  Q_OBJECT
 public:
  // What the window asks or tells the user; tests answer in their place.
  struct Prompts {
    std::function<bool(QWidget* parent, const QString& question)> confirm;
    std::function<void(QWidget* parent, const QString& message)> inform;
  };
  // Which of the current chart's pillars a case must share.
  enum class SamePillars { Any = 0, AllFour = 1, DayAndMonth = 2 };
  // Folders at least this large show a progress bar while they are first indexed.
  static constexpr int kProgressThreshold = 100;

  CaseLibraryWindow(QString databasePath, QString caseFolder, QWidget* parent = nullptr);
  ~CaseLibraryWindow() override;

  void setPrompts(Prompts prompts) { prompts_ = std::move(prompts); }
  // Where "same pillars as the current chart" takes the pillars of the chart last cast from
  // (nothing before the first cast).
  using CurrentChart = std::function<std::optional<FourPillars>()>;
  void setCurrentChart(CurrentChart currentChart) { currentChart_ = std::move(currentChart); }

  // Opens the index when needed, brings it up to date with the folder and searches again.
  void refresh();
  // The search as the filters stand.
  CaseQuery query() const;

  CaseIndex* index() const { return index_.get(); }
  QTableView* table() const { return table_; }
  CaseTableModel* model() const { return model_; }
  QString caseFolder() const { return folder_; }

  // The actions on the rows of the table's selection (or current row).
  void openSelected();
  void recastSelected();
  void deleteSelected();

 signals:
  void openRequested(const QString& path);
  void recastRequested(const tess::ChartRequest& request);
  // The index was brought up to date (after start, a change on disk or an edit).
  void synced();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  bool ensureIndex();
  void syncFolder();
  void search();
  void watchFolder();
  const CaseRow* currentRow() const;
  // Each column as wide as its contents, except those the user sized.
  void fitColumns();

  QString databasePath_;
  QString folder_;
  std::unique_ptr<CaseIndex> index_;
  Prompts prompts_;
  CurrentChart currentChart_;
  QFileSystemWatcher watcher_;
  QTimer syncTimer_;    // gathers bursts of changes on disk into one sync
  QTimer searchTimer_;  // gathers typing into one search

  QLineEdit* searchBox_ = nullptr;
  std::array<QComboBox*, 4> pillarBoxes_{};  // editable: a pillar, a stem or a branch
  QComboBox* dayMasterBox_ = nullptr;
  QComboBox* verdictBox_ = nullptr;
  QComboBox* sexBox_ = nullptr;
  QComboBox* starBox_ = nullptr;      // a star on any pillar
  QComboBox* relationBox_ = nullptr;  // a relation kind among the eight characters
  QSpinBox* bornFrom_ = nullptr;
  QSpinBox* bornTo_ = nullptr;
  QComboBox* samePillarsBox_ = nullptr;
  QPushButton* recastButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QLabel* countLabel_ = nullptr;
  QTableView* table_ = nullptr;
  CaseTableModel* model_ = nullptr;
  QSortFilterProxyModel* sorter_ = nullptr;
  QSet<int> userSizedColumns_;
  bool fittingColumns_ = false;
};

}  // namespace tess::cases
