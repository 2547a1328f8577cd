#pragma once
// Icons of the tools, drawn at run time so they need no image files, and of the program, from
// its scalable picture.
#include <QIcon>
#include <string_view>

namespace tess {

// The icon of a tool from its glyph (a character or two; "≡L"/"≡C"/"≡R" draw alignment lines,
// "A" a coloured letter, "B"/"I"/"U" the styled letter). Empty glyph: no icon.
QIcon toolIcon(std::string_view glyph);
QIcon programIcon();
QPixmap programPixmap(int size);

}  // namespace tess
