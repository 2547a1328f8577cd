#pragma once
// Icons of the tools: the icon theme's where it has one, else the program's own pictures (one
// drawing per size, compiled in), and the program's icon from its scalable picture.
#include <QIcon>
#include <QString>
#include <span>
#include <string_view>

namespace tess {

// The pixel sizes the program's own tool pictures are drawn at; each has its own drawing.
std::span<const int> ownToolIconSizes();
// The compiled-in picture of the program's own tool icon `name` (the part after
// "tessarimbolux-") drawn for `size`.
QString ownToolIconFile(std::string_view name, int size);
// The program's own tool icon `name`, holding the drawing of every size (and the largest
// drawing at twice the small sizes, for high-density screens). Null when there is no such icon.
QIcon ownToolIcon(std::string_view name);
// The icon of a tool as the bars show it: the icon theme's icon `themeName` (or its symbolic
// form) when the theme has one, else the program's own icon `ownName`; looked up and drawn when
// first shown. Null when neither is named.
QIcon toolIcon(const QString& themeName, std::string_view ownName);
QIcon programIcon();
QPixmap programPixmap(int size);

}  // namespace tess
