#include "casting/form/frmwnl.h"

#include <QCheckBox>
#include <algorithm>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "board/ui/frmbzfx.h"
#include "casting/cast_chart.h"
#include "casting/chart_state.h"
#include "casting/form/drop_down_list.h"
#include "casting/form/form_layout.h"
#include "casting/form/form_texts.h"
#include "casting/form/message_label.h"
#include "casting/form/report_writer.h"
#include "casting/gazetteer.h"
#include "control/host/vestrel_dispids.h"
#include "shell/color_number.h"
#include "shell/main_window.h"
#include "shell/option_store.h"

namespace tess {

namespace {

QString qText(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

constexpr std::uint32_t kCastButtonFace = 8421504;  // grey: 128, 128, 128

vestrel::DateTime clockNow() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  return vestrel::DateTime::fromCivil(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

int twipsToPixels(int twips, int dotsPerInch) { return (twips * dotsPerInch + 720) / 1440; }

// A check box or option button that takes a click anywhere in its rectangle, not only on its
// mark and caption: the rest of it is no empty area of the form.
template <typename Button>
class WholeAreaButton : public Button {
 public:
  using Button::Button;

 protected:
  bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

template <typename T>
T* named(T* control, const char* name) {
  control->setObjectName(QLatin1String(name));
  return control;
}

}  // namespace

frmwnl::frmwnl(MainWindow* window, QWidget* parent)
    : QWidget(parent), window_(window), chart_(std::make_unique<ChartState>()), clock_(clockNow) {
  setObjectName(QStringLiteral("frmwnl"));
  setWindowTitle(QStringLiteral("Tessarimbolux-万年历"));
  build();
  load();
}

frmwnl::~frmwnl() = default;

// ---------------------------------------------------------------- building

void frmwnl::place(QWidget* control) {
  const form_layout::Place* p = form_layout::find(control->objectName().toStdString());
  if (!p) return;
  const int dx = logicalDpiX(), dy = logicalDpiY();
  int height = twipsToPixels(p->height, dy);
  // A check box takes the height its box and caption need with the font in use, up to the
  // next row (its design height is lower than the box drawn here).
  if (qobject_cast<QCheckBox*>(control))
    height = std::max(height, std::min(control->sizeHint().height(), twipsToPixels(form_layout::kCheckRowPitch, dy)));
  control->setGeometry(twipsToPixels(p->left, dx), twipsToPixels(p->top, dy),
                       twipsToPixels(p->width, dx), height);
}

void frmwnl::build() {
  QFont face(QStringLiteral("宋体"));
  face.setPointSize(9);
  setFont(face);
  setFixedSize(twipsToPixels(form_layout::kClientWidth, logicalDpiX()),
               twipsToPixels(form_layout::kClientHeight, logicalDpiY()));

  frame1_ = named(new QGroupBox(QStringLiteral("性别"), this), "Frame1");
  option1_[0] = named(new WholeAreaButton<QRadioButton>(QStringLiteral("男"), frame1_), "Option1_1");
  option1_[1] = named(new WholeAreaButton<QRadioButton>(QStringLiteral("女"), frame1_), "Option1_2");
  option1_[0]->setChecked(true);

  frame2_ = named(new QGroupBox(QStringLiteral("时辰"), this), "Frame2");
  combo2_ = named(new QComboBox(frame2_), "Combo2");
  combo3_ = named(new QComboBox(frame2_), "Combo3");
  // The lists are as narrow as their entries; give the text the room the padding would take.
  for (QComboBox* list : {combo2_, combo3_})
    list->setStyleSheet(QStringLiteral("QComboBox { padding-left: 2px; padding-right: 0px; }"));

  text1_ = named(new QLineEdit(QStringLiteral("某君"), this), "Text1");
  text1_->setAlignment(Qt::AlignCenter);
  text1_->setToolTip(QStringLiteral("输入姓名方便保存"));
  text1_->installEventFilter(this);

  check1_ = named(new WholeAreaButton<QCheckBox>(QStringLiteral("称骨算命"), this), "Check1");
  check2_ = named(new WholeAreaButton<QCheckBox>(QStringLiteral("流年运程"), this), "Check2");
  checkSzhp_ = named(new WholeAreaButton<QCheckBox>(QStringLiteral("四柱横排"), this), "Check_szhp");
  check3_ = named(new WholeAreaButton<QCheckBox>(QStringLiteral("真太阳时"), this), "Check3");
  check3_->setToolTip(QStringLiteral("勾选后排八字采用真太阳时，否则用北京时间"));
  check4_ = named(new WholeAreaButton<QCheckBox>(QStringLiteral("夏令时校正"), this), "Check4");
  check4_->setToolTip(QStringLiteral("出生时间按当时的夏令时钟点记录时勾选，夏令时内减去一小时"));

  comSheng_ = named(new DropDownList(this), "ComSheng");
  comSheng_->setToolTip(QStringLiteral("选择出生地的省份"));
  comXian_ = named(new DropDownList(this), "ComXian");
  comXian_->setToolTip(QStringLiteral("选择省下的地区"));

  label1_ = named(new MessageLabel(this), "Label1");

  command1_ = named(new QPushButton(QStringLiteral("单击此按钮开始           八字排盘"), this),
                    "Command1");
  QPalette grey = command1_->palette();
  grey.setColor(QPalette::Button, colorFromNumber(kCastButtonFace));
  command1_->setPalette(grey);

  // A click on a frame or on the message label is theirs, not the form's.
  for (QWidget* w : std::initializer_list<QWidget*>{frame1_, frame2_, label1_})
    w->setAttribute(Qt::WA_NoMousePropagation);

  for (QWidget* w : std::initializer_list<QWidget*>{frame1_, option1_[0], option1_[1], frame2_,
                                                   combo2_, combo3_, text1_, check1_, check2_,
                                                   checkSzhp_, check3_, check4_, comSheng_,
                                                   comXian_, label1_, command1_})
    place(w);

  createCalendar();

  connect(command1_, &QPushButton::clicked, this, [this] { cast(); });
  connect(check3_, &QCheckBox::clicked, this, &frmwnl::trueSolarClicked);
  connect(comSheng_, &DropDownList::droppingDown, this, [this] { comXian_->setCurrentIndex(-1); });
  connect(comSheng_, &DropDownList::validated, this, &frmwnl::fillCountyList);
  connect(comSheng_, &QComboBox::activated, this, &frmwnl::fillCountyList);
}

void frmwnl::createCalendar() {
  const component::DispatchResult created =
      calendarHost_.create(QString::fromLatin1(vestrel::dispid::kClassId), this);
  if (!created.ok()) {
    calendarProblem_ = QStringLiteral("万年历控件无法创建: ") + created.message;
    return;
  }
  QWidget* control = calendarHost_.widget();
  control->setObjectName(QStringLiteral("Vestrel1"));
  control->setToolTip(QStringLiteral("单击选定出生日期"));
  place(control);
  connect(&calendarHost_, &component::ComponentHost::click, this, &frmwnl::calendarClicked);
}

void frmwnl::load() {
  setWindowTitle(QStringLiteral("Tessarimbolux万年历"));
  pickedDate_ = vestrel::DateTime::fromAutomation(calendarValue()).date();
  for (int hour = 0; hour < 24; ++hour) combo2_->addItem(QString::fromStdString(hourEntry(hour)));
  for (int minute = 0; minute < 60; ++minute)
    combo3_->addItem(QString::fromStdString(minuteEntry(minute)));
  combo2_->setCurrentIndex(0);
  combo3_->setCurrentIndex(0);
  label1_->setText(calendarProblem_.isEmpty() ? qText(kFormTipsText) : calendarProblem_);
  for (const Province& province : provinces()) comSheng_->addItem(qText(province.name));
  comSheng_->setCurrentIndex(-1);
  setPrecise(readOptionFile(optionFilePath()).precise);
}

// ---------------------------------------------------------------- the window

// As a child window of the main window: a fixed single border with a close box only, and a
// frame that leaves the whole form visible.
bool frmwnl::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
      frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
  }
  return QWidget::event(event);
}

void frmwnl::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    const QMargins m = frame->contentsMargins();
    frame->setFixedSize(width() + m.left() + m.right(), height() + m.top() + m.bottom());
  }
}

// ---------------------------------------------------------------- the calendar

double frmwnl::calendarValue() {
  const component::DispatchResult value = calendarHost_.get(vestrel::dispid::Value);
  return value.ok() ? value.value.toDate() : pickedDate_.toAutomation();
}

vestrel::CalendarMethods* frmwnl::calendarMethods() {
  return calendarHost_.isCreated() ? &calendar_ : nullptr;
}

void frmwnl::setCalendarValue(double automationDate) {
  calendarHost_.set(vestrel::dispid::Value, component::AutomationValue::date(automationDate));
}

void frmwnl::pickDate(double automationDate) {
  setCalendarValue(automationDate);
  calendarClicked();
}

void frmwnl::calendarClicked() {
  pickedDate_ = vestrel::DateTime::fromAutomation(calendarValue()).date();
  showPickedDate();
}

void frmwnl::showPickedDate() {
  label1_->setText(QString::fromStdString(pickedDateMessage(request(), calendar_)));
}

// ---------------------------------------------------------------- the other controls

void frmwnl::setBirthHourEntry(int index) {
  if (index >= 0 && index < combo2_->count()) combo2_->setCurrentIndex(index);
}

void frmwnl::trueSolarClicked(bool ticked) {
  if (ticked) return;
  comSheng_->setCurrentIndex(-1);
  comXian_->clear();
}

void frmwnl::fillCountyList() {
  const Province* province = findProvince(comSheng_->currentText().toStdString());
  if (!province) return;
  comXian_->clear();
  for (const Place& place : province->places) comXian_->addItem(qText(place.name));
  comXian_->setCurrentIndex(-1);
}

bool frmwnl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == text1_ && event->type() == QEvent::MouseButtonPress) text1_->clear();
  return QWidget::eventFilter(watched, event);
}

void frmwnl::mousePressEvent(QMouseEvent* event) {
  label1_->setText(qText(kFormTipsText));
  event->accept();
}

// ---------------------------------------------------------------- casting

ChartRequest frmwnl::request() const {
  ChartRequest r;
  r.pickedDate = pickedDate_;
  r.hourText = combo2_->currentText().toStdString();
  r.minuteText = combo3_->currentText().toStdString();
  r.sex = option1_[0]->isChecked() ? "男" : "女";
  r.name = text1_->text().toStdString();
  r.useTrueSolar = check3_->isChecked();
  r.provinceText = comSheng_->currentText().toStdString();
  r.countyText = comXian_->currentText().toStdString();
  r.countyIndex = comXian_->currentIndex();
  r.horizontalLayout = checkSzhp_->isChecked();
  r.withBoneWeight = check1_->isChecked();
  r.withAnnualFortune = check2_->isChecked();
  r.summerTime = check4_->isChecked();
  r.precise = precise_;
  return r;
}

void frmwnl::showBirthData(const ChartRequest& r) {
  if (calendarHost_.isCreated()) pickDate(r.pickedDate.date().toAutomation());
  pickedDate_ = r.pickedDate.date();
  if (const int hour = combo2_->findText(QString::fromStdString(r.hourText)); hour >= 0)
    combo2_->setCurrentIndex(hour);
  if (const int minute = combo3_->findText(QString::fromStdString(r.minuteText)); minute >= 0)
    combo3_->setCurrentIndex(minute);
  option1_[r.sex == "女" ? 1 : 0]->setChecked(true);
  text1_->setText(QString::fromStdString(r.name));
  check3_->setChecked(r.useTrueSolar);
  comSheng_->setCurrentIndex(comSheng_->findText(QString::fromStdString(r.provinceText)));
  if (comSheng_->currentIndex() >= 0) {
    fillCountyList();
    comXian_->setCurrentIndex(comXian_->findText(QString::fromStdString(r.countyText)));
  } else {
    comXian_->clear();
  }
}

const ChartState* frmwnl::chart() const { return hasChart_ ? chart_.get() : nullptr; }

ReportDocument* frmwnl::cast() {
  if (!calendarHost_.isCreated()) {
    label1_->setText(calendarProblem_);
    return nullptr;
  }
  // The options file chooses the calendar at every cast, as it chooses the report's look.
  const ReportOptions options = readOptionFile(optionFilePath());
  setPrecise(options.precise);
  const ChartRequest r = request();
  const CastResult result = castChart(r, calendar_, *chart_);
  if (!result) {
    label1_->setText(QString::fromStdString(result.message));
    return nullptr;
  }
  hasChart_ = true;
  if (!window_) return nullptr;
  ReportDocument* document = writeReport(*window_, this, r, *chart_, options, clock_());
  showOnBoard(r, options);
  return document;
}

void frmwnl::setPrecise(bool on) {
  precise_ = on;
  if (calendarHost_.isCreated())
    calendarHost_.set(vestrel::dispid::Precise, component::AutomationValue::flag(on));
}

// The analysis board shows the new chart and comes to the front.
void frmwnl::showOnBoard(const ChartRequest& request, const ReportOptions& options) {
  auto* board = qobject_cast<frmbzfx*>(window_->analysisBoard());
  if (!board) return;
  board->setCalendar(calendarMethods());
  board->fillBoard(*chart_, request, options);
  window_->showAnalysisBoard();
}

}  // namespace tess
