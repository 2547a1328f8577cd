#pragma once
// Arranging the child windows of the main window's area: tiled, cascaded, and a maximised
// window's place handed on to the window activated after it.
#include <QSize>
#include <Qt>

class QMdiArea;
class QMdiSubWindow;

namespace tess {

// A child whose size is fixed (the options window, the about box): never maximised, and only
// moved when the windows are arranged.
bool isFixedSize(const QMdiSubWindow* sub);

// A window activated while another is maximised is maximised in its place, as the area itself
// would do, unless it has a fixed size: a fixed-size form then opens over the maximised window
// with its frame, and the maximised window stays so beneath it.
void carryMaximised(QMdiArea& area, QMdiSubWindow* activated);

// Horizontal: the children one above the other, each the full width; vertical: side by side.
void tileWindows(QMdiArea& area, Qt::Orientation orientation);

// Each window `step` below and right of the one before, report documents at `documentSize` or
// as much of it as the area leaves; fixed-size windows and the forms keep their size.
void cascadeWindows(QMdiArea& area, int step, QSize documentSize);

}  // namespace tess
