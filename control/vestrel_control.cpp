#include "control/vestrel_control.h"

#include <QComboBox>
#include <QDate>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "calendar/datetime.h"
#include "control/face_button.h"
#include "control/month_face.h"
#include "control/month_view.h"
#include "control/system_colours.h"
#include "control/vestrel_dispatch.h"
#include "qtbridge/qt_dates.h"

namespace vestrel {

namespace {

using component::AutomationValue;

constexpr int kFirstYear = 1901;
constexpr int kLastYear = 2100;
constexpr int kRepeatMs = 100;

double todayValue() { return tess::toDateTime(QDate::currentDate()).toAutomation(); }

CivilDate civilOf(double value) { return DateTime::fromAutomation(value).civil(); }

QComboBox* makeList(QWidget* parent, const char* name, int first, int count, int digits,
                    const QString& unit) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  for (int n = first; n < first + count; ++n)
    list->addItem(QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')) + unit);
  list->setFixedSize(SpinStrip::kWidth, SpinStrip::kHeight);
  // Only the spinner strips open it; the keyboard works on the grid, the control's one stop.
  list->setFocusPolicy(Qt::NoFocus);
  return list;
}

}  // namespace

VestrelControl::VestrelControl(QWidget* parent)
    : QWidget(parent), properties_(defaultProperties(todayValue())) {
  setObjectName(QStringLiteral("Vestrel"));
  setFont(face::faceFont());
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Layouts keep the control at the size it chose; containers resize it explicitly.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("万年历"));

  yearList_ = makeList(this, "Combo1", kFirstYear, kLastYear - kFirstYear + 1, 4,
                       QStringLiteral("年"));
  monthList_ = makeList(this, "Combo2", 1, 12, 2, QStringLiteral("月"));
  yearStrip_ = new SpinStrip(this);
  yearStrip_->setObjectName(QStringLiteral("Picture1"));
  monthStrip_ = new SpinStrip(this);
  monthStrip_->setObjectName(QStringLiteral("Picture2"));
  yearCaption_ = new CaptionLabel(yearStrip_);
  yearCaption_->setObjectName(QStringLiteral("Label1"));
  yearCaption_->move(14, 4);
  yearCaption_->setRoom(24);  // up to the forward button
  monthCaption_ = new CaptionLabel(monthStrip_);
  monthCaption_->setObjectName(QStringLiteral("Label2"));
  monthCaption_->move(16, 4);
  monthCaption_->setRoom(10);  // up to the caption "月"
  monthUnitCaption_ = new CaptionLabel(monthStrip_);
  monthUnitCaption_->setObjectName(QStringLiteral("Label3"));
  monthUnitCaption_->move(26, 4);
  monthUnitCaption_->setCaption(QStringLiteral("月"));
  todayButton_ = new FaceButton(QStringLiteral("今"), this);
  todayButton_->setObjectName(QStringLiteral("Command1"));
  todayButton_->setFixedSize(20, 18);
  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("Timer1"));
  timer_->setInterval(kRepeatMs);

  connect(yearStrip_, &SpinStrip::buttonPressed, this,
          [this](SpinStrip::Button b) { stripPressed(yearStrip_, b); });
  connect(monthStrip_, &SpinStrip::buttonPressed, this,
          [this](SpinStrip::Button b) { stripPressed(monthStrip_, b); });
  connect(yearStrip_, &SpinStrip::released, this, [this] { stripReleased(yearStrip_); });
  connect(monthStrip_, &SpinStrip::released, this, [this] { stripReleased(monthStrip_); });
  connect(yearCaption_, &CaptionLabel::clicked, yearList_, &QComboBox::showPopup);
  connect(monthCaption_, &CaptionLabel::clicked, monthList_, &QComboBox::showPopup);
  connect(monthUnitCaption_, &CaptionLabel::clicked, monthList_, &QComboBox::showPopup);
  connect(yearList_, &QComboBox::activated, this, &VestrelControl::yearListSelected);
  connect(monthList_, &QComboBox::activated, this, &VestrelControl::monthListSelected);
  connect(todayButton_, &QAbstractButton::clicked, this, &VestrelControl::todayClicked);
  connect(timer_, &QTimer::timeout, this, &VestrelControl::timerTick);

  // Start: the frame, the separator lines and the strips; the regions are drawn when the
  // properties are first written.
  resize(face::kMinWidth, face::kHeight);
  face_ = QImage(face::kMinWidth, face::kHeight, QImage::Format_RGB32);
  face_.fill(systemColour(SystemColour::ButtonFace));
  placeChildParts(face::kMinWidth);
  {
    QPainter p(&face_);
    face::drawFrame(p, face::kMinWidth);
    face::drawSeparators(p, face::kMinWidth);
  }
  yearStrip_->setBackColour(oleColour(properties_.titleBackColor));
  monthStrip_->setBackColour(oleColour(properties_.titleBackColor));
  const CivilDate today = civilOf(properties_.value);
  showCaptions(today.year, today.month);
}

QSize VestrelControl::sizeHint() const { return {face_.width(), face::kHeight}; }

component::DispatchResult VestrelControl::invoke(qint32 dispId, int flags,
                                                 const QList<AutomationValue>& args) {
  return dispatch(*this, dispId, flags, args);
}

void VestrelControl::initNew() {
  const VestrelProperties defaults = defaultProperties(todayValue());
  for (const PropertyRow& row : propertyTable()) {
    if (row.quietOnNew)
      row.store(properties_, row.read(defaults));
    else
      writeProperty(row, row.read(defaults));
  }
}

void VestrelControl::load(const component::PropertyBag& bag) {
  const VestrelProperties defaults = defaultProperties(todayValue());
  for (const PropertyRow& row : propertyTable()) {
    const AutomationValue fallback = row.read(defaults);
    AutomationValue value;
    // A stored value of an unusable type is read as the default.
    if (bag.readProperty(QLatin1String(row.name), fallback).convertTo(row.type, &value) !=
        component::Conversion::Ok)
      value = fallback;
    writeProperty(row, value);
  }
}

void VestrelControl::save(component::PropertyBag& bag) {
  const VestrelProperties defaults = defaultProperties(todayValue());
  for (const PropertyRow& row : propertyTable())
    bag.writeProperty(QLatin1String(row.name), row.read(properties_), row.read(defaults));
}

void VestrelControl::writeProperty(const PropertyRow& row, const AutomationValue& value) {
  row.store(properties_, value);
  if (site_) site_->propertyChanged(QLatin1String(row.name));
  redraw(row.redraw);
}

int VestrelControl::valueYear() const { return civilOf(properties_.value).year; }
int VestrelControl::valueMonth() const { return civilOf(properties_.value).month; }
int VestrelControl::valueDay() const { return civilOf(properties_.value).day; }

void VestrelControl::redraw(unsigned what) {
  applySize();
  const int w = face_.width();
  if (what & kRedrawSelectors) {
    selectLists(valueYear(), valueMonth());
    showCaptions(valueYear(), valueMonth());
  }
  if (what & kRedrawStrips) {
    yearStrip_->setBackColour(oleColour(properties_.titleBackColor));
    monthStrip_->setBackColour(oleColour(properties_.titleBackColor));
  }
  QPainter p(&face_);
  const CalendarKind calendar = calendarKindOf(properties_);
  if (what & kRedrawTitle)
    face::drawTitle(p, w, oleColour(properties_.titleBackColor), properties_.value, calendar);
  if (what & kRedrawWeekHeader)
    face::drawWeekHeader(p, w, oleColour(properties_.weekBackColor), properties_.big != 0);
  if (what & kRedrawBottomPanel)
    face::drawBottomPanel(p, w, oleColour(properties_.bottomBackColor), properties_.value,
                          calendar);
  if (what & kRedrawDateGrid) {
    const face::GridStyle style{oleColour(properties_.dateBackColor),
                                oleColour(properties_.gridLinesColor),
                                oleColour(properties_.selectColor), properties_.showVerticalGrid,
                                properties_.showHorizontalGrid, calendar};
    face::drawDateGrid(p, w, style, properties_.value);
  }
  update();
}

void VestrelControl::applySize() {
  const int w = face::snapWidth(width());
  if (width() != w || height() != face::kHeight) resize(w, face::kHeight);
  if (face_.width() == w) return;
  face_ = QImage(w, face::kHeight, QImage::Format_RGB32);
  face_.fill(systemColour(SystemColour::ButtonFace));
  placeChildParts(w);
  updateGeometry();
  {
    QPainter p(&face_);
    face::drawFrame(p, w);
  }
  redraw(kRedrawDateGrid | kRedrawWeekHeader | kRedrawBottomPanel | kRedrawTitle);
  QPainter p(&face_);
  face::drawSeparators(p, w);
}

void VestrelControl::placeChildParts(int width) {
  yearList_->move(width - 138, 3);
  monthList_->move(width - 70, 3);
  yearStrip_->move(width - 138, 3);
  monthStrip_->move(width - 70, 3);
  todayButton_->move(width - 158, 5);
  yearList_->lower();
  monthList_->lower();
}

void VestrelControl::showCaptions(int year, int month) {
  shownYear_ = year;
  shownMonth_ = month;
  yearCaption_->setCaption(QString::number(year));
  monthCaption_->setCaption(QString::number(month));
}

void VestrelControl::selectLists(int year, int month) {
  // Lists are only moved by the user's own selections; setting them here raises nothing.
  if (year >= kFirstYear && year <= kLastYear) yearList_->setCurrentIndex(year - kFirstYear);
  monthList_->setCurrentIndex(month - 1);
}

void VestrelControl::moveValueTo(int year, int month, int day) {
  properties_.value = clampedDate(year, month, day);
}

void VestrelControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, face_);
  if (hasFocus()) drawFocusFrame(p);
}

// Drawn over the face on the screen only: the face image, its exports and prints never hold it.
void VestrelControl::drawFocusFrame(QPainter& painter) {
  if (shownYear_ != valueYear() || shownMonth_ != valueMonth()) return;
  const int cell = DateTime::fromCivil(shownYear_, shownMonth_, 1).weekday() + valueDay() - 1;
  const QRect r = face::dayCellRect(cell, face::columnWidth(face_.width())).adjusted(2, 2, -3, -3);
  QPen dotted(palette().color(QPalette::WindowText), 1, Qt::DotLine);
  painter.setPen(dotted);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(r);
  painter.drawRect(r.adjusted(1, 1, -1, -1));
}

void VestrelControl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void VestrelControl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void VestrelControl::keyPressEvent(QKeyEvent* event) {
  const QDate current(valueYear(), valueMonth(), valueDay());
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  QDate next;
  switch (event->key()) {
    case Qt::Key_Left: next = current.addDays(-1); break;
    case Qt::Key_Right: next = current.addDays(1); break;
    case Qt::Key_Up: next = current.addDays(-7); break;
    case Qt::Key_Down: next = current.addDays(7); break;
    case Qt::Key_PageUp: next = ctrl ? current.addYears(-1) : current.addMonths(-1); break;
    case Qt::Key_PageDown: next = ctrl ? current.addYears(1) : current.addMonths(1); break;
    case Qt::Key_Home: {
      const CivilDate today = civilOf(todayValue());
      next = QDate(today.year, today.month, today.day);
      break;
    }
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
  // The grid stays inside the years its lists offer.
  if (!next.isValid() || next < QDate(kFirstYear, 1, 1) || next > QDate(kLastYear, 12, 31)) return;
  pickByKeyboard(next.year(), next.month(), next.day());
}

void VestrelControl::pickByKeyboard(int year, int month, int day) {
  moveValueTo(year, month, day);
  selectLists(year, month);
  showCaptions(year, month);
  redraw(kRedrawTitle | kRedrawDateGrid | kRedrawBottomPanel);
  QPointer<VestrelControl> alive(this);
  if (site_) site_->fireEvent(kClickDispId, {});
  if (alive) redraw(kRedrawBottomPanel);
}

void VestrelControl::resizeEvent(QResizeEvent*) { applySize(); }

// A day's tooltip: the control's own, and under it what the day adds (dayNote).
bool VestrelControl::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int cell = face::cellAt(help->pos(), face::columnWidth(face_.width()));
    const int day = cell < 0 ? 0 : layMonthCells(shownYear_, shownMonth_)[cell];
    const std::string note =
        day == 0 ? std::string() : dayNote(DateTime::fromCivil(shownYear_, shownMonth_, day), calendarKindOf(properties_));
    if (!note.empty()) {
      const QString text = QString::fromStdString(note);
      QToolTip::showText(help->globalPos(), toolTip().isEmpty() ? text : toolTip() + QLatin1Char('\n') + text, this);
      return true;
    }
  }
  return QWidget::event(event);
}

void VestrelControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int cell = face::cellAt(event->position(), face::columnWidth(face_.width()));
  if (cell < 0) return;
  const int day = layMonthCells(shownYear_, shownMonth_)[cell];
  if (day == 0) return;
  moveValueTo(shownYear_, shownMonth_, day);
  redraw(kRedrawTitle | kRedrawDateGrid);
  dayClicked_ = true;
}

void VestrelControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const bool click = dayClicked_ && rect().contains(event->position().toPoint());
  dayClicked_ = false;
  if (!click) return;
  QPointer<VestrelControl> alive(this);
  if (site_) site_->fireEvent(kClickDispId, {});
  if (alive) redraw(kRedrawBottomPanel);
}

void VestrelControl::stripPressed(SpinStrip* strip, SpinStrip::Button button) {
  const bool years = strip == yearStrip_;
  switch (button) {
    case SpinStrip::Button::DropDown: (years ? yearList_ : monthList_)->showPopup(); return;
    case SpinStrip::Button::Back: stepAction_ = years ? kYearBack : kMonthBack; break;
    case SpinStrip::Button::Forward: stepAction_ = years ? kYearForward : kMonthForward; break;
    case SpinStrip::Button::None: return;
  }
  strip->drawPressedButton(button);
  timer_->start();
}

void VestrelControl::stripReleased(SpinStrip* strip) {
  timer_->stop();
  stepAction_ = kNoStep;
  strip->drawButtonsAtRest();
}

void VestrelControl::timerTick() {
  // The shown month is kept inside the years the lists offer.
  int year = std::clamp(shownYear_, kFirstYear, kLastYear);
  int month = shownMonth_;
  bool atLimit = false;
  switch (stepAction_) {
    case kYearBack:
      if (--year < kFirstYear) year = kFirstYear, atLimit = true;
      break;
    case kYearForward:
      if (++year > kLastYear) year = kLastYear, atLimit = true;
      break;
    case kMonthBack:
      if (month > 1) --month;
      else if (year > kFirstYear) --year, month = 12;
      atLimit = year == kFirstYear && month == 1;
      break;
    case kMonthForward:
      if (month < 12) ++month;
      else if (year < kLastYear) ++year, month = 1;
      atLimit = year == kLastYear && month == 12;
      break;
    default: timer_->stop(); return;
  }
  if (atLimit) timer_->stop();
  moveValueTo(year, month, valueDay());
  showCaptions(year, month);
  selectLists(year, month);
  redraw(kRedrawTitle | kRedrawDateGrid | kRedrawBottomPanel);
}

void VestrelControl::yearListSelected(int index) {
  const int year = index + kFirstYear;
  moveValueTo(year, valueMonth(), valueDay());
  showCaptions(year, shownMonth_);
  redraw(kRedrawTitle | kRedrawDateGrid | kRedrawBottomPanel);
}

void VestrelControl::monthListSelected(int index) {
  const int month = index + 1;
  const int year = valueYear();
  moveValueTo(year, month, valueDay());
  showCaptions(year, month);
  redraw(kRedrawTitle | kRedrawDateGrid | kRedrawBottomPanel);
}

void VestrelControl::todayClicked() {
  properties_.value = todayValue();
  selectLists(valueYear(), valueMonth());
  showCaptions(valueYear(), valueMonth());
  redraw(kRedrawTitle | kRedrawDateGrid | kRedrawBottomPanel);
}

}  // namespace vestrel
