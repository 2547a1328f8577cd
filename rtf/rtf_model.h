#pragma once
// The content of a rich-text document as the RTF reader produces it and the RTF writer consumes
// it: paragraphs of runs, each run a piece of text with one character format, or one picture.
// It carries no Qt document, so a report can be written to RTF without building a QTextDocument.
#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QString>

#include <QStringView>

#include <optional>
#include <vector>

namespace tess::rtf {

struct CharFormat {
  QString family;                    // empty: the document's default font
  double pointSize = 0;              // 0: the document's default size
  std::optional<QColor> color;       // none: automatic (the editor's text colour)
  std::optional<QColor> background;  // character shading / highlight
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;

  bool operator==(const CharFormat&) const = default;
};

size_t qHash(const CharFormat& format, size_t seed = 0);

// An embedded picture: its encoded bytes (PNG or JPEG) and the size it is shown at, in points.
struct Picture {
  QByteArray data;
  QByteArray format;  // "png" or "jpeg"
  double widthPt = 0;
  double heightPt = 0;

  bool operator==(const Picture&) const = default;
};

struct Run {
  QString text;  // '\t' for a tab, QChar::LineSeparator for a line break inside the paragraph
  CharFormat format;
  std::optional<Picture> picture;  // when set the run is that picture and text is empty

  bool operator==(const Run&) const = default;
};

enum class Alignment { Left, Right, Center, Justify };

struct Paragraph {
  Alignment alignment = Alignment::Left;
  std::vector<Run> runs;
  CharFormat mark;  // format of the paragraph mark: gives an empty paragraph its font and height

  bool operator==(const Paragraph&) const = default;
};

// The paragraphs of a document, stored compactly: a long file of tiny pieces (ten thousand
// paragraphs of a few characters, groups of one letter) costs little more than its text. All
// text lies in one string; a run is where its text ends and which of the document's distinct
// formats it has; a paragraph is where its runs end, its alignment and its mark's format.
// Paragraphs are built by appending and read back as Paragraph values.
class Document {
 public:
  std::optional<QColor> background;  // the page (editor) colour
  // The case record a report carries (its JSON text, UTF-8), in an RTF destination that other
  // readers skip; shown nowhere, kept through reading and writing. Empty: none.
  QByteArray caseData;

  size_t paragraphCount() const { return paragraphs_.size(); }
  bool empty() const { return paragraphs_.empty(); }
  Paragraph paragraph(size_t index) const;
  std::vector<Paragraph> paragraphs() const;  // all of them, for small documents and tests

  void append(const Paragraph& paragraph);
  // Room for what `inputBytes` of RTF can hold at most (a character takes a byte, a run or a
  // paragraph at least three), so that growing never copies; room not used is address space.
  void reserveForInput(qsizetype inputBytes);
  // Building paragraph by paragraph: text merges into the open paragraph's last run when the
  // format is the same; endParagraph closes the open paragraph (also an empty one).
  void appendText(QStringView text, const CharFormat& format);
  // Half of a surrogate pair with no other half (\u55296 alone) names no character: U+FFFD
  // stands for it, as for any other code that cannot be shown.
  void replaceLoneSurrogates();
  void appendPicture(Picture picture, const CharFormat& format);
  void endParagraph(Alignment alignment, const CharFormat& mark);
  bool paragraphHasRuns() const { return runs_.size() > openFrom_; }
  // Every run and paragraph mark at `points`.
  void setPointSize(double points);

  // The text of all paragraphs, as plainText() gives it, without building Paragraph values.
  QString plainText() const;
  // The number of characters of the longest paragraph, without building Paragraph values.
  qsizetype longestParagraph() const;

  bool operator==(const Document& other) const;

 private:
  struct RunSlot {
    quint32 textEnd;  // where the run's text ends in text_
    quint32 format;   // index into formats_; kPicture set: the run is a picture
  };
  struct ParagraphSlot {
    quint32 runEnd;   // where the paragraph's runs end in runs_
    quint32 mark : 30;
    quint32 alignment : 2;
  };
  static constexpr quint32 kPicture = 0x80000000u;

  quint32 formatIndex(const CharFormat& format);
  Run runAt(size_t index) const;

  QString text_;
  std::vector<RunSlot> runs_;
  std::vector<ParagraphSlot> paragraphs_;
  std::vector<CharFormat> formats_;
  QHash<CharFormat, quint32> formatIndex_;
  std::vector<std::pair<quint32, Picture>> pictures_;  // by run index, in order
  size_t openFrom_ = 0;  // the first run of the open paragraph
  quint32 lastFormat_ = 0;  // the format looked up last: consecutive runs mostly share it
};

// The text of the document with paragraphs joined by "\r\n" and line breaks written as "\r\n";
// pictures contribute nothing.
QString plainText(const Document& document);

// Appends text to the paragraph, merging it into the last run when the format is the same.
void appendText(Paragraph& paragraph, const QString& text, const CharFormat& format);


// Colour numbers of this program: red + 256 × green + 65536 × blue.
QColor colorFromNumber(long long number);
long long colorToNumber(const QColor& color);

}  // namespace tess::rtf
