/*
 * Provides the report editor and the document widget that holds it. ReportEditor is a rich-text
 * editor that switches to breaking lines anywhere once a paragraph grows too long, names inserted
 * pictures uniquely and routes clipboard data through the rich-clipboard helpers. ReportDocument
 * wraps one editor, re-emits its cursor, selection and focus changes with itself as argument,
 * keeps its own title and its MDI frame's title in step with the modified flag, mirrors the page
 * colour stored in the text into the editor palette, and on close consults the close prompt and
 * saver callbacks.
 */
#include "documents/report_document.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QImage>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "documents/child_signals.h"
#include "documents/rich_clipboard.h"
#include "rtf/rtf_textdocument.h"

namespace tess {

ReportEditor::ReportEditor(QWidget* parent) : QTextEdit(parent) {
  setObjectName(QStringLiteral("RichTextBox1"));
  setAcceptRichText(true);
  // Until something sets a font, text is typed in the report font at 小五 (12 points).
  QFont font(QStringLiteral("宋体"));
  font.setPointSize(12);
  document()->setDefaultFont(font);
  setLineWrapMode(QTextEdit::WidgetWidth);
  // Told of every change before the document's layout is (QTextDocument emits contentsChange
  // first), so the wrap mode is right by the time the change is laid out.
  connect(document(), &QTextDocument::contentsChange, this,
          [this](int from, int, int added) { checkParagraphLengths(from, added); });
}

// The switch is one-way: a long paragraph sets WrapAnywhere and nothing here ever turns it back.
void ReportEditor::admitParagraph(qsizetype length) {
  if (length > kLongParagraph && wordWrapMode() != QTextOption::WrapAnywhere)
    setWordWrapMode(QTextOption::WrapAnywhere);
}

// Scans only the blocks the change touched, e.g. from 10 with 5 added gives end 15, so blocks from
// the one holding position 10 while they start at or before 15.
void ReportEditor::checkParagraphLengths(int from, int added) {
  if (wordWrapMode() == QTextOption::WrapAnywhere) return;
  const int end = from + added;
  for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() <= end;
       block = block.next()) {
    if (block.length() > kLongParagraph) {
      setWordWrapMode(QTextOption::WrapAnywhere);
      return;
    }
  }
}

void ReportEditor::insertPicture(const QImage& image) {
  if (image.isNull()) return;
  const QUrl name(QStringLiteral("picture://%1").arg(++pictureCounter_));
  document()->addResource(QTextDocument::ImageResource, name, image);
  textCursor().insertImage(image, name.toString());
}

QMimeData* ReportEditor::createMimeDataFromSelection() const {
  return richMimeData(textCursor());
}

bool ReportEditor::canInsertFromMimeData(const QMimeData* source) const {
  return source && (source->hasImage() || canInsertRich(source));
}

void ReportEditor::insertFromMimeData(const QMimeData* source) {
  if (!source) return;
  // Data holding only an image becomes a picture; anything that also carries text goes through
  // rich insertion instead.
  if (source->hasImage() && !source->hasText()) {
    insertPicture(qvariant_cast<QImage>(source->imageData()));
    return;
  }
  QTextCursor cursor = textCursor();
  // The cursor is moved to the end of the insertion only when insertRich reports that it inserted
  // something.
  if (insertRich(cursor, source)) setTextCursor(cursor);
}

void ReportEditor::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  emit focusLost();
}

ReportDocument::ReportDocument(QWidget* parent) : QWidget(parent), editor_(new ReportEditor(this)) {
  setObjectName(QStringLiteral("myDocument"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(editor_);
  connect(editor_, &QTextEdit::cursorPositionChanged, this, [this] { emit selectionChanged(this); });
  connect(editor_, &QTextEdit::selectionChanged, this, [this] { emit selectionChanged(this); });
  connect(editor_, &ReportEditor::focusLost, this, [this] { emit editorFocusLost(this); });
  connect(editor_->document(), &QTextDocument::contentsChanged, this, &ReportDocument::syncBackground);
  connect(editor_->document(), &QTextDocument::modificationChanged, this, &ReportDocument::showTitle);
}

void ReportDocument::setCaption(const QString& caption) {
  caption_ = caption;
  showTitle();
}

QString ReportDocument::shownName() const {
  return QFileInfo(caption_).isAbsolute() ? QFileInfo(caption_).fileName() : caption_;
}

QString ReportDocument::fullPathTip() const {
  return QFileInfo(caption_).isAbsolute() ? QDir::toNativeSeparators(caption_) : QString();
}

// The frame in the main window shows the same title; Qt draws "[*]" as "*" while modified.
void ReportDocument::showTitle() {
  QString shown = shownName();
  // Doubling any "[*]" already in the name keeps Qt from taking it as the modified-marker
  // placeholder.
  shown.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
  const QString title = shown + QStringLiteral("[*]");
  const bool modified = hasUnsavedChanges();
  setWindowTitle(title);
  setWindowModified(modified);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    frame->setWindowTitle(title);
    frame->setWindowModified(modified);
    frame->setToolTip(QString());
  }
}

// The page colour lives in the document (so it is saved with it); the editor's base colour
// follows it so that the area below the last line has the same colour.
ReportDocument::~ReportDocument() { disconnectDescendantsFrom(*this); }

// A colour stored in the document wins; otherwise the editor's current base colour is reported.
QColor ReportDocument::backgroundColor() const {
  if (const auto c = rtf::documentBackground(*editor_->document())) return *c;
  return editor_->palette().color(QPalette::Base);
}

void ReportDocument::setBackgroundColor(const QColor& color) {
  rtf::setDocumentBackground(*editor_->document(), color);
  syncBackground();
}

// Runs on every content change, so the early return avoids resetting the palette on each
// keystroke. When the document has no colour, this widget's own base colour is restored.
void ReportDocument::syncBackground() {
  const auto c = rtf::documentBackground(*editor_->document());
  const QColor wanted = c ? *c : palette().color(QPalette::Base);
  if (editor_->palette().color(QPalette::Base) == wanted) return;
  QPalette p = editor_->palette();
  p.setColor(QPalette::Base, wanted);
  editor_->setPalette(p);
}

bool ReportDocument::hasUnsavedChanges() const { return editor_->document()->isModified(); }

void ReportDocument::markSaved() { editor_->document()->setModified(false); }

// The user is asked only when prompting is enabled, the text is modified and a prompt is set;
// otherwise the close goes ahead. Choosing Save without a saver, or with a saver that fails, keeps
// the window open.
void ReportDocument::closeEvent(QCloseEvent* event) {
  if (promptOnClose_ && hasUnsavedChanges() && closePrompt_) {
    switch (closePrompt_(*this)) {
      case CloseAnswer::Cancel:
        event->ignore();
        return;
      case CloseAnswer::Save:
        if (!saver_ || !saver_(*this)) {  // a cancelled save keeps the document open
          event->ignore();
          return;
        }
        break;
      case CloseAnswer::Discard:
        break;
    }
  }
  event->accept();
}

}  // namespace tess
