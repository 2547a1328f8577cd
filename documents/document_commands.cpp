/*
 * Commands on a ReportDocument's editor: clipboard and selection edits, inserting the date, the
 * time and pictures, and character and paragraph formats. Formats are built in a fresh
 * QTextCharFormat and merged, so only the attributes set there change, and the rest of the text's
 * format stays as it was. The choose… commands open a dialog first and change nothing when it is
 * cancelled; the colour ones then apply the colour through the matching set… command.
 */
#include "documents/document_commands.h"

#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QTextCursor>

#include "documents/font_dialog.h"
#include "documents/report_document.h"
#include "options/option_store.h"

namespace tess::doc {
namespace {

void mergeFormat(ReportDocument& d, const QTextCharFormat& f) { d.editor()->mergeCurrentCharFormat(f); }

// insertText replaces the selected text. Setting the cursor back moves the editor's caret to just
// after the inserted text.
void replaceSelection(ReportDocument& d, const QString& text) {
  QTextCursor c = d.editor()->textCursor();
  c.insertText(text);
  d.editor()->setTextCursor(c);
}

// An invalid colour when the dialog is cancelled.
QColor askColor(QWidget* parent, const QColor& initial) { return QColorDialog::getColor(initial, parent); }

}  // namespace

void cut(ReportDocument& d) { d.editor()->cut(); }
void copy(ReportDocument& d) { d.editor()->copy(); }
void paste(ReportDocument& d) { d.editor()->paste(); }
// Deletes only the selection, without touching the clipboard; with no selection, nothing changes.
void clear(ReportDocument& d) {
  QTextCursor c = d.editor()->textCursor();
  c.removeSelectedText();
  d.editor()->setTextCursor(c);
}
void selectAll(ReportDocument& d) { d.editor()->selectAll(); }

void insertDate(ReportDocument& d, const QDate& today) {
  // Uses the default locale's long date format.
  replaceSelection(d, QLocale().toString(today, QLocale::LongFormat));
}

void insertTime(ReportDocument& d, const QTime& now) {
  replaceSelection(d, now.toString(QStringLiteral("HH:mm:ss")));
}

void insertPicture(ReportDocument& d, QWidget* parent) {
  // The dialog shows the filter's name only; the lower-case patterns match as Windows would.
  const QString path = QFileDialog::getOpenFileName(
      parent, QStringLiteral("打开"), QString(),
      QStringLiteral("Picture Files(*.BMP;*.GIF;*.JPG) (*.BMP *.GIF *.JPG *.bmp *.gif *.jpg)"), nullptr,
      QFileDialog::HideNameFilterDetails);
  // A cancelled dialog returns an empty path, so nothing is inserted.
  if (path.isEmpty()) return;
  insertPictureFile(d, path);
}

// The clipboard is cleared before reading, so after an unreadable file it stays empty; after a
// good one it keeps the inserted image. Auto-transform applies the orientation stored in the file.
// Focus returns to the editor so the picture goes in at its caret.
void insertPictureFile(ReportDocument& d, const QString& path) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  QImageReader reader(path);
  reader.setAutoTransform(true);
  const QImage image = reader.read();
  if (image.isNull()) return;  // an unreadable picture pastes nothing
  clipboard->setImage(image);
  d.editor()->setFocus();
  d.editor()->insertPicture(image);
}

// Each attribute is copied on its own, so only what the font dialog controls (and its colour) is
// merged into the text.
void chooseFont(ReportDocument& d, QWidget* parent) {
  const std::optional<FontChoice> choice = askFont(parent);
  if (!choice) return;
  const QFont& font = choice->font;
  QTextCharFormat f;
  f.setForeground(choice->color);
  f.setFontFamilies(QStringList{font.family()});
  f.setFontPointSize(font.pointSizeF());
  f.setFontWeight(font.weight());
  f.setFontItalic(font.italic());
  f.setFontUnderline(font.underline());
  f.setFontStrikeOut(font.strikeOut());
  mergeFormat(d, f);
}

// A mixed selection counts as "not set", so the toggle sets the attribute on all of it.
void toggleBold(ReportDocument& d) {
  // All bold gives Normal; all normal, or a mixed selection, gives Bold.
  const auto b = selectionFormat(d.editor()->textCursor()).bold;
  QTextCharFormat f;
  f.setFontWeight(b.value_or(false) ? QFont::Normal : QFont::Bold);
  mergeFormat(d, f);
}

void toggleItalic(ReportDocument& d) {
  const auto i = selectionFormat(d.editor()->textCursor()).italic;
  QTextCharFormat f;
  f.setFontItalic(!i.value_or(false));
  mergeFormat(d, f);
}

void toggleUnderline(ReportDocument& d) {
  const auto u = selectionFormat(d.editor()->textCursor()).underline;
  QTextCharFormat f;
  f.setFontUnderline(!u.value_or(false));
  mergeFormat(d, f);
}

void setAlignment(ReportDocument& d, Alignment a) {
  const Qt::Alignment qa = a == Alignment::Center ? Qt::AlignHCenter
                           : a == Alignment::Right ? Qt::AlignRight
                                                   : Qt::AlignLeft;
  // AlignAbsolute keeps left and right from being swapped in right-to-left text.
  d.editor()->setAlignment(qa | Qt::AlignAbsolute);
}

void chooseTextColor(ReportDocument& d, QWidget* parent) {
  const QColor c = askColor(parent, d.editor()->textColor());
  if (c.isValid()) setTextColor(d, c);
}

void chooseForeground(ReportDocument& d, QWidget* parent) {
  const QColor c = askColor(parent, d.editor()->textColor());
  if (c.isValid()) setForeground(d, c);
}

void chooseBackground(ReportDocument& d, QWidget* parent) {
  // The dialog opens at the document's current background colour, not the text colour.
  const QColor c = askColor(parent, d.backgroundColor());
  if (c.isValid()) d.setBackgroundColor(c);
}

void setTextColor(ReportDocument& d, const QColor& c) {
  QTextCharFormat f;
  f.setForeground(c);
  mergeFormat(d, f);
}

// Recolours the whole text through a cursor of its own. The caret then moves to the start, which
// drops any selection, and becomes the colour for newly typed text.
void setForeground(ReportDocument& d, const QColor& c) {
  QTextCursor all(d.editor()->document());
  all.select(QTextCursor::Document);
  QTextCharFormat f;
  f.setForeground(c);
  all.mergeCharFormat(f);
  QTextCursor caret(d.editor()->document());
  caret.setPosition(0);
  d.editor()->setTextCursor(caret);
  d.editor()->setTextColor(c);
}

void setFontName(ReportDocument& d, const QString& name) {
  if (name.isEmpty()) return;
  QTextCharFormat f;
  f.setFontFamilies(QStringList{name});
  mergeFormat(d, f);
}

void setFontSizeText(ReportDocument& d, const QString& sizeText) {
  bool ok = false;
  const double points = fontSizeToPoints(sizeText.trimmed()).toDouble(&ok);
  // Accepts only sizes in (0, 1638] points; e.g. "12" gives 12 points, while text that does not
  // convert to a number is ignored.
  if (!ok || points <= 0 || points > 1638) return;
  QTextCharFormat f;
  f.setFontPointSize(points);
  mergeFormat(d, f);
}

}  // namespace tess::doc
