#include "frame/tool_icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <array>

#include "qtbridge/qt_text.h"

namespace tess {
namespace {

constexpr std::array<int, 4> kOwnSizes{16, 22, 24, 32};

QPixmap renderSvg(QSvgRenderer& svg, int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  svg.render(&p, QRectF(0, 0, size, size));
  return pm;
}

// The theme's icon by its standard name or, in themes that keep only the symbolic drawings of
// some names, by its symbolic form.
QIcon themeIcon(const QString& name) {
  if (name.isEmpty()) return {};
  if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  const QString symbolic = name + QStringLiteral("-symbolic");
  if (QIcon::hasThemeIcon(symbolic)) return QIcon::fromTheme(symbolic);
  return {};
}

// A tool's icon that is chosen and drawn when it is first shown rather than when the tool is
// made: looking names up in the icon theme and drawing pictures for every tool of the program
// would otherwise hold up the first screen. The theme's icon when it has one, else our own.
class ToolIconEngine : public QIconEngine {
 public:
  ToolIconEngine(QString themeName, std::string ownName)
      : themeName_(std::move(themeName)), ownName_(std::move(ownName)) {}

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
  bool isNull() override { return false; }  // our own is there when the theme has nothing
  QString key() const override { return QStringLiteral("tess-tool"); }
  QIconEngine* clone() const override { return new ToolIconEngine(*this); }

 private:
  const QIcon& icon() {
    if (icon_.isNull()) icon_ = themeIcon(themeName_);
    if (icon_.isNull()) icon_ = ownToolIcon(ownName_);
    return icon_;
  }

  QString themeName_;
  std::string ownName_;
  QIcon icon_;
};

}  // namespace

std::span<const int> ownToolIconSizes() { return kOwnSizes; }

QString ownToolIconFile(std::string_view name, int size) {
  return QStringLiteral(":/tool-icons/%1x%1/tessarimbolux-%2.svg").arg(size).arg(qText(name));
}

QIcon ownToolIcon(std::string_view name) {
  if (name.empty()) return {};
  QIcon icon;
  for (int size : kOwnSizes) {
    QSvgRenderer svg(ownToolIconFile(name, size));
    if (!svg.isValid()) return {};
    icon.addPixmap(renderSvg(svg, size));
    // The largest drawing serves the small sizes on screens of twice the density.
    if (size == kOwnSizes.back())
      for (int twice : {44, 48, 64}) icon.addPixmap(renderSvg(svg, twice));
  }
  return icon;
}

QIcon toolIcon(const QString& themeName, std::string_view ownName) {
  if (ownName.empty()) return themeIcon(themeName);
  return QIcon(new ToolIconEngine(themeName, std::string(ownName)));
}

QPixmap programPixmap(int size) {
  QSvgRenderer svg(QStringLiteral(":/icons/tessarimbolux.svg"));
  return renderSvg(svg, size);
}

QIcon programIcon() {
  // Drawn once: the application, the main window and its children all show it. Never freed, so
  // that no picture outlives the application object at exit.
  static const QIcon* const icon = [] {
    QSvgRenderer svg(QStringLiteral(":/icons/tessarimbolux.svg"));
    auto* made = new QIcon;
    for (int s : {16, 32, 48, 64, 128}) made->addPixmap(renderSvg(svg, s));
    return made;
  }();
  return *icon;
}

}  // namespace tess
