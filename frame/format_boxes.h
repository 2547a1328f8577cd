#pragma once
// The font name and size boxes of the format bar, as the tools miFoFontName and miFoFontSize,
// and the format bar following the selection of a report document.
#include <QObject>
#include <QStringList>

class QComboBox;
class QTextCursor;
class QWidget;

namespace tess {

class CommandDispatcher;
class FormatCombo;

// Installed font families without their foundry tags ("C059 [UKWN]" → "C059"), each once.
QStringList fontFamilyNames(const QStringList& families);

class FormatBoxes : public QObject {
 public:
  // Makes the two boxes (children of `owner`) as the tools of `commands`; a name or size chosen
  // in them goes to the commands' active document.
  FormatBoxes(QWidget& owner, CommandDispatcher& commands);

  QComboBox* nameBox() const;
  QComboBox* sizeBox() const;
  // The installed families are listed when a list is first opened (it takes a while).
  bool fontListFilled() const { return fontListFilled_; }
  void fillFontList();

  // The ticks of bold, italic, underline and the alignments, and the two boxes, show the format
  // at `cursor`; a mixed selection ticks bold, italic and underline.
  void follow(const QTextCursor& cursor);

 private:
  void applyFontSize(const QString& text);

  CommandDispatcher& commands_;
  FormatCombo* name_;
  FormatCombo* size_;
  bool fontListFilled_ = false;
};

}  // namespace tess
