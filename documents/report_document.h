#pragma once
// A report document: one child window of the main window holding one rich-text editor.
#include <QTextEdit>
#include <QWidget>
#include <functional>

namespace tess {

// The editor of a report document. Copy, cut, paste and drag-and-drop go through the rich
// clipboard (RTF with a plain-text twin); pasted or inserted pictures are embedded.
class ReportEditor : public QTextEdit {
  Q_OBJECT
 public:
  explicit ReportEditor(QWidget* parent = nullptr);
  void insertPicture(const QImage& image);

  // Paragraphs longer than this wrap anywhere instead of at word boundaries: Qt's search for a
  // word boundary in an overlong word (a million letters without a blank) takes time that grows
  // with the square of its length, and would hold the program for minutes.
  static constexpr qsizetype kLongParagraph = 4000;
  // Wraps anywhere from now on when a paragraph of `length` characters is a long one. Text that
  // makes one long (typed, pasted, filled in) switches before it is laid out; a document about
  // to be filled calls this first, so that it is laid out once.
  void admitParagraph(qsizetype length);

 signals:
  void focusLost();

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void checkParagraphLengths(int from, int added);

  int pictureCounter_ = 0;
};

class ReportDocument : public QWidget {
  Q_OBJECT
 public:
  // What closing a document with unsaved changes may do.
  enum class CloseAnswer { Save, Discard, Cancel };
  using ClosePrompt = std::function<CloseAnswer(ReportDocument&)>;
  using Saver = std::function<bool(ReportDocument&)>;  // false: not saved (e.g. cancelled)

  explicit ReportDocument(QWidget* parent = nullptr);
  ~ReportDocument() override;

  ReportEditor* editor() const { return editor_; }
  // The caption: a counter text, a person's name or the full path of the document's file. The
  // window title shows a file by its name, and "*" while there are unsaved changes.
  QString caption() const { return caption_; }
  void setCaption(const QString& caption);
  QString shownName() const;       // what the title and the tab show
  QString fullPathTip() const;     // the full path for tooltips; empty when not a file
  // The file the document was opened from or last saved to; empty for a new document. Set only
  // by opening and saving: a caption made from a typed name never names a file to write.
  QString filePath() const { return filePath_; }
  void setFilePath(const QString& path) { filePath_ = path; }

  // The document's file as this document last read or wrote it: its size and time, and the
  // case record the document then carried. A file found otherwise was changed elsewhere (by
  // the case library, another program); a case record unlike this one was changed here.
  struct FileState {
    qint64 size = -1;
    qint64 modified = -1;  // milliseconds since the epoch
    QByteArray caseData;
  };
  const FileState& fileState() const { return fileState_; }
  void setFileState(FileState state) { fileState_ = std::move(state); }

  // The background colour of the whole editor (the page colour of its document, saved with it).
  QColor backgroundColor() const;
  void setBackgroundColor(const QColor& color);

  bool hasUnsavedChanges() const;
  void markSaved();  // the content now matches its file (or needs no saving)

  // Set by the main window: how to ask about unsaved changes and how to save.
  void setClosePrompt(ClosePrompt prompt) { closePrompt_ = std::move(prompt); }
  void setSaver(Saver saver) { saver_ = std::move(saver); }
  // Lets the next close go through without asking (the exit dialog has already asked).
  void closeWithoutPrompt() { promptOnClose_ = false; }

 signals:
  // Raised for every move of the caret or the selection, also when a program writes.
  void selectionChanged(tess::ReportDocument* document);
  void editorFocusLost(tess::ReportDocument* document);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void syncBackground();
  void showTitle();

  ReportEditor* editor_;
  ClosePrompt closePrompt_;
  Saver saver_;
  bool promptOnClose_ = true;
  QString filePath_;
  QString caption_;
  FileState fileState_;
};

}  // namespace tess
