#pragma once
// The page of the professional chart (专业细盘): one painter for the window, the saved picture
// and the printed page. The page is laid out in logical pixels from the chart alone: the grid
// of the four pillars (主星 天干 地支 藏干/副星 星运 自坐 空亡 纳音 神煞), then the palaces, the
// relations and the five elements' bars, and on the right the luck pillars with the years of
// the chosen one, the months of the chosen year and that year's relations with the chart.
#include <QColor>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

#include "calendar/edge_instants.h"
#include "details/chart_details.h"

class QPainter;

namespace tess {

// What the page shows: the chart's details (or why there are none), a heading naming the
// person and the birth, and the luck pillar and year chosen on it; under the heading, the
// edges the birth lies near, when there are any.
struct DetailsModel {
  ChartDetailsResult chart;
  QString heading;
  int luckStep = 0;              // 0..8
  std::optional<int> year;       // a year of the chosen luck pillar
  std::vector<vestrel::EdgeWarning> warnings;
};

// Where a star sits on the page, for its tooltip.
struct StarSpot {
  QRectF box;
  int pillar = 0;  // 0..3, year to hour
  StarOnPillar star;
};

// The places of the page: its size and what a click or the pointer finds there.
struct PageMap {
  QSizeF size;
  std::vector<QRectF> luck;   // the nine luck pillars
  std::vector<QRectF> years;  // the ten years of the chosen luck pillar
  std::vector<StarSpot> stars;
};

// A text the painter wrote, with the box it was given and the font it was written in.
struct DrawnText {
  QString text;
  QRectF box;
  QString family;
  int pixelSize = 0;
};

// The page's places for `model` (no painting).
PageMap pageMap(const DetailsModel& model);

// Paints the page with its top left at the painter's origin and returns its places. Every text
// written goes to `written` when given (the layout checks measure them against their boxes).
PageMap paint(QPainter& painter, const DetailsModel& model, std::vector<DrawnText>* written = nullptr);

// The colour of each of the five elements: 木 green, 火 red, 土 ochre, 金 gold, 水 blue.
QColor elementColor(Element element);

// The tooltip of a star: its name, what it was found from on this chart, what it is looked up
// from, where it is searched, and the verse or rule of the table.
QString starTooltip(const StarOnPillar& star);

// The twelve month names of a year's months, by the sectional term that opens each (立春 …).
QString monthTermName(int month);

}  // namespace tess
