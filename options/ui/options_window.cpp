/*
 * Edits the report defaults kept in option.ini in a single widget. The constructor builds and
 * wires the controls; load fills them from the file, or writes and shows the defaults when there
 * is no file. The sample box mirrors the chosen font, size and colours through sampleFont_,
 * samplePoints_, foreColor_ and backColor_, which the handlers update before calling applySample.
 * Both save and restoreDefaults go through store, which writes the file, reports a failure and
 * emits saved only after a successful write.
 */
#include "options/ui/options_window.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "options/color_number.h"
#include "options/option_store.h"

namespace tess {
namespace {
const char kSampleText[] =
    "    本窗口显示的是排盘窗口中文字的格式，包括字体、字号、文字的颜色以及背景色的当前设置情况。"
    "修改后保存为默认值就可以了。";
QString fromStd(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// The default reporter shows a warning box; setErrorReporter can replace it, so a failing write
// can be observed without a modal dialog.
OptionsWindow::OptionsWindow(QWidget* parent)
    : QWidget(parent),
      reportError_([](QWidget* owner, const QString& title, const QString& message) {
        QMessageBox::warning(owner, title, message);
      }) {
  setObjectName(QStringLiteral("frmOption"));
  setWindowTitle(QStringLiteral("Tessarimbolux-选项设置"));

  auto* frame = new QGroupBox(QStringLiteral("页面显示设置"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  fontCombo_ = new QComboBox(frame);
  fontCombo_->setObjectName(QStringLiteral("Combo1"));
  sizeCombo_ = new QComboBox(frame);
  sizeCombo_->setObjectName(QStringLiteral("Combo2"));
  // The size list is filled once here, while the font list is refilled on every load.
  sizeCombo_->addItems(fontSizeList());
  sizeCombo_->setMaxVisibleItems(16);
  auto* foreButton = new QPushButton(QStringLiteral("前景色"), frame);
  foreButton->setObjectName(QStringLiteral("Command1"));
  auto* backButton = new QPushButton(QStringLiteral("背景色"), frame);
  backButton->setObjectName(QStringLiteral("Command2"));
  sample_ = new QTextEdit(frame);
  sample_->setObjectName(QStringLiteral("Text1"));

  auto* grid = new QGridLayout(frame);
  grid->addWidget(fontCombo_, 0, 0);
  grid->addWidget(sizeCombo_, 0, 1);
  grid->addWidget(foreButton, 1, 0);
  grid->addWidget(backButton, 1, 1);
  grid->addWidget(sample_, 2, 0, 1, 2);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 2);

  liuqin_ = new QCheckBox(QStringLiteral("百神论定六亲应用男左女右原则"), this);
  liuqin_->setObjectName(QStringLiteral("Check1"));
  precise_ = new QCheckBox(QStringLiteral("精确节气与农历(天文算法)"), this);
  precise_->setObjectName(QStringLiteral("Check2"));
  precise_->setToolTip(QStringLiteral(
      "节气取太阳视黄经到达的真实时刻(北京时间,精确到秒),农历按国家标准 GB/T 33661-2017 编排"));
  details_ = new QCheckBox(QStringLiteral("报告附专业细盘"), this);
  details_->setObjectName(QStringLiteral("Check3"));
  details_->setToolTip(QStringLiteral("在报告的大运流年之后附专业细盘:藏干、星运、神煞、宫位、刑冲合会与五行"));
  auto* ziDayLabel = new QLabel(QStringLiteral("子时换日"), this);
  ziDayLabel->setObjectName(QStringLiteral("Label_ziDay"));
  ziDay_ = new QComboBox(this);
  ziDay_->setObjectName(QStringLiteral("Combo_ziDay"));
  ziDay_->addItems(ziDayChoices());
  ziDay_->setToolTip(ziDayToolTip());
  ziDayLabel->setBuddy(ziDay_);
  auto* label = new QLabel(QStringLiteral("预测师个人信息"), this);
  label->setObjectName(QStringLiteral("Label1"));
  predictor_ = new QLineEdit(this);
  predictor_->setObjectName(QStringLiteral("Text2"));
  auto* saveButton = new QPushButton(QStringLiteral("保存为默认值"), this);
  saveButton->setObjectName(QStringLiteral("Command3"));
  auto* restoreButton = new QPushButton(QStringLiteral("恢复初始值"), this);
  restoreButton->setObjectName(QStringLiteral("Command4"));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(saveButton);
  buttons->addWidget(restoreButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame, 1);
  layout->addWidget(liuqin_);
  layout->addWidget(precise_);
  layout->addWidget(details_);
  auto* ziDayRow = new QHBoxLayout;
  ziDayRow->addWidget(ziDayLabel);
  ziDayRow->addWidget(ziDay_, 1);
  layout->addLayout(ziDayRow);
  layout->addWidget(label);
  layout->addWidget(predictor_);
  layout->addLayout(buttons);

  // textActivated fires only on a user's choice, not on the setCurrentIndex calls in load and
  // restoreDefaults, so those set sampleFont_ and samplePoints_ themselves.
  connect(fontCombo_, &QComboBox::textActivated, this, [this](const QString& name) {
    sampleFont_ = name;
    applySample();
  });
  connect(sizeCombo_, &QComboBox::textActivated, this, [this](const QString& size) {
    // The combo shows the entries of fontSizeList; the sample keeps the point value that
    // fontSizeToPoints gives for the chosen entry.
    samplePoints_ = fontSizeToPoints(size);
    applySample();
  });
  connect(foreButton, &QPushButton::clicked, this, [this] {
    // getColor returns an invalid colour when the dialog is cancelled, so cancelling keeps the
    // current colour.
    const QColor c = QColorDialog::getColor(colorFromNumber(foreColor_), this);
    if (c.isValid()) setSampleForeColor(numberFromColor(c));
  });
  connect(backButton, &QPushButton::clicked, this, [this] {
    const QColor c = QColorDialog::getColor(colorFromNumber(backColor_), this);
    if (c.isValid()) setSampleBackColor(numberFromColor(c));
  });
  connect(saveButton, &QPushButton::clicked, this, &OptionsWindow::save);
  connect(restoreButton, &QPushButton::clicked, this, &OptionsWindow::restoreDefaults);
}

void OptionsWindow::load() {
  sample_->setPlainText(QString::fromUtf8(kSampleText));
  fontCombo_->clear();
  // Clearing first keeps the families from doubling on a second load; a stored font that is not
  // installed is put back by setComboText.
  fontCombo_->addItems(QFontDatabase::families());
  bool exists = false;
  const ReportOptions o = readOptionFile(optionFilePath(), &exists);
  // With no file, restoreDefaults writes the defaults to disk and shows them, so the next load
  // finds a file.
  if (!exists) {
    restoreDefaults();
    return;
  }
  setComboText(fontCombo_, fromStd(o.fontName));
  sampleFont_ = fromStd(o.fontName);
  // The stored size goes through pointsToFontSizeName to pick the combo's entry and through
  // fontSizeToPoints for the sample.
  setComboText(sizeCombo_, pointsToFontSizeName(fromStd(o.fontSizeText)));
  samplePoints_ = fontSizeToPoints(fromStd(o.fontSizeText));
  foreColor_ = o.textColour;
  backColor_ = o.backgroundColour;
  // Only the stored value 1 checks the box; any other number leaves it clear.
  liuqin_->setChecked(o.sixRelationsPrinciple == 1);
  precise_->setChecked(o.precise);
  details_->setChecked(o.withDetails);
  ziDay_->setCurrentIndex(ziDayChoiceIndex(o.ziHour));
  predictor_->setText(fromStd(o.predictorInfo));
  applySample();
}

void OptionsWindow::save() {
  ReportOptions o;
  o.fontName = fontCombo_->currentText().toStdString();
  o.fontSizeText = sizeCombo_->currentText().toStdString();
  o.textColour = foreColor_;
  o.backgroundColour = backColor_;
  o.sixRelationsPrinciple = liuqin_->isChecked() ? 1 : 0;
  o.predictorInfo = predictor_->text().toStdString();
  o.precise = precise_->isChecked();
  o.withDetails = details_->isChecked();
  // An index of -1, no entry selected, gives the default convention through ziDayChoiceAt.
  o.ziHour = ziDayChoiceAt(ziDay_->currentIndex());
  // On failure store has already set the failure title, so only success changes it here.
  if (store(o)) setWindowTitle(QStringLiteral("选项设置－保存成功！"));
}

void OptionsWindow::restoreDefaults() {
  const ReportOptions d = defaultOptionFile();
  // The controls below show the defaults whether or not the write succeeded; only the title
  // depends on it.
  const bool written = store(d);
  setComboText(fontCombo_, fromStd(d.fontName));
  setComboText(sizeCombo_, QStringLiteral("小五"));
  sampleFont_ = fromStd(d.fontName);
  samplePoints_ = QStringLiteral("12");
  foreColor_ = d.textColour;
  backColor_ = d.backgroundColour;
  applySample();
  if (written) setWindowTitle(QStringLiteral("选项设置－恢复成功！"));
}

// Writes option.ini; a failure is told, so a change that could not be kept is not taken for saved.
bool OptionsWindow::store(const ReportOptions& values) {
  const WriteOutcome written = writeOptionFile(optionFilePath(), values);
  // WriteOutcome tests false when the write failed and then carries the reason in error, which
  // goes to the reporter.
  if (!written) {
    setWindowTitle(QStringLiteral("选项设置－保存失败！"));
    reportError_(this, QStringLiteral("保存失败"), written.error);
  } else {
    emit saved(values);
  }
  return bool(written);
}

void OptionsWindow::setSampleForeColor(std::uint32_t color) {
  foreColor_ = color;
  applySample();
}

void OptionsWindow::setSampleBackColor(std::uint32_t color) {
  backColor_ = color;
  applySample();
}

void OptionsWindow::applySample() {
  QFont f = sample_->font();
  // An empty family keeps the text box's current family.
  if (!sampleFont_.isEmpty()) f.setFamilies(QStringList{sampleFont_});
  bool ok = false;
  const double points = samplePoints_.toDouble(&ok);
  // A size that does not parse, is zero or negative, or exceeds 1638 leaves the point size as it
  // is; "10.5" sets 10.5 points, an empty text keeps the old size.
  if (ok && points > 0 && points <= 1638) f.setPointSizeF(points);
  sample_->setFont(f);
  QPalette p = sample_->palette();
  // Text takes the foreground number and Base the field's background, both turned into colours by
  // colorFromNumber.
  p.setColor(QPalette::Text, colorFromNumber(foreColor_));
  p.setColor(QPalette::Base, colorFromNumber(backColor_));
  sample_->setPalette(p);
}

// A stored value that is not in the list (a font not installed here, a size such as 13) is
// added at the top so that saving again keeps it.
void OptionsWindow::setComboText(QComboBox* combo, const QString& text) {
  int i = combo->findText(text, Qt::MatchExactly);
  if (i < 0) {
    // Inserting at 0 moves the other entries down by one, so the new entry's index is 0.
    combo->insertItem(0, text);
    i = 0;
  }
  combo->setCurrentIndex(i);
}

}  // namespace tess
