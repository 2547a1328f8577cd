/*
 * Converts between a Qt text document and the RTF model's Document in both directions. On the way
 * out, contentOf walks the blocks and fragments of a character range into paragraphs of runs,
 * taking pictures through pictureOf. documentContent and selectionContent wrap it, and
 * documentToRtf and selectionToRtf pass the result to writeRtf with the document's default font.
 * On the way in, loadRtf reads bytes with readRtf, and setDocumentContent clears the document and
 * refills it through fillContent and insertContent, which cache Qt formats in QtFormats and
 * register pictures as named image resources. The page colour lives on the root frame's format and
 * the case record in a document property.
 */
#include "rtf/rtf_textdocument.h"

#include "rtf/rtf_pictures.h"
#include "rtf/rtf_writer.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>

#include <array>
#include <atomic>

namespace tess::rtf {
namespace {

// 72 points to the inch over 96 pixels: a 200 px wide image is 150 pt.
constexpr double kPointsPerPixel = 0.75;  // 96 pixels to the inch

// A picture read from RTF keeps the bytes it came in on its image format, so that saving writes
// back what was read (also when it could not be shown) instead of encoding the shown image anew.
constexpr int kPictureBytesProperty = QTextFormat::UserProperty + 1;
// Holds the picture's kind beside its bytes, e.g. "png" or "jpeg".
constexpr int kPictureKindProperty = QTextFormat::UserProperty + 2;

// Falls back to a fixed family when the document's default font names none.
QString defaultFamily(const QTextDocument& document) {
  const QString family = document.defaultFont().family();
  return family.isEmpty() ? QStringLiteral("宋体") : family;
}

// A font sized in pixels reports no positive point size, so 12 pt is used instead.
double defaultPointSize(const QTextDocument& document) {
  const double size = document.defaultFont().pointSizeF();
  return size > 0 ? size : 12;
}

// Rebuilds the colour from red, green and blue alone, so a translucent brush comes back opaque. An
// absent property or a NoBrush brush gives nothing, and the model then carries no colour.
std::optional<QColor> brushColor(const QTextFormat& format, int property) {
  if (!format.hasProperty(property)) return std::nullopt;
  const QBrush brush = format.brushProperty(property);
  if (brush.style() == Qt::NoBrush) return std::nullopt;
  const QColor c = brush.color();
  return QColor(c.red(), c.green(), c.blue());
}

// Family comes from the first of FontFamilies, then the older FontFamily string, then the document
// default; size falls back the same way. Bold means DemiBold or heavier: weight 600 counts, Medium
// (500) does not.
CharFormat fromQt(const QTextCharFormat& f, const QTextDocument& document) {
  CharFormat out;
  if (f.hasProperty(QTextFormat::FontFamilies)) {
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty()) out.family = families.first();
  }
  if (out.family.isEmpty() && f.hasProperty(QTextFormat::FontFamily))
    out.family = f.stringProperty(QTextFormat::FontFamily);
  if (out.family.isEmpty()) out.family = defaultFamily(document);
  out.pointSize = f.hasProperty(QTextFormat::FontPointSize) && f.fontPointSize() > 0
                      ? f.fontPointSize()
                      : defaultPointSize(document);
  out.color = brushColor(f, QTextFormat::ForegroundBrush);
  out.background = brushColor(f, QTextFormat::BackgroundBrush);
  out.bold = f.fontWeight() >= QFont::DemiBold;
  out.italic = f.fontItalic();
  out.underline = f.fontUnderline();
  out.strike = f.fontStrikeOut();
  return out;
}

// An empty family or a non-positive size is left unset so the surrounding default applies. Weight
// is always set, to Bold or Normal only.
QTextCharFormat toQt(const CharFormat& f) {
  QTextCharFormat out;
  if (!f.family.isEmpty()) out.setFontFamilies(QStringList{f.family});
  if (f.pointSize > 0) out.setFontPointSize(f.pointSize);
  if (f.color) out.setForeground(*f.color);
  if (f.background) out.setBackground(*f.background);
  out.setFontWeight(f.bold ? QFont::Bold : QFont::Normal);
  out.setFontItalic(f.italic);
  out.setFontUnderline(f.underline);
  out.setFontStrikeOut(f.strike);
  return out;
}

// Tested in the order centre, justify, right, so a value carrying several horizontal flags takes
// the first match; anything else, AlignLeading included, is Left.
Alignment fromQt(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return Alignment::Center;
  if (a & Qt::AlignJustify) return Alignment::Justify;
  if (a & (Qt::AlignRight | Qt::AlignTrailing)) return Alignment::Right;
  return Alignment::Left;
}

Qt::Alignment toQt(Alignment a) {
  switch (a) {
    case Alignment::Right: return Qt::AlignRight;
    case Alignment::Center: return Qt::AlignHCenter;
    case Alignment::Justify: return Qt::AlignJustify;
    case Alignment::Left: break;
  }
  return Qt::AlignLeft;
}

// Returns nothing when no image can be had or PNG encoding fails.
std::optional<Picture> pictureOf(const QTextImageFormat& format, const QTextDocument& document) {
  // A picture placed by insertRuns carries its original bytes and kind; its shown pixel size is
  // turned back into points.
  if (format.hasProperty(kPictureBytesProperty)) {
    return Picture{format.property(kPictureBytesProperty).toByteArray(),
                   format.property(kPictureKindProperty).toByteArray(),
                   format.width() * kPointsPerPixel, format.height() * kPointsPerPixel};
  }
  const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
  QByteArray data;
  QByteArray kind;
  QImage image;
  // Bytes that start with a PNG or JPEG signature are kept as they are. Any other bytes, and image
  // or pixmap resources, are encoded anew as PNG below.
  if (resource.userType() == QMetaType::QByteArray) {
    data = resource.toByteArray();
    image.loadFromData(data);
    if (data.startsWith("\x89PNG")) kind = "png";
    else if (data.startsWith("\xFF\xD8")) kind = "jpeg";
  } else if (resource.userType() == QMetaType::QImage) {
    image = resource.value<QImage>();
  } else if (resource.userType() == QMetaType::QPixmap) {
    image = resource.value<QPixmap>().toImage();
  }
  if (image.isNull()) return std::nullopt;
  if (kind.isEmpty()) {
    data.clear();
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    kind = "png";
  }
  // With no size on the format, the image's own pixels are used: a 96×48 px image becomes 72×36
  // pt.
  const double widthPx = format.width() > 0 ? format.width() : image.width();
  const double heightPx = format.height() > 0 ? format.height() : image.height();
  return Picture{data, kind, widthPx * kPointsPerPixel, heightPx * kPointsPerPixel};
}

// The paragraphs of [from, to) of the document.
Document contentOf(const QTextDocument& document, int from, int to) {
  Document out;
  // An empty or reversed range gives a Document with no paragraphs.
  if (to <= from) return out;
  // A block starting exactly at `to` is still visited. A selection ending just after a paragraph
  // separator thus yields a final empty paragraph, so the break is kept.
  for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() <= to;
       block = block.next()) {
    Paragraph paragraph;
    paragraph.alignment = fromQt(block.blockFormat().alignment());
    paragraph.mark = fromQt(block.charFormat(), document);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // Each fragment is clipped to [from, to): range 3..7 over a fragment at 0 of length 10 takes
      // text.mid(3, 4).
      const int start = std::max(fragment.position(), from);
      const int end = std::min(fragment.position() + fragment.length(), to);
      if (end <= start) continue;
      const QTextCharFormat format = fragment.charFormat();
      // An image fragment becomes a picture run with no text, or is dropped when no picture can be
      // had.
      if (format.isImageFormat()) {
        if (auto picture = pictureOf(format.toImageFormat(), document))
          paragraph.runs.push_back(Run{QString(), fromQt(format, document), std::move(picture)});
        continue;
      }
      const QString text = fragment.text().mid(start - fragment.position(), end - start);
      appendText(paragraph, text, fromQt(format, document));
    }
    // A block whose mark was never formatted (the first block of a document written by a
    // program) takes the format of its last text, as the paragraph shows it.
    const QTextCharFormat mark = block.charFormat();
    if (!mark.hasProperty(QTextFormat::FontFamilies) && !mark.hasProperty(QTextFormat::FontFamily) &&
        !mark.hasProperty(QTextFormat::FontPointSize)) {
      for (auto r = paragraph.runs.rbegin(); r != paragraph.runs.rend(); ++r)
        if (!r->picture) {
          paragraph.mark = r->format;
          break;
        }
    }
    out.append(paragraph);
    // Stop unless the range takes in this paragraph's end as well.
    if (block.position() + block.length() - 1 >= to) break;
  }
  return out;
}

QString newPictureName() {
  // Atomic and never reset, so each inserted picture gets a resource name no other picture in the
  // process has had, and no earlier resource is replaced.
  static std::atomic<unsigned long long> counter{0};
  return QStringLiteral("tess-picture:%1").arg(++counter);
}

// Each distinct format made into Qt's once: a long file repeats a few formats thousands of times,
// and a shared Qt format also keeps the hash the document looks it up by.
class QtFormats {
 public:
  // Needs a hash for CharFormat. Each caller uses the returned reference at once, before a later
  // lookup could insert and move entries.
  const QTextCharFormat& operator()(const CharFormat& format) {
    auto it = formats_.constFind(format);
    if (it == formats_.cend()) it = formats_.insert(format, toQt(format));
    return *it;
  }

 private:
  QHash<CharFormat, QTextCharFormat> formats_;
};

void insertRuns(QTextCursor& cursor, const Paragraph& paragraph, QtFormats& qtFormat) {
  QTextDocument* document = cursor.document();
  for (const Run& run : paragraph.runs) {
    if (run.picture) {
      // Decoded here once: the editor paints the decoded image and never decodes again.
      QImage shown = decodePicture(*run.picture);
      // A picture that cannot be decoded is sized as 72×72 pt unless its own size says otherwise,
      // and is shown as a placeholder while keeping its original bytes.
      const QSizeF fallback = shown.isNull() ? QSizeF(72, 72) : QSizeF(shown.size()) * kPointsPerPixel;
      const QSizeF size =
          boundedShownSize(QSizeF(run.picture->widthPt, run.picture->heightPt), fallback);
      if (shown.isNull()) shown = picturePlaceholder();
      const QString name = newPictureName();
      document->addResource(QTextDocument::ImageResource, QUrl(name), shown);
      QTextImageFormat image;
      image.merge(toQt(run.format));
      image.setName(name);
      // Width and height are set in pixels: 150 pt becomes 200 px.
      image.setWidth(size.width() / kPointsPerPixel);
      image.setHeight(size.height() / kPointsPerPixel);
      image.setProperty(kPictureBytesProperty, run.picture->data);
      image.setProperty(kPictureKindProperty, run.picture->format);
      cursor.insertImage(image);
    } else {
      cursor.insertText(run.text, qtFormat(run.format));
    }
  }
}

// Carries only the paragraph's alignment.
QTextBlockFormat blockFormatOf(const Paragraph& paragraph) {
  QTextBlockFormat format;
  format.setAlignment(toQt(paragraph.alignment));
  return format;
}

}  // namespace

std::optional<QColor> documentBackground(const QTextDocument& document) {
  return brushColor(document.rootFrame()->frameFormat(), QTextFormat::BackgroundBrush);
}

void setDocumentBackground(QTextDocument& document, const std::optional<QColor>& color) {
  QTextFrameFormat format = document.rootFrame()->frameFormat();
  if (color) format.setBackground(*color);
  else format.clearBackground();
  document.rootFrame()->setFrameFormat(format);
}

QByteArray caseData(const QTextDocument& document) {
  return document.property(kCaseDataProperty).toByteArray();
}

void setCaseData(QTextDocument& document, const QByteArray& data) {
  // Empty data removes the property, so caseData then returns empty bytes and the written RTF
  // carries no record.
  document.setProperty(kCaseDataProperty, data.isEmpty() ? QVariant() : QVariant(data));
}

Document documentContent(const QTextDocument& document) {
  // characterCount includes the final paragraph separator. Subtracting one ends the range at the
  // last block's end, so no empty trailing paragraph is made.
  Document out = contentOf(document, 0, document.characterCount() - 1);
  out.caseData = caseData(document);
  // An empty document (count 1) gives no paragraphs, so one empty paragraph keeps the first
  // block's alignment and mark format.
  if (out.empty()) {
    Paragraph empty;
    const QTextBlock first = document.firstBlock();
    empty.alignment = fromQt(first.blockFormat().alignment());
    empty.mark = fromQt(first.charFormat(), document);
    out.append(empty);
  }
  out.background = documentBackground(document);
  return out;
}

Document selectionContent(const QTextCursor& cursor) {
  // No selection, or no document, gives an empty Document.
  if (!cursor.hasSelection() || !cursor.document()) return {};
  return contentOf(*cursor.document(), cursor.selectionStart(), cursor.selectionEnd());
}

// The first paragraph's runs go into the cursor's current block. Each later paragraph opens a new
// block with its alignment and mark format, all as one undoable edit.
void insertContent(QTextCursor& cursor, const Document& content) {
  cursor.beginEditBlock();
  cursor.removeSelectedText();
  QtFormats qtFormat;
  // Indexed by the enum's numeric value, so Alignment's values must be 0 to 3.
  std::array<QTextBlockFormat, 4> aligned;  // by Alignment
  for (size_t a = 0; a < aligned.size(); ++a) aligned[a].setAlignment(toQt(Alignment(a)));
  for (size_t i = 0; i < content.paragraphCount(); ++i) {
    const Paragraph paragraph = content.paragraph(i);
    if (i > 0) cursor.insertBlock(aligned[size_t(paragraph.alignment)], qtFormat(paragraph.mark));
    insertRuns(cursor, paragraph, qtFormat);
  }
  cursor.endEditBlock();
}

// insertContent puts the first paragraph into the existing block without giving it a block format,
// so that block takes the first paragraph's alignment and mark here.
void fillContent(QTextCursor& cursor, const Document& content) {
  cursor.beginEditBlock();
  if (!content.empty()) {
    const Paragraph first = content.paragraph(0);
    cursor.setBlockFormat(blockFormatOf(first));
    cursor.setBlockCharFormat(toQt(first.mark));
  }
  insertContent(cursor, content);
  cursor.endEditBlock();
}

void setDocumentContent(QTextDocument& document, const Document& content) {
  // Loading is kept out of the undo history, and the previous undo setting is restored afterwards.
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  // Cleared inside the edit block: the layout sees one change of the whole document and waits
  // until the document is shown or measured, instead of running when the edit block ends, so
  // what is set after filling (a wrap mode) does not lay a long document out twice.
  cursor.beginEditBlock();
  document.clear();
  fillContent(cursor, content);
  cursor.endEditBlock();
  // Page colour and case record are set after filling; a loaded document then counts as
  // unmodified.
  setDocumentBackground(document, content.background);
  setCaseData(document, content.caseData);
  document.setUndoRedoEnabled(undo);
  document.setModified(false);
}

QByteArray documentToRtf(const QTextDocument& document) {
  WriteOptions options;
  // The document's default font is handed to the writer as its defaults.
  options.defaultFamily = defaultFamily(document);
  options.defaultPointSize = defaultPointSize(document);
  return writeRtf(documentContent(document), options);
}

QByteArray selectionToRtf(const QTextCursor& cursor) {
  WriteOptions options;
  if (cursor.document()) {
    options.defaultFamily = defaultFamily(*cursor.document());
    options.defaultPointSize = defaultPointSize(*cursor.document());
  }
  return writeRtf(selectionContent(cursor), options);
}

ReadResult loadRtf(QTextDocument& document, QByteArrayView rtf) {
  ReadResult result = readRtf(rtf);
  // Non-RTF input leaves the document untouched. Truncated RTF still loads what was read, and
  // `complete` in the result tells the caller.
  if (result.isRtf) setDocumentContent(document, result.document);
  return result;
}

}  // namespace tess::rtf
