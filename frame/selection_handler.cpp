// What follows a move of the selection in a report document: the format bar's ticks and
// boxes, then the selection assistant.
#include <QAction>
#include <QComboBox>
#include <QTextCursor>

#include "commands/command_dispatcher.h"
#include "documents/selection_format.h"
#include "frame/main_window.h"
#include "options/option_store.h"

namespace tess {

// The format bar follows the selection; then the selection assistant runs.
void MainWindow::onSelectionChanged(ReportDocument* document) {
  if (!document) return;
  const QTextCursor cursor = document->editor()->textCursor();
  const SelectionFormat f = selectionFormat(cursor);
  const auto tick = [this](const char* key, bool on) {
    dispatcher_->action(QString::fromLatin1(key))->setChecked(on);
  };
  tick("miFoBold", f.bold.value_or(true));
  tick("miFoItalic", f.italic.value_or(true));
  tick("miFoUnderline", f.underline.value_or(true));
  tick("miFoLeft", f.alignment == Alignment::Left);
  tick("miFoCenter", f.alignment == Alignment::Center);
  tick("miFoRight", f.alignment == Alignment::Right);
  if (f.fontName) fontNameCombo_->setEditText(*f.fontName);
  if (f.pointSize) fontSizeCombo_->setEditText(pointsToFontSizeName(pointsText(*f.pointSize)));
  if (assistSelection_) {
    QString selected = cursor.selectedText();
    selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    assistSelection_(*document, selected);
  }
}

}  // namespace tess
