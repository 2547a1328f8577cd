#pragma once
// Between Qt's QTextDocument and RTF: the content of a document or of a selection as a Document
// (and so as RTF), and RTF content put into a document or inserted at a cursor. The page colour
// of a document is kept as the background of its root frame.
#include "rtf/rtf_model.h"
#include "rtf/rtf_reader.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>

#include <optional>

class QTextCursor;
class QTextDocument;

namespace tess::rtf {

std::optional<QColor> documentBackground(const QTextDocument& document);
void setDocumentBackground(QTextDocument& document, const std::optional<QColor>& color);

// The case record a report document carries (see Document::caseData), kept as a property of
// the QTextDocument; the whole-document conversions below take it along.
inline constexpr char kCaseDataProperty[] = "tessarimboluxCase";
QByteArray caseData(const QTextDocument& document);
void setCaseData(QTextDocument& document, const QByteArray& data);

// The whole document, with its page colour and case record.
Document documentContent(const QTextDocument& document);
// The selected part of the cursor's document; empty when nothing is selected.
Document selectionContent(const QTextCursor& cursor);

// Replaces everything in the document (text, formats, page colour) by the content.
void setDocumentContent(QTextDocument& document, const Document& content);
// Replaces the cursor's selection (or inserts at the caret) by the content's paragraphs and runs.
void insertContent(QTextCursor& cursor, const Document& content);
// Fills the empty document of the cursor with the content as one change the editor can undo:
// the first paragraph takes its alignment and mark, then insertContent writes the rest.
void fillContent(QTextCursor& cursor, const Document& content);

QByteArray documentToRtf(const QTextDocument& document);
QByteArray selectionToRtf(const QTextCursor& cursor);

// Reads RTF into the document, replacing what it held. Returns what the reader reported; when
// the bytes are not RTF the document is left unchanged.
ReadResult loadRtf(QTextDocument& document, QByteArrayView rtf);

}  // namespace tess::rtf
