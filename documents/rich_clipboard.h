#pragma once
// Rich text on the clipboard: a selection goes out as rich text with a plain-text twin, so
// reports keep fonts and colours between each other and other programs get readable text.
#include <QTextCursor>

class QMimeData;

namespace tess {

// The selection of `cursor` as clipboard data (rich and plain).
QMimeData* richMimeData(const QTextCursor& cursor);
// Whether `source` carries anything a report can take.
bool canInsertRich(const QMimeData* source);
// Replaces the selection of `cursor` with the clipboard content: rich text when offered, plain
// text that is RTF source read as RTF, otherwise plain text. False when nothing was usable.
bool insertRich(QTextCursor& cursor, const QMimeData* source);

}  // namespace tess
