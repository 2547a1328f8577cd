#include "control/month_face.h"

#include <QFontDatabase>
#include <QPainter>
#include <array>
#include <cmath>

#include "calendar/datetime.h"
#include "control/edges.h"
#include "control/month_view.h"

namespace vestrel::face {

namespace {

constexpr int kRowHeight = 28;
constexpr int kGridTop = 46;
// The character cell's baseline below its top, for 12-pixel characters.
constexpr int kBaseline = 10;

// The week header names: everyday numerals and, when Big is set, the formal ones.
constexpr std::array<const char*, 7> kWeekdayNames = {"星期日", "星期一", "星期二", "星期三",
                                                       "星期四", "星期五", "星期六"};
constexpr std::array<const char*, 7> kFormalWeekdayNames = {"星期日", "星期壹", "星期贰", "星期叁",
                                                            "星期肆", "星期伍", "星期陆"};

QColor columnColour(int column) {
  if (column == 0) return Qt::red;
  if (column == 6) return Qt::blue;
  return Qt::black;
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

void fillRegion(QPainter& p, int left, int top, int right, int bottom, const QColor& c) {
  p.fillRect(QRect(left, top, right - left, bottom - top), c);
}

// A line from (x1, y1) towards (x2, y2), the end point itself left out.
void lineExclusive(QPainter& p, int x1, int y1, int x2, int y2) {
  if (y1 == y2 && x2 > x1) p.drawLine(x1, y1, x2 - 1, y1);
  else if (x1 == x2 && y2 > y1) p.drawLine(x1, y1, x1, y2 - 1);
}

void drawDayCell(QPainter& p, int cell, int day, int cw, int year, int month,
                 const GridStyle& style, int selectedDay, bool withLabels) {
  const QRect r = dayCellRect(cell, cw);
  const int left = r.left(), top = r.top();
  if (day == selectedDay) p.fillRect(r, style.select);
  const int o = day < 10 ? roundHalfEven((cw - 6) / 2.0) : roundHalfEven((cw - 12) / 2.0);
  drawTextAt(p, left + roundHalfEven(o / 2.0), top, QString::number(day), columnColour(cell % 7));
  if (!withLabels) return;
  const DayCellText text = dayCellText(DateTime::fromCivil(year, month, day), style.calendar);
  if (text.label.text.empty()) return;
  const QString label = qs(text.label.text);
  const QColor colour = text.label.festival ? QColor(Qt::red) : QColor(Qt::black);
  const bool three = label.size() >= 3;
  const int lo = three ? roundHalfEven((cw - 36) / 2.0) : roundHalfEven((cw - 24) / 2.0);
  const int g = three ? 30 : 20;
  // The label runs up to the pillar column, the pillar up to the cell's right edge.
  const int labelX = roundHalfEven(left + lo / 3.0), pillarX = left + lo + g;
  const int cellRight = left + r.width();
  drawTextAt(p, labelX, top + 13, label, colour, pillarX - labelX);
  drawTextAt(p, pillarX, top, qs(text.stem), colour, cellRight - pillarX);
  drawTextAt(p, pillarX, top + 13, qs(text.branch), colour, cellRight - pillarX);
}

}  // namespace

int roundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

int snapWidth(int requested) {
  if (requested <= kMinWidth) return kMinWidth;
  return kMinWidth + 7 * roundHalfEven((requested - kMinWidth) / 7.0);
}

int columnWidth(int width) { return (width - 10) / 7 + 1; }

QRect dayCellRect(int cell, int cw) {
  const int c = cell % 7, r = cell / 7;
  const int left = cw * c + 2, top = kRowHeight * r + kGridTop;
  return QRect(left, top, cw - 1, kRowHeight - 1);
}

int cellAt(QPointF pos, int cw) {
  if (pos.y() <= 45) return -1;
  // Whole-number division truncating toward zero, as the pixel rule has it.
  const int column = roundHalfEven(pos.x() - 2) / cw;
  const int row = roundHalfEven(pos.y() - kGridTop) / kRowHeight;
  // A press on the right-hand frame would otherwise reach the next row's first cell.
  if (column < 0 || column > 6) return -1;
  const int cell = row * 7 + column;
  return cell < kMonthCellCount ? cell : -1;
}

QFont faceFont() {
  // Asked by name only among installed families: a missing Song face would otherwise be
  // matched to a Latin face whose digits do not keep the 6-pixel measure.
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* name : {"SimSun", "宋体", "NSimSun", "Noto Serif CJK SC", "Noto Sans CJK SC"})
      if (installed.contains(QString::fromUtf8(name))) return QString::fromUtf8(name);
    return QString();
  }();
  QFont font;
  if (!family.isEmpty()) font.setFamily(family);
  font.setPixelSize(12);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

void drawTextAt(QPainter& p, int x, int y, const QString& text, const QColor& colour, int room) {
  p.setPen(colour);
  const int natural = p.fontMetrics().horizontalAdvance(text);
  if (room <= 0 || natural <= room) {
    p.drawText(QPoint(x, y + kBaseline), text);
    return;
  }
  p.save();
  p.translate(x, y + kBaseline);
  p.scale(static_cast<double>(room) / natural, 1.0);
  p.drawText(QPoint(0, 0), text);
  p.restore();
}

void drawFrame(QPainter& p, int width) { drawEdge(p, QRect(0, 0, width, kHeight), Edge::Bump); }

void drawSeparators(QPainter& p, int width) {
  p.setPen(Qt::black);
  for (int y : {25, 45, 213}) lineExclusive(p, 1, y, width - 2, y);
}

void drawTitle(QPainter& p, int width, const QColor& back, double value,
               CalendarKind calendar) {
  fillRegion(p, 2, 2, width - 2, 25, back);
  if (!showsLunarTexts(value)) return;
  p.setFont(faceFont());
  if (auto title = titleText(value, calendar)) drawTextAt(p, 6, 7, qs(*title), Qt::black);
  drawTextAt(p, 148, 7, qs(titleAnimal(value, calendar)), Qt::black);
}

void drawWeekHeader(QPainter& p, int width, const QColor& back, bool formalNumerals) {
  fillRegion(p, 2, 26, width - 2, 45, back);
  p.setFont(faceFont());
  const int cw = columnWidth(width);
  const auto& names = formalNumerals ? kFormalWeekdayNames : kWeekdayNames;
  for (int c = 0; c < 7; ++c)
    drawTextAt(p, cw * c + 2 + roundHalfEven((cw - 36) / 2.0), 30, QString::fromUtf8(names[c]),
               columnColour(c));
}

void drawDateGrid(QPainter& p, int width, const GridStyle& style, double value) {
  fillRegion(p, 2, kGridTop, width - 2, 213, style.back);
  const int cw = columnWidth(width);
  p.setPen(style.lines);
  if (style.horizontalLines)
    for (int k = 1; k <= 5; ++k) lineExclusive(p, 2, kRowHeight * k + 45, width - 2, kRowHeight * k + 45);
  if (style.verticalLines)
    for (int k = 1; k <= 6; ++k) lineExclusive(p, cw * k + 1, 45, cw * k + 1, 213);
  const CivilDate v = DateTime::fromAutomation(value).civil();
  const auto cells = layMonthCells(v.year, v.month);
  const bool withLabels = showsLunarTexts(value);
  p.setFont(faceFont());
  for (int i = 0; i < kMonthCellCount; ++i)
    if (cells[i] != 0) drawDayCell(p, i, cells[i], cw, v.year, v.month, style, v.day, withLabels);
}

void drawBottomPanel(QPainter& p, int width, const QColor& back, double value,
                     CalendarKind calendar) {
  fillRegion(p, 2, 214, width - 2, 233, back);
  if (!showsLunarTexts(value)) return;
  const int xm = roundHalfEven(width / 2.0 - 60);
  const BottomTexts texts = bottomTexts(value, calendar);
  p.setFont(faceFont());
  // Each text keeps a blank's width before the next one begins.
  constexpr int kGap = 6;
  drawTextAt(p, 8, 218, qs(texts.left), Qt::black, xm - 8 - kGap);
  drawTextAt(p, xm, 218, qs(texts.middle), Qt::black, 120 - kGap);
  drawTextAt(p, xm + 120, 218, qs(texts.right), Qt::black, width - 3 - (xm + 120));
}

}  // namespace vestrel::face
