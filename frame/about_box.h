#pragma once
// frmAbout: name, version, a short description, the program icon and the program folder.
#include <QWidget>

namespace tess {

class AboutBox : public QWidget {
  Q_OBJECT
 public:
  explicit AboutBox(QWidget* parent = nullptr);

 signals:
  void dismissed();  // 确定 (default and cancel button)

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tess
