/*
 * Runs the case library window, which searches a CaseIndex opened lazily on a database file and
 * kept in step with a watched case folder. Changes on disk restart a 300 ms timer that syncs the
 * folder and searches. Edits to any filter restart a 150 ms timer, so typing gathers into one
 * search. A search builds a CaseQuery from the widgets, loads a capped page of rows into the table
 * model behind a sorting proxy, refits the columns and updates the count label. Tag and note edits
 * in the table go through the model's writer into the document and then refresh that file's index
 * entry. The index is opened by the refresh that showEvent schedules, and search does nothing
 * until it is open.
 */
#include "cases/ui/case_library_window.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QValidator>
#include <QVBoxLayout>

#include "cases/case_report.h"
#include "cases/ui/case_table_model.h"
#include "io/native_path.h"
#include "vocabulary/vocabulary.h"

namespace tess::cases {

namespace {

// Both arrays are indexed 0..3 as year, month, day, hour, the same order as pillarBoxes_ and the
// query's pillars.
const char* const kPositionNames[] = {"年柱", "月柱", "日柱", "时柱"};
const char* const kPositionObjects[] = {"yearFilter", "monthFilter", "dayFilter", "hourFilter"};

// The same text is shown as the no-filter choice in the combos and spin boxes and is parsed back
// by UpperYearBox.
QString any() { return QStringLiteral("不限"); }

// The choice of a filter combo, empty for "不限".
std::string choice(const QComboBox* box) {
  // Index 0 is the "不限" entry that combo() prepends; -1 (nothing chosen) also yields an empty
  // choice.
  return box->currentIndex() <= 0 ? std::string() : box->currentText().toStdString();
}

// The upper birth-year bound: 1901..2100, with 不限 (no bound) one step above 2100, where an
// upper bound is cleared; typing 不限 clears it too.
class UpperYearBox : public QSpinBox {
 public:
  // The value one past the highest real year stands for "no upper bound" and is displayed as 不限.
  static constexpr int kNoBound = 2101;
  explicit UpperYearBox(QWidget* parent) : QSpinBox(parent) {
    setRange(1901, kNoBound);
    setValue(kNoBound);
  }

 protected:
  QString textFromValue(int value) const override {
    return value == kNoBound ? any() : QSpinBox::textFromValue(value);
  }
  int valueFromText(const QString& text) const override {
    return text.trimmed() == any() ? kNoBound : QSpinBox::valueFromText(text);
  }
  QValidator::State validate(QString& text, int& pos) const override {
    const QString t = text.trimmed();
    if (t == any()) return QValidator::Acceptable;
    // A prefix of 不限, such as "不", is Intermediate so the user can finish typing it instead of
    // having it rejected.
    if (!t.isEmpty() && any().startsWith(t)) return QValidator::Intermediate;
    return QSpinBox::validate(text, pos);
  }
};

// No column grows wider than this when fitted to its contents (the note may be long).
constexpr int kWidestFittedColumn = 320;

}  // namespace

// The constructor only wires widgets and timers; the index is opened later, by refresh.
CaseLibraryWindow::CaseLibraryWindow(QString databasePath, QString caseFolder, QWidget* parent)
    : QWidget(parent), databasePath_(std::move(databasePath)), folder_(std::move(caseFolder)) {
  setObjectName(QStringLiteral("frmmlk"));
  setWindowTitle(QString::fromUtf8(kCaseLibraryTitle));
  // The default prompts are message boxes; setPrompts replaces them.
  prompts_.confirm = [](QWidget* p, const QString& q) {
    return QMessageBox::question(p, QString::fromUtf8(kCaseLibraryTitle), q) == QMessageBox::Yes;
  };
  prompts_.inform = [](QWidget* p, const QString& m) {
    QMessageBox::information(p, QString::fromUtf8(kCaseLibraryTitle), m);
  };
  syncTimer_.setSingleShot(true);
  syncTimer_.setInterval(300);
  // Single-shot and restarted on each directory change, so a burst of changes leads to one sync
  // 300 ms after the last.
  connect(&syncTimer_, &QTimer::timeout, this, [this] {
    syncFolder();
    search();
  });
  searchTimer_.setSingleShot(true);
  searchTimer_.setInterval(150);
  connect(&searchTimer_, &QTimer::timeout, this, &CaseLibraryWindow::search);
  connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { syncTimer_.start(); });
  build();
}

CaseLibraryWindow::~CaseLibraryWindow() = default;

void CaseLibraryWindow::build() {
  auto* layout = new QVBoxLayout(this);
  // Restarting the search timer on each change delays the search until 150 ms after the last edit.
  const auto later = [this] { searchTimer_.start(); };

  auto* top = new QHBoxLayout;
  searchBox_ = new QLineEdit(this);
  searchBox_->setObjectName(QStringLiteral("searchBox"));
  searchBox_->setPlaceholderText(QStringLiteral("搜索姓名、标签、备注"));
  searchBox_->setClearButtonEnabled(true);
  connect(searchBox_, &QLineEdit::textChanged, this, later);
  top->addWidget(searchBox_, 1);
  recastButton_ = new QPushButton(QStringLiteral("重新排盘"), this);
  recastButton_->setObjectName(QStringLiteral("recastButton"));
  recastButton_->setToolTip(QStringLiteral("按命例排盘时的选择（历法、子时换日、夏令时、四柱横排、称骨、流年）重新排出所选命例"));
  connect(recastButton_, &QPushButton::clicked, this, &CaseLibraryWindow::recastSelected);
  top->addWidget(recastButton_);
  deleteButton_ = new QPushButton(QStringLiteral("删除"), this);
  deleteButton_->setObjectName(QStringLiteral("deleteButton"));
  deleteButton_->setToolTip(QStringLiteral("把所选命例的文件移到回收站"));
  connect(deleteButton_, &QPushButton::clicked, this, &CaseLibraryWindow::deleteSelected);
  top->addWidget(deleteButton_);
  layout->addLayout(top);

  auto* filters = new QHBoxLayout;
  const auto text = [](std::string_view t) { return QString::fromUtf8(t.data(), qsizetype(t.size())); };
  QStringList stems, branches, pairs;
  for (vestrel::Stem s : kStems) stems << text(s.name());
  for (vestrel::Branch b : kBranches) branches << text(b.name());
  for (vestrel::Pillar p : kPillars) pairs << text(pillarName(p));
  // Each pillar box starts with an empty item meaning no filter, followed by pillars, stems and
  // branches; typing is capped at two characters, enough for a pillar such as 甲子.
  for (int p = 0; p < 4; ++p) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(kPositionObjects[p]));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItem(QString());
    box->addItems(pairs);
    box->addItems(stems);
    box->addItems(branches);
    box->setMaxVisibleItems(20);
    box->lineEdit()->setPlaceholderText(QString::fromUtf8(kPositionNames[p]));
    box->lineEdit()->setMaxLength(2);
    box->setToolTip(QStringLiteral("%1：干支（甲子）、天干（甲）或地支（子）").arg(QString::fromUtf8(kPositionNames[p])));
    box->setMinimumContentsLength(3);
    // The typed text is checked on a throwaway filter only to colour it red when it does not
    // parse; the search is scheduled either way.
    connect(box, &QComboBox::currentTextChanged, this, [box, later](const QString& typed) {
      PillarFilter probe;
      const bool ok = setPillarFilter(probe, typed.trimmed().toStdString());
      box->lineEdit()->setStyleSheet(ok ? QString() : QStringLiteral("color: red"));
      later();
    });
    pillarBoxes_[std::size_t(p)] = box;
    filters->addWidget(box);
  }
  // combo captures the filter row by reference and prepends 不限, so index 0 of each of these boxes
  // is the no-filter choice that choice() expects.
  const auto combo = [&](const char* object, const QString& tip, QStringList items) {
    auto* label = new QLabel(tip, this);
    filters->addWidget(label);
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(object));
    box->setToolTip(tip);
    box->setAccessibleName(tip);
    label->setBuddy(box);
    items.prepend(any());
    box->addItems(items);
    connect(box, &QComboBox::currentIndexChanged, this, later);
    filters->addWidget(box);
    return box;
  };
  dayMasterBox_ = combo("dayMasterFilter", QStringLiteral("日主"), stems);
  verdictBox_ = combo("verdictFilter", QStringLiteral("旺衰"),
                      {QStringLiteral("身旺"), QStringLiteral("身弱"), QStringLiteral("从强"), QStringLiteral("从弱")});
  sexBox_ = combo("sexFilter", QStringLiteral("性别"), {QStringLiteral("男"), QStringLiteral("女")});
  QStringList stars, kinds;
  for (const StarInfo& star : starTable()) stars << text(star.name);
  for (int k = 0; k < kRelationKindCount; ++k) kinds << text(relationKindName(static_cast<RelationKind>(k)));
  starBox_ = combo("starFilter", QStringLiteral("神煞"), stars);
  starBox_->setToolTip(QStringLiteral("神煞：任一柱上有此神煞的命例"));
  starBox_->setMaxVisibleItems(20);
  relationBox_ = combo("relationFilter", QStringLiteral("刑冲合会"), kinds);
  relationBox_->setToolTip(QStringLiteral("刑冲合会：八字之间有此关系的命例"));
  filters->addWidget(new QLabel(QStringLiteral("出生年"), this));
  // The lower bound is cleared at its bottom, the upper one at its top.
  bornFrom_ = new QSpinBox(this);
  // The minimum 1900 is shown as 不限 by the special value text, and query() treats only values
  // above it as a bound.
  bornFrom_->setRange(1900, 2100);  // 1900: no bound
  bornFrom_->setSpecialValueText(any());
  bornFrom_->setValue(1900);
  bornTo_ = new UpperYearBox(this);
  for (QSpinBox* spin : {bornFrom_, bornTo_}) {
    connect(spin, &QSpinBox::valueChanged, this, later);
    filters->addWidget(spin);
    if (spin == bornFrom_) filters->addWidget(new QLabel(QStringLiteral("至"), this));
  }
  bornFrom_->setObjectName(QStringLiteral("bornFrom"));
  bornFrom_->setAccessibleName(QStringLiteral("出生年自"));
  bornTo_->setObjectName(QStringLiteral("bornTo"));
  bornTo_->setAccessibleName(QStringLiteral("出生年至"));
  samePillarsBox_ = new QComboBox(this);
  samePillarsBox_->setObjectName(QStringLiteral("samePillars"));
  samePillarsBox_->addItems({QStringLiteral("不比对当前命盘"), QStringLiteral("四柱与当前命盘相同"),
                             QStringLiteral("日柱月柱与当前命盘相同")});
  samePillarsBox_->setToolTip(QStringLiteral("先排一个命盘，再找与它柱相同的命例"));
  connect(samePillarsBox_, &QComboBox::currentIndexChanged, this, later);
  filters->addWidget(samePillarsBox_);
  filters->addStretch(1);
  layout->addLayout(filters);

  model_ = new CaseTableModel(this);
  // After a successful write, the file's index entry is refreshed so that searches see the new
  // tags and note; a failed write returns false with the error left in `error`.
  model_->setWriter([this](const CaseRow& row, const QStringList& tags, const QString& note, QString& error) {
    std::vector<std::string> list;
    for (const QString& t : tags) list.push_back(t.toStdString());
    if (!writeTagsAndNote(row.path, list, note.toStdString(), error)) return false;
    if (index_) index_->refreshFile(row.path);
    return true;
  });
  connect(model_, &CaseTableModel::writeFailed, this, [this](const QString& path, const QString& error) {
    prompts_.inform(this, QStringLiteral("无法把标签和备注写入“%1”：%2")
                              .arg(QDir::toNativeSeparators(displayPath(path)), error));
  });
  sorter_ = new QSortFilterProxyModel(this);
  sorter_->setSourceModel(model_);
  // Sorting uses the model's UserRole data rather than the displayed text.
  sorter_->setSortRole(Qt::UserRole);
  sorter_->setSortLocaleAware(true);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("caseTable"));
  table_->setModel(sorter_);
  table_->setSortingEnabled(true);
  // The table opens sorted with the most recently saved case first.
  table_->sortByColumn(CaseTableModel::Saved, Qt::DescendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked |
                          QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setStretchLastSection(true);
  // Columns fit their contents until the user sets a width, which is then kept.
  connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
    if (!fittingColumns_) userSizedColumns_.insert(column);
  });
  table_->setWordWrap(false);
  // A double click (or Enter) opens the document; on tags and note it edits them instead.
  connect(table_, &QTableView::activated, this, [this](const QModelIndex& index) {
    const int column = index.column();
    if (column != CaseTableModel::Tags && column != CaseTableModel::Note) openSelected();
  });
  layout->addWidget(table_, 1);
  countLabel_ = new QLabel(this);
  countLabel_->setObjectName(QStringLiteral("caseCount"));
  layout->addWidget(countLabel_);
  resize(960, 480);
}

// A closed or failed index is replaced by a new one. If opening fails, index_ stays set but
// closed, so search returns early until a later refresh opens it.
bool CaseLibraryWindow::ensureIndex() {
  if (index_ && index_->isOpen()) return true;
  index_ = std::make_unique<CaseIndex>(databasePath_);
  if (!index_->open()) {
    prompts_.inform(this, QStringLiteral("无法打开命例索引“%1”：%2")
                              .arg(QDir::toNativeSeparators(databasePath_), index_->error()));
    return false;
  }
  if (!index_->notice().isEmpty()) prompts_.inform(this, index_->notice());
  return true;
}

void CaseLibraryWindow::syncFolder() {
  if (!ensureIndex()) return;
  // The folder is created first so that the sync and the watcher have a directory to work on.
  QDir().mkpath(folder_);
  std::unique_ptr<QProgressDialog> progress;
  const SyncReport report = index_->syncFolder(folder_, [&](int done, int total) {
    // Small folders get no dialog; the dialog is created on the first report whose total reaches
    // kProgressThreshold.
    if (total < kProgressThreshold) return true;
    if (!progress) {
      progress = std::make_unique<QProgressDialog>(QStringLiteral("正在建立命例索引……"),
                                                   QStringLiteral("取消"), 0, total, this);
      progress->setObjectName(QStringLiteral("indexProgress"));
      progress->setWindowTitle(QString::fromUtf8(kCaseLibraryTitle));
      progress->setWindowModality(Qt::WindowModal);
      progress->setMinimumDuration(0);
    }
    progress->setValue(done);
    // Processing events keeps the window responsive and lets the Cancel click register; returning
    // false asks the index to stop.
    QCoreApplication::processEvents();
    return !progress->wasCanceled();
  });
  if (report.cancelled)
    countLabel_->setText(QStringLiteral("索引未完成：下次打开命例库时继续。"));
  // The watch is set after the sync because the folder may exist only now.
  watchFolder();
  emit synced();
}

void CaseLibraryWindow::watchFolder() {
  // A path is added only once, and only when it is a directory.
  if (!watcher_.directories().contains(folder_) && QFileInfo(folder_).isDir()) watcher_.addPath(folder_);
}

CaseQuery CaseLibraryWindow::query() const {
  CaseQuery q;
  q.text = searchBox_->text().trimmed().toStdString();
  for (int p = 0; p < 4; ++p)
    setPillarFilter(q.pillars[std::size_t(p)], pillarBoxes_[std::size_t(p)]->currentText().trimmed().toStdString());
  q.dayMaster = choice(dayMasterBox_);
  q.verdict = choice(verdictBox_);
  q.sex = choice(sexBox_);
  q.star = starNamed(choice(starBox_));
  RelationKind kind{};
  if (relationKindNamed(choice(relationBox_), kind)) q.relation = kind;
  // A lower year at the minimum (1900) and an upper year at kNoBound (2101) both leave that side
  // of the range open.
  if (bornFrom_->value() > bornFrom_->minimum()) q.bornFrom = bornFrom_->value();
  if (bornTo_->value() < UpperYearBox::kNoBound) q.bornTo = bornTo_->value();
  // The cast relies on the combo's items being in the same order as SamePillars: 0 Any, 1 AllFour,
  // 2 DayAndMonth.
  const auto same = static_cast<SamePillars>(samePillarsBox_->currentIndex());
  const auto current = same != SamePillars::Any && currentChart_ ? currentChart_() : std::nullopt;
  // The current chart's pillars override whatever was typed in those pillar boxes: day and month
  // always, and year and hour only for AllFour.
  if (current) {
    setPillarFilter(q.at(PillarPosition::Day), current->day);
    setPillarFilter(q.at(PillarPosition::Month), current->month);
    if (same == SamePillars::AllFour) {
      setPillarFilter(q.at(PillarPosition::Year), current->year);
      setPillarFilter(q.at(PillarPosition::Hour), current->hour);
    }
  }
  return q;
}

void CaseLibraryWindow::search() {
  // Until the index is open, a search does nothing and the table keeps its rows.
  if (!index_ || !index_->isOpen()) return;
  // The newest matches only: a list of tens of thousands is read by nobody, and making a row of
  // each match would hold up every search.
  CasePage page = index_->searchPage(query(), kPageRows);
  const int shown = int(page.rows.size());
  model_->setRows(std::move(page.rows));
  fitColumns();
  // With more matches than rows shown, say 5000 matches and kPageRows rows, the label names all
  // three numbers; otherwise it gives the total and the number shown.
  QString text = page.matches > shown
                     ? QStringLiteral("共 %1 个命例，符合 %2 个，显示最近保存的 %3 个")
                           .arg(index_->count()).arg(page.matches).arg(shown)
                     : QStringLiteral("共 %1 个命例，显示 %2 个").arg(index_->count()).arg(shown);
  // A same-pillars choice with no chart cast yet still searches, without the pillar condition, and
  // says so in the label.
  if (samePillarsBox_->currentIndex() > 0 && !(currentChart_ && currentChart_()))
    text += QStringLiteral("（还没有排盘，无法比对当前命盘）");
  countLabel_->setText(text);
}

void CaseLibraryWindow::fitColumns() {
  fittingColumns_ = true;
  // The last column is left out because it stretches to the window's edge.
  const int last = model_->columnCount() - 1;  // stretched to the window's edge
  for (int column = 0; column < last; ++column) {
    if (userSizedColumns_.contains(column)) continue;
    table_->resizeColumnToContents(column);
    // Fitted widths are capped at kWidestFittedColumn, so a long note does not push the other
    // columns out of view.
    if (table_->columnWidth(column) > kWidestFittedColumn) table_->setColumnWidth(column, kWidestFittedColumn);
  }
  fittingColumns_ = false;
}

void CaseLibraryWindow::refresh() {
  syncFolder();
  search();
}

void CaseLibraryWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  searchBox_->setFocus();
  // Changes made while the window was closed are picked up as it opens.
  QTimer::singleShot(0, this, &CaseLibraryWindow::refresh);
}

const CaseRow* CaseLibraryWindow::currentRow() const {
  const QModelIndex current = table_->currentIndex();
  if (!current.isValid()) return nullptr;
  // The view's index refers to the sorted proxy, so it is mapped back to the model row. The
  // pointer is good only until the model's rows change.
  return model_->rowAt(sorter_->mapToSource(current).row());
}

void CaseLibraryWindow::openSelected() {
  if (const CaseRow* row = currentRow()) emit openRequested(row->path);
}

void CaseLibraryWindow::recastSelected() {
  const CaseRow* row = currentRow();
  if (!row) return;
  // FileOnly rows, or rows seen without an index, have no stored record, so they get the "not a
  // case report" message.
  const auto record = row->source == CaseSource::FileOnly || !index_ ? std::nullopt : index_->record(row->path);
  if (!record) {
    prompts_.inform(this, QStringLiteral("“%1”不是命例报告，无法重新排盘。").arg(QFileInfo(displayPath(row->path)).fileName()));
    return;
  }
  emit recastRequested(record->request);
}

void CaseLibraryWindow::deleteSelected() {
  const CaseRow* row = currentRow();
  if (!row) return;
  const QString path = row->path;
  const QString shown = displayPath(path);
  if (!prompts_.confirm(this, QStringLiteral("把“%1”移到回收站吗？").arg(QFileInfo(shown).fileName()))) return;
  // The trash is reached through Qt, which names files in UTF-8 only: a file whose name is
  // not UTF-8 stays where it is, and in the list, rather than seem gone.
  QString trashed;
  // A file that no longer exists is only dropped from the index and list; an existing one must be
  // moved to the trash first, and a name with raw bytes is refused.
  if (fileStatus(path).exists && (hasRawBytes(path) || !QFile::moveToTrash(path, &trashed))) {
    prompts_.inform(this, QStringLiteral("无法把“%1”移到回收站。").arg(QDir::toNativeSeparators(shown)));
    return;
  }
  if (index_) index_->removeFile(path);
  model_->removeRowOf(path);
  // The count is updated in place rather than by a new search, so the other rows stay as they are.
  if (index_) countLabel_->setText(QStringLiteral("共 %1 个命例，显示 %2 个").arg(index_->count()).arg(model_->rowCount()));
}

}  // namespace tess::cases
