#pragma once
// The character and paragraph formatting of a selection; a field is empty when the selection
// mixes values. Without a selection it is the format at the caret.
#include <QString>
#include <QTextCursor>
#include <optional>

namespace tess {

enum class Alignment { Left = 0, Right = 1, Center = 2 };

struct SelectionFormat {
  std::optional<bool> bold, italic, underline;
  std::optional<QString> fontName;
  std::optional<double> pointSize;
  std::optional<Alignment> alignment;
};

SelectionFormat selectionFormat(const QTextCursor& cursor);

// "12" for 12 points, "10.5" for 10.5: the text the size-name conversion expects.
QString pointsText(double points);

}  // namespace tess
