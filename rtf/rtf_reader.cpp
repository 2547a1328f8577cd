#include "rtf/rtf_reader.h"

#include "rtf/rtf_codepages.h"
#include "rtf/rtf_pictures.h"


#include <algorithm>
#include <map>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tess::rtf {
namespace {

// Where the text of the current group goes.
enum class Dest {
  Body,        // the document
  FontTable,   // font entries: \fN, \fcharsetN and the name up to ';'
  ColorTable,  // \redN\greenN\blueN entries up to ';'
  Picture,     // hexadecimal picture data
  Background,  // the page-colour shape; only its property names and values matter
  PropName,    // {\sn ...} inside the background shape
  PropValue,   // {\sv ...} inside the background shape
  CaseData,    // the case record: its text bytes kept as they stand
  Skip,        // everything else that is not shown: ignored up to the end of the group
};

struct State {
  Dest dest = Dest::Body;
  int font = -1;  // index into the font table; -1: the default font
  int halfPoints = 24;
  int color = 0;
  int highlight = 0;
  int shading = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int uc = 1;
  Alignment alignment = Alignment::Left;
  // Associated properties (\af, \afs, \ab, \ai): word processors give Chinese text its font,
  // size and weight this way and mark such text with \dbch. -1 or 0: not given.
  bool doubleByte = false;
  int assocFont = -1;
  int assocHalfPoints = 0;
  int assocBold = -1;
  int assocItalic = -1;

  int shownFont() const { return doubleByte && assocFont >= 0 ? assocFont : font; }
  int shownHalfPoints() const { return doubleByte && assocHalfPoints > 0 ? assocHalfPoints : halfPoints; }
  bool shownBold() const { return doubleByte && assocBold >= 0 ? assocBold != 0 : bold; }
  bool shownItalic() const { return doubleByte && assocItalic >= 0 ? assocItalic != 0 : italic; }
};

struct FontInfo {
  QString name;
  int codePage = 0;  // 0: the document's code page
};

struct PictureInProgress {
  QByteArray format;  // empty for kinds that are not read (metafiles, device-dependent bitmaps)
  QByteArray data;
  int nibble = -1;  // the high half of a byte whose low half is still to come
  long long widthGoal = 0;
  long long heightGoal = 0;
  long long scaleX = 100;
  long long scaleY = 100;
};

// Destinations that are not shown and carry no \* mark in files written by word processors.
bool isSkippedDestination(std::string_view w) {
  static const std::unordered_set<std::string_view> kWords = {
      "stylesheet", "info",      "header",    "headerl",   "headerr",    "headerf",
      "footer",     "footerl",   "footerr",   "footerf",   "footnote",   "annotation",
      "nonshppict", "fldinst",   "objdata",   "objclass",  "xe",         "tc",
      "txe",        "listtable", "listoverridetable",      "revtbl",     "rsidtbl",
      "filetbl",    "latentstyles",          "themedata", "colorschememapping",
      "datastore",  "xmlnstbl",  "generator", "author",    "operator",   "title",
      "subject",    "keywords",  "comment",   "doccomm",   "company",    "category",
      "manager",    "template",  "userprops", "shprslt",   "shpinst",    "pgdsctbl",
      "ftnsep",     "ftnsepc",   "ftncn",     "aftnsep",   "aftnsepc",   "aftncn",
      "bkmkstart",  "bkmkend",   "pn",        "pnseclvl",  "pntxta",     "pntxtb",
      "fchars",     "lchars",    "private",   "mmathPr",   "object",     "result"};
  return kWords.contains(w);
}

// Control words that stand for one character.
char16_t specialCharacter(std::string_view w) {
  static const std::pair<std::string_view, char16_t> kChars[] = {
      {"emdash", 0x2014},    {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018},
      {"rquote", 0x2019},    {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
      {"enspace", 0x2002},   {"qmspace", 0x2005},   {"zwj", 0x200D},     {"zwnj", 0x200C},
      {"ltrmark", 0x200E},   {"rtlmark", 0x200F},   {"zwbo", 0x200B}};
  for (const auto& [k, c] : kChars)
    if (w == k) return c;
  return 0;
}

// Where "{\rtf" begins after blanks and a UTF-8 byte-order mark; -1 when it does not.
qsizetype rtfStart(QByteArrayView bytes) {
  qsizetype at = 0;
  if (bytes.startsWith("\xEF\xBB\xBF")) at = 3;
  while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' ||
                               bytes[at] == '\n'))
    ++at;
  return bytes.sliced(at).startsWith("{\\rtf") ? at : -1;
}

// Text as a document can hold it: control characters other than the tab are not shown, a
// paragraph separator inside text is a line break, and U+FFFC stands for pictures only.
bool isUnwanted(QChar c) {
  const char16_t u = c.unicode();
  return (u < 0x20 && u != u'\t') || u == 0x7F || u == QChar::ParagraphSeparator ||
         u == QChar::ObjectReplacementCharacter;
}

QString shownText(QStringView text) {
  const auto unwanted = isUnwanted;
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == QChar::ParagraphSeparator) out += QChar(QChar::LineSeparator);
    else if (!unwanted(c)) out += c;
  }
  return out;
}

class Reader {
 public:
  explicit Reader(QByteArrayView input) : in_(input) {}

  ReadResult read() {
    ReadResult result;
    const qsizetype at = rtfStart(in_);
    if (at < 0) return result;
    result.isRtf = true;
    pos_ = at;
    document_.reserveForInput(in_.size() - at);
    result.complete = parse();
    flushBytes();
    if (document_.paragraphHasRuns() && !stack_.empty()) endParagraph();
    document_.replaceLoneSurrogates();
    result.document = std::move(document_);
    return result;
  }

 private:
  static constexpr size_t kMaxDepth = 2000;

  // Returns true when the outermost group closed.
  bool parse() {
    const qsizetype n = in_.size();
    while (pos_ < n) {
      const char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        openGroup();
      } else if (c == '}') {
        ++pos_;
        if (closeGroup()) return true;
      } else if (c == '\\') {
        ++pos_;
        controlWord();
      } else if (c == '\r' || c == '\n') {
        ++pos_;
      } else if (c == '\t') {
        ++pos_;
        character(u'\t');
      } else {
        textRun();
      }
    }
    return false;
  }

  // Plain bytes up to the next brace, backslash, tab or line end, taken as one piece: long text
  // costs one code-page lookup instead of one per byte.
  void textRun() {
    const qsizetype n = in_.size();
    qsizetype end = pos_ + 1;
    while (end < n) {
      const char c = in_[end];
      if (c == '{' || c == '}' || c == '\\' || c == '\r' || c == '\n' || c == '\t') break;
      ++end;
    }
    if (stack_.empty() || state().dest != Dest::Body) {
      for (; pos_ < end; ++pos_) textByte(static_cast<unsigned char>(in_[pos_]));
      return;
    }
    for (; pos_ < end && skip_ > 0; ++pos_) --skip_;  // fallback characters after \uN
    if (pos_ == end) return;
    const int cp = byteCodePage();
    if (!bytes_.isEmpty() && cp != bytesCodePage_) flushBytes();
    bytesCodePage_ = cp;
    bytes_.append(in_.sliced(pos_, end - pos_));
    pos_ = end;
  }

  State& state() { return stack_.back(); }

  void openGroup() {
    flushBytes();
    skip_ = 0;
    if (stack_.size() >= kMaxDepth) {
      ++overflow_;
      return;
    }
    if (stack_.empty()) stack_.push_back(State{});
    else stack_.push_back(stack_.back());
    starred_ = false;
  }

  bool closeGroup() {
    flushBytes();
    skip_ = 0;
    starred_ = false;
    if (overflow_ > 0) {
      --overflow_;
      return false;
    }
    if (stack_.empty()) return true;
    // The end of the document ends its last paragraph, which has no \par of its own.
    if (stack_.size() == 1 && document_.paragraphHasRuns()) endParagraph();
    const State closed = stack_.back();
    stack_.pop_back();
    const Dest parent = stack_.empty() ? Dest::Body : stack_.back().dest;
    if (closed.dest == Dest::FontTable) finishFont();
    if (closed.dest == Dest::Picture && parent != Dest::Picture) finishPicture();
    if (closed.dest == Dest::PropName && parent != Dest::PropName) propName_ = propText_.trimmed();
    if (closed.dest == Dest::PropValue && parent != Dest::PropValue) finishProperty();
    return stack_.empty();
  }

  void controlWord() {
    const qsizetype n = in_.size();
    if (pos_ >= n) return;
    const char c = in_[pos_];
    if (!isLetter(c)) {
      ++pos_;
      controlSymbol(c);
      return;
    }
    const qsizetype start = pos_;
    while (pos_ < n && isLetter(in_[pos_])) ++pos_;
    const std::string_view word(in_.data() + start, size_t(std::min<qsizetype>(pos_ - start, 32)));
    bool hasParam = false;
    long long param = 0;
    bool negative = false;
    if (pos_ < n && in_[pos_] == '-' && pos_ + 1 < n && isDigit(in_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < n && isDigit(in_[pos_])) {
      hasParam = true;
      if (param < 1000000000LL) param = param * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    if (negative) param = -param;
    if (pos_ < n && in_[pos_] == ' ') ++pos_;
    if (stack_.empty()) return;
    if (word == "bin") {
      binary(hasParam ? param : 0);
      return;
    }
    // A fallback is text or \'hh; a missing one must not swallow the next character or break.
    if (skip_ > 0 && word != "par" && word != "u" && word != "line" && word != "tab") {
      --skip_;
      return;
    }
    skip_ = 0;
    flushBytes();
    apply(word, hasParam, param);
  }

  void controlSymbol(char c) {
    if (stack_.empty()) return;
    switch (c) {
      case '\'': {
        int value = 0;
        int digits = 0;
        while (digits < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0) {
          value = value * 16 + hexValue(in_[pos_]);
          ++pos_;
          ++digits;
        }
        if (digits > 0) textByte(static_cast<unsigned char>(value));
        return;
      }
      case '\\':
      case '{':
      case '}':
        textByte(static_cast<unsigned char>(c));
        return;
      case '*':
        starred_ = true;
        return;
      case '~':
        symbolCharacter(0xA0);
        return;
      case '_':
        symbolCharacter(0x2011);
        return;
      case '\r':
      case '\n':
        if (skip_ > 0) {
          --skip_;
          return;
        }
        flushBytes();
        if (state().dest == Dest::Body) endParagraph();
        return;
      default:  // \- (optional hyphen), \| and \: (index marks) and unknown symbols show nothing
        if (skip_ > 0) --skip_;
        return;
    }
  }

  void symbolCharacter(char16_t c) {
    if (skip_ > 0) {
      --skip_;
      return;
    }
    character(c);
  }

  void apply(std::string_view w, bool hasParam, long long p) {
    State& s = state();
    const bool on = !hasParam || p != 0;
    const bool starred = starred_;
    starred_ = false;
    // Most words of a document are its text's; they are read before any other kind is tried.
    if (s.dest == Dest::Body && !starred && bodyWord(s, w, hasParam, p, on)) return;

    // Destinations.
    if (w == "fonttbl") return setDest(Dest::FontTable);
    if (w == "colortbl") return setDest(Dest::ColorTable);
    if (w == "pict") {
      if (s.dest != Dest::Body) return setDest(Dest::Skip);
      picture_ = PictureInProgress{};
      return setDest(Dest::Picture);
    }
    if (w == "shppict") return;  // the picture inside is read as any other
    if (w == "background") return setDest(Dest::Background);
    if (s.dest == Dest::Background || s.dest == Dest::PropName || s.dest == Dest::PropValue) {
      if (w == "shp" || w == "shpinst" || w == "sp") return;
      if (w == "sn") {
        propText_.clear();
        return setDest(Dest::PropName);
      }
      if (w == "sv") {
        propText_.clear();
        return setDest(Dest::PropValue);
      }
    }
    if (s.dest == Dest::Skip) return;
    if (starred && w == kCaseDestination && s.dest == Dest::Body && !caseSeen_) {
      caseSeen_ = true;
      document_.caseData.clear();
      return setDest(Dest::CaseData);
    }
    if (s.dest == Dest::CaseData) return setDest(Dest::Skip);  // nothing nests in a case record
    if (isSkippedDestination(w) || (starred && !isKnownInside(w))) return setDest(Dest::Skip);

    switch (s.dest) {
      case Dest::FontTable: return fontTableWord(w, hasParam, p);
      case Dest::ColorTable: return colorTableWord(w, p);
      case Dest::Picture: return pictureWord(w, p);
      default: break;
    }

    // Document properties.
    if (w == "ansicpg" && hasParam) {
      codePage_ = int(p);
      return;
    }
    if (w == "ansi") {
      codePage_ = 1252;
      return;
    }
    if (w == "mac") {
      codePage_ = 10000;
      return;
    }
    if (w == "pc") {
      codePage_ = 437;
      return;
    }
    if (w == "pca") {
      codePage_ = 850;
      return;
    }
    if (w == "deff" && hasParam) {
      defaultFont_ = int(p);
      return;
    }
    if (w == "uc" && hasParam) {
      s.uc = int(std::clamp(p, 0LL, 10LL));
      return;
    }
    if (w == "u" && hasParam) {
      // Values past 16 bits (negative ones stand for 32768-65535) name no character.
      const bool inRange = p >= -32768 && p <= 65535;
      const auto unit = inRange ? static_cast<char16_t>(p < 0 ? p + 65536 : p) : char16_t(0xFFFD);
      character(unit);
      skip_ = s.uc;
      return;
    }

    if (s.dest != Dest::Body) return;  // shape properties and the like carry no formatting

    bodyWord(s, w, hasParam, p, on);
  }

  // Words of the document's text: breaks, characters and formatting. True when `w` is one.
  bool bodyWord(State& s, std::string_view w, bool hasParam, long long p, bool on) {
    // Characters and breaks.
    if (w == "par" || w == "sect" || w == "page" || w == "row" || w == "nestrow") return endParagraph(), true;
    if (w == "line") return character(QChar::LineSeparator), true;
    if (w == "tab" || w == "cell" || w == "nestcell") return character(u'\t'), true;

    // Character formatting, the frequent words first.
    if (w == "b") s.bold = on;
    else if (w == "i") s.italic = on;
    else if (w == "f" && hasParam) s.font = int(p);
    else if (w == "fs" && hasParam && p > 0) s.halfPoints = int(std::min(p, 3276LL));
    else if (w == "cf" && hasParam) s.color = int(p);
    else if (w == "plain") {
      const State keep = s;
      s = State{};
      s.dest = keep.dest;
      s.uc = keep.uc;
      s.alignment = keep.alignment;
    }
    else if (w == "ul" || w == "uld" || w == "uldb" || w == "ulw" || w == "ulwave" || w == "ulth" ||
             w == "uldash" || w == "uldashd" || w == "uldashdd" || w == "ulhwave" ||
             w == "ulldash" || w == "ulthd" || w == "ulthdash" || w == "ulthldash" ||
             w == "ululdbwave" || w == "ulthdashd" || w == "ulthdashdd")
      s.underline = on;
    else if (w == "ulnone") s.underline = false;
    else if (w == "strike" || w == "striked") s.strike = on;
    else if (w == "af" && hasParam) s.assocFont = int(p);
    else if (w == "afs" && hasParam && p > 0) s.assocHalfPoints = int(std::min(p, 3276LL));
    else if (w == "ab") s.assocBold = on ? 1 : 0;
    else if (w == "ai") s.assocItalic = on ? 1 : 0;
    else if (w == "dbch") s.doubleByte = true;
    else if (w == "loch" || w == "hich") s.doubleByte = false;
    else if (w == "highlight" && hasParam) s.highlight = int(p);
    else if ((w == "cb" || w == "chcbpat") && hasParam) s.shading = int(p);
    // Paragraph formatting.
    else if (w == "pard") s.alignment = Alignment::Left;
    else if (w == "ql") s.alignment = Alignment::Left;
    else if (w == "qr") s.alignment = Alignment::Right;
    else if (w == "qc") s.alignment = Alignment::Center;
    else if (w == "qj" || w == "qd") s.alignment = Alignment::Justify;
    else if (const char16_t special = specialCharacter(w)) character(special);
    else return false;
    return true;
  }

  static bool isKnownInside(std::string_view w) {
    return w == "shppict" || w == "background" || w == "fonttbl" || w == "colortbl";
  }

  void setDest(Dest d) { state().dest = d; }

  // Font table ---------------------------------------------------------------------------------

  void fontTableWord(std::string_view w, bool hasParam, long long p) {
    if (w == "f" && hasParam) {
      finishFont();
      fontIndex_ = int(p);
      fontCodePage_ = 0;
      fontName_.clear();
    } else if (w == "fcharset" && hasParam) {
      fontCodePage_ = codePageOfCharset(int(p));
    } else if (w == "cpg" && hasParam) {
      fontCodePage_ = int(p);
    }
  }

  void finishFont() {
    flushBytes();
    if (fontIndex_ < 0) return;
    QString name = fontName_.trimmed();
    if (name.endsWith(u';')) name.chop(1);
    fonts_[fontIndex_] = FontInfo{name.trimmed(), fontCodePage_};
    codePageCacheValid_ = false;
    formatCacheValid_ = false;
    fontIndex_ = -1;
    fontName_.clear();
  }

  // Colour table -------------------------------------------------------------------------------

  void colorTableWord(std::string_view w, long long p) {
    const int v = int(std::clamp(p, 0LL, 255LL));
    if (w == "red") colorRgb_[0] = v, colorSet_ = true;
    else if (w == "green") colorRgb_[1] = v, colorSet_ = true;
    else if (w == "blue") colorRgb_[2] = v, colorSet_ = true;
  }

  // Pictures -----------------------------------------------------------------------------------

  void pictureWord(std::string_view w, long long p) {
    if (w == "pngblip") picture_.format = "png";
    else if (w == "jpegblip") picture_.format = "jpeg";
    else if (w == "emfblip" || w == "wmetafile" || w == "macpict" || w == "pmmetafile" ||
             w == "dibitmap" || w == "wbitmap")
      picture_.format.clear();
    else if (w == "picwgoal") picture_.widthGoal = p;
    else if (w == "pichgoal") picture_.heightGoal = p;
    else if (w == "picscalex") picture_.scaleX = p;
    else if (w == "picscaley") picture_.scaleY = p;
  }

  void pictureByte(unsigned char c) {
    const int v = hexValue(char(c));
    if (v < 0) return;
    if (picture_.nibble < 0) {
      picture_.nibble = v;
    } else {
      picture_.data.append(char(picture_.nibble * 16 + v));
      picture_.nibble = -1;
    }
  }

  // A picture is kept whenever it has bytes of a kind the editor knows, even when they cannot be
  // decoded: it is then shown as a placeholder and written back as it came. Its size is taken
  // from the goals or the header, within sane scales and within the page.
  void finishPicture() {
    PictureInProgress pic = std::move(picture_);
    picture_ = PictureInProgress{};
    if (pic.format.isEmpty() || pic.data.isEmpty() || stack_.empty()) return;
    const QSize pixels = encodedPictureSize(pic.data, pic.format);
    const auto shown = [](long long goal, long long scale, int px) {
      constexpr long long kMaxGoalTwips = 31680;  // 22 inches
      const double s = scale > 0 ? std::min(scale, 1000LL) / 100.0 : 1.0;
      if (goal > 0) return std::min(goal, kMaxGoalTwips) / 20.0 * s;  // twips to points
      return px > 0 ? px * 0.75 * s : 0.0;                             // pixels at 96 dpi
    };
    const QSizeF size = boundedShownSize(QSizeF(shown(pic.widthGoal, pic.scaleX, pixels.width()),
                                                shown(pic.heightGoal, pic.scaleY, pixels.height())));
    Picture picture{pic.data, pic.format, size.width(), size.height()};
    document_.appendPicture(std::move(picture), currentFormat());
  }

  void binary(long long count) {
    const qsizetype available = in_.size() - pos_;
    const qsizetype take = qsizetype(std::clamp<long long>(count, 0, available));
    if (!stack_.empty() && state().dest == Dest::Picture)
      picture_.data.append(in_.sliced(pos_, take).toByteArray());
    pos_ += take;
  }

  // Background shape ---------------------------------------------------------------------------

  void finishProperty() {
    if (propName_ == QLatin1String("fillColor")) {
      bool ok = false;
      const long long number = propText_.trimmed().toLongLong(&ok);
      if (ok && number >= 0) document_.background = colorFromNumber(number);
    }
    propText_.clear();
  }

  // Text ---------------------------------------------------------------------------------------

  void textByte(unsigned char c) {
    if (stack_.empty()) return;
    const Dest d = state().dest;
    switch (d) {
      case Dest::Skip:
      case Dest::Background:
        return;
      case Dest::CaseData:
        if (document_.caseData.size() < kMaxCaseDataBytes) document_.caseData.append(char(c));
        return;
      case Dest::Picture:
        return pictureByte(c);
      case Dest::ColorTable:
        if (c == ';') {
          colors_.push_back(colorSet_ ? std::optional<QColor>(QColor(colorRgb_[0], colorRgb_[1], colorRgb_[2]))
                                      : std::nullopt);
          colorSet_ = false;
          formatCacheValid_ = false;
          colorRgb_[0] = colorRgb_[1] = colorRgb_[2] = 0;
        }
        return;
      case Dest::FontTable:
        if (c == ';') {
          finishFont();
          return;
        }
        break;
      default:
        break;
    }
    if (skip_ > 0) {
      --skip_;
      return;
    }
    const int cp = byteCodePage();
    if (!bytes_.isEmpty() && cp != bytesCodePage_) flushBytes();
    bytesCodePage_ = cp;
    bytes_.append(char(c));
  }

  // The code page of text bytes here; looked up once per font and destination, as it is asked
  // for every byte of \'hh text.
  int byteCodePage() {
    const int font = effectiveFont();
    const Dest dest = stack_.back().dest;
    if (codePageCacheValid_ && font == codePageCacheFont_ && dest == codePageCacheDest_ &&
        codePage_ == codePageCacheDocument_ && fontCodePage_ == codePageCacheFontTable_)
      return codePageCache_;
    codePageCache_ = lookUpCodePage();
    codePageCacheFont_ = font;
    codePageCacheDest_ = dest;
    codePageCacheDocument_ = codePage_;
    codePageCacheFontTable_ = fontCodePage_;
    codePageCacheValid_ = true;
    return codePageCache_;
  }

  int lookUpCodePage() const {
    int cp = 0;
    if (stack_.back().dest == Dest::FontTable) {
      cp = fontCodePage_;
    } else if (stack_.back().dest == Dest::Body) {
      const auto it = fonts_.find(effectiveFont());
      if (it != fonts_.end()) cp = it->second.codePage;
    }
    return cp != 0 ? cp : (codePage_ != 0 ? codePage_ : kDefaultCodePage);
  }

  int effectiveFont() const {
    const int f = stack_.back().shownFont();
    return f >= 0 ? f : defaultFont_;
  }

  void flushBytes() {
    if (bytes_.isEmpty()) return;
    const QString text = decodeCodePage(bytesCodePage_, bytes_);
    bytes_.clear();
    emitText(text);
  }

  void character(char16_t c) {
    flushBytes();
    const QChar ch(c);
    emitText(QStringView(&ch, 1));
  }

  void emitText(QStringView text) {
    if (stack_.empty()) return;
    switch (state().dest) {
      case Dest::Body:
        if (std::none_of(text.begin(), text.end(), isUnwanted)) document_.appendText(text, currentFormat());
        else document_.appendText(shownText(text), currentFormat());
        return;
      case Dest::FontTable:
        fontName_ += text;
        return;
      case Dest::PropName:
      case Dest::PropValue:
        if (propText_.size() < 4096) propText_ += text;
        return;
      default:
        return;
    }
  }

  std::optional<QColor> tableColor(int index) const {
    if (index <= 0 || size_t(index) >= colors_.size()) return std::nullopt;
    return colors_[size_t(index)];
  }

  const CharFormat& currentFormat() {
    const State& s = stack_.back();
    if (formatCacheValid_ && cachedFor_ == FormatKey(s)) return cachedFormat_;
    CharFormat f;
    const auto it = fonts_.find(effectiveFont());
    if (it != fonts_.end()) f.family = it->second.name;
    f.pointSize = s.shownHalfPoints() / 2.0;
    f.color = tableColor(s.color);
    f.background = tableColor(s.highlight);
    if (!f.background) f.background = tableColor(s.shading);
    f.bold = s.shownBold();
    f.italic = s.shownItalic();
    f.underline = s.underline;
    f.strike = s.strike;
    cachedFor_ = FormatKey(s);
    cachedFormat_ = std::move(f);
    formatCacheValid_ = true;
    return cachedFormat_;
  }

  void endParagraph() {
    flushBytes();
    if (stack_.empty()) return;
    document_.endParagraph(state().alignment, currentFormat());
  }

  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Everything of a group state that decides the character format, for the format cache.
  struct FormatKey {
    FormatKey() = default;
    explicit FormatKey(const State& s)
        : font(s.shownFont()), halfPoints(s.shownHalfPoints()), color(s.color),
          highlight(s.highlight), shading(s.shading),
          flags((s.shownBold() ? 1 : 0) | (s.shownItalic() ? 2 : 0) |
                                    (s.underline ? 4 : 0) | (s.strike ? 8 : 0)) {}
    int font = 0, halfPoints = 0, color = 0, highlight = 0, shading = 0, flags = 0;
    bool operator==(const FormatKey&) const = default;
  };

  QByteArrayView in_;
  qsizetype pos_ = 0;
  std::vector<State> stack_;
  size_t overflow_ = 0;
  bool starred_ = false;
  int skip_ = 0;  // fallback characters still to skip after \uN

  int codePage_ = 0;
  int defaultFont_ = 0;
  std::map<int, FontInfo> fonts_;
  int fontIndex_ = -1;
  int fontCodePage_ = 0;
  QString fontName_;
  std::vector<std::optional<QColor>> colors_;
  int colorRgb_[3] = {0, 0, 0};
  bool colorSet_ = false;
  PictureInProgress picture_;
  bool caseSeen_ = false;  // only the first case record counts
  QString propName_;
  QString propText_;

  bool codePageCacheValid_ = false;
  int codePageCache_ = 0;
  int codePageCacheFont_ = 0;
  Dest codePageCacheDest_ = Dest::Body;
  int codePageCacheDocument_ = 0;
  int codePageCacheFontTable_ = 0;

  QByteArray bytes_;  // text bytes not yet decoded, all of one code page
  int bytesCodePage_ = 0;

  bool formatCacheValid_ = false;
  FormatKey cachedFor_;
  CharFormat cachedFormat_;

  Document document_;
};

}  // namespace

bool looksLikeRtf(QByteArrayView bytes) { return rtfStart(bytes) >= 0; }

ReadResult readRtf(QByteArrayView bytes) { return Reader(bytes).read(); }

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<CaseDataSpan> findCaseData(QByteArrayView bytes) {
  const QByteArrayView opening("{\\*\\tessarimboluxcase");
  const qsizetype at = bytes.indexOf(opening);
  if (at < 0) return std::nullopt;
  qsizetype i = at + opening.size();
  if (i < bytes.size() && bytes[i] == ' ') ++i;
  QByteArray data;
  for (; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '}') return CaseDataSpan{at, i + 1, std::move(data)};
    if (c == '{') return std::nullopt;  // not a record this program wrote
    if (c == '\r' || c == '\n') continue;
    if (c == '\\') {
      if (++i >= bytes.size()) return std::nullopt;
      const char e = bytes[i];
      if (e == '\'' && i + 2 < bytes.size() && hexDigit(bytes[i + 1]) >= 0 && hexDigit(bytes[i + 2]) >= 0) {
        data.append(char(hexDigit(bytes[i + 1]) * 16 + hexDigit(bytes[i + 2])));
        i += 2;
        continue;
      }
      if (e != '\\' && e != '{' && e != '}') return std::nullopt;
      data.append(e);
      continue;
    }
    if (data.size() >= kMaxCaseDataBytes) return std::nullopt;
    data.append(c);
  }
  return std::nullopt;  // never closed
}

std::optional<ByteSpan> findCaseDestination(QByteArrayView bytes) {
  const qsizetype at = bytes.indexOf(QByteArrayView("{\\*\\tessarimboluxcase"));
  if (at < 0) return std::nullopt;
  int depth = 0;
  for (qsizetype i = at; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\\') {
      ++i;  // an escaped "\\", "{" or "}" is text; any other control word goes on as text too
      continue;
    }
    if (c == '{') ++depth;
    if (c == '}' && --depth == 0) return ByteSpan{at, i + 1};
  }
  return std::nullopt;
}

}  // namespace tess::rtf
