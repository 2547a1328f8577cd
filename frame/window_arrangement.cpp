// Arranging the child windows of the main window: tiled or cascaded.
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "frame/main_window.h"

namespace tess {

bool MainWindow::isFixedSize(const QMdiSubWindow* sub) {
  return sub->minimumSize() == sub->maximumSize();
}

// A window activated while another is maximised is maximised in its place, as the area itself
// would do, unless it has a fixed size: a fixed-size form then opens over the maximised window
// with its frame, and the maximised window stays so beneath it.
void MainWindow::carryMaximised(QMdiSubWindow* sub) {
  if (!sub || isFixedSize(sub) || sub->isMaximized()) return;
  for (QMdiSubWindow* other : mdi_->subWindowList()) {
    if (other == sub || other->isHidden() || !other->isMaximized()) continue;
    other->showNormal();
    sub->showMaximized();
    return;
  }
}

// Horizontal: the children one above the other, each the full width; vertical: side by side.
void MainWindow::tile(Qt::Orientation orientation) {
  QList<QMdiSubWindow*> subs;
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::StackingOrder))
    if (!sub->isHidden() && !sub->isMinimized()) subs << sub;
  if (subs.isEmpty()) return;
  const QRect area = mdi_->viewport()->rect();
  const int n = static_cast<int>(subs.size());
  for (int i = 0; i < n; ++i) {
    QMdiSubWindow* sub = subs[i];
    if (sub->isMaximized()) sub->showNormal();
    QRect r;
    if (orientation == Qt::Horizontal) {
      const int h = area.height() / n;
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

// Each window one title bar below and right of the one before, documents at their designed
// size or as much of it as the area leaves; fixed-size windows and the forms keep their size.
void MainWindow::cascade() {
  QList<QMdiSubWindow*> subs;
  for (QMdiSubWindow* sub : mdi_->subWindowList(QMdiArea::StackingOrder))
    if (!sub->isHidden() && !sub->isMinimized()) subs << sub;
  const QRect area = mdi_->viewport()->rect();
  const int step = cascadeStep();
  const QSize document(twipsToPixels(12585), twipsToPixels(8745));
  for (int i = 0; i < subs.size(); ++i) {
    QMdiSubWindow* sub = subs[i];
    if (sub->isMaximized()) sub->showNormal();
    const int offset = (i * step) % std::max(step, area.height() / 2);
    const QPoint at(offset, offset);
    if (qobject_cast<ReportDocument*>(sub->widget())) {
      const QSize room = (area.size() - QSize(at.x(), at.y())).expandedTo(QSize(200, 150));
      sub->setGeometry(QRect(at, document.boundedTo(room)));
    } else {
      sub->move(at);
    }
    sub->raise();
  }
  if (!subs.isEmpty()) mdi_->setActiveSubWindow(subs.last());
}

}  // namespace tess
