/*
 * Turns a Document into the bytes of an RTF file. A Writer first walks every run and paragraph
 * mark to build the font and colour tables in order of first use. It then writes the header, those
 * tables, the optional case record and page colour, and each paragraph in turn. Character
 * formatting is written only where it differs from the last written format, which is tracked in
 * started_, currentFont_, halfPoints_, color_, background_ and state_. delimiter_ records whether
 * literal text must be preceded by a space, and writeRtf builds a fresh Writer for every call.
 */
#include "rtf/rtf_writer.h"

#include "rtf/rtf_codepages.h"
#include "rtf/rtf_pictures.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <vector>

namespace tess::rtf {
namespace {

// Any code unit at or above 0x80 makes the string non-ASCII; an empty string counts as ASCII, so
// an empty font name gets charset 0.
bool isAscii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}

// Fonts whose ASCII names still denote Chinese faces; they are declared with the GBK charset so
// that word processors pick Chinese glyphs and decode the GBK fallback bytes.
bool isChineseFontName(const QString& name) {
  static const char* const kNames[] = {"SimSun", "NSimSun", "SimHei", "KaiTi", "FangSong",
                                       "Microsoft YaHei", "SimKai", "SimFang", "DengXian",
                                       "STSong", "STHeiti", "STKaiti", "STFangsong"};
  // Listed names match whole and case-insensitively; any other name matches if it contains "CJK"
  // or "GB2312" anywhere, e.g. "Noto Sans CJK SC".
  for (const char* n : kNames)
    if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
  return name.contains(QLatin1String("CJK"), Qt::CaseInsensitive) ||
         name.contains(QLatin1String("GB2312"), Qt::CaseInsensitive);
}

// One font table row: its position in fonts_ is its \fN number, and its charset both goes into
// \fcharset and decides whether text in that font gets GBK fallback bytes.
struct FontEntry {
  QString name;
  int charset = 0;
};

class Writer {
 public:
  Writer(const Document& document, const WriteOptions& options)
      : document_(document), paragraphs_(document.paragraphs()), options_(options) {}

  // collectTables must come first. setFormat looks up indices while the paragraphs are written,
  // after the tables are already out, and because every format was noted in advance those lookups
  // only find entries and never add new ones.
  QByteArray write() {
    collectTables();
    out_.reserve(estimateSize());
    out_ += "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052";
    writeFontTable();
    writeColorTable();
    out_ += "{\\*\\generator Tessarimbolux;}";
    if (!document_.caseData.isEmpty()) writeCaseData(document_.caseData);
    if (document_.background) writeBackground(*document_.background);
    out_ += "\\viewkind4\\uc1\r\n";
    for (const Paragraph& paragraph : paragraphs_) writeParagraph(paragraph);
    out_ += "}\r\n";
    return out_;
  }

 private:
  // Only a reserve hint. For example, a paragraph with one ten-character text run adds 32 + 120 +
  // 16 = 168 bytes to the base of 1024.
  qsizetype estimateSize() const {
    qsizetype n = 1024;
    for (const Paragraph& p : paragraphs_) {
      n += 32;
      for (const Run& r : p.runs) n += r.text.size() * 12 + (r.picture ? r.picture->data.size() * 2 + 256 : 16);
    }
    return n;
  }

  QString familyOf(const CharFormat& f) const {
    return f.family.isEmpty() ? options_.defaultFamily : f.family;
  }
  double sizeOf(const CharFormat& f) const {
    return f.pointSize > 0 ? f.pointSize : options_.defaultPointSize;
  }

  // A linear search that appends on a miss, so the indices are stable. A non-ASCII name gets
  // kChineseCharset when gbkEncodeAll yields bytes for it, else charset 1.
  int fontIndex(const QString& name) {
    for (size_t i = 0; i < fonts_.size(); ++i)
      if (fonts_[i].name == name) return int(i);
    int charset = 0;
    if (!isAscii(name)) charset = gbkEncodeAll(name).isEmpty() ? 1 : kChineseCharset;
    else if (isChineseFontName(name)) charset = kChineseCharset;
    fonts_.push_back({name, charset});
    return int(fonts_.size() - 1);
  }

  // Index into the colour table; 0 is the automatic colour.
  int colorIndex(const std::optional<QColor>& color) {
    if (!color) return 0;
    // Alpha is masked off, so colours differing only in alpha share one entry; indices start at 1
    // because the table's entry 0 is the automatic colour.
    const QRgb rgb = color->rgb() & 0xFFFFFF;
    for (size_t i = 0; i < colors_.size(); ++i)
      if (colors_[i] == rgb) return int(i + 1);
    colors_.push_back(rgb);
    return int(colors_.size());
  }

  // Fonts and colours in order of first use, so equal content gives equal bytes whatever the
  // default; the default font is listed only when some text relies on it or there is no text.
  void collectTables() {
    for (const Paragraph& p : paragraphs_) {
      for (const Run& r : p.runs) noteFormat(r.format);
      noteFormat(p.mark);
    }
    // Every paragraph mark is noted, so fonts_ is still empty here only when there are no
    // paragraphs; this keeps \deff0 pointing at a real entry.
    if (fonts_.empty()) fontIndex(options_.defaultFamily);
  }
  void noteFormat(const CharFormat& f) {
    fontIndex(familyOf(f));
    colorIndex(f.color);
    colorIndex(f.background);
  }

  void writeFontTable() {
    out_ += "{\\fonttbl";
    for (size_t i = 0; i < fonts_.size(); ++i) {
      const FontEntry& font = fonts_[i];
      out_ += "{\\f" + QByteArray::number(qulonglong(i)) + "\\fnil\\fcharset" +
              QByteArray::number(font.charset) + ' ';
      // A Chinese-charset name that is not ASCII is written as its raw GBK bytes, for readers that
      // decode the table by the charset. Other names go through the text escaper with a local uc,
      // so the body's uc_ is left untouched.
      if (font.charset == kChineseCharset && !isAscii(font.name)) {
        for (char b : gbkEncodeAll(font.name)) appendHexByte(static_cast<unsigned char>(b));
      } else {
        int uc = 1;
        appendEscapedText(font.name, false, uc);
      }
      out_ += ";}";
    }
    out_ += "}\r\n";
  }

  void writeColorTable() {
    // The empty first entry is colour 0, which keeps the table positions in step with colorIndex.
    out_ += "{\\colortbl ;";
    for (QRgb c : colors_) {
      out_ += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
              "\\blue" + QByteArray::number(qBlue(c)) + ';';
    }
    out_ += "}\r\n";
  }

  // The page colour as word processors store it: a background shape with a fill colour, shown
  // by \viewbksp1, which LibreOffice wants before the shape.
  void writeBackground(const QColor& color) {
    out_ += "\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright0\\shpbottom0"
            "\\shpfhdr0\\shpbxmargin\\shpbxignore\\shpbymargin\\shpbyignore\\shpwr0\\shpwrk0"
            "\\shpfblwtxt1\\shpz0\\shplid1025"
            "{\\sp{\\sn shapeType}{\\sv 1}}{\\sp{\\sn fillColor}{\\sv ";
    out_ += QByteArray::number(colorToNumber(color));
    out_ += "}}{\\sp{\\sn fFilled}{\\sv 1}}{\\sp{\\sn fLine}{\\sv 0}}"
            "{\\sp{\\sn fBackground}{\\sv 1}}}}}\r\n";
  }

  // Left alignment adds nothing because \pard resets the paragraph to its defaults; delimiter_ is
  // set since \pard or \qX was the last token.
  void writeParagraph(const Paragraph& paragraph) {
    out_ += "\\pard";
    switch (paragraph.alignment) {
      case Alignment::Left: break;
      case Alignment::Right: out_ += "\\qr"; break;
      case Alignment::Center: out_ += "\\qc"; break;
      case Alignment::Justify: out_ += "\\qj"; break;
    }
    delimiter_ = true;
    for (const Run& run : paragraph.runs) {
      setFormat(run.format);
      if (run.picture) writePicture(*run.picture);
      else appendEscapedText(run.text, fonts_[currentFont_].charset == kChineseCharset, uc_);
    }
    // The mark's format is applied before \par so the paragraph end takes its font and size; the
    // CRLF that follows delimits the word, so delimiter_ is cleared.
    setFormat(paragraph.mark);
    out_ += "\\par\r\n";
    delimiter_ = false;
  }

  void word(const char* w) {
    out_ += w;
    delimiter_ = true;
  }
  void word(const char* w, long long n) {
    out_ += w;
    out_ += QByteArray::number(n);
    delimiter_ = true;
  }

  // The first call writes every word. Later calls write only the changes, e.g. a bold 12 pt run
  // followed by a plain 12 pt run emits just \b0. A size of 10.5 pt becomes \fs21.
  void setFormat(const CharFormat& f) {
    const int font = fontIndex(familyOf(f));
    const int halfPoints = int(std::lround(sizeOf(f) * 2));
    const int color = colorIndex(f.color);
    const int background = colorIndex(f.background);
    if (!started_ || font != currentFont_) word("\\f", font);
    if (!started_ || halfPoints != halfPoints_) word("\\fs", halfPoints);
    if (!started_ || color != color_) word("\\cf", color);
    if (!started_ || background != background_) word("\\highlight", background);
    if (!started_ || f.bold != state_.bold) word(f.bold ? "\\b" : "\\b0");
    if (!started_ || f.italic != state_.italic) word(f.italic ? "\\i" : "\\i0");
    if (!started_ || f.underline != state_.underline) word(f.underline ? "\\ul" : "\\ulnone");
    if (!started_ || f.strike != state_.strike) word(f.strike ? "\\strike" : "\\strike0");
    started_ = true;
    currentFont_ = font;
    halfPoints_ = halfPoints;
    color_ = color;
    background_ = background;
    state_ = f;
  }

  void appendHexByte(unsigned char b) {
    static const char kHex[] = "0123456789abcdef";
    out_ += "\\'";
    out_ += kHex[b >> 4];
    out_ += kHex[b & 15];
    delimiter_ = false;
  }

  void setUc(int n, int& uc) {
    if (uc == n) return;
    word("\\uc", n);
    uc = n;
  }

  // Text as RTF: ASCII as itself, the rest as \uN followed by a fallback for readers without
  // Unicode: the GBK bytes when the font is a GBK font and GBK has the character, else "?".
  void appendEscapedText(const QString& text, bool gbkFallback, int& uc) {
    for (QChar qc : text) {
      const char16_t c = qc.unicode();
      if (c == u'\t') {
        word("\\tab");
        continue;
      }
      if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == u'\n' || c == u'\r') {
        word("\\line");
        continue;
      }
      // \~ is a control symbol and needs no delimiter after it.
      if (c == 0xA0) {
        out_ += "\\~";
        delimiter_ = false;
        continue;
      }
      // Remaining control characters, DEL and object replacement characters produce no output at
      // all.
      if (c < 0x20 || c == 0x7F || c == QChar::ObjectReplacementCharacter) continue;
      if (c < 0x80) {
        // A space ends a pending control word, e.g. "\b" followed by "a" becomes "\b a".
        if (delimiter_) out_ += ' ';
        delimiter_ = false;
        if (c == u'\\' || c == u'{' || c == u'}') out_ += '\\';
        out_ += char(c);
        continue;
      }
      const QByteArray fallback = gbkFallback ? gbkBytes(c) : QByteArray();
      setUc(fallback.isEmpty() ? 1 : 2, uc);
      out_ += "\\u";
      out_ += QByteArray::number(int(static_cast<short>(c)));
      if (fallback.isEmpty()) {
        out_ += '?';
        delimiter_ = false;
      } else {
        appendHexByte(static_cast<unsigned char>(fallback[0]));
        appendHexByte(static_cast<unsigned char>(fallback[1]));
      }
    }
  }

  // The destination ends in "}", so no control word is left waiting for a delimiter.
  void writeCaseData(const QByteArray& data) {
    out_ += caseDestination(data);
    delimiter_ = false;
  }

  // Pictures that decode are stored as PNG, which every current word processor reads. One that
  // does not (damaged, or beyond what may be decoded) is written back as the bytes it came in.
  void writePicture(const Picture& picture) {
    // A PNG whose size can be read is kept as-is. Anything that decodes is re-encoded as PNG, and
    // if that save fails the picture is dropped. An undecodable PNG or JPEG is passed through with
    // its own blip type, and any other undecodable format leaves bytes empty, so nothing is
    // written.
    QByteArray bytes;
    QByteArray blip = "pngblip";
    QSize pixels = encodedPictureSize(picture.data, picture.format);
    if (picture.format == "png" && pixels.isValid()) {
      bytes = picture.data;
    } else if (const QImage image = decodePicture(picture); !image.isNull()) {
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      if (!image.save(&buffer, "PNG")) return;
      pixels = image.size();
    } else if (picture.format == "png" || picture.format == "jpeg") {
      bytes = picture.data;
      if (picture.format == "jpeg") blip = "jpegblip";
    }
    if (bytes.isEmpty()) return;
    // Missing sizes fall back to 0.75 pt per pixel, and the goal sizes are in twips (pt × 20):
    // 200×100 px becomes \picwgoal3000\pichgoal1500.
    const double widthPt = picture.widthPt > 0 ? picture.widthPt : std::max(pixels.width(), 1) * 0.75;
    const double heightPt = picture.heightPt > 0 ? picture.heightPt : std::max(pixels.height(), 1) * 0.75;
    out_ += "{\\pict\\" + blip;
    if (pixels.isValid() && !pixels.isEmpty())
      out_ += "\\picw" + QByteArray::number(pixels.width()) + "\\pich" + QByteArray::number(pixels.height());
    out_ += "\\picwgoal" + QByteArray::number(std::lround(widthPt * 20)) + "\\pichgoal" +
            QByteArray::number(std::lround(heightPt * 20)) + "\r\n";
    const QByteArray hex = bytes.toHex();
    // The hex is split into lines of 128 characters, that is 64 source bytes each.
    for (qsizetype at = 0; at < hex.size(); at += 128) {
      out_ += hex.mid(at, 128);
      out_ += "\r\n";
    }
    out_ += '}';
    delimiter_ = false;
  }

  const Document& document_;
  const std::vector<Paragraph> paragraphs_;
  const WriteOptions& options_;
  std::vector<FontEntry> fonts_;
  std::vector<QRgb> colors_;
  QByteArray out_;
  bool delimiter_ = false;  // the last thing written was a control word awaiting its delimiter
  // Stays false until the first setFormat, which forces the first run to state every property.
  bool started_ = false;
  int currentFont_ = 0;
  int halfPoints_ = 0;
  int color_ = 0;
  int background_ = 0;
  int uc_ = 1;
  CharFormat state_;
};

}  // namespace

// For example, the byte 0x0A becomes \'0a, "{" becomes \{, and "A" stays as it is; the 32 extra
// reserved bytes cover the wrapper, but escapes can still grow the buffer.
QByteArray caseDestination(const QByteArray& data) {
  static const char kHex[] = "0123456789abcdef";
  QByteArray out = "{\\*\\tessarimboluxcase ";
  out.reserve(data.size() + 32);
  for (char c : data) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b >= 0x7F) {
      out += "\\'";
      out += kHex[b >> 4];
      out += kHex[b & 15];
      continue;
    }
    if (c == '\\' || c == '{' || c == '}') out += '\\';
    out += c;
  }
  out += '}';
  return out;
}

QByteArray writeRtf(const Document& document, const WriteOptions& options) {
  return Writer(document, options).write();
}

}  // namespace tess::rtf
