#pragma once
// Writing board captions, colours and font styles into labels. Each write is skipped when the
// label already shows it, so re-reading the same cell as the pointer moves costs little.
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "options/color_number.h"
#include "qtbridge/qt_text.h"

namespace tess {

// A label shows line breaks as "\n"; the board's texts carry "\r\n".
inline QString labelText(std::string_view text) {
  QString s = qText(text);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return s;
}

// Labels take the size of their text, except those placed in a fixed box (kFixedBox): the
// reading's labels, rewritten on every pointer move, where measuring the text would be the
// main cost.
inline constexpr char kFixedBox[] = "fixedBox";

inline void setCaption(QLabel* label, const QString& text) {
  if (label->text() == text) return;
  label->setText(text);
  if (!label->property(kFixedBox).toBool()) label->adjustSize();
}

inline void setCaption(QLabel* label, std::string_view text) { setCaption(label, labelText(text)); }

// A long text in a box of fixed size (the two overlays): lines advance by the font's size plus
// two pixels, as the board's design allows for, whatever extra leading the screen font brings.
// The plain text stays readable as the label's "plainText" property.
inline void setBoxText(QLabel* label, std::string_view text) {
  const QString plain = labelText(text);
  if (label->property("plainText").toString() == plain && !label->text().isEmpty()) return;
  label->setProperty("plainText", plain);
  // Rich text takes a line height only as a share of the font's own line spacing.
  const int wanted = QFontInfo(label->font()).pixelSize() + 2;
  const int share = std::min(100, 100 * wanted / std::max(1, QFontMetrics(label->font()).lineSpacing()));
  label->setTextFormat(Qt::RichText);
  label->setText(QStringLiteral("<p style=\"white-space:pre-wrap; line-height:%1%\">%2</p>")
                     .arg(share)
                     .arg(plain.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"))));
}

inline void setColour(QLabel* label, std::uint32_t colour) {
  const QColor c = colorFromNumber(colour);
  if (label->palette().color(QPalette::WindowText) == c) return;
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, c);
  label->setPalette(p);
}

inline void setFontStyle(QLabel* label, bool bold, bool italic) {
  if (label->font().bold() == bold && label->font().italic() == italic) return;
  QFont f = label->font();
  f.setBold(bold);
  f.setItalic(italic);
  label->setFont(f);
  if (!label->property(kFixedBox).toBool()) label->adjustSize();
}

inline void setBold(QLabel* label, bool bold) { setFontStyle(label, bold, label->font().italic()); }

}  // namespace tess
