#pragma once
// The form's message label: plain text whose lines ("\r\n" between them) wrap at the label's
// width and follow each other at the font's character height plus two pixels, closer only when
// the label could not hold them all otherwise.
#include <QLabel>

namespace tess {

class MessageLabel : public QLabel {
  Q_OBJECT
 public:
  explicit MessageLabel(QWidget* parent = nullptr);

  int rowCount() const;    // rows of the text at the label's width
  qreal lineStep() const;  // pixels from one row to the next

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tess
