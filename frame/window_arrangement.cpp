/*
 * Arranges the child windows of an MDI area. A child counts as fixed-size when its minimum and
 * maximum sizes are equal. carryMaximised moves the maximised state from another window onto the
 * one just activated. Tiling and cascading both gather the visible, non-minimised children in
 * stacking order, restore any maximised one, then place each in turn. Tiling only moves fixed-size
 * children, and cascading resizes only report documents, which it fits into the room left.
 */
#include "frame/window_arrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "documents/report_document.h"

namespace tess {

bool isFixedSize(const QMdiSubWindow* sub) {
  return sub->minimumSize() == sub->maximumSize();
}

void carryMaximised(QMdiArea& mdi, QMdiSubWindow* sub) {
  // Nothing happens for a null, fixed-size or already maximised window, so a fixed-size form opens
  // over a maximised window without restoring it.
  if (!sub || isFixedSize(sub) || sub->isMaximized()) return;
  for (QMdiSubWindow* other : mdi.subWindowList()) {
    // Only the first visible maximised window found is restored; the activated one then takes its
    // place and the loop stops.
    if (other == sub || other->isHidden() || !other->isMaximized()) continue;
    other->showNormal();
    sub->showMaximized();
    return;
  }
}

void tileWindows(QMdiArea& mdi, Qt::Orientation orientation) {
  QList<QMdiSubWindow*> subs;
  for (QMdiSubWindow* sub : mdi.subWindowList(QMdiArea::StackingOrder))
    if (!sub->isHidden() && !sub->isMinimized()) subs << sub;
  if (subs.isEmpty()) return;
  const QRect area = mdi.viewport()->rect();
  const int n = static_cast<int>(subs.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = subs[i];
    if (sub->isMaximized()) sub->showNormal();
    QRect r;
    if (orientation == Qt::Horizontal) {
      const int h = area.height() / n;
      // The last strip takes the remainder of the division: a 700-pixel area with 3 windows gives
      // h = 233, strips at 0, 233 and 466, and the last is 700 − 466 = 234 high.
      r = QRect(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
    } else {
      const int w = area.width() / n;
      r = QRect(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
    }
    // Fixed-size children (options, about box) keep their size and only move.
    if (isFixedSize(sub)) sub->move(r.topLeft());
    else sub->setGeometry(r);
  }
}

void cascadeWindows(QMdiArea& mdi, int step, QSize document) {
  QList<QMdiSubWindow*> subs;
  for (QMdiSubWindow* sub : mdi.subWindowList(QMdiArea::StackingOrder))
    if (!sub->isHidden() && !sub->isMinimized()) subs << sub;
  const QRect area = mdi.viewport()->rect();
  for (int i = 0; i < subs.size(); ++i) {
    QMdiSubWindow* sub = subs[i];
    if (sub->isMaximized()) sub->showNormal();
    // Offsets wrap at half the area's height, or at `step` if that is larger: with step 30 and
    // height 400 the offsets go 0, 30 … 180, then the eighth window is at 210 % 200 = 10.
    const int offset = (i * step) % std::max(step, area.height() / 2);
    const QPoint at(offset, offset);
    if (qobject_cast<ReportDocument*>(sub->widget())) {
      // The room is what lies right of and below the offset, but never less than 200×150, so a
      // deep offset still leaves a usable document.
      const QSize room = (area.size() - QSize(at.x(), at.y())).expandedTo(QSize(200, 150));
      sub->setGeometry(QRect(at, document.boundedTo(room)));
    } else {
      sub->move(at);
    }
    // Each window is raised in turn, so the last in stacking order ends on top and is then made
    // active.
    sub->raise();
  }
  if (!subs.isEmpty()) mdi.setActiveSubWindow(subs.last());
}

}  // namespace tess
