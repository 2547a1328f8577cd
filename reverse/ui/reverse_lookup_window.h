#pragma once
// The reverse lookup window (object name frmftbz). Four pillars chosen in six lists (方式一) or typed as
// eight characters (方式二) are searched in the chosen candidate year; the date-time found goes
// to the birth-data form, and every date-time of 1901-2100 that carries them is listed below.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "calendar/chart_calendar.h"
#include "calendar/engine.h"
#include "reverse/pillar_choice.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

namespace tess {

class BirthFormTarget;

class ReverseLookupWindow : public QWidget {
  Q_OBJECT
 public:
  // birthForm: the birth-data form (BirthDataForm) once it exists. When it implements
  // BirthFormTarget it receives the found dates and its calendar control answers the search
  // (the calendar engine answers otherwise); the window opens just right of it.
  explicit ReverseLookupWindow(std::function<QWidget*()> birthForm = {}, QWidget* parent = nullptr);

  // The choice of the six lists and the chosen candidate year, as the lists show them.
  PillarChoice currentChoice() const;
  std::optional<PillarChoice> readLists(QString* message = nullptr) const;
  int chosenCandidateYear() const;

  // The two searches, as their buttons run them.
  void searchWithLists();  // 方式一
  void searchTypedText();  // 方式二

 protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void build();
  void load();
  // Selecting an entry runs the list's rule, whether the user or the window selects it.
  void selectYearStem(int index);
  void selectYearBranch(int index);
  void selectDayStem(int index);
  void selectEntry(QComboBox* combo, int index);
  void yearStemChosen();
  void yearBranchChosen();
  void dayStemChosen();
  void applyChoice(const PillarChoice& choice);
  void searchChoice(const PillarChoice& choice);
  void handOver(double found);
  void clearResults();
  void itemClicked(QListWidgetItem* item);
  void placeBesideForm();
  void fitFrame();
  BirthFormTarget* formTarget() const;
  vestrel::ChartCalendar& calendar();

  std::function<QWidget*()> birthForm_;
  vestrel::EngineCalendar engine_;
  bool placed_ = false;

  QComboBox *yearStemList_, *yearBranchList_, *monthList_, *dayStemList_, *dayBranchList_, *hourList_;
  std::array<QRadioButton*, 4> candidateYearOptions_;
  QPushButton *listSearchButton_, *typedSearchButton_;
  QLineEdit* typedPillarsBox_;
  QLabel *messageLabel_, *typedCaptionLabel_;
  QListWidget* results_;
};

}  // namespace tess
