#pragma once
// RTF 1.x writer: a Document to the bytes of an RTF file that word processors open with their
// fonts, sizes, colours, alignment, pictures and page colour.
#include "rtf/rtf_model.h"

#include <QByteArray>
#include <QString>

namespace tess::rtf {

struct WriteOptions {
  // Used for runs that leave the font or the size to the document.
  QString defaultFamily = QStringLiteral("宋体");
  double defaultPointSize = 12;
};

QByteArray writeRtf(const Document& document, const WriteOptions& options = {});

// The destination that carries a case record (Document::caseData) in a file:
// {\*\tessarimboluxcase TEXT}, printable ASCII as itself with "\", "{" and "}" escaped, every
// other byte as \'hh.
QByteArray caseDestination(const QByteArray& data);

}  // namespace tess::rtf
