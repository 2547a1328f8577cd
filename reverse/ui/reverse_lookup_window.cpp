#include "reverse/ui/frmftbz.h"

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

#include "casting/vocabulary/vocabulary.h"
#include "reverse/birth_form_target.h"
#include "reverse/birth_search.h"
#include "reverse/pillar_lists.h"
#include "reverse/reverse_lookup.h"
#include "reverse/typed_pillars.h"

namespace tess {

namespace {

QString text(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QStringList stemEntries() {
  QStringList entries;
  for (int stem = 1; stem <= kStemCount; ++stem) entries << text(StemNames[stem]);
  return entries;
}

QStringList branchEntries(int stem) {
  QStringList entries;
  for (int branch : branchesOfPolarity(stem)) entries << text(BranchNames[branch]);
  return entries;
}

QStringList pairEntries(const std::array<int, 12>& pairs) {
  QStringList entries;
  for (int pair : pairs) entries << text(SixtyJiazi[pair]);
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
  const int stem = stemNumber(combo->currentText().toStdString());
  return stem == 0 ? 1 : stem;
}

}  // namespace

frmftbz::frmftbz(std::function<QWidget*()> birthForm, QWidget* parent)
    : QWidget(parent), birthForm_(std::move(birthForm)) {
  setObjectName(QStringLiteral("frmftbz"));
  build();
  load();
}

void frmftbz::build() {
  combo1_ = makeList("Combo1", this);
  combo11_ = makeList("Combo11", this);
  combo2_ = makeList("Combo2", this);
  combo3_ = makeList("Combo3", this);
  combo31_ = makeList("Combo31", this);
  combo4_ = makeList("Combo4", this);
  for (int i = 0; i < 4; ++i) {
    options_[static_cast<unsigned>(i)] = new QRadioButton(this);
    options_[static_cast<unsigned>(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i + 1));
  }
  options_[0]->setChecked(true);
  command1_ = new QPushButton(QStringLiteral("反推"), this);
  command1_->setObjectName(QStringLiteral("Command1"));
  command2_ = new QPushButton(QStringLiteral("反推"), this);
  command2_->setObjectName(QStringLiteral("Command2"));
  text1_ = new QLineEdit(this);
  text1_->setObjectName(QStringLiteral("Text1"));
  label1_ = makeLabel(QString(), this, "Label1");
  label1_->setWordWrap(true);
  label8_ = makeLabel(text(kTypedCaption), this, "Label8");
  label8_->setWordWrap(true);
  results_ = new QListWidget(this);
  results_->setObjectName(QStringLiteral("ResultList"));
  results_->setToolTip(QStringLiteral("单击一个时间,转到万年历"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(makeLabel(QStringLiteral("方式一"), this), 0, 0, 1, 3);
  grid->addWidget(makeLabel(QStringLiteral("年柱"), this), 1, 0);
  grid->addWidget(combo1_, 1, 1);
  grid->addWidget(combo11_, 1, 2);
  grid->addWidget(options_[0], 1, 3);
  grid->addWidget(options_[1], 1, 4);
  grid->addWidget(makeLabel(QStringLiteral("月柱"), this), 2, 0);
  grid->addWidget(combo2_, 2, 1, 1, 2);
  grid->addWidget(options_[2], 2, 3);
  grid->addWidget(options_[3], 2, 4);
  grid->addWidget(makeLabel(QStringLiteral("日柱"), this), 3, 0);
  grid->addWidget(combo3_, 3, 1);
  grid->addWidget(combo31_, 3, 2);
  grid->addWidget(makeLabel(QStringLiteral("时柱"), this), 4, 0);
  grid->addWidget(combo4_, 4, 1, 1, 2);
  grid->addWidget(command1_, 4, 3, 1, 2);
  grid->addWidget(label8_, 5, 0, 1, 5);
  grid->addWidget(makeLabel(QStringLiteral("也可在此输入八字,空格分隔"), this), 6, 0, 1, 5);
  grid->addWidget(text1_, 7, 0, 1, 3);
  grid->addWidget(command2_, 7, 3, 1, 2);
  grid->addWidget(label1_, 8, 0, 1, 5);
  grid->addWidget(makeLabel(QStringLiteral("1901-2100年间全部相符的时间:"), this), 9, 0, 1, 5);
  grid->addWidget(results_, 10, 0, 1, 5);
  for (int column = 1; column <= 4; ++column) grid->setColumnStretch(column, 1);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  // The window is 6075 twips wide; the messages under the lists use its full width.
  const QMargins m = grid->contentsMargins();
  label8_->setMinimumWidth((6075 * logicalDpiX() + 720) / 1440 - m.left() - m.right());
  results_->setFixedHeight(results_->sizeHintForRow(0) > 0 ? results_->sizeHintForRow(0) * 5 : 90);

  connect(combo1_, &QComboBox::currentIndexChanged, this, [this] { yearStemChosen(); });
  connect(combo11_, &QComboBox::currentIndexChanged, this, [this] { yearBranchChosen(); });
  connect(combo3_, &QComboBox::currentIndexChanged, this, [this] { dayStemChosen(); });
  connect(command1_, &QPushButton::clicked, this, [this] { searchWithLists(); });
  connect(command2_, &QPushButton::clicked, this, [this] { searchTypedText(); });
  connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { itemClicked(item); });
}

void frmftbz::load() {
  setWindowTitle(QStringLiteral("Tessarimbolux反推八字"));
  refill(combo1_, stemEntries());
  refill(combo3_, stemEntries());
  refill(combo11_, branchEntries(1));
  refill(combo31_, branchEntries(1));
  refill(combo2_, pairEntries(monthPairsOfYearStem(1)));
  refill(combo4_, pairEntries(hourPairsOfDayStem(1)));
  applyChoice(PillarChoice{});
}

// ---------------------------------------------------------------- the lists' rules

void frmftbz::selectEntry(QComboBox* combo, int index) {
  const QSignalBlocker quiet(combo);
  combo->setCurrentIndex(index);
}

void frmftbz::selectYearStem(int index) {
  selectEntry(combo1_, index);
  yearStemChosen();
}

void frmftbz::selectYearBranch(int index) {
  selectEntry(combo11_, index);
  yearBranchChosen();
}

void frmftbz::selectDayStem(int index) {
  selectEntry(combo3_, index);
  dayStemChosen();
}

void frmftbz::yearStemChosen() {
  const int stem = stemOf(combo1_);
  refill(combo11_, branchEntries(stem));
  selectYearBranch(0);
  refill(combo2_, pairEntries(monthPairsOfYearStem(stem)));
  selectEntry(combo2_, 0);
}

void frmftbz::yearBranchChosen() {
  const int pair = pairPosition((combo1_->currentText() + combo11_->currentText()).toStdString());
  if (pair == 0) return;  // typed text that makes no year pillar: the options stay
  const CandidateYears candidates = candidateYearsOfPair(pair);
  for (int i = 0; i < 4; ++i) {
    QRadioButton* option = options_[static_cast<unsigned>(i)];
    option->setText(QString::number(candidates.years[static_cast<unsigned>(i)]));
    option->setVisible(candidates.visible(i));
  }
}

void frmftbz::dayStemChosen() {
  const int stem = stemOf(combo3_);
  refill(combo31_, branchEntries(stem));
  selectEntry(combo31_, 0);
  refill(combo4_, pairEntries(hourPairsOfDayStem(stem)));
  selectEntry(combo4_, 0);
}

void frmftbz::applyChoice(const PillarChoice& c) {
  selectYearStem(c.yearStemIndex);
  selectYearBranch(c.yearBranchIndex);
  selectEntry(combo2_, c.monthIndex);
  selectDayStem(c.dayStemIndex);
  selectEntry(combo31_, c.dayBranchIndex);
  selectEntry(combo4_, c.hourIndex);
}

// ---------------------------------------------------------------- reading and searching

PillarChoice frmftbz::currentChoice() const {
  return {combo1_->currentIndex(), combo11_->currentIndex(), combo2_->currentIndex(),
          combo3_->currentIndex(), combo31_->currentIndex(), combo4_->currentIndex()};
}

std::optional<PillarChoice> frmftbz::readLists(QString* message) const {
  const ListReading read = readListTexts(
      {combo1_->currentText().toStdString(), combo11_->currentText().toStdString(),
       combo2_->currentText().toStdString(), combo3_->currentText().toStdString(),
       combo31_->currentText().toStdString(), combo4_->currentText().toStdString()});
  if (message) *message = QString::fromStdString(read.message);
  return read.choice;
}

int frmftbz::chosenCandidateYear() const {
  for (QRadioButton* option : options_)
    if (option->isChecked()) return option->text().toInt();
  return options_[0]->text().toInt();
}

BirthFormTarget* frmftbz::formTarget() const {
  return dynamic_cast<BirthFormTarget*>(birthForm_ ? birthForm_() : nullptr);
}

vestrel::CalendarMethods& frmftbz::calendar() {
  BirthFormTarget* form = formTarget();
  vestrel::CalendarMethods* control = form ? form->calendarMethods() : nullptr;
  return control ? *control : engine_;
}

void frmftbz::searchWithLists() {
  QString message;
  const auto choice = readLists(&message);
  if (!choice) {
    label1_->setText(message);
    results_->clear();
    return;
  }
  searchChoice(*choice);
}

void frmftbz::searchTypedText() {
  applyChoice(PillarChoice{});
  const TypedPillars typed = parseTypedPillars(text1_->text().toStdString());
  if (typed.outcome != TypedPillars::Outcome::Parsed) clearResults();  // no stale answer
  if (typed.outcome == TypedPillars::Outcome::TooShort) return;
  label8_->setText(QString::fromStdString(typed.caption));
  if (typed.outcome != TypedPillars::Outcome::Parsed) return;
  applyChoice(typed.choice);
  searchWithLists();
}

void frmftbz::searchChoice(const PillarChoice& choice) {
  const LookupOutcome outcome = lookUpBirth(calendar(), choice, chosenCandidateYear());
  label1_->setText(QString::fromStdString(outcome.resultText));
  results_->clear();
  for (double t : outcome.everyMatch) {
    auto* item = new QListWidgetItem(QString::fromStdString(formatFoundBirth(t)), results_);
    item->setData(Qt::UserRole, t);
  }
  if (outcome.forForm) handOver(*outcome.found);
}

void frmftbz::clearResults() {
  label1_->clear();
  results_->clear();
}

void frmftbz::itemClicked(QListWidgetItem* item) {
  if (!item) return;
  label1_->setText(item->text());
  // The candidate option follows the result shown ("1985/01/25 0:00" lies in the year pillar
  // of 1984): the candidates are sixty years apart, so one of them is that year or the one before.
  const int year = item->text().left(4).toInt();
  for (QRadioButton* option : options_) {
    const int candidate = option->text().toInt();
    if (!option->isHidden() && (candidate == year || candidate == year - 1)) option->setChecked(true);
  }
  handOver(item->data(Qt::UserRole).toDouble());
}

void frmftbz::handOver(double found) {
  if (BirthFormTarget* form = formTarget()) handOverToForm(*form, found);
}

// ---------------------------------------------------------------- window

void frmftbz::mousePressEvent(QMouseEvent* event) {
  // Labels pass their clicks on; only the window's own background counts.
  if (!childAt(event->position().toPoint())) label8_->setText(text(kTypedCaption));
  QWidget::mousePressEvent(event);
}

// As a child window of the main window: a fixed single border with a close box only.
bool frmftbz::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
      frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
  }
  if (event->type() == QEvent::Resize && isVisible()) fitFrame();
  return QWidget::event(event);
}

void frmftbz::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  fitFrame();
  if (!placed_) placeBesideForm();
}

// The frame keeps the size that shows the whole window.
void frmftbz::fitFrame() {
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    const QMargins m = frame->contentsMargins();
    frame->setFixedSize(width() + m.left() + m.right(), height() + m.top() + m.bottom());
  }
}

// The window opens with its top at the form's top and its left edge at the form's width.
void frmftbz::placeBesideForm() {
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
