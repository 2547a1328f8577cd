#pragma once
// Icons of the tools, drawn at run time so they need no image files, and of the program, from
// its scalable picture.
#include <QIcon>
#include <QString>
#include <string_view>

namespace tess {

// The icon of a tool from its glyph (a character or two; "≡L"/"≡C"/"≡R" draw alignment lines,
// "A" a coloured letter, "B"/"I"/"U" the styled letter). Empty glyph: no icon.
QIcon toolIcon(std::string_view glyph);
// The icon of a tool as the bars show it: the icon theme's icon `themeName` when the theme has
// one, else the glyph's; looked up and drawn when first shown. Without a glyph: the theme's icon
// or none.
QIcon toolIcon(const QString& themeName, std::string_view glyph);
QIcon programIcon();
QPixmap programPixmap(int size);

}  // namespace tess
