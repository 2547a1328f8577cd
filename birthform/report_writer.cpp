#include "birthform/report_writer.h"

#include "cases/case_report.h"

#include <QMdiSubWindow>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "documents/report_document.h"
#include "frame/main_window.h"
#include "options/color_number.h"
#include "rtf/rtf_report.h"
#include "rtf/rtf_textdocument.h"

namespace tess {

namespace {

// The document opens with its top at the form's top and its left edge at the form's width;
// the report of the next cast opens a step lower and further right, inside the visible area.
void placeBeside(MainWindow& window, const QWidget* form, ReportDocument& document) {
  QMdiSubWindow* frame = window.subWindowOf(&document);
  const QWidget* reference = form ? window.subWindowOf(form) : nullptr;
  if (!reference) reference = form;
  if (frame && reference) window.placeWindow(frame, QPoint(reference->width(), reference->y()));
}

}  // namespace

ReportDocument* writeReport(MainWindow& window, const QWidget* form, const ChartRequest& request,
                            const ChartState& state, const ReportOptions& options,
                            vestrel::DateTime now) {
  ReportDocument* document = window.loadNewDoc();
  placeBeside(window, form, *document);
  document->setCaption(QString::fromStdString(request.name));
  writeInsertions(*document, buildReport(request, state, options.predictorInfo, now, options.withDetails), options);
  // The case travels with the report, so the case library can index it from the saved file.
  rtf::setCaseData(*document->editor()->document(),
                   cases::embeddedCase(cases::caseRecordOf(request, state)));
  document->markSaved();  // what the program wrote can be cast again; only the user's edits count
  return document;
}

void writeInsertions(ReportDocument& document, const std::vector<ReportInsertion>& insertions,
                     const ReportOptions& options) {
  const rtf::Document content = rtf::reportContent(insertions, options);
  QTextEdit& editor = *document.editor();
  editor.clear();
  if (content.background) document.setBackgroundColor(*content.background);
  QTextCursor caret(editor.document());
  rtf::fillContent(caret, content);  // one change for the editor to lay out and undo
  editor.moveCursor(QTextCursor::Start);
}

void setColor(QTextEdit& editor, const QString& text, std::uint32_t colour) {
  QTextDocument& document = *editor.document();
  if (!text.isEmpty()) {
    for (QTextCursor found = document.find(text, 0); !found.isNull();) {
      const int start = found.selectionStart();
      QTextCharFormat format = found.charFormat();
      format.setForeground(colorFromNumber(colour));
      found.insertText(text, format);
      found = document.find(text, start + 1);
    }
  }
  editor.moveCursor(QTextCursor::Start);
}

}  // namespace tess
