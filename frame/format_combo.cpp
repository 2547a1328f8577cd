/*
 * An editable combo without auto-insert that calls aboutToPopup before its list opens and passes
 * Enter in its line edit to enterPressed.
 */
#include "frame/format_combo.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace tess {

FormatCombo::FormatCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  lineEdit()->installEventFilter(this);
}

void FormatCombo::showPopup() {
  if (aboutToPopup) aboutToPopup();
  QComboBox::showPopup();
}

bool FormatCombo::eventFilter(QObject* watched, QEvent* e) {
  if (watched == lineEdit() && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (enterPressed) enterPressed(currentText());
      // The key is consumed even when no callback is set, so Enter never reaches the combo.
      return true;
    }
  }
  return QComboBox::eventFilter(watched, e);
}

}  // namespace tess
