#include "rtf/rtf_codepages.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <map>
#include <memory>
#include <mutex>

namespace tess::rtf {

int codePageOfCharset(int charset) {
  switch (charset) {
    case 0: return 1252;
    case 2: return 1252;  // Symbol: bytes are shown as their Latin-1 characters
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
  }
}

namespace {

const char* codecName(int codePage) {
  switch (codePage) {
    case 936:
    case 20936:
    case 54936: return "GB18030";
    case 950: return "Big5";
    case 932: return "Shift_JIS";
    case 949: return "windows-949";
    case 1361: return "johab";
    case 874: return "windows-874";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    case 1250: return "windows-1250";
    case 1251: return "windows-1251";
    case 1253: return "windows-1253";
    case 1254: return "windows-1254";
    case 1255: return "windows-1255";
    case 1256: return "windows-1256";
    case 1257: return "windows-1257";
    case 1258: return "windows-1258";
    default: return "windows-1252";
  }
}

// Decoders are costly to open; keep one per code page. The reader runs on one thread at a time
// per call, but calls may come from several threads, hence the lock.
QString decodeWith(int codePage, QByteArrayView bytes) {
  static std::mutex lock;
  static std::map<int, std::unique_ptr<QStringDecoder>> decoders;
  std::lock_guard guard(lock);
  auto& decoder = decoders[codePage];
  if (!decoder) {
    decoder = std::make_unique<QStringDecoder>(codecName(codePage), QStringDecoder::Flag::Stateless);
    if (!decoder->isValid())
      decoder = std::make_unique<QStringDecoder>(QStringConverter::Latin1,
                                                 QStringDecoder::Flag::Stateless);
  }
  // A multi-byte character cut short at the end (a lone GBK lead byte) would be dropped without
  // a trace; a line feed after it, which no such character takes as its next byte, makes the
  // decoder show it as U+FFFD.
  static QByteArray terminated;  // reused under the lock: decoding takes no allocation of its own
  terminated.clear();
  terminated.append(bytes).append('\n');
  QString text = decoder->decode(terminated);
  if (text.endsWith(u'\n')) text.chop(1);
  return text;
}

// GBK form of every BMP character, built once by encoding the whole plane in GB18030 and keeping
// the two-byte results (GB18030's two-byte region is GBK; its four-byte forms are not).
const std::array<quint16, 0x10000>& gbkTable() {
  static const auto table = [] {
    auto t = std::make_unique<std::array<quint16, 0x10000>>();
    t->fill(0);
    QString plane;
    plane.reserve(0x10000);
    for (char32_t c = 0x80; c < 0x10000; ++c)
      if (c < 0xD800 || c > 0xDFFF) plane.append(QChar(char16_t(c)));
    QStringEncoder encoder("GB18030");
    const QByteArray bytes = encoder.encode(plane);
    qsizetype at = 0;
    for (QChar qc : plane) {
      if (at >= bytes.size()) break;
      const auto b0 = static_cast<unsigned char>(bytes[at]);
      if (b0 < 0x80) {  // a character GB18030 maps to one byte (none above 0x7F normally)
        at += 1;
        continue;
      }
      if (at + 1 >= bytes.size()) break;
      const auto b1 = static_cast<unsigned char>(bytes[at + 1]);
      if (b1 >= 0x30 && b1 <= 0x39) {
        at += 4;
        continue;
      }
      (*t)[qc.unicode()] = quint16(b0 << 8 | b1);
      at += 2;
    }
    return t;
  }();
  return *table;
}

}  // namespace

QString decodeCodePage(int codePage, QByteArrayView bytes) {
  if (bytes.isEmpty()) return {};
  bool ascii = true;
  for (char b : bytes)
    if (static_cast<unsigned char>(b) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return QString::fromLatin1(bytes);
  return decodeWith(codePage, bytes);
}

QByteArray gbkBytes(char16_t c) {
  if (c < 0x80) return {};
  const quint16 v = gbkTable()[c];
  if (v == 0) return {};
  QByteArray out(2, '\0');
  out[0] = char(v >> 8);
  out[1] = char(v & 0xFF);
  return out;
}

QByteArray gbkEncodeAll(const QString& text) {
  QByteArray out;
  out.reserve(text.size() * 2);
  for (QChar c : text) {
    if (c.unicode() < 0x80) {
      out.append(char(c.unicode()));
      continue;
    }
    const quint16 v = gbkTable()[c.unicode()];
    if (v == 0) return {};
    out.append(char(v >> 8));
    out.append(char(v & 0xFF));
  }
  return out;
}

}  // namespace tess::rtf
