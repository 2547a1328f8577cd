// The tools' icons: every tool on a bar and every menu command that acts shows a picture, the
// icon theme's where it has one and the program's own elsewhere; each own icon has a drawing of
// its own for every pixel size, valid, made for that size, crisp and not blank; every shipped
// drawing belongs to a command. A contact sheet of the own icons at every size is kept as an
// artifact (tool_icons.png and, four times enlarged, tool_icons_x4.png in the build folder).
#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>
#include <algorithm>

#include "commands/command_table.h"
#include "frame/desktop_tools.h"
#include "frame/tool_icons.h"
#include "qtbridge/qt_text.h"

namespace {

QImage drawn(const QString& file, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer svg(file);
  {
    QPainter p(&image);
    svg.render(&p, QRectF(0, 0, size, size));
  }
  return image;
}

struct Coverage {
  int drawn = 0;  // pixels with any paint
};

Coverage coverage(const QImage& image) {
  Coverage c;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      c.drawn += qAlpha(image.pixel(x, y)) > 0;
    }
  return c;
}

// The share of the painted pixels of `svgFile` drawn at `size` that are fully painted in one of
// the colours it names: shapes on whole pixels keep their colours, edges between pixels blend.
double plainShare(const QString& svgFile, int size) {
  QFile f(svgFile);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  QSet<QRgb> colours;
  const QRegularExpression hex(QStringLiteral("#([0-9a-fA-F]{6})\\b"));
  for (auto it = hex.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();)
    colours.insert(QColor(u'#' + it.next().captured(1)).rgb());
  const QImage image = drawn(svgFile, size).convertToFormat(QImage::Format_ARGB32);
  int plain = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) plain += colours.contains(image.pixel(x, y));
  return double(plain) / std::max(1, coverage(image).drawn);
}

// The commands whose menu entry opens a list of names (recent files, open windows) rather than
// acting: they show no picture.
bool opensAList(std::string_view key) { return key == "miFRecent" || key == "miWWindowList"; }

QSet<QString> keysShowingAPicture() {
  QSet<QString> keys;
  for (const tess::BandInfo& band : tess::bandTable()) {
    if (band.kind != tess::BandKind::Toolbar && band.kind != tess::BandKind::Popup) continue;
    for (const QString& key : tess::qText(band.content).split(u' ', Qt::SkipEmptyParts)) {
      const tess::CommandInfo* c = tess::findCommand(key.toStdString());
      if (!c || tess::isInertKey(c->key)) continue;
      // A checkable menu entry shows its tick instead; on a tool bar it shows its picture.
      if (band.kind == tess::BandKind::Popup && (c->checkable || opensAList(c->key))) continue;
      keys.insert(key);
    }
  }
  return keys;
}

bool themeHas(const QString& name) {
  return !name.isEmpty() && (QIcon::hasThemeIcon(name) || QIcon::hasThemeIcon(name + QStringLiteral("-symbolic")));
}

}  // namespace

class ToolIconsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { tess::chooseIconTheme(); }

  void everyToolShowsAPictureOfTheThemeOrOurOwn() {
    const QSet<QString> keys = keysShowingAPicture();
    QVERIFY(keys.contains(QStringLiteral("miVWnl")));  // the walk found the bars' tools
    for (const tess::CommandInfo& c : tess::commandTable()) {
      const QString key = tess::qText(c.key);
      if (!keys.contains(key)) continue;
      QAction action;
      action.setObjectName(key);
      tess::applyDesktopTool(action, c.ownIcon);
      const QImage shown = action.icon().pixmap(16).toImage();
      QVERIFY2(!shown.isNull() && coverage(shown).drawn > 0, qPrintable(key + QStringLiteral(" shows no picture")));
      const tess::DesktopTool* tool = tess::findDesktopTool(key);
      const QString themeName = tool && tool->themeIcon ? QString::fromLatin1(tool->themeIcon) : QString();
      if (themeHas(themeName)) continue;
      QVERIFY2(!c.ownIcon.empty(), qPrintable(key + QStringLiteral(" has no icon of the theme and none of ours")));
      const QImage ours = tess::ownToolIcon(c.ownIcon).pixmap(16).toImage();
      QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), ours.convertToFormat(QImage::Format_ARGB32));
    }
  }

  void ownIconsHaveACrispDrawingForEverySize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    for (const tess::CommandInfo& c : tess::commandTable()) {
      if (c.ownIcon.empty()) continue;
      for (int size : tess::ownToolIconSizes())
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(tess::qText(c.ownIcon)).arg(size)))
            << tess::qText(c.ownIcon) << size;
    }
  }

  void ownIconsHaveACrispDrawingForEverySize() {
    QFETCH(QString, name);
    QFETCH(int, size);
    const QString file = tess::ownToolIconFile(name.toStdString(), size);
    QSvgRenderer svg(file);
    QVERIFY2(svg.isValid(), qPrintable(file));
    QCOMPARE(svg.viewBox(), QRect(0, 0, size, size));  // drawn on this size's own pixel grid
    const Coverage c = coverage(drawn(file, size));
    // A picture, not a speck: at least a fifth of the square painted.
    QVERIFY2(c.drawn * 5 >= size * size, qPrintable(QStringLiteral("%1 of %2 pixels").arg(c.drawn).arg(size * size)));
    // Shapes on whole pixels: a larger share of the painted pixels is in the drawing's own plain
    // colours than when a larger size's drawing is shrunk to this size (what would be shown
    // without this drawing), whose lines blur into blends.
    const double plain = plainShare(file, size);
    for (int larger : tess::ownToolIconSizes()) {
      if (larger <= size) continue;
      const double shrunk = plainShare(tess::ownToolIconFile(name.toStdString(), larger), size);
      QVERIFY2(plain > shrunk, qPrintable(QStringLiteral("%1 px: %2 of the painted pixels plain, the %3 px "
                                                         "drawing shrunk: %4")
                                              .arg(size).arg(plain).arg(larger).arg(shrunk)));
    }
    // The icon carries this size's own drawing, unscaled.
    const QImage fromIcon = tess::ownToolIcon(name.toStdString()).pixmap(size).toImage();
    QCOMPARE(fromIcon.convertToFormat(QImage::Format_ARGB32),
             drawn(file, size).convertToFormat(QImage::Format_ARGB32));
  }

  void everyShippedDrawingBelongsToACommand() {
    QSet<QString> named;
    for (const tess::CommandInfo& c : tess::commandTable())
      if (!c.ownIcon.empty()) named.insert(tess::qText(c.ownIcon));
    QSet<QString> sizes;
    for (int size : tess::ownToolIconSizes()) sizes.insert(QStringLiteral("%1x%1").arg(size));
    const QRegularExpression fileName(QStringLiteral("^tessarimbolux-(.+)\\.svg$"));
    int files = 0;
    QDirIterator it(QStringLiteral(":/tool-icons"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo info(it.next());
      const QString where = info.filePath();
      QVERIFY2(sizes.contains(info.dir().dirName()), qPrintable(where + QStringLiteral(" is in no size's folder")));
      const QRegularExpressionMatch m = fileName.match(info.fileName());
      QVERIFY2(m.hasMatch(), qPrintable(where));
      QVERIFY2(named.contains(m.captured(1)), qPrintable(where + QStringLiteral(" is no command's icon")));
      ++files;
    }
    QCOMPARE(files, named.size() * sizes.size());
  }

  void contactSheet() {
    QStringList names;
    for (const tess::CommandInfo& c : tess::commandTable())
      if (!c.ownIcon.empty()) names << tess::qText(c.ownIcon);
    const auto sizes = tess::ownToolIconSizes();
    constexpr int kCell = 40;
    // Each icon on the light face of the bars and on a dark one.
    QImage sheet(kCell * static_cast<int>(sizes.size()) * 2, kCell * static_cast<int>(names.size()),
                 QImage::Format_ARGB32);
    sheet.fill(QColor(0xf6, 0xf5, 0xf4));
    QPainter p(&sheet);
    const int half = kCell * static_cast<int>(sizes.size());
    p.fillRect(half, 0, half, sheet.height(), QColor(0x35, 0x35, 0x35));
    for (int row = 0; row < names.size(); ++row) {
      const QIcon icon = tess::ownToolIcon(names[row].toStdString());
      for (int col = 0; col < static_cast<int>(sizes.size()); ++col) {
        const int size = sizes[static_cast<std::size_t>(col)];
        const QPixmap pm = icon.pixmap(size);
        const QPoint at(col * kCell + (kCell - size) / 2, row * kCell + (kCell - size) / 2);
        p.drawPixmap(at, pm);
        p.drawPixmap(at + QPoint(half, 0), pm);
      }
    }
    p.end();
    const QString dir = QStringLiteral(TESS_ARTIFACT_DIR);
    QVERIFY(sheet.save(dir + QStringLiteral("/tool_icons.png")));
    QVERIFY(sheet.scaled(sheet.size() * 4, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .save(dir + QStringLiteral("/tool_icons_x4.png")));
  }
};

QTEST_MAIN(ToolIconsTest)
#include "tool_icons_qtest.moc"
