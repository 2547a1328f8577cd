/*
 * Moves report text to and from the clipboard. richMimeData writes the selection as RTF under
 * text/rtf along with its plain text. insertRich reads offered content back in order of
 * preference: RTF from any of three MIME formats, or plain text that starts with an RTF header,
 * then HTML, then plain text. canInsertRich only checks which formats are offered, so it can
 * accept data whose RTF later proves unreadable.
 */
#include "documents/rich_clipboard.h"

#include <QMimeData>
#include <QTextDocumentFragment>

#include "rtf/rtf_reader.h"
#include "rtf/rtf_textdocument.h"

namespace tess {
namespace {

const QString kRtfFormats[] = {QStringLiteral("text/rtf"), QStringLiteral("application/rtf"),
                               QStringLiteral("text/richtext")};

// Tries the formats in the order of kRtfFormats and returns the first bytes that pass
// looksLikeRtf; bytes that fail the check are skipped. An empty result means no RTF was found.
QByteArray offeredRtf(const QMimeData* source) {
  for (const QString& format : kRtfFormats) {
    if (source->hasFormat(format)) {
      const QByteArray bytes = source->data(format);
      if (rtf::looksLikeRtf(bytes)) return bytes;
    }
  }
  // RTF source put on the clipboard as plain text (as older programs do).
  if (source->hasText()) {
    const QString text = source->text();
    if (text.trimmed().startsWith(QLatin1String("{\\rtf"))) return text.toUtf8();
  }
  return {};
}

}  // namespace

QMimeData* richMimeData(const QTextCursor& cursor) {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("text/rtf"), rtf::selectionToRtf(cursor));
  QString plain = cursor.selection().toPlainText();
  data->setText(plain);
  return data;
}

bool canInsertRich(const QMimeData* source) {
  if (!source) return false;
  for (const QString& format : kRtfFormats)
    if (source->hasFormat(format)) return true;
  return source->hasHtml() || source->hasText();
}

bool insertRich(QTextCursor& cursor, const QMimeData* source) {
  if (!source) return false;
  // RTF that readRtf rejects falls through to HTML and then plain text instead of ending the
  // paste.
  if (const QByteArray rtfBytes = offeredRtf(source); !rtfBytes.isEmpty()) {
    const rtf::ReadResult read = rtf::readRtf(rtfBytes);
    if (read.isRtf) {
      rtf::insertContent(cursor, read.document);
      return true;
    }
  }
  if (source->hasHtml()) {
    cursor.insertFragment(QTextDocumentFragment::fromHtml(source->html()));
    return true;
  }
  if (source->hasText()) {
    cursor.insertText(source->text());
    return true;
  }
  return false;
}

}  // namespace tess
