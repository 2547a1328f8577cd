#pragma once
// The selection assistant of report documents: a selected date moves the perpetual calendar,
// a selected number 0..23 chooses the birth hour, a single stem or branch shows what supports
// and restrains it in the status pane. It writes nothing into the document.
#include <QString>
#include <functional>

namespace tess {

class BirthFormTarget;
class MainWindow;

// One selection change: the three helps are independent, and a failing one does not stop the
// others. form may be null (no birth-data form): then only the status pane is helped.
void assistSelection(const QString& selected, BirthFormTarget* form,
                     const std::function<void(const QString&)>& showStatus);

// Runs the assistant after every selection change of the window's report documents, on its
// birth-data form (when that form implements BirthFormTarget) and status pane; the status pane
// is cleared when a document's editor loses the focus.
void installSelectionAssistant(MainWindow& window);

}  // namespace tess
