#pragma once
// frmftbz: the reverse lookup window. Four pillars chosen in six lists (方式一) or typed as
// eight characters (方式二) are searched in the chosen candidate year; the date-time found goes
// to the birth-data form, and every date-time of 1901-2100 that carries them is listed below.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "calendar/calendar_methods.h"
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

class frmftbz : public QWidget {
  Q_OBJECT
 public:
  // birthForm: the birth-data form (frmwnl) once it exists. When it implements
  // BirthFormTarget it receives the found dates and its calendar control answers the search
  // (the calendar engine answers otherwise); the window opens just right of it.
  explicit frmftbz(std::function<QWidget*()> birthForm = {}, QWidget* parent = nullptr);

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
  vestrel::CalendarMethods& calendar();

  std::function<QWidget*()> birthForm_;
  vestrel::EngineCalendar engine_;
  bool placed_ = false;

  QComboBox *combo1_, *combo11_, *combo2_, *combo3_, *combo31_, *combo4_;
  std::array<QRadioButton*, 4> options_;
  QPushButton *command1_, *command2_;
  QLineEdit* text1_;
  QLabel *label1_, *label8_;
  QListWidget* results_;
};

}  // namespace tess
