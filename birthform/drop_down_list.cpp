#include "birthform/drop_down_list.h"

#include <QApplication>
#include <QFocusEvent>

namespace tess {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setMaxVisibleItems(16);
}

void DropDownList::showPopup() {
  emit droppingDown();
  QComboBox::showPopup();
}

// Opening its own list or switching to another window is no validation; moving on to another
// control of the same form (the list's parent) is.
void DropDownList::focusOutEvent(QFocusEvent* event) {
  QComboBox::focusOutEvent(event);
  if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
    return;
  const QWidget* next = QApplication::focusWidget();
  if (next && next != this && parentWidget() && parentWidget()->isAncestorOf(next)) emit validated();
}

}  // namespace tess
