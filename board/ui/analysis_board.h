#pragma once
// The analysis board (命局全面分析, object name frmbzfx): the last cast chart on one page. Left half: the
// pillars with ten gods and marks, the birth-time block, the luck pillars and the 9 × 10 grid
// of annual pillars; right half: the reading of the pointed luck step and year, and two
// overlays (pattern text, usage text). Pointing at an annual cell reads it; clicking its stem
// or branch pops up the monthly pillars of that year.
//
// Labels carry the names readers know them by; the labels of a numbered set are named
// "<name>_<index>" (Label_lng_9, result_g_0, Label_dyg_8).
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "board/board_fill.h"
#include "board/interaction.h"
#include "board/reading_labels.h"
#include "calendar/chart_calendar.h"
#include "casting/chart_state.h"
#include "casting/report_options.h"

class QLabel;
class QMenu;
class QPushButton;
class QFrame;

namespace tess {

class AnalysisBoard : public QWidget {
  Q_OBJECT
 public:
  using Clock = std::function<QDateTime()>;

  // `clock` gives the time now (the consultation date, this year, the picture's name);
  // the system clock by default.
  explicit AnalysisBoard(QWidget* parent = nullptr, Clock clock = {});
  ~AnalysisBoard() override;

  // Shows a newly cast chart. The caller then shows the board and brings it to the front.
  // `castAt` is the moment of the cast, the consultation date the header names (the report's
  // own); the board's clock now when not given.
  void fillBoard(const ChartState& chart, const ChartRequest& request, const ReportOptions& options,
                 std::optional<vestrel::DateTime> castAt = std::nullopt);
  void fillBoard(const ChartState& chart, const ChartRequest& request,
                 std::string_view predictorInfo, int sixRelationsPrinciple,
                 std::optional<vestrel::DateTime> castAt = std::nullopt);
  bool hasChart() const { return chart_ != nullptr; }

  // What the pointer does: over annual cell n (its age, stem or branch), over the background.
  void pointCell(int n);
  void pointBackground();
  // What happens each time the board becomes the active window.
  void activate();

  int pointedCell() const { return pointedCell_; }         // xx
  int pointedYear() const { return pointedYear_; }  // the year of the monthly-pillar menu

  // The monthly pillars of annual cell n's year, popped up at `globalPos`. The menu is the main
  // window's mnuLiunian when there is one (its entries then dispatch miliuNian<m>), else the
  // board's own. Returns the menu, or nullptr when the cell's stem is no stem.
  QMenu* showMonthlyPillars(int n, const QPoint& globalPos);
  // Where the terms of the monthly pillars come from (the form's calendar control); the
  // calendar engine until set. Not owned.
  void setCalendar(vestrel::ChartCalendar* calendar) { calendar_ = calendar; }

  bool isCollapsed() const { return collapsed_; }
  void toggleCollapsed();
  void togglePattern();
  void toggleUsage();
  // Saves the board's picture as <program folder>/<name>.BMP; false when it could not be
  // written (the button then says so instead of "存好了").
  bool savePage();
  // The predictor's line of the header, cut to one line (the whole text as the tooltip).
  void showPredictorLine(const QString& text);
  // The person's name in the header, never running into the consultation date beside it.
  void showName(const QString& name);
  static constexpr int kDateX = 2400;  // twips: the design place of the consultation date
  static constexpr int kPredictorLineEnd = 14560;  // twips: where the 收起 link begins
  static constexpr int kLeftHalfWidth = 8000;      // twips: the board without its right panel
  QString lastSavedPath() const { return lastSavedPath_; }

  // The label of an object name. A name the board has no label of is a fault of the program (a
  // misspelt name): it stops a debug build, and is logged as a warning otherwise, which fails
  // the board's test; a hidden stand-in label takes what was meant for it.
  QLabel* label(const QString& name) const;
  // The name of label i of a numbered set: "Label_lng_9".
  static QString indexedName(const char* name, int i);
  // The label that shows a field of the interaction reading, and its object name; label i
  // (0..3) of a row of four.
  static QString readingLabelName(const ReadingLabel& field);
  static QString readingLabelName(const ReadingLabel& field, int i);
  QLabel* label(const ReadingLabel& field) const { return label(readingLabelName(field)); }
  QLabel* label(const ReadingLabel& field, int i) const { return label(readingLabelName(field, i)); }

  // Twips of the design at this screen's resolution.
  int px(int twips) const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  QLabel* addLabel(const QString& name, int x, int y, double points, const QString& text = {},
                   bool bold = false);
  void applyReading(const InteractionReading& r);
  void highlightCurrentYear();
  void hookSubWindowActivation();
  QWidget* frameWindow();

  Clock clock_;
  QHash<QString, QLabel*> labels_;
  mutable QLabel* standIn_ = nullptr;
  std::array<QLabel*, 9> luckStems_{}, luckBranches_{};
  std::array<QLabel*, 90> annualAges_{}, annualStems_{}, annualBranches_{};
  QPushButton* saveButton_ = nullptr;
  QPushButton* patternButton_ = nullptr;
  QPushButton* usageButton_ = nullptr;
  QFrame* annualPointer_ = nullptr;
  QFrame* luckPointer_ = nullptr;
  QMenu* ownMenu_ = nullptr;
  QImage savedPicture_;  // the page as last captured for saving

  std::unique_ptr<ChartState> chart_;
  std::unique_ptr<vestrel::ChartCalendar> engine_;
  vestrel::ChartCalendar* calendar_ = nullptr;
  bool collapsed_ = false;
  int pointedCell_ = 0;
  int pointedYear_ = 0;
  QString lastSavedPath_;
  bool subWindowHooked_ = false;
};

}  // namespace tess
