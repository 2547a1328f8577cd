#pragma once
// How the program's windows work together. The main window makes its three child windows at
// start-up with these factories; the windows know nothing of one another, and everything one
// window does to another is wired here.
#include "frame/main_window.h"

class QWidget;

namespace tess {

class AnalysisBoard;
class BirthDataForm;
class DocumentFiles;

// The program's windows as it starts them: the file commands (returned; the window owns them),
// the birth-data form, the reverse lookup and the analysis board, the selection assistant and
// the case library.
DocumentFiles& wireProgramWindows(MainWindow& window);

// The birth-data form, the reverse lookup and the analysis board, wired together.
MainWindow::ChildFactories childWindows();

// Each cast of the form writes its report into a new document of `window`, opened beside the
// form, and shows the chart on the window's analysis board, brought to the front; both are
// dated with the moment of the cast. Options saved in the options window reach the form at once.
void wireBirthForm(MainWindow& window, BirthDataForm& form);

// The professional chart (专业细盘): made at the first cast, filled at each cast and shown beside
// the birth-data form behind the analysis board; 视图 > 专业细盘 and its tool bring it to the
// front. The command is unavailable until the first cast.
void wireDetailsWindow(MainWindow& window, BirthDataForm& form);

// The analysis board, kept hidden for the whole run: the main window's monthly-pillar menu
// takes the year last pointed at on the board, and its entries move the birth-data form's
// calendar to the month chosen.
QWidget* createAnalysisBoard(MainWindow& window);

// The case library (命例库), hidden until opened from the 视图 menu or the 例 tool's menu: its
// documents open as any file does through `files`, and a case cast again goes through the
// birth-data form.
void wireCaseLibrary(MainWindow& window, DocumentFiles& files);

}  // namespace tess
