#pragma once
// A drop-down list without typing that tells when its list is about to open and when it is
// validated: the focus leaves it for another control of its parent, the form.
#include <QComboBox>

namespace tess {

class DropDownList : public QComboBox {
  Q_OBJECT
 public:
  explicit DropDownList(QWidget* parent = nullptr);
  void showPopup() override;

 signals:
  void droppingDown();
  void validated();

 protected:
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace tess
