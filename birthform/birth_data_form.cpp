#include "birthform/birth_data_form.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>

#include "birthform/drop_down_list.h"
#include "birthform/form_layout.h"
#include "birthform/form_texts.h"
#include "birthform/message_label.h"
#include "birthform/world_city_box.h"
#include "casting/cast_chart.h"
#include "casting/chart_state.h"
#include "casting/chart_texts.h"
#include "casting/gazetteer.h"
#include "casting/zoned_provinces.h"
#include "control/host/vestrel_dispids.h"
#include "options/color_number.h"
#include "options/option_store.h"
#include "places/zone_clock.h"
#include "qtbridge/qt_dates.h"
#include "qtbridge/qt_text.h"

namespace tess {

namespace {

constexpr std::uint32_t kCastButtonFace = 8421504;  // grey: 128, 128, 128

vestrel::DateTime clockNow() { return toDateTime(QDateTime::currentDateTime()); }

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

BirthDataForm::BirthDataForm(QWidget* parent)
    : QWidget(parent), chart_(std::make_unique<ChartState>()), clock_(clockNow) {
  setObjectName(QStringLiteral("frmwnl"));
  setWindowTitle(QStringLiteral("Tessarimbolux-万年历"));
  build();
  load();
}

BirthDataForm::~BirthDataForm() = default;

// ---------------------------------------------------------------- building

void BirthDataForm::place(QWidget* control) {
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

void BirthDataForm::build() {
  QFont face(QStringLiteral("宋体"));
  face.setPointSize(9);
  setFont(face);
  setFixedSize(twipsToPixels(form_layout::kClientWidth, logicalDpiX()),
               twipsToPixels(form_layout::kClientHeight, logicalDpiY()));

  // Every control has an Alt letter, none of them one of the main window's menus (F E V I O W H).
  sexFrame_ = named(new QGroupBox(QStringLiteral("性别"), this), "Frame1");
  sexOptions_[0] = named(new WholeAreaButton<QRadioButton>(QStringLiteral("男(&N)"), sexFrame_), "Option1_1");
  sexOptions_[1] = named(new WholeAreaButton<QRadioButton>(QStringLiteral("女(&U)"), sexFrame_), "Option1_2");
  sexOptions_[0]->setChecked(true);

  hourFrame_ = named(new QGroupBox(QStringLiteral("时辰(&S)"), this), "Frame2");
  hourList_ = named(new QComboBox(hourFrame_), "Combo2");
  minuteList_ = named(new QComboBox(hourFrame_), "Combo3");
  // The lists are as narrow as their entries; give the text the room the padding would take.
  for (QComboBox* list : {hourList_, minuteList_})
    list->setStyleSheet(QStringLiteral("QComboBox { padding-left: 2px; padding-right: 0px; }"));

  nameBox_ = named(new QLineEdit(QStringLiteral("某君"), this), "Text1");
  nameBox_->setAlignment(Qt::AlignCenter);
  nameBox_->setToolTip(QStringLiteral("输入姓名方便保存(Alt+X)"));
  nameBox_->installEventFilter(this);

  boneWeightBox_ = named(new WholeAreaButton<QCheckBox>(QStringLiteral("称骨算命(&C)"), this), "Check1");
  annualFortuneBox_ = named(new WholeAreaButton<QCheckBox>(QStringLiteral("流年运程(&L)"), this), "Check2");
  horizontalBox_ = named(new WholeAreaButton<QCheckBox>(QStringLiteral("四柱横排(&Z)"), this), "Check_szhp");
  trueSolarBox_ = named(new WholeAreaButton<QCheckBox>(QStringLiteral("真太阳时(&T)"), this), "Check3");
  trueSolarBox_->setToolTip(QStringLiteral("勾选后排八字采用真太阳时，否则用北京时间"));
  // Its caption has no room for its letter beside it: the tooltip names it.
  summerTimeBox_ = named(new WholeAreaButton<QCheckBox>(QStringLiteral("夏令时校正"), this), "Check4");
  summerTimeBox_->setToolTip(QStringLiteral("出生时间按当时的夏令时钟点记录时勾选，夏令时内减去一小时(Alt+J)"));

  provinceList_ = named(new DropDownList(this), "ComSheng");
  provinceList_->setToolTip(QStringLiteral("选择出生地的省份(Alt+P)"));
  countyList_ = named(new DropDownList(this), "ComXian");
  countyList_->setToolTip(QStringLiteral("选择省下的地区(Alt+K)"));

  worldCityButton_ = named(new QPushButton(QStringLiteral("海外及港澳台城市…"), this), "CmdWorldCity");
  worldCityButton_->setToolTip(QStringLiteral("出生地在海外：按城市名查找，用当地时区和真太阳时排盘(Alt+G)"));
  worldCityBox_ = named(new WorldCityBox(this), "TextWorldCity");
  worldCityBox_->hide();
  foldList_ = named(new QComboBox(this), "ComboFold");
  foldList_->addItem(QStringLiteral("较早"));
  foldList_->addItem(QStringLiteral("较晚"));
  foldList_->setCurrentIndex(-1);
  foldList_->setToolTip(QStringLiteral("当地时钟跳过或重复的钟点：取较早或较晚的时刻"));
  foldList_->hide();
  ziDayLabel_ = named(new QLabel(QStringLiteral("子时换日(&R)"), this), "Label_ziDay");
  ziDayList_ = named(new QComboBox(this), "Combo_ziDay");
  ziDayList_->addItems(ziDayChoices());
  ziDayList_->setToolTip(ziDayToolTip());
  ziDayLabel_->setBuddy(ziDayList_);

  messageLabel_ = named(new MessageLabel(this), "Label1");

  castButton_ = named(new QPushButton(QStringLiteral("单击此按钮开始           八字排盘(&B)"), this),
                    "Command1");
  QPalette grey = castButton_->palette();
  grey.setColor(QPalette::Button, colorFromNumber(kCastButtonFace));
  castButton_->setPalette(grey);

  // A click on a frame or on the message label is theirs, not the form's.
  for (QWidget* w : std::initializer_list<QWidget*>{sexFrame_, hourFrame_, messageLabel_})
    w->setAttribute(Qt::WA_NoMousePropagation);

  for (QWidget* w : std::initializer_list<QWidget*>{sexFrame_, sexOptions_[0], sexOptions_[1], hourFrame_,
                                                   hourList_, minuteList_, nameBox_, boneWeightBox_, annualFortuneBox_,
                                                   horizontalBox_, trueSolarBox_, summerTimeBox_, provinceList_,
                                                   countyList_, worldCityButton_, worldCityBox_, foldList_,
                                                   ziDayLabel_, ziDayList_, messageLabel_, castButton_})
    place(w);

  createCalendar();
  setUpKeyboard();

  connect(castButton_, &QPushButton::clicked, this, [this] { cast(); });
  connect(trueSolarBox_, &QCheckBox::clicked, this, &BirthDataForm::trueSolarClicked);
  connect(provinceList_, &DropDownList::droppingDown, this, [this] { countyList_->setCurrentIndex(-1); });
  connect(provinceList_, &DropDownList::validated, this, &BirthDataForm::fillCountyList);
  connect(provinceList_, &QComboBox::activated, this, &BirthDataForm::fillCountyList);
  connect(provinceList_, &QComboBox::activated, this, &BirthDataForm::closeWorldCity);
  connect(countyList_, &QComboBox::activated, this, &BirthDataForm::showPlaceAbroad);
  connect(worldCityButton_, &QPushButton::clicked, this, &BirthDataForm::openWorldCity);
  connect(worldCityBox_, &WorldCityBox::pickedChanged, this, [this] {
    showPlaceAbroad();
    if (worldCityBox_->picked()) showPickedDate();  // names the city and its zone
  });
  // The earlier/later choice follows the clock reading.
  connect(hourList_, &QComboBox::currentIndexChanged, this, &BirthDataForm::showPlaceAbroad);
  connect(minuteList_, &QComboBox::currentIndexChanged, this, &BirthDataForm::showPlaceAbroad);

  // The summary of the message line follows every change of the entries it names.
  connect(nameBox_, &QLineEdit::textChanged, this, &BirthDataForm::entriesChanged);
  connect(sexOptions_[0], &QRadioButton::toggled, this, &BirthDataForm::entriesChanged);
  connect(trueSolarBox_, &QCheckBox::toggled, this, &BirthDataForm::entriesChanged);
  connect(provinceList_, &QComboBox::currentIndexChanged, this, &BirthDataForm::entriesChanged);
  connect(countyList_, &QComboBox::currentIndexChanged, this, &BirthDataForm::entriesChanged);
  connect(ziDayList_, &QComboBox::currentIndexChanged, this, &BirthDataForm::entriesChanged);
}

// The form by keyboard alone: Tab goes round the controls top to bottom, left to right, the
// controls without a caption take their Alt letter here, Enter casts (keyPressEvent), and
// screen readers get every control's name.
void BirthDataForm::setUpKeyboard() {
  minuteList_->setToolTip(QStringLiteral("分钟(Alt+M)"));
  QWidget* calendar = calendarHost_.isCreated() ? calendarHost_.widget() : nullptr;
  const struct {
    QWidget* control;
    const char* accessibleName;
    Qt::Key altKey;  // for a control without a caption of its own
  } controls[] = {
      {calendar, "出生日期", Qt::Key_D},      {sexOptions_[0], "男", Qt::Key_unknown},
      {sexOptions_[1], "女", Qt::Key_unknown}, {hourList_, "出生时辰", Qt::Key_unknown},
      {minuteList_, "出生分钟", Qt::Key_M},   {nameBox_, "姓名", Qt::Key_X},
      {boneWeightBox_, "称骨算命", Qt::Key_unknown}, {annualFortuneBox_, "流年运程", Qt::Key_unknown},
      {horizontalBox_, "四柱横排", Qt::Key_unknown}, {trueSolarBox_, "真太阳时", Qt::Key_unknown},
      {provinceList_, "出生地省份", Qt::Key_P}, {countyList_, "出生地县市", Qt::Key_K},
      {worldCityButton_, "海外及港澳台城市", Qt::Key_G}, {worldCityBox_, "出生城市", Qt::Key_unknown},
      {foldList_, "重复或跳过的钟点", Qt::Key_unknown},
      {summerTimeBox_, "夏令时校正", Qt::Key_J}, {ziDayList_, "子时换日", Qt::Key_unknown},
      {castButton_, "八字排盘", Qt::Key_unknown},
  };
  QWidget* previous = nullptr;
  for (const auto& c : controls) {
    if (!c.control) continue;
    c.control->setAccessibleName(QString::fromUtf8(c.accessibleName));
    if (c.altKey != Qt::Key_unknown) {
      // As the captions' letters do, the key works while the form is shown, and brings it forward.
      auto* shortcut = new QShortcut(QKeySequence(Qt::ALT | c.altKey), this);
      QWidget* target = c.control;
      connect(shortcut, &QShortcut::activated, target, [target] {
        target->setFocus(Qt::ShortcutFocusReason);
        // A check box's or button's letter clicks it, as a caption's letter does.
        if (auto* button = qobject_cast<QAbstractButton*>(target)) button->animateClick();
      });
    }
    if (previous) setTabOrder(previous, c.control);
    previous = c.control;
    if (c.control != sexOptions_[1]) tabStops_.push_back(c.control);  // the sex options are one stop
  }
  messageLabel_->setAccessibleName(QStringLiteral("提示"));
  // The grid has the focus first: a birth date is what the form asks for first.
  if (calendar) calendar->setFocus(Qt::OtherFocusReason);
}

// Tab and Shift+Tab go round the form's own controls, as in a dialog, instead of on into the
// main window's bars and other windows. The sex options are one stop, at the chosen one.
bool BirthDataForm::focusNextPrevChild(bool next) {
  QWidget* focused = QApplication::focusWidget();
  if (focused == sexOptions_[1]) focused = sexOptions_[0];
  const auto at = std::find_if(tabStops_.begin(), tabStops_.end(), [focused](QWidget* w) {
    return w == focused || (focused && w->isAncestorOf(focused));
  });
  if (tabStops_.empty() || at == tabStops_.end()) return QWidget::focusNextPrevChild(next);
  const auto count = std::ptrdiff_t(tabStops_.size());
  std::ptrdiff_t i = at - tabStops_.begin();
  for (std::ptrdiff_t step = 0; step < count; ++step) {
    i = (i + (next ? 1 : count - 1)) % count;
    QWidget* candidate = tabStops_[std::size_t(i)];
    if (candidate == sexOptions_[0] && sexOptions_[1]->isChecked()) candidate = sexOptions_[1];
    if (candidate->isEnabled() && candidate->isVisibleTo(this)) {
      candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
  }
  return true;
}

// Enter casts from anywhere on the form. An open list or completer takes its Enter itself (it
// picks its entry), and so does any control that uses it.
void BirthDataForm::keyPressEvent(QKeyEvent* event) {
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      !QApplication::activePopupWidget()) {
    event->accept();
    cast();
    return;
  }
  QWidget::keyPressEvent(event);
}

void BirthDataForm::createCalendar() {
  const component::DispatchResult created =
      calendarHost_.create(QString::fromLatin1(vestrel::dispid::kClassId), this);
  if (!created.ok()) {
    calendarProblem_ = QStringLiteral("万年历控件无法创建: ") + created.message;
    return;
  }
  QWidget* control = calendarHost_.widget();
  control->setObjectName(QStringLiteral("Vestrel1"));
  control->setToolTip(QStringLiteral("单击选定出生日期(Alt+D)"));
  place(control);
  connect(&calendarHost_, &component::ComponentHost::click, this, &BirthDataForm::calendarClicked);
}

void BirthDataForm::load() {
  setWindowTitle(QStringLiteral("Tessarimbolux万年历"));
  pickedDate_ = vestrel::DateTime::fromAutomation(calendarValue()).date();
  for (int hour = 0; hour < 24; ++hour) hourList_->addItem(QString::fromStdString(hourText(hour)));
  for (int minute = 0; minute < 60; ++minute)
    minuteList_->addItem(QString::fromStdString(minuteText(minute)));
  hourList_->setCurrentIndex(0);
  minuteList_->setCurrentIndex(0);
  showMessage(calendarProblem_.isEmpty() ? qText(kFormTipsText) : calendarProblem_, false);
  for (const Province& province : provinces()) provinceList_->addItem(qText(province.name));
  provinceList_->setCurrentIndex(-1);
  applyOptions(options_);
}

// ---------------------------------------------------------------- the window

// As a child window of the main window: a fixed single border with a close box only, and a
// frame that leaves the whole form visible.
bool BirthDataForm::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
      frame->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint);
  }
  return QWidget::event(event);
}

void BirthDataForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    const QMargins m = frame->contentsMargins();
    frame->setFixedSize(width() + m.left() + m.right(), height() + m.top() + m.bottom());
  }
}

// ---------------------------------------------------------------- the calendar

double BirthDataForm::calendarValue() {
  const component::DispatchResult value = calendarHost_.get(vestrel::dispid::Value);
  return value.ok() ? value.value.toDate() : pickedDate_.toAutomation();
}

vestrel::ChartCalendar* BirthDataForm::chartCalendar() {
  return calendarHost_.isCreated() ? &calendar_ : nullptr;
}

void BirthDataForm::setCalendarValue(double automationDate) {
  calendarHost_.set(vestrel::dispid::Value, component::AutomationValue::date(automationDate));
}

void BirthDataForm::pickDate(double automationDate) {
  setCalendarValue(automationDate);
  calendarClicked();
}

void BirthDataForm::calendarClicked() {
  pickedDate_ = vestrel::DateTime::fromAutomation(calendarValue()).date();
  showPlaceAbroad();
  showPickedDate();
}

void BirthDataForm::showPickedDate() {
  if (!calendarHost_.isCreated()) return;
  messageLabel_->setText(QString::fromStdString(pickedDateMessage(request(), calendar_)));
  summaryFollows_ = true;
}

void BirthDataForm::showMessage(const QString& text, bool summaryFollows) {
  messageLabel_->setText(text);
  summaryFollows_ = summaryFollows;
}

void BirthDataForm::entriesChanged() {
  if (summaryFollows_) showPickedDate();
}

// ---------------------------------------------------------------- the other controls

void BirthDataForm::setBirthHourEntry(int index) {
  if (index >= 0 && index < hourList_->count()) hourList_->setCurrentIndex(index);
}

void BirthDataForm::takeFoundBirth(double dateTime) {
  const vestrel::DateTime found = vestrel::DateTime::fromAutomation(dateTime);
  pickDate(found.date().toAutomation());
  setBirthHourEntry(found.hour());
  minuteList_->setCurrentIndex(0);
  if (trueSolarBox_->isChecked()) {
    trueSolarBox_->setChecked(false);
    trueSolarClicked(false);
  }
  summerTimeBox_->setChecked(false);
  // The pillars looked up are Beijing time's: a place with a clock of its own would move them.
  boxesBefore_.reset();
  if (placeAbroad()) {
    provinceList_->setCurrentIndex(-1);
    countyList_->clear();
  }
  closeWorldCity();
  showPickedDate();
  showMessage(messageLabel_->text() + QStringLiteral("\r\n") +
                  QString::fromStdString(foundBirthNote(found.hour())),
              true);
}

void BirthDataForm::trueSolarClicked(bool ticked) {
  if (ticked) return;
  provinceList_->setCurrentIndex(-1);
  countyList_->clear();
}

void BirthDataForm::fillCountyList() {
  const Province* province = findProvince(provinceList_->currentText().toStdString());
  if (!province) return;
  countyList_->clear();
  for (const Place& place : province->places) countyList_->addItem(qText(place.name));
  countyList_->setCurrentIndex(-1);
}

bool BirthDataForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == nameBox_ && event->type() == QEvent::MouseButtonPress) nameBox_->clear();
  return QWidget::eventFilter(watched, event);
}

void BirthDataForm::mousePressEvent(QMouseEvent* event) {
  showMessage(qText(kFormTipsText), false);
  event->accept();
}

// ---------------------------------------------------------------- casting

ChartRequest BirthDataForm::request() const {
  ChartRequest r;
  r.pickedDate = pickedDate_;
  r.hour = hourList_->currentIndex();
  r.minute = minuteList_->currentIndex();
  r.sex = sexOptions_[0]->isChecked() ? vestrel::Sex::Male : vestrel::Sex::Female;
  r.name = nameBox_->text().toStdString();
  r.useTrueSolar = trueSolarBox_->isChecked();
  r.place.province = provinceList_->currentText().toStdString();
  r.place.county = countyList_->currentText().toStdString();
  r.place.countyIndex = countyList_->currentIndex();
  r.horizontalLayout = horizontalBox_->isChecked();
  r.withBoneWeight = boneWeightBox_->isChecked();
  r.withAnnualFortune = annualFortuneBox_->isChecked();
  r.summerTime = summerTimeBox_->isChecked();
  r.precise = precise_;
  r.ziHour = ziDayChoiceAt(ziDayList_->currentIndex());
  if (const std::optional<WorldPlace> abroad = placeAbroad()) {
    if (!worldCityBox_->isHidden()) r.place = {};
    r.worldPlace = abroad;
    r.useTrueSolar = true;
    r.summerTime = false;
    if (foldList_->currentIndex() >= 0 && !foldList_->isHidden())
      r.fold = foldList_->currentIndex() == 0 ? places::Fold::Earlier : places::Fold::Later;
    const vestrel::DateTime clock = r.pickedDate.addSeconds(r.hour * 3600 + r.minute * 60);
    if (clock == recordedClock_ && abroad == recordedPlace_) r.recordedOffset = recordedOffset_;
  }
  return r;
}

std::optional<WorldPlace> BirthDataForm::placeAbroad() const {
  if (!worldCityBox_->isHidden()) return worldCityBox_->picked();
  BirthPlace listed;
  listed.province = provinceList_->currentText().toStdString();
  listed.countyIndex = countyList_->currentIndex();
  return zonedCountyPlace(listed);
}

void BirthDataForm::showPlaceAbroad() {
  const std::optional<WorldPlace> abroad = placeAbroad();
  trueSolarBox_->setEnabled(!abroad);
  summerTimeBox_->setEnabled(!abroad);
  bool ambiguous = false;
  if (!abroad) {
    trueSolarBox_->setToolTip(QStringLiteral("勾选后排八字采用真太阳时，否则用北京时间"));
    // Leaving the place abroad gives the boxes back as the user had them.
    if (boxesBefore_) {
      trueSolarBox_->setChecked(boxesBefore_->first);
      summerTimeBox_->setChecked(boxesBefore_->second);
      boxesBefore_.reset();
    }
  } else {
    if (!boxesBefore_) boxesBefore_.emplace(trueSolarBox_->isChecked(), summerTimeBox_->isChecked());
    trueSolarBox_->setChecked(true);
    summerTimeBox_->setChecked(false);
    const WorldPlace& w = *abroad;
    trueSolarBox_->setToolTip(QStringLiteral("出生地 %1 %2(时区 %3):按当地真太阳时排盘")
                                  .arg(QString::fromStdString(w.name), QString::fromStdString(w.country),
                                       QString::fromStdString(w.zone)));
    const vestrel::DateTime clock =
        pickedDate_.date().addSeconds(hourList_->currentIndex() * 3600 + minuteList_->currentIndex() * 60);
    const auto kind = places::readZoneClock(w.zone, clock).kind;
    ambiguous = kind == places::ZoneReading::Kind::Skipped || kind == places::ZoneReading::Kind::Repeated;
  }
  foldList_->setVisible(ambiguous);
}

void BirthDataForm::openWorldCity() {
  provinceList_->setCurrentIndex(-1);
  countyList_->clear();
  worldCityButton_->hide();
  worldCityBox_->show();
  worldCityBox_->setFocus(Qt::OtherFocusReason);
  showPlaceAbroad();
}

void BirthDataForm::closeWorldCity() {
  if (worldCityBox_->isHidden()) {
    showPlaceAbroad();
    return;
  }
  worldCityBox_->showPlace(std::nullopt, QString());
  worldCityBox_->hide();
  worldCityButton_->show();
  showPlaceAbroad();
}

void BirthDataForm::showBirthData(const ChartRequest& r) {
  if (calendarHost_.isCreated()) pickDate(r.pickedDate.date().toAutomation());
  pickedDate_ = r.pickedDate.date();
  if (r.hour >= 0 && r.hour < hourList_->count()) hourList_->setCurrentIndex(r.hour);
  if (r.minute >= 0 && r.minute < minuteList_->count()) minuteList_->setCurrentIndex(r.minute);
  sexOptions_[r.sex == vestrel::Sex::Female ? 1 : 0]->setChecked(true);
  nameBox_->setText(QString::fromStdString(r.name));
  trueSolarBox_->setChecked(r.useTrueSolar);
  summerTimeBox_->setChecked(r.summerTime);
  horizontalBox_->setChecked(r.horizontalLayout);
  boneWeightBox_->setChecked(r.withBoneWeight);
  annualFortuneBox_->setChecked(r.withAnnualFortune);
  ziDayList_->setCurrentIndex(ziDayChoiceIndex(r.ziHour));
  provinceList_->setCurrentIndex(provinceList_->findText(QString::fromStdString(r.place.province)));
  if (provinceList_->currentIndex() >= 0) {
    fillCountyList();
    countyList_->setCurrentIndex(countyList_->findText(QString::fromStdString(r.place.county)));
  } else {
    countyList_->clear();
  }
  boxesBefore_.reset();  // the case's boxes stand
  // A place abroad: a place of the lists with a clock of its own, else a city (or a zone and
  // longitude given directly) in the search field.
  if (r.worldPlace && !zonedCountyPlace(r.place)) {
    const WorldPlace& w = *r.worldPlace;
    QString text = QString::fromStdString(w.name.empty() ? w.zone : w.name);
    if (!w.country.empty()) text += QStringLiteral(" · ") + QString::fromStdString(w.country);
    provinceList_->setCurrentIndex(-1);
    countyList_->clear();
    worldCityButton_->hide();
    worldCityBox_->show();
    worldCityBox_->showPlace(w, text);
  } else {
    closeWorldCity();
  }
  foldList_->setCurrentIndex(r.fold ? (*r.fold == places::Fold::Earlier ? 0 : 1) : -1);
  recordedOffset_ = r.recordedOffset;
  recordedPlace_ = r.worldPlace;
  recordedClock_ = r.pickedDate.date().addSeconds(r.hour * 3600 + r.minute * 60);
  showPlaceAbroad();
}

const ChartState* BirthDataForm::chart() const { return hasChart_ ? chart_.get() : nullptr; }

const ChartState* BirthDataForm::cast() { return castIn(std::nullopt); }

const ChartState* BirthDataForm::castAgain(const ChartRequest& request) {
  showBirthData(request);
  return castIn(request.precise);
}

const ChartState* BirthDataForm::castIn(std::optional<bool> precise) {
  if (!calendarHost_.isCreated()) {
    showMessage(calendarProblem_, false);
    return nullptr;
  }
  // The options choose the calendar at every cast, as they choose the report's look; a case
  // cast again keeps the calendar it was cast in.
  setPrecise(precise.value_or(options_.precise));
  const ChartRequest r = request();
  const CastResult result = castChart(r, calendar_, *chart_);
  if (!result) {
    showMessage(QString::fromStdString(result.message), true);
    return nullptr;
  }
  hasChart_ = true;
  emit chartCast(r, *chart_, clock_(), options_);
  return chart_.get();
}

void BirthDataForm::applyOptions(const ReportOptions& options) {
  options_ = options;
  setPrecise(options.precise);
  ziDayList_->setCurrentIndex(ziDayChoiceIndex(options.ziHour));
  entriesChanged();  // the summary's lunar date and pillars in that calendar
}

void BirthDataForm::setPrecise(bool on) {
  precise_ = on;
  if (calendarHost_.isCreated())
    calendarHost_.set(vestrel::dispid::Precise, component::AutomationValue::flag(on));
}

}  // namespace tess
