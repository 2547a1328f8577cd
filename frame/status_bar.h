#pragma once
// The status bar of the main window: the message pane miStatus, the key panes and the date.

class QLabel;
class QStatusBar;

namespace tess {

// Fills `bar` with its panes; returns the message pane. The date pane follows the clock.
QLabel* buildStatusBar(QStatusBar& bar);

}  // namespace tess
