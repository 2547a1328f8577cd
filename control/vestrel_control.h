#pragma once
// The Vestrel control: a perpetual-calendar month grid that hosts create by class identity
// and call by dispatch number. It keeps its face in a persistent image, drawn region by region
// when a property or the shown month changes, and raises Click when the user picks a day.
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "control/component_interfaces.h"
#include "control/spin_strip.h"
#include "control/vestrel_properties.h"

class QComboBox;
class QTimer;

namespace vestrel {

class FaceButton;

class VestrelControl : public QWidget, public component::AutomationControl {
  Q_OBJECT
 public:
  // The event interface's only event.
  static constexpr qint32 kClickDispId = 1;
  // StepAction while a back or forward button is held.
  enum StepAction { kNoStep = 0, kYearBack = 1, kYearForward = 2, kMonthBack = 3, kMonthForward = 4 };

  explicit VestrelControl(QWidget* parent = nullptr);

  // component::AutomationControl
  QWidget* widget() override { return this; }
  component::DispatchResult invoke(qint32 dispId, int flags,
                                   const QList<component::AutomationValue>& args) override;
  void setSite(component::ControlSite* site) override { site_ = site; }
  void initNew() override;
  void load(const component::PropertyBag& bag) override;
  void save(component::PropertyBag& bag) override;

  const VestrelProperties& properties() const { return properties_; }
  // Stores a property value (already of the row's type), tells the site and redraws.
  void writeProperty(const PropertyRow& row, const component::AutomationValue& value);

  const QImage& faceImage() const { return face_; }
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The second press of a double click picks nothing: one pick, one Click.
  void mouseDoubleClickEvent(QMouseEvent*) override {}
  // The keyboard picks a day as a click does: arrows move it by a day or a week, Page Up and
  // Page Down by a month, with Ctrl by a year, Home goes to today. Enter is left to the host.
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void stripPressed(SpinStrip* strip, SpinStrip::Button button);
  void stripReleased(SpinStrip* strip);
  void timerTick();
  void yearListSelected(int index);
  void monthListSelected(int index);
  void todayClicked();
  // Value becomes the day, the grid shows its month, and Click is raised.
  void pickByKeyboard(int year, int month, int day);
  // The dotted frame around the selected day while the control has the keyboard focus.
  void drawFocusFrame(QPainter& painter);

  // Takes the width the resize rule allows, places the child parts and redraws the whole face
  // when the width changed.
  void applySize();
  void placeChildParts(int width);
  void redraw(unsigned what);
  void showCaptions(int year, int month);
  void selectLists(int year, int month);
  // Value becomes that day at 00:00, the day limited to the month's length.
  void moveValueTo(int year, int month, int day);
  int valueYear() const;
  int valueMonth() const;
  int valueDay() const;

  VestrelProperties properties_;
  component::ControlSite* site_ = nullptr;
  QImage face_;
  int shownYear_ = 0;
  int shownMonth_ = 0;
  int stepAction_ = kNoStep;
  bool dayClicked_ = false;

  SpinStrip* yearStrip_;
  SpinStrip* monthStrip_;
  CaptionLabel* yearCaption_;
  CaptionLabel* monthCaption_;
  CaptionLabel* monthUnitCaption_;
  QComboBox* yearList_;
  QComboBox* monthList_;
  FaceButton* todayButton_;
  QTimer* timer_;
};

}  // namespace vestrel
