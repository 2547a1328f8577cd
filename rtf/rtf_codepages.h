#pragma once
// Code pages of RTF: which byte encoding a font's \fcharset or the document's \ansicpg names,
// decoding \'hh bytes with it, and the GBK bytes written after \uN for older readers.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace tess::rtf {

inline constexpr int kDefaultCodePage = 1252;
inline constexpr int kChineseCodePage = 936;
inline constexpr int kChineseCharset = 134;

// The Windows code page of a font charset (\fcharsetN); 0 when the charset defers to the
// document's code page (DEFAULT_CHARSET and unknown values).
int codePageOfCharset(int charset);

// Decodes bytes of the given Windows code page; unknown code pages decode as Windows-1252.
// Bytes that do not form a character become U+FFFD.
QString decodeCodePage(int codePage, QByteArrayView bytes);

// The two GBK bytes of a character, or an empty array when GBK has no two-byte form for it.
QByteArray gbkBytes(char16_t c);

// The bytes of text in GBK when every character has a GBK form (ASCII as one byte), else empty.
QByteArray gbkEncodeAll(const QString& text);

}  // namespace tess::rtf
