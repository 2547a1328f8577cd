#pragma once
// The professional chart window (专业细盘): the page of details/ui/details_page.h in a scroll
// area, with 保存图片… (PNG) and 打印… (print preview, printing or PDF through Qt's print
// support). Clicking a luck pillar shows its ten years; clicking a year shows its months and
// that year's relations with the chart. Each star tells its lookup in its tooltip.
#include <QDateTime>
#include <QImage>
#include <QWidget>
#include <functional>

#include "details/ui/details_page.h"

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace tess {

class DetailsCanvas;

class DetailsWindow : public QWidget {
  Q_OBJECT
 public:
  using Clock = std::function<QDate()>;
  // Asks where to save the picture, proposing `proposed`; empty when cancelled.
  using PathAsker = std::function<QString(QWidget* parent, const QString& proposed)>;

  // `today` picks the luck pillar and year shown first (those holding today); the system
  // clock by default.
  explicit DetailsWindow(QWidget* parent = nullptr, Clock today = {});
  ~DetailsWindow() override;

  // Shows a chart (or why it has none) under `heading` and the edges its birth lies near, with
  // the luck pillar and the year that hold today chosen.
  void showChart(const ChartDetailsResult& chart, const QString& heading,
                 std::vector<vestrel::EdgeWarning> warnings = {});
  const DetailsModel& model() const { return model_; }

  // Chooses luck pillar `step` (0..8): its years are listed, none of them chosen.
  void chooseLuck(int step);
  // Chooses a year of the chosen luck pillar: its months and relations are shown.
  void chooseYear(int year);

  // The page as a picture at `scale` times its logical size.
  QImage picture(qreal scale = 2.0) const;
  // Writes the picture as PNG, replacing the file only when written in full; the reason when
  // it could not be written.
  QString savePicture(const QString& path) const;
  // 保存图片…: asks for a path (in the folder set below) and saves; the outcome is shown beside
  // the button.
  void saveAs();
  void setPictureFolder(const QString& folder) { pictureFolder_ = folder; }
  void setPathAsker(PathAsker asker) { askPath_ = std::move(asker); }
  // 打印…: the print preview, from which the page is printed or written as PDF.
  void printPreview();
  // The page on `printer`, scaled to fit its printable area.
  void printTo(QPrinter& printer) const;

  QWidget* canvas() const;
  // The whole page without scroll bars, with the buttons above it.
  QSize sizeHint() const override;
  QString lastSavedPath() const { return lastSavedPath_; }

 signals:
  void luckChosen(int step);
  void yearChosen(int year);
  void pictureSaved(const QString& path);

 private:
  void refresh();
  QString proposedPicturePath() const;

  Clock today_;
  DetailsModel model_;
  DetailsCanvas* canvas_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QPushButton* saveButton_ = nullptr;
  QPushButton* printButton_ = nullptr;
  QLabel* outcome_ = nullptr;
  QString pictureFolder_;
  QString lastSavedPath_;
  PathAsker askPath_;
};

}  // namespace tess
