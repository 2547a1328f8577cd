#pragma once
// The font dialog of the Format menu: font, style, size and effects (strike-through, underline
// and colour), not preset from the selection.
#include <QColor>
#include <QFont>
#include <optional>

class QWidget;

namespace tess {

struct FontChoice {
  QFont font;  // family, size, weight, italic, underline, strike-through
  QColor color;
};

// Nothing when the user cancels.
std::optional<FontChoice> askFont(QWidget* parent);

}  // namespace tess
