/*
 * Keeps a document's paragraphs in flat arrays and hands them back as Paragraph values. Text is
 * appended to one shared string; each run records only where its text ends and the index of its
 * format, which formatIndex interns so repeated formats are stored once. endParagraph records
 * where the open paragraph's runs end and moves openFrom_ past them, so the next text starts a new
 * run. Reading back takes each start from the previous slot's end. Runs appended after the last
 * endParagraph belong to no paragraph and are not read back.
 */
#include "rtf/rtf_model.h"

#include <algorithm>

namespace tess::rtf {

size_t qHash(const CharFormat& f, size_t seed) {
  // A colour is shifted by one so that an absent colour (0) hashes apart from a present
  // transparent black.
  const auto colour = [](const std::optional<QColor>& c) { return c ? c->rgba() + 1u : 0u; };
  return qHashMulti(seed, f.family, f.pointSize, colour(f.color), colour(f.background),
                    (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strike ? 8 : 0));
}

quint32 Document::formatIndex(const CharFormat& format) {
  // Checks the last format first, skipping the hash lookup for runs of the same format; with no
  // formats yet, lastFormat_ 0 fails the size test.
  if (lastFormat_ < formats_.size() && formats_[lastFormat_] == format) return lastFormat_;
  auto it = formatIndex_.constFind(format);
  if (it == formatIndex_.cend()) {
    it = formatIndex_.insert(format, quint32(formats_.size()));
    formats_.push_back(format);
  }
  lastFormat_ = it.value();
  return lastFormat_;
}

void Document::appendText(QStringView text, const CharFormat& format) {
  if (text.isEmpty()) return;
  const quint32 f = formatIndex(format);
  text_.append(text);
  // A picture run's format carries kPicture, so it never equals f and text never merges into a
  // picture.
  if (paragraphHasRuns() && runs_.back().format == f) {
    runs_.back().textEnd = quint32(text_.size());
    return;
  }
  runs_.push_back(RunSlot{quint32(text_.size()), f});
}

qsizetype Document::longestParagraph() const {
  qsizetype longest = 0;
  quint32 start = 0;
  for (const ParagraphSlot& p : paragraphs_) {
    // An empty paragraph ends where the one before it ends, so its length is zero; pictures add no
    // characters.
    const quint32 end = p.runEnd == 0 ? start : runs_[p.runEnd - 1].textEnd;
    longest = std::max(longest, qsizetype(end) - qsizetype(start));
    start = end;
  }
  return longest;
}

void Document::replaceLoneSurrogates() {
  const qsizetype n = text_.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text_.at(i);
    if (c.isHighSurrogate() && i + 1 < n && text_.at(i + 1).isLowSurrogate()) {
      ++i;
      continue;
    }
    // Replacing in place keeps the string's length, so every run's textEnd stays valid.
    if (c.isSurrogate()) text_[i] = QChar::ReplacementCharacter;
  }
}

void Document::appendPicture(Picture picture, const CharFormat& format) {
  // The entry is added before the run, so its key is the new run's index; keys grow with runs_,
  // keeping pictures_ sorted for runAt's binary search.
  pictures_.emplace_back(quint32(runs_.size()), std::move(picture));
  runs_.push_back(RunSlot{quint32(text_.size()), formatIndex(format) | kPicture});
}

void Document::endParagraph(Alignment alignment, const CharFormat& mark) {
  // The mark is cut to the 30 bits of its field; the 2-bit alignment field holds all four
  // Alignment values.
  paragraphs_.push_back(ParagraphSlot{quint32(runs_.size()), formatIndex(mark) & 0x3FFFFFFFu,
                                      quint32(alignment)});
  openFrom_ = runs_.size();
}

void Document::append(const Paragraph& paragraph) {
  for (const Run& run : paragraph.runs) {
    // Empty text runs are dropped, but the paragraph is still closed, so an empty Paragraph stays
    // an empty paragraph.
    if (run.picture) appendPicture(*run.picture, run.format);
    else if (!run.text.isEmpty()) {
      // Runs are kept apart as given, even when two neighbours share a format.
      const quint32 f = formatIndex(run.format);
      text_.append(run.text);
      runs_.push_back(RunSlot{quint32(text_.size()), f});
    }
  }
  endParagraph(paragraph.alignment, paragraph.mark);
}

void Document::setPointSize(double points) {
  // Formats that differed only in size become one; the first of them stays the one looked up.
  formatIndex_.clear();
  for (size_t i = 0; i < formats_.size(); ++i) {
    formats_[i].pointSize = points;
    if (!formatIndex_.contains(formats_[i])) formatIndex_.insert(formats_[i], quint32(i));
  }
}

void Document::reserveForInput(qsizetype inputBytes) {
  text_.reserve(inputBytes);
  runs_.reserve(size_t(inputBytes / 3 + 1));
  paragraphs_.reserve(size_t(inputBytes / 3 + 1));
}

Run Document::runAt(size_t index) const {
  const RunSlot& slot = runs_[index];
  // A picture run ends where the run before it ends, so its text is empty.
  const quint32 start = index == 0 ? 0 : runs_[index - 1].textEnd;
  Run run{text_.sliced(start, slot.textEnd - start), formats_[slot.format & ~kPicture], std::nullopt};
  if (slot.format & kPicture) {
    const auto it = std::lower_bound(pictures_.begin(), pictures_.end(), quint32(index),
                                     [](const auto& p, quint32 i) { return p.first < i; });
    if (it != pictures_.end() && it->first == index) run.picture = it->second;
  }
  return run;
}

Paragraph Document::paragraph(size_t index) const {
  const ParagraphSlot& slot = paragraphs_[index];
  Paragraph p;
  p.alignment = Alignment(slot.alignment);
  p.mark = formats_[slot.mark];
  const size_t from = index == 0 ? 0 : paragraphs_[index - 1].runEnd;
  p.runs.reserve(slot.runEnd - from);
  for (size_t r = from; r < slot.runEnd; ++r) p.runs.push_back(runAt(r));
  return p;
}

std::vector<Paragraph> Document::paragraphs() const {
  std::vector<Paragraph> out;
  out.reserve(paragraphs_.size());
  for (size_t i = 0; i < paragraphs_.size(); ++i) out.push_back(paragraph(i));
  return out;
}

QString Document::plainText() const {
  QString out;
  out.reserve(text_.size() + 2 * qsizetype(paragraphs_.size()));
  quint32 at = 0;
  for (size_t i = 0; i < paragraphs_.size(); ++i) {
    if (i > 0) out += QStringLiteral("\r\n");
    const quint32 end = paragraphs_[i].runEnd == 0 ? 0 : runs_[paragraphs_[i].runEnd - 1].textEnd;
    // at carries over between paragraphs because each paragraph's text follows the previous one's
    // in text_.
    for (; at < end; ++at) {
      const QChar c = text_[at];
      if (c == QChar::LineSeparator) out += QStringLiteral("\r\n");
      else out += c;
    }
  }
  return out;
}

bool Document::operator==(const Document& other) const {
  if (background != other.background || caseData != other.caseData ||
      paragraphs_.size() != other.paragraphs_.size())
    return false;
  // Comparing Paragraph values lets two documents whose formats were interned in a different order
  // still be equal.
  for (size_t i = 0; i < paragraphs_.size(); ++i)
    if (!(paragraph(i) == other.paragraph(i))) return false;
  return true;
}

QString plainText(const Document& document) { return document.plainText(); }

void appendText(Paragraph& paragraph, const QString& text, const CharFormat& format) {
  if (text.isEmpty()) return;
  if (!paragraph.runs.empty()) {
    Run& last = paragraph.runs.back();
    if (!last.picture && last.format == format) {
      last.text += text;
      return;
    }
  }
  paragraph.runs.push_back(Run{text, format, std::nullopt});
}

QColor colorFromNumber(long long number) {
  // Only the low 24 bits count: 65536×3 + 256×2 + 1 gives red 1, green 2, blue 3.
  const auto n = static_cast<unsigned long long>(number) & 0xFFFFFFu;
  return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

long long colorToNumber(const QColor& color) {
  return color.red() + 256LL * color.green() + 65536LL * color.blue();
}

}  // namespace tess::rtf
