#pragma once
// The face of the month grid: geometry and the drawing operations of each region, painting
// into the control's persistent image (or any painter: the image export uses the same code).
// All measures are pixels; rectangles here are QRect(left, top, width, height).
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>

#include "calendar/calendar_source.h"

class QPainter;

namespace vestrel::face {

constexpr int kHeight = 235;
constexpr int kMinWidth = 290;

// Round to the nearest integer, an exact half to the even neighbour.
int roundHalfEven(double x);

// The width the control takes for a width the container asks for: 290, or 290 plus the
// nearest multiple of 7 above it.
int snapWidth(int requested);
int columnWidth(int width);  // (W - 10) div 7 + 1: 41 at 290
QRect dayCellRect(int cell, int columnWidth);
// The cell under a press on the control surface, or -1 (title, header, bottom, frame).
int cellAt(QPointF pos, int columnWidth);

// The control's text font: a Song face where the system has one, else Noto Serif CJK, with
// 12-pixel characters.
QFont faceFont();
// Draws text with its character cell's top-left at (x, y), transparent background. Where the
// layout leaves less room than the text needs (room > 0), the glyphs are narrowed to fit it;
// positions never move.
void drawTextAt(QPainter& p, int x, int y, const QString& text, const QColor& colour,
                int room = 0);

struct GridStyle {
  QColor back, lines, select;
  bool verticalLines = true;
  bool horizontalLines = true;
  CalendarKind calendar = CalendarKind::Standard;  // lunar labels of the days
};

void drawFrame(QPainter& p, int width);
void drawSeparators(QPainter& p, int width);
void drawTitle(QPainter& p, int width, const QColor& back, double value,
               CalendarKind calendar = CalendarKind::Standard);
void drawWeekHeader(QPainter& p, int width, const QColor& back, bool formalNumerals);
void drawDateGrid(QPainter& p, int width, const GridStyle& style, double value);
void drawBottomPanel(QPainter& p, int width, const QColor& back, double value,
                     CalendarKind calendar = CalendarKind::Standard);

}  // namespace vestrel::face
