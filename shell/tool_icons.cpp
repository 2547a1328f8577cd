#include "shell/tool_icons.h"

#include <QFont>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

namespace tess {
namespace {

constexpr int kSize = 32;

void drawAlignment(QPainter& p, QChar which) {
  p.setPen(QPen(QColor(40, 40, 40), 2.5));
  const int widths[] = {24, 16, 24, 12, 24};
  for (int i = 0; i < 5; ++i) {
    const int w = widths[i];
    const int x = which == u'L' ? 4 : which == u'R' ? 28 - w : (kSize - w) / 2;
    const int y = 6 + i * 5;
    p.drawLine(x, y, x + w, y);
  }
}

void drawLetter(QPainter& p, const QString& text, const QFont& font, const QColor& color,
                const QRect& area) {
  p.setFont(font);
  p.setPen(color);
  p.drawText(area, Qt::AlignCenter, text);
}

QPixmap drawGlyph(std::string_view glyph) {
  QPixmap pm(kSize, kSize);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QString g = QString::fromUtf8(glyph.data(), static_cast<int>(glyph.size()));
  QFont latin(QStringLiteral("DejaVu Sans"));
  latin.setPixelSize(22);
  if (g.startsWith(u'≡')) {
    drawAlignment(p, g.back());
  } else if (g == u"B" || g == u"I" || g == u"U") {
    latin.setBold(g == u"B");
    latin.setItalic(g == u"I");
    latin.setUnderline(g == u"U");
    latin.setFamily(QStringLiteral("DejaVu Serif"));
    drawLetter(p, g, latin, QColor(20, 20, 20), pm.rect());
  } else if (g == u"A") {
    latin.setBold(true);
    drawLetter(p, g, latin, QColor(20, 20, 20), QRect(0, -3, kSize, kSize - 4));
    p.fillRect(QRect(4, 25, 24, 5), QColor(220, 30, 30));
  } else {
    // A rounded tile with one or two characters: the look of every other tool.
    QPainterPath tile;
    tile.addRoundedRect(QRectF(1.5, 1.5, kSize - 3, kSize - 3), 6, 6);
    p.fillPath(tile, QColor(232, 240, 250));
    p.setPen(QPen(QColor(70, 110, 160), 1.5));
    p.drawPath(tile);
    QFont han(QStringLiteral("Noto Sans CJK SC"));
    han.setPixelSize(g.size() > 1 ? 13 : 19);
    han.setBold(true);
    drawLetter(p, g, han, QColor(30, 60, 110), pm.rect());
  }
  return pm;
}

// A tool's icon that is chosen and drawn when it is first shown rather than when the tool is
// made: looking names up in the icon theme and drawing glyphs for every tool of the program
// would otherwise hold up the first screen. The theme's icon when it has one, else the glyph.
class ToolIconEngine : public QIconEngine {
 public:
  ToolIconEngine(QString themeName, std::string glyph)
      : themeName_(std::move(themeName)), glyph_(std::move(glyph)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return icon().pixmap(size / scale, scale, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return icon().availableSizes(mode, state);
  }
  QString iconName() override { return icon().name(); }
  bool isNull() override { return false; }  // the glyph is there when the theme has nothing
  QString key() const override { return QStringLiteral("tess-tool"); }
  QIconEngine* clone() const override { return new ToolIconEngine(*this); }

 private:
  const QIcon& icon() {
    if (icon_.isNull()) {
      icon_ = !themeName_.isEmpty() && QIcon::hasThemeIcon(themeName_) ? QIcon::fromTheme(themeName_)
                                                                         : QIcon(drawGlyph(glyph_));
    }
    return icon_;
  }

  QString themeName_;
  std::string glyph_;
  QIcon icon_;
};

QPixmap renderProgramIcon(QSvgRenderer& svg, int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  svg.render(&p, QRectF(0, 0, size, size));
  return pm;
}

}  // namespace

QIcon toolIcon(std::string_view glyph) {
  if (glyph.empty()) return {};
  return QIcon(drawGlyph(glyph));
}

QIcon toolIcon(const QString& themeName, std::string_view glyph) {
  if (glyph.empty()) return QIcon::hasThemeIcon(themeName) ? QIcon::fromTheme(themeName) : QIcon();
  return QIcon(new ToolIconEngine(themeName, std::string(glyph)));
}

QPixmap programPixmap(int size) {
  QSvgRenderer svg(QStringLiteral(":/icons/tessarimbolux.svg"));
  return renderProgramIcon(svg, size);
}

QIcon programIcon() {
  // Drawn once: the application, the main window and its children all show it. Never freed, so
  // that no picture outlives the application object at exit.
  static const QIcon* const icon = [] {
    QSvgRenderer svg(QStringLiteral(":/icons/tessarimbolux.svg"));
    auto* made = new QIcon;
    for (int s : {16, 32, 48, 64, 128}) made->addPixmap(renderProgramIcon(svg, s));
    return made;
  }();
  return *icon;
}

}  // namespace tess
