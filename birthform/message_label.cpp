#include "birthform/message_label.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace tess {

MessageLabel::MessageLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

namespace {

QStringList paragraphs(const QString& text) {
  QStringList list = text.split(QLatin1Char('\n'));
  for (QString& line : list)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  return list;
}

}  // namespace

int MessageLabel::rowCount() const {
  int rows = 0;
  for (const QString& line : paragraphs(text())) {
    QTextLayout layout(line, font());
    layout.beginLayout();
    int own = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
      row.setLineWidth(width());
      ++own;
    }
    layout.endLayout();
    rows += std::max(1, own);
  }
  return rows;
}

// Lines advance by the font's size plus two pixels, so that they do not touch; a text with more
// lines than the box holds that way is set closer, never cut off at the bottom.
qreal MessageLabel::lineStep() const {
  const qreal size = QFontInfo(font()).pixelSize();
  const int rows = rowCount();
  return std::max(size, std::min(size + 2, rows > 0 ? height() / qreal(rows) : size + 2));
}

void MessageLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const qreal size = QFontInfo(font()).pixelSize();
  const qreal step = lineStep();
  qreal y = 0;
  for (const QString& line : paragraphs(text())) {
    QTextLayout layout(line, font());
    layout.beginLayout();
    bool anyRow = false;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
      anyRow = true;
      row.setLineWidth(width());
      // The glyphs sit in the middle of the font's taller natural line.
      row.setPosition(QPointF(0, y - (row.height() - size) / 2));
      y += step;
    }
    layout.endLayout();
    if (!anyRow) y += step;
    layout.draw(&painter, QPointF(0, 0));
  }
}

}  // namespace tess
