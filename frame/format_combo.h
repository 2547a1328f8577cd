#pragma once
// An editable combo of the format bar: tells when its list is about to open, and takes the
// Enter key itself (a number in the size combo applies it; nothing else happens on Enter).
#include <QComboBox>
#include <functional>

namespace tess {

class FormatCombo : public QComboBox {
 public:
  std::function<void()> aboutToPopup;
  std::function<void(const QString&)> enterPressed;

  explicit FormatCombo(QWidget* parent);

  void showPopup() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace tess
