#pragma once
// RTF reader: the bytes of an RTF file, as word processors write them, to a Document. Tolerant as
// word processors are: unknown control words and destinations are skipped, and malformed or
// truncated input yields the text read up to the fault.
#include "rtf/rtf_model.h"

#include <QByteArrayView>

#include <optional>

namespace tess::rtf {

// True when the bytes begin (after blanks or a UTF-8 byte-order mark) with "{\rtf".
bool looksLikeRtf(QByteArrayView bytes);

struct ReadResult {
  Document document;
  bool isRtf = false;     // the input began as an RTF file; otherwise the document is empty
  bool complete = false;  // the outermost group was closed; false for truncated input
};

ReadResult readRtf(QByteArrayView bytes);

// The destination that holds a document's case record: {\*\tessarimboluxcase JSON}, the JSON
// in ASCII with "\", "{" and "}" escaped as RTF text. At most kMaxCaseDataBytes are kept.
inline constexpr char kCaseDestination[] = "tessarimboluxcase";
inline constexpr qsizetype kMaxCaseDataBytes = 1 << 20;

// The case record of an RTF file found without reading the rest of it: the first case
// destination, from its "{" to just past its "}", and its text. Nothing when there is none or
// it is not one this program writes. Cheap enough to run over whole libraries.
struct CaseDataSpan {
  qsizetype begin = 0;
  qsizetype end = 0;
  QByteArray data;
};
std::optional<CaseDataSpan> findCaseData(QByteArrayView bytes);

// Where the first case destination lies, from its "{" to just past the "}" that closes it,
// whether or not its content can be read (damaged, or over the limit): what a writer replaces.
// Nothing when there is none or it is never closed.
struct ByteSpan {
  qsizetype begin = 0;
  qsizetype end = 0;
};
std::optional<ByteSpan> findCaseDestination(QByteArrayView bytes);

}  // namespace tess::rtf
