#include "reverse/ui/reverse_lookup_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "qtbridge/qt_text.h"
#include "reverse/birth_form_target.h"
#include "reverse/birth_search.h"
#include "reverse/pillar_lists.h"
#include "reverse/reverse_lookup.h"
#include "reverse/typed_pillars.h"
#include "vocabulary/vocabulary.h"

namespace tess {

namespace {


QStringList stemEntries() {
  QStringList entries;
  for (vestrel::Stem stem : kStems) entries << qText(stem.name());
  return entries;
}

QStringList branchEntries(int stem) {
  QStringList entries;
  for (int branch : branchesOfPolarity(stem)) entries << qText(vestrel::Branch(branch).name());
  return entries;
}

QStringList pairEntries(const std::array<int, 12>& pairs) {
  QStringList entries;
  for (int pair : pairs) entries << qText(pillarName(vestrel::Pillar::fromCycle(pair)));
  return entries;
}

QComboBox* makeList(const char* name, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

void refill(QComboBox* combo, const QStringList& entries) {
  const QSignalBlocker quiet(combo);
  combo->clear();
  combo->addItems(entries);
}

QLabel* makeLabel(const QString& caption, QWidget* parent, const char* name = nullptr) {
  auto* label = new QLabel(caption, parent);
  if (name) label->setObjectName(QString::fromLatin1(name));
  return label;
}

// The stem a stem list shows; 甲 while it shows typed text that is no stem.
int stemOf(const QComboBox* combo) {
  return stemNamed(combo->currentText().toStdString()).value_or(vestrel::Stem(1)).number();
}

}  // namespace

ReverseLookupWindow::ReverseLookupWindow(std::function<QWidget*()> birthForm, QWidget* parent)
    : QWidget(parent), birthForm_(std::move(birthForm)) {
  setObjectName(QStringLiteral("frmftbz"));
  build();
  load();
}

void ReverseLookupWindow::build() {
  yearStemList_ = makeList("Combo1", this);
  yearBranchList_ = makeList("Combo11", this);
  monthList_ = makeList("Combo2", this);
  dayStemList_ = makeList("Combo3", this);
  dayBranchList_ = makeList("Combo31", this);
  hourList_ = makeList("Combo4", this);
  for (int i = 0; i < 4; ++i) {
    candidateYearOptions_[static_cast<unsigned>(i)] = new QRadioButton(this);
    candidateYearOptions_[static_cast<unsigned>(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i + 1));
  }
  candidateYearOptions_[0]->setChecked(true);
  listSearchButton_ = new QPushButton(QStringLiteral("反推"), this);
  listSearchButton_->setObjectName(QStringLiteral("Command1"));
  typedSearchButton_ = new QPushButton(QStringLiteral("反推"), this);
  typedSearchButton_->setObjectName(QStringLiteral("Command2"));
  typedPillarsBox_ = new QLineEdit(this);
  typedPillarsBox_->setObjectName(QStringLiteral("Text1"));
  messageLabel_ = makeLabel(QString(), this, "Label1");
  messageLabel_->setWordWrap(true);
  typedCaptionLabel_ = makeLabel(qText(kTypedCaption), this, "Label8");
  typedCaptionLabel_->setWordWrap(true);
  results_ = new QListWidget(this);
  results_->setObjectName(QStringLiteral("ResultList"));
  results_->setToolTip(QStringLiteral("单击一个时间,转到万年历"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(makeLabel(QStringLiteral("方式一"), this), 0, 0, 1, 3);
  grid->addWidget(makeLabel(QStringLiteral("年柱"), this), 1, 0);
  grid->addWidget(yearStemList_, 1, 1);
  grid->addWidget(yearBranchList_, 1, 2);
  grid->addWidget(candidateYearOptions_[0], 1, 3);
  grid->addWidget(candidateYearOptions_[1], 1, 4);
  grid->addWidget(makeLabel(QStringLiteral("月柱"), this), 2, 0);
  grid->addWidget(monthList_, 2, 1, 1, 2);
  grid->addWidget(candidateYearOptions_[2], 2, 3);
  grid->addWidget(candidateYearOptions_[3], 2, 4);
  grid->addWidget(makeLabel(QStringLiteral("日柱"), this), 3, 0);
  grid->addWidget(dayStemList_, 3, 1);
  grid->addWidget(dayBranchList_, 3, 2);
  grid->addWidget(makeLabel(QStringLiteral("时柱"), this), 4, 0);
  grid->addWidget(hourList_, 4, 1, 1, 2);
  grid->addWidget(listSearchButton_, 4, 3, 1, 2);
  grid->addWidget(typedCaptionLabel_, 5, 0, 1, 5);
  grid->addWidget(makeLabel(QStringLiteral("也可在此输入八字,空格分隔"), this), 6, 0, 1, 5);
  grid->addWidget(typedPillarsBox_, 7, 0, 1, 3);
  grid->addWidget(typedSearchButton_, 7, 3, 1, 2);
  grid->addWidget(messageLabel_, 8, 0, 1, 5);
  grid->addWidget(makeLabel(QStringLiteral("1901-2100年间全部相符的时间:"), this), 9, 0, 1, 5);
  grid->addWidget(results_, 10, 0, 1, 5);
  for (int column = 1; column <= 4; ++column) grid->setColumnStretch(column, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  // The window is 6075 twips wide; the messages under the lists use its full width.
  const QMargins m = grid->contentsMargins();
  typedCaptionLabel_->setMinimumWidth((6075 * logicalDpiX() + 720) / 1440 - m.left() - m.right());
  results_->setFixedHeight(results_->sizeHintForRow(0) > 0 ? results_->sizeHintForRow(0) * 5 : 90);

  connect(yearStemList_, &QComboBox::currentIndexChanged, this, [this] { yearStemChosen(); });
  connect(yearBranchList_, &QComboBox::currentIndexChanged, this, [this] { yearBranchChosen(); });
  connect(dayStemList_, &QComboBox::currentIndexChanged, this, [this] { dayStemChosen(); });
  connect(listSearchButton_, &QPushButton::clicked, this, [this] { searchWithLists(); });
  connect(typedSearchButton_, &QPushButton::clicked, this, [this] { searchTypedText(); });
  connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { itemClicked(item); });
}

void ReverseLookupWindow::load() {
  setWindowTitle(QStringLiteral("Tessarimbolux反推八字"));
  refill(yearStemList_, stemEntries());
  refill(dayStemList_, stemEntries());
  refill(yearBranchList_, branchEntries(1));
  refill(dayBranchList_, branchEntries(1));
  refill(monthList_, pairEntries(monthPairsOfYearStem(1)));
  refill(hourList_, pairEntries(hourPairsOfDayStem(1)));
  applyChoice(PillarChoice{});
}

// ---------------------------------------------------------------- the lists' rules

void ReverseLookupWindow::selectEntry(QComboBox* combo, int index) {
  const QSignalBlocker quiet(combo);
  combo->setCurrentIndex(index);
}

void ReverseLookupWindow::selectYearStem(int index) {
  selectEntry(yearStemList_, index);
  yearStemChosen();
}

void ReverseLookupWindow::selectYearBranch(int index) {
  selectEntry(yearBranchList_, index);
  yearBranchChosen();
}

void ReverseLookupWindow::selectDayStem(int index) {
  selectEntry(dayStemList_, index);
  dayStemChosen();
}

void ReverseLookupWindow::yearStemChosen() {
  const int stem = stemOf(yearStemList_);
  refill(yearBranchList_, branchEntries(stem));
  selectYearBranch(0);
  refill(monthList_, pairEntries(monthPairsOfYearStem(stem)));
  selectEntry(monthList_, 0);
}

void ReverseLookupWindow::yearBranchChosen() {
  const auto pillar = pillarNamed((yearStemList_->currentText() + yearBranchList_->currentText()).toStdString());
  if (!pillar) return;  // typed text that makes no year pillar: the options stay
  const CandidateYears candidates = candidateYearsOfPair(pillar->cycleNumber());
  for (int i = 0; i < 4; ++i) {
    QRadioButton* option = candidateYearOptions_[static_cast<unsigned>(i)];
    option->setText(QString::number(candidates.years[static_cast<unsigned>(i)]));
    option->setVisible(candidates.visible(i));
  }
}

void ReverseLookupWindow::dayStemChosen() {
  const int stem = stemOf(dayStemList_);
  refill(dayBranchList_, branchEntries(stem));
  selectEntry(dayBranchList_, 0);
  refill(hourList_, pairEntries(hourPairsOfDayStem(stem)));
  selectEntry(hourList_, 0);
}

void ReverseLookupWindow::applyChoice(const PillarChoice& c) {
  selectYearStem(c.yearStemIndex);
  selectYearBranch(c.yearBranchIndex);
  selectEntry(monthList_, c.monthIndex);
  selectDayStem(c.dayStemIndex);
  selectEntry(dayBranchList_, c.dayBranchIndex);
  selectEntry(hourList_, c.hourIndex);
}

// ---------------------------------------------------------------- reading and searching

PillarChoice ReverseLookupWindow::currentChoice() const {
  return {yearStemList_->currentIndex(), yearBranchList_->currentIndex(), monthList_->currentIndex(),
          dayStemList_->currentIndex(), dayBranchList_->currentIndex(), hourList_->currentIndex()};
}

std::optional<PillarChoice> ReverseLookupWindow::readLists(QString* message) const {
  const ListReading read = readListTexts(
      {yearStemList_->currentText().toStdString(), yearBranchList_->currentText().toStdString(),
       monthList_->currentText().toStdString(), dayStemList_->currentText().toStdString(),
       dayBranchList_->currentText().toStdString(), hourList_->currentText().toStdString()});
  if (message) *message = QString::fromStdString(read.message);
  return read.choice;
}

int ReverseLookupWindow::chosenCandidateYear() const {
  for (QRadioButton* option : candidateYearOptions_)
    if (option->isChecked()) return option->text().toInt();
  return candidateYearOptions_[0]->text().toInt();
}

BirthFormTarget* ReverseLookupWindow::formTarget() const {
  return dynamic_cast<BirthFormTarget*>(birthForm_ ? birthForm_() : nullptr);
}

vestrel::ChartCalendar& ReverseLookupWindow::calendar() {
  BirthFormTarget* form = formTarget();
  vestrel::ChartCalendar* control = form ? form->chartCalendar() : nullptr;
  return control ? *control : engine_;
}

void ReverseLookupWindow::searchWithLists() {
  QString message;
  const auto choice = readLists(&message);
  if (!choice) {
    messageLabel_->setText(message);
    results_->clear();
    return;
  }
  searchChoice(*choice);
}

void ReverseLookupWindow::searchTypedText() {
  applyChoice(PillarChoice{});
  const TypedPillars typed = parseTypedPillars(typedPillarsBox_->text().toStdString());
  if (typed.outcome != TypedPillars::Outcome::Parsed) clearResults();  // no stale answer
  if (typed.outcome == TypedPillars::Outcome::TooShort) return;
  typedCaptionLabel_->setText(QString::fromStdString(typed.caption));
  if (typed.outcome != TypedPillars::Outcome::Parsed) return;
  applyChoice(typed.choice);
  searchWithLists();
}

void ReverseLookupWindow::searchChoice(const PillarChoice& choice) {
  const LookupOutcome outcome = lookUpBirth(calendar(), choice, chosenCandidateYear());
  messageLabel_->setText(QString::fromStdString(outcome.resultText));
  results_->clear();
  for (double t : outcome.everyMatch) {
    auto* item = new QListWidgetItem(QString::fromStdString(formatFoundBirth(t)), results_);
    item->setData(Qt::UserRole, t);
  }
  if (outcome.forForm) handOver(*outcome.found);
}

void ReverseLookupWindow::clearResults() {
  messageLabel_->clear();
  results_->clear();
}

void ReverseLookupWindow::itemClicked(QListWidgetItem* item) {
  if (!item) return;
  messageLabel_->setText(item->text());
  // The candidate option follows the result shown ("1985/01/25 0:00" lies in the year pillar
  // of 1984): the candidates are sixty years apart, so one of them is that year or the one before.
  const int year = item->text().left(4).toInt();
  for (QRadioButton* option : candidateYearOptions_) {
    const int candidate = option->text().toInt();
    if (!option->isHidden() && (candidate == year || candidate == year - 1)) option->setChecked(true);
  }
  handOver(item->data(Qt::UserRole).toDouble());
}

void ReverseLookupWindow::handOver(double found) {
  if (BirthFormTarget* form = formTarget()) handOverToForm(*form, found);
}

// ---------------------------------------------------------------- window

void ReverseLookupWindow::mousePressEvent(QMouseEvent* event) {
  // Labels pass their clicks on; only the window's own background counts.
  if (!childAt(event->position().toPoint())) typedCaptionLabel_->setText(qText(kTypedCaption));
  QWidget::mousePressEvent(event);
}

// As a child window of the main window: a fixed single border with a close box only.
bool ReverseLookupWindow::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
      frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
  }
  if (event->type() == QEvent::Resize && isVisible()) fitFrame();
  return QWidget::event(event);
}

void ReverseLookupWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitFrame();
  if (!placed_) placeBesideForm();
}

// The frame keeps the size that shows the whole window.
void ReverseLookupWindow::fitFrame() {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    const QMargins m = frame->contentsMargins();
    frame->setFixedSize(width() + m.left() + m.right(), height() + m.top() + m.bottom());
  }
}

// The window opens with its top at the form's top and its left edge at the form's width.
void ReverseLookupWindow::placeBesideForm() {
  QWidget* form = birthForm_ ? birthForm_() : nullptr;
  if (!form) return;
  auto* formFrame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
  auto* ownFrame = qobject_cast<QMdiSubWindow*>(parentWidget());
  const QWidget* reference = formFrame ? static_cast<QWidget*>(formFrame) : form;
  QWidget* moved = ownFrame ? static_cast<QWidget*>(ownFrame) : this;
  moved->move(reference->width(), reference->y());
  placed_ = true;
}

}  // namespace tess
