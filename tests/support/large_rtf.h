#pragma once
// A large RTF file of short paragraphs and small groups, as long case collections and exported
// notes are: bold and coloured labels, GBK bytes and \uN characters, a centred title now and
// then. Used by the reader's speed benchmark and its peak-memory test.
#include <QByteArray>

#include <iterator>

namespace tess::testing {

inline QByteArray largeRtf(qsizetype size) {
  static const char* const kParagraphs[] = {
      "{\\b \\'c8\\'d5\\'d6\\'f7:}{\\cf1 \\'bc\\'d7\\'d7\\'d3} day master\\par\r\n",
      "{\\i \\u20013?\\u25991?} {\\f1 Arial text} plain words\\par\r\n",
      "\\pard\\qc{\\b\\fs28 Title}\\par\\pard\r\n",
      "{\\ul a}{\\strike b}{\\b\\i c} 12345\\par\r\n",
      "\\par\r\n",
  };
  const QByteArray head =
      "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}{\\f1 Arial;}}"
      "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24\r\n";
  QByteArray out;
  out.reserve(size + 64);
  out += head;
  for (size_t i = 0; out.size() < size - 64; i = (i + 1) % std::size(kParagraphs)) out += kParagraphs[i];
  out += "}";
  return out;
}

}  // namespace tess::testing
