/*
 * Works out the formatting a toolbar shows for a cursor. With no selection it reads the caret's
 * character and block formats directly. Otherwise it merges, field by field, every text fragment
 * that overlaps the selection and every block the selection touches. merge keeps a value while all
 * seen values agree and empties it on the first difference, which marks that field as mixed.
 */
#include "documents/selection_format.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace tess {
namespace {

// Once the mixed flag is set, nothing restores the value, even if later values match the first.
// For example, bold true, false, true ends empty.
template <typename T>
void merge(std::optional<T>& field, bool& mixed, const T& value, bool first) {
  if (mixed) return;
  if (first) field = value;
  else if (field != value) { field.reset(); mixed = true; }
}

// A format with no family or point size of its own takes the document's default font, so an unset
// value and an explicit default compare equal.
QString familyOf(const QTextCharFormat& f, const QTextDocument* doc) {
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty()) return families.front();
  return doc->defaultFont().family();
}

double sizeOf(const QTextCharFormat& f, const QTextDocument* doc) {
  const double p = f.fontPointSize();
  return p > 0 ? p : doc->defaultFont().pointSizeF();
}

Alignment alignmentOf(Qt::Alignment a) {
  if (a & Qt::AlignHCenter) return Alignment::Center;
  if (a & Qt::AlignRight) return Alignment::Right;
  return Alignment::Left;  // left, justify and the default
}

}  // namespace

QString pointsText(double points) { return QString::number(points, 'g', 6); }

SelectionFormat selectionFormat(const QTextCursor& cursor) {
  SelectionFormat s;
  const QTextDocument* doc = cursor.document();
  if (!doc) return s;
  if (!cursor.hasSelection()) {
    const QTextCharFormat f = cursor.charFormat();
    s.bold = f.fontWeight() > QFont::Normal;
    s.italic = f.fontItalic();
    s.underline = f.fontUnderline();
    s.fontName = familyOf(f, doc);
    s.pointSize = sizeOf(f, doc);
    s.alignment = alignmentOf(cursor.blockFormat().alignment());
    return s;
  }
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  bool first = true;
  bool mb = false, mi = false, mu = false, mn = false, ms = false, ma = false;
  bool firstBlock = true;
  for (QTextBlock block = doc->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    merge(s.alignment, ma, alignmentOf(block.blockFormat().alignment()), firstBlock);
    firstBlock = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment frag = it.fragment();
      if (!frag.isValid()) continue;
      const int fs = frag.position(), fe = fs + frag.length();
      // Only fragments that overlap the selection count; a fragment that just touches its start or
      // end is ignored.
      if (fe <= start || fs >= end) continue;
      const QTextCharFormat f = frag.charFormat();
      merge(s.bold, mb, f.fontWeight() > QFont::Normal, first);
      merge(s.italic, mi, f.fontItalic(), first);
      merge(s.underline, mu, f.fontUnderline(), first);
      merge(s.fontName, mn, familyOf(f, doc), first);
      merge(s.pointSize, ms, sizeOf(f, doc), first);
      first = false;
    }
  }
  return s;
}

}  // namespace tess
