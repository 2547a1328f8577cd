/*
 * Makes the format bar's editable font name and size boxes, registers them as the dispatcher's
 * FormatFontName and FormatFontSize tools, and sends what the user picks to the dispatcher's
 * active document. The long list of installed families is filled only when either box first opens
 * its list. follow moves the data the other way: it reads the format at a text cursor and sets the
 * format tools' ticks and the two boxes' texts from it.
 */
#include "frame/format_boxes.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QWidgetAction>

#include "commands/command_dispatcher.h"
#include "documents/document_commands.h"
#include "documents/report_document.h"
#include "documents/selection_format.h"
#include "frame/format_combo.h"
#include "options/option_store.h"

namespace tess {

// The names a user knows: "C059 [UKWN]" and "Nimbus Roman [urw]" are the same families as
// "C059" and "Nimbus Roman" made by a named foundry; each family is listed once.
QStringList fontFamilyNames(const QStringList& families) {
  // Removes one bracketed tag at the end together with the spaces before it: "Nimbus Roman [urw]"
  // becomes "Nimbus Roman". Names stay in first-seen order, and names left empty are dropped.
  static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  QStringList names;
  for (QString family : families) {
    family.remove(foundry);
    if (!family.isEmpty() && !names.contains(family)) names << family;
  }
  return names;
}

// Parented to `owner`, so it lives as long as the owner. `commands` is held by reference and must
// outlive it.
FormatBoxes::FormatBoxes(QWidget& owner, CommandDispatcher& commands)
    : QObject(&owner), commands_(commands) {
  auto* nameCombo = new FormatCombo(&owner);
  nameCombo->setObjectName(QStringLiteral("fontNameCombo"));
  nameCombo->setMinimumContentsLength(12);
  nameCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* sizeCombo = new FormatCombo(&owner);
  sizeCombo->setObjectName(QStringLiteral("fontSizeCombo"));
  sizeCombo->addItems(fontSizeList());
  sizeCombo->setMaxVisibleItems(16);
  sizeCombo->setMinimumContentsLength(4);
  sizeCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // No size is selected at first; the box stays blank until follow() writes one.
  sizeCombo->setCurrentIndex(-1);
  sizeCombo->setCompleter(nullptr);  // a typed "1" stays 1 instead of completing to 10
  // Opening either list triggers the one-time fill of the family list.
  nameCombo->aboutToPopup = [this] { fillFontList(); };
  sizeCombo->aboutToPopup = [this] { fillFontList(); };
  // Enter applies the size only when the trimmed text parses as a number: "10.5" is applied and
  // "abc" is ignored. The name box has no enterPressed, so Enter does nothing there.
  sizeCombo->enterPressed = [this](const QString& text) {
    bool numeric = false;
    text.trimmed().toDouble(&numeric);
    if (numeric) applyFontSize(text);
  };
  connect(nameCombo, &QComboBox::textActivated, this, [this](const QString& name) {
    // Without an active document the choice is dropped. Focus goes back to the editor so typing
    // can continue.
    if (ReportDocument* d = commands_.activeDocument()) {
      doc::setFontName(*d, name);
      d->editor()->setFocus();
    }
  });
  connect(sizeCombo, &QComboBox::textActivated, this, &FormatBoxes::applyFontSize);
  name_ = nameCombo;
  size_ = sizeCombo;

  // Wrapping each box in a QWidgetAction lets the dispatcher place it on a bar like any other
  // tool.
  for (auto [key, combo] : {std::pair{Command::FormatFontName, static_cast<QComboBox*>(nameCombo)},
                            std::pair{Command::FormatFontSize, static_cast<QComboBox*>(sizeCombo)}}) {
    auto* wa = new QWidgetAction(&owner);
    wa->setDefaultWidget(combo);
    commands_.adoptAction(key, wa);
  }
}

QComboBox* FormatBoxes::nameBox() const { return name_; }
QComboBox* FormatBoxes::sizeBox() const { return size_; }

void FormatBoxes::applyFontSize(const QString& text) {
  if (ReportDocument* d = commands_.activeDocument()) {
    doc::setFontSizeText(*d, text);
    d->editor()->setFocus();
  }
}

void FormatBoxes::fillFontList() {
  // Runs at most once. The signal blocker keeps the index and text changes below from reaching
  // textActivated and other listeners. Resetting the index to -1 and restoring the saved text
  // keeps the box showing what it showed before.
  if (fontListFilled_) return;
  // Filling the list must not change the name the box shows.
  const QString shown = name_->currentText();
  {
    const QSignalBlocker quiet(name_);
    name_->addItems(fontFamilyNames(QFontDatabase::families()));
    name_->setCurrentIndex(-1);
    name_->setEditText(shown);
  }
  fontListFilled_ = true;
}

void FormatBoxes::follow(const QTextCursor& cursor) {
  const SelectionFormat f = selectionFormat(cursor);
  // Assumes each of these keys already has an action in the dispatcher.
  const auto tick = [this](Command key, bool on) { commands_.action(key)->setChecked(on); };
  // An unset value means the selection is mixed, and value_or(true) ticks the tool in that case.
  tick(Command::FormatBold, f.bold.value_or(true));
  tick(Command::FormatItalic, f.italic.value_or(true));
  tick(Command::FormatUnderline, f.underline.value_or(true));
  // When the alignment is none of the three, all three ticks are cleared.
  tick(Command::FormatLeft, f.alignment == Alignment::Left);
  tick(Command::FormatCenter, f.alignment == Alignment::Center);
  tick(Command::FormatRight, f.alignment == Alignment::Right);
  // A box is rewritten only when the selection has a single value; for a mixed selection it keeps
  // its previous text.
  if (f.fontName) name_->setEditText(*f.fontName);
  if (f.pointSize) size_->setEditText(pointsToFontSizeName(pointsText(*f.pointSize)));
}

}  // namespace tess
