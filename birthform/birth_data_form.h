#pragma once
// The birth-data form (object name frmwnl). The user picks the birth date on the perpetual calendar
// Vestrel1 (a Vestrel control created by its class identity and called by dispatch number),
// chooses hour, minute, sex, name and options, and casts the chart with Command1: the form
// reads its controls into a ChartRequest, castChart answers with the chart, and the form
// announces it (chartCast) for the report and the analysis board to show.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "calendar/datetime.h"
#include "casting/chart_state.h"
#include "casting/report_options.h"
#include "control/host/component_calendar.h"
#include "control/host/component_host.h"
#include "reverse/birth_form_target.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tess {

class DropDownList;
class WorldCityBox;

class BirthDataForm : public QWidget, public BirthFormTarget {
  Q_OBJECT
 public:
  using Clock = std::function<vestrel::DateTime()>;

  explicit BirthDataForm(QWidget* parent = nullptr);
  ~BirthDataForm() override;

  // BirthFormTarget
  void setCalendarValue(double automationDate) override;
  void pickDate(double automationDate) override;
  void setBirthHourEntry(int index) override;
  // The found date-time as the birth: its day and hour, minute 00, no true solar time and no
  // summer time, so that a cast gives the pillars looked up; the message line says so.
  void takeFoundBirth(double dateTime) override;
  vestrel::ChartCalendar* chartCalendar() override;

  // The birth date last picked (at 00:00).
  vestrel::DateTime pickedDate() const { return pickedDate_; }
  // The birth data as the controls show it now.
  ChartRequest request() const;
  // Shows a case's birth data in the controls (date, hour, minute, sex, name, true solar time,
  // place, summer time and 子时换日) with the report choices it was cast with (layout, bone weight,
  // annual fortune).
  void showBirthData(const ChartRequest& request);
  // The click of Command1: casts the chart and announces it (chartCast); the chart, or none
  // when the cast was refused (its message is then in Label1).
  const ChartState* cast();
  // Casts a saved case again: its birth data and report choices shown as above, cast in the
  // calendar it was cast in (request.precise) under its 子时换日 (request.ziHour). As cast()
  // otherwise.
  const ChartState* castAgain(const ChartRequest& request);
  // The last chart cast; none before the first successful cast.
  const ChartState* chart() const;

  // The time the report header names (the computer's clock unless set).
  void setClock(Clock clock) { clock_ = std::move(clock); }

  // The county list follows the province list.
  void fillCountyList();

  // The program's options, as read at start or just saved: they take effect at once. The
  // calendar control redraws in the calendar they choose, which the next cast uses, and the
  // 子时换日 list shows their convention. Charts already cast stay as they are.
  void applyOptions(const ReportOptions& options);
  const ReportOptions& options() const { return options_; }

 signals:
  // A chart was cast from `request` at `castAt` (the time the report header names), under the
  // options the form held at that moment (its report look).
  void chartCast(const tess::ChartRequest& request, const tess::ChartState& chart,
                 vestrel::DateTime castAt, const tess::ReportOptions& options);

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build();
  // cast() in the calendar the options choose, or in the one given.
  const ChartState* castIn(std::optional<bool> precise);
  void createCalendar();
  void setUpKeyboard();
  void load();
  void place(QWidget* control);
  void calendarClicked();
  // Chooses the calendar (the options' line 7) for the form's control and the next cast.
  void setPrecise(bool on);
  void showPickedDate();
  // A message other than the picked-date summary; `summaryFollows`: a change of the form
  // replaces it with the summary (after a refusal or a note), else it stays (the tips).
  void showMessage(const QString& text, bool summaryFollows);
  // Any change of the form's entries: the summary, when shown, says what they say now.
  void entriesChanged();
  void trueSolarClicked(bool ticked);
  double calendarValue();
  // The place abroad the controls name: the city picked in the search field, or a place of
  // the lists with a clock of its own (香港, 澳门, 台湾); none for Beijing time.
  std::optional<WorldPlace> placeAbroad() const;
  // With a place abroad, true solar time is ticked and locked, the summer-time box is off (the
  // zone's history holds it), and the earlier/later choice shows for a clock reading the zone
  // skipped or showed twice.
  void showPlaceAbroad();
  // The search field for a city abroad in place of its button, and back.
  void openWorldCity();
  void closeWorldCity();

  component::ComponentHost calendarHost_;
  component::ComponentCalendar calendar_{calendarHost_};
  QString calendarProblem_;  // why the calendar control could not be created
  vestrel::DateTime pickedDate_;
  std::unique_ptr<ChartState> chart_;
  bool hasChart_ = false;
  bool precise_ = false;
  bool summaryFollows_ = false;  // the message line shows what the entries say
  // The clock offset the cast of the case shown applied, which holds only while the place and
  // the birth date and time are the case's own.
  std::optional<places::ClockOffset> recordedOffset_;
  // 真太阳时 and 夏令时校正 as the user had them before a place abroad set them.
  std::optional<std::pair<bool, bool>> boxesBefore_;
  std::optional<WorldPlace> recordedPlace_;
  vestrel::DateTime recordedClock_;
  Clock clock_;
  ReportOptions options_;  // the program's options: the defaults until given

  QGroupBox *sexFrame_, *hourFrame_;
  std::array<QRadioButton*, 2> sexOptions_;
  QComboBox *hourList_, *minuteList_;
  QLineEdit* nameBox_;
  QCheckBox *boneWeightBox_, *annualFortuneBox_, *horizontalBox_, *trueSolarBox_, *summerTimeBox_;
  DropDownList *provinceList_, *countyList_;
  QPushButton* worldCityButton_;
  WorldCityBox* worldCityBox_;
  QComboBox* foldList_;
  QLabel* messageLabel_;
  QLabel* ziDayLabel_;
  QComboBox* ziDayList_;  // 子时换日 of the next cast
  QPushButton* castButton_;
  std::vector<QWidget*> tabStops_;  // in Tab order
};

}  // namespace tess
