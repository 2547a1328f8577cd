#include "board/ui/analysis_board.h"
#include "reverse/birth_form_target.h"

#include <QPointer>

#include "board/ui/board_window.h"
#include "shell/main_window.h"

namespace tess {

QWidget* createAnalysisBoard(MainWindow& window) {
  auto* board = new AnalysisBoard;
  QPointer<AnalysisBoard> guard(board);
  window.setMonthMenuHooks(
      [guard] { return guard ? guard->pointedYear() : 0; },
      [&window](const QDate& first) {
        auto* form = dynamic_cast<BirthFormTarget*>(window.birthDataForm());
        if (!form) return;
        form->setCalendarValue(
            vestrel::DateTime::fromCivil(first.year(), first.month(), first.day()).toAutomation());
      });
  return board;
}

}  // namespace tess
