/*
 * Lays out and paints the professional details page: a heading and edge warnings, then a left
 * column with the pillar grid, palaces, relations and element bars, and a right column with the
 * luck steps, the chosen step's years and the chosen year's months. Each run creates a Pass, and
 * every draw helper computes its geometry the same way whether or not a painter is present, while
 * recording text into DrawnText and click boxes into PageMap. Each helper returns the y below its
 * section, and that value becomes the next section's top, so the sections stack. pageMap lays the
 * page out without painting; paint first measures the page to fill it white, then lays it out
 * again while painting.
 */
#include "details/ui/details_page.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <array>

#include "qtbridge/qt_text.h"

namespace tess {
namespace {

using vestrel::Pillar;

// The page's measures, in logical pixels.
constexpr double kMargin = 12;
constexpr double kHeadingHeight = 30;
constexpr double kWarningHeight = 20;  // a line under the heading for each edge warning
constexpr double kLeftWidth = 540;   // the grid, palaces, relations and elements
constexpr double kGap = 16;          // between the two halves
constexpr double kRightWidth = 440;  // the luck pillars, years, months
constexpr double kLabelWidth = 64;   // the grid's row names
// (540 − 64) / 4 = 119 px for each pillar column.
constexpr double kColumnWidth = (kLeftWidth - kLabelWidth) / 4;
constexpr double kLine = 18;         // a line of 12-13 px text
constexpr double kStarLine = 17;
constexpr double kSectionGap = 10;

const QColor kInk(25, 25, 25);
const QColor kQuiet(95, 95, 95);
const QColor kRule(190, 190, 190);
const QColor kTitleBand(236, 240, 246);
// Background of the chosen luck step or year cell.
const QColor kChosen(255, 243, 196);

constexpr std::array<const char*, 4> kPillarTitles{"年柱", "月柱", "日柱", "时柱"};
// Indexed by month − 1, so month 1 is the month that starts at 立春.
constexpr std::array<const char*, 12> kMonthTerms{"立春", "惊蛰", "清明", "立夏", "芒种", "小暑",
                                                  "立秋", "白露", "寒露", "立冬", "大雪", "小寒"};

// The family list lets Qt fall back to the second font when the first is missing. The size is set
// in pixels so that text matches the page's pixel measures.
QFont face(int pixels, bool bold = false) {
  QFont f;
  f.setFamilies({QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Sans CJK SC")});
  f.setPixelSize(pixels);
  f.setBold(bold);
  return f;
}

QString name(std::string_view s) { return qText(s); }
QString godName(TenGod g) { return qText(tenGodName(g)); }
QString stageText(Stage s) { return qText(stageName(s)); }

// Gives the relation's text followed by its member positions, joined by 、 inside full-width
// parentheses, for example "…(年支、日支)".
QString relationItem(const ChartRelation& r) {
  QStringList members;
  for (int i = 0; i < r.size; ++i) members << qText(positionName(r.members[static_cast<std::size_t>(i)]));
  return qText(relationText(r)) + QStringLiteral("(") + members.join(QStringLiteral("、")) + QStringLiteral(")");
}

// One pass over the page: lays it out and, with a painter, paints it. Painting and the map of
// places thus never disagree.
class Pass {
 public:
  // Either pointer may be null: a null painter means layout only, and a null list means no
  // recording.
  Pass(QPainter* painter, std::vector<DrawnText>* written) : p_(painter), written_(written) {}

  PageMap map;

  // A text in its box, with the alignment given; recorded for the layout checks.
  void text(const QRectF& box, const QString& s, const QFont& font, const QColor& color,
            Qt::Alignment align = Qt::AlignCenter) {
    // Text is recorded before the painter check, so a run without a painter can still collect the
    // page's text.
    if (written_) written_->push_back({s, box, font.families().value(0), font.pixelSize()});
    if (!p_) return;
    p_->setFont(font);
    p_->setPen(color);
    p_->drawText(box, static_cast<int>(align | Qt::TextSingleLine), s);
  }

  // A pillar's two characters, each in its element's colour, centred in `box`.
  void pillar(const QRectF& box, const Pillar& pl, int pixels) {
    // Two boxes, each 1.1 × pixels wide, start one box-width left of the centre so the pair
    // straddles it; at 18 px each box is 19.8 px and the pair spans centre ± 19.8.
    const double w = pixels * 1.1;
    const double x = box.center().x() - w;
    const QFont f = face(pixels, true);
    text(QRectF(x, box.y(), w, box.height()), name(pl.stem.name()), f, elementColor(elementOf(pl.stem)));
    text(QRectF(x + w, box.y(), w, box.height()), name(pl.branch.name()), f, elementColor(elementOf(pl.branch)));
  }

  // fill, line and frame only paint; unlike text, they are never recorded.
  void fill(const QRectF& box, const QColor& color) {
    if (p_) p_->fillRect(box, color);
  }
  void line(QPointF a, QPointF b, const QColor& color = kRule) {
    if (!p_) return;
    p_->setPen(QPen(color, 1));
    p_->drawLine(a, b);
  }
  void frame(const QRectF& box, const QColor& color = kRule) {
    if (!p_) return;
    p_->setPen(QPen(color, 1));
    p_->setBrush(Qt::NoBrush);
    p_->drawRect(box);
  }

  // A section title on a band; returns the y below it.
  double title(double x, double y, double width, const QString& s, const QString& hint = {}) {
    // A 20 px band; the hint is right-aligned in whatever the measured title leaves free, and the
    // 2 px added to the returned y separate the band from the content below.
    fill(QRectF(x, y, width, 20), kTitleBand);
    const QFont bold = face(13, true);
    const double w = QFontMetricsF(bold).horizontalAdvance(s) + 8;
    text(QRectF(x + 4, y, w, 20), s, bold, kInk, Qt::AlignLeft | Qt::AlignVCenter);
    if (!hint.isEmpty())
      text(QRectF(x + 4 + w, y, width - w - 8, 20), hint, face(11), kQuiet, Qt::AlignRight | Qt::AlignVCenter);
    return y + 22;
  }

  // Items laid out left to right and wrapped at `width`; returns the y below them.
  double flow(double x, double y, double width, const QStringList& items, const QFont& font,
              const QColor& color = kInk) {
    const QFontMetricsF fm(font);
    double cx = x;
    double cy = y;
    for (const QString& item : items) {
      // An item wider than the row is capped at the row width, so it is clipped rather than
      // overflowing.
      const double w = std::min(width, fm.horizontalAdvance(item) + 2);
      // Wrapping happens only when the item is not first on its line, so an oversized item still
      // takes a line of its own instead of looping.
      if (cx > x && cx + w > x + width) {
        cx = x;
        cy += kLine;
      }
      text(QRectF(cx, cy, w, kLine), item, font, color, Qt::AlignLeft | Qt::AlignVCenter);
      cx += w + 14;
    }
    // With no items this still returns y + 18, one empty line.
    return cy + kLine;
  }

 private:
  QPainter* p_;
  std::vector<DrawnText>* written_;
};

int starLines(const ChartDetails& c) {
  int most = 1;
  // Two stars fit per grid line, rounded up (five stars need three lines); the floor of one leaves
  // room for the "—" of a pillar without stars.
  for (const PillarDetails& p : c.pillars) most = std::max(most, (p.stars.count + 1) / 2);
  return most;
}

// The grid of the four pillars; returns the y below it.
double drawGrid(Pass& pass, const ChartDetails& c, double x, double y) {
  const QFont label = face(12);
  const QFont body = face(13);
  const QFont small = face(12);
  const auto column = [&](int i) { return x + kLabelWidth + kColumnWidth * i; };
  struct Row {
    const char* name;
    double height;
  };
  const double starsHeight = starLines(c) * kStarLine + 6;
  // The hidden-stem row holds three lines of 18 px plus 4 = 58 px, one line per possible hidden
  // stem.
  const std::array<Row, 10> rows{{{"", 22}, {"主星", 22}, {"天干", 38}, {"地支", 38}, {"藏干/副星", 3 * kLine + 4},
                                  {"星运", 22}, {"自坐", 22}, {"空亡", 22}, {"纳音", 22}, {"神煞", starsHeight}}};
  double top = y;
  std::array<double, 10> rowTop{};
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rowTop[r] = top;
    top += rows[r].height;
  }
  pass.fill(QRectF(x, y, kLeftWidth, rows[0].height), kTitleBand);
  // The day column's tint is filled before the rules and text so that both paint over it.
  pass.fill(QRectF(column(2), y, kColumnWidth, top - y), QColor(250, 247, 236));  // the day master's column
  for (std::size_t r = 0; r < rows.size(); ++r) {
    pass.line(QPointF(x, rowTop[r]), QPointF(x + kLeftWidth, rowTop[r]));
    pass.text(QRectF(x + 2, rowTop[r], kLabelWidth - 4, rows[r].height), QString::fromUtf8(rows[r].name), label,
              kQuiet);
  }
  pass.line(QPointF(x, top), QPointF(x + kLeftWidth, top));
  // Five vertical rules mark the edges of the four columns.
  for (int i = 0; i <= 4; ++i) pass.line(QPointF(column(i), y), QPointF(column(i), top));

  for (int i = 0; i < 4; ++i) {
    const PillarDetails& p = c.pillars[static_cast<std::size_t>(i)];
    const double cx = column(i);
    const auto cell = [&](std::size_t r) { return QRectF(cx + 2, rowTop[r], kColumnWidth - 4, rows[r].height); };
    pass.text(cell(0), QString::fromUtf8(kPillarTitles[static_cast<std::size_t>(i)]), face(13, true), kInk);
    pass.text(cell(1), qText(stemGodName(p, c.sex)), body, i == 2 ? QColor(150, 60, 20) : kInk);
    pass.text(cell(2), name(p.pillar.stem.name()), face(26, true), elementColor(elementOf(p.pillar.stem)));
    pass.text(cell(3), name(p.pillar.branch.name()), face(26, true), elementColor(elementOf(p.pillar.branch)));
    for (int h = 0; h < p.hidden.count; ++h) {
      const HiddenStem& hs = p.hidden.items[static_cast<std::size_t>(h)];
      const double ly = rowTop[4] + 2 + kLine * h;
      pass.text(QRectF(cx + 14, ly, 20, kLine), name(hs.stem.name()), face(14, true), elementColor(elementOf(hs.stem)));
      pass.text(QRectF(cx + 40, ly, kColumnWidth - 48, kLine), godName(hs.god), small, kInk,
                Qt::AlignLeft | Qt::AlignVCenter);
    }
    pass.text(cell(5), stageText(p.stage), body, kInk);
    pass.text(cell(6), stageText(p.selfStage), body, kInk);
    pass.text(cell(7), qText(voidText(p)), body, kInk);
    pass.text(cell(8), qText(nayinName(p.nayin)), body, kInk);
    const double half = (kColumnWidth - 8) / 2;
    for (int s = 0; s < p.stars.count; ++s) {
      const StarOnPillar& star = p.stars.items[static_cast<std::size_t>(s)];
      // s % 2 picks the left or right half and s / 2 picks the line; star 3 goes in the right half
      // of the second line.
      const QRectF box(cx + 4 + half * (s % 2), rowTop[9] + 3 + kStarLine * (s / 2), half, kStarLine);
      pass.text(box, qText(starName(star.star)), small, QColor(90, 40, 120));
      // Stars are recorded on every run, painted or not, so pageMap's boxes match the painted ones
      // for tooltips and hits.
      pass.map.stars.push_back({box, i, star});
    }
    if (p.stars.count == 0) pass.text(cell(9), QStringLiteral("—"), small, kQuiet);
  }
  return top;
}

double drawPalaces(Pass& pass, const ChartDetails& c, double x, double y) {
  y = pass.title(x, y, kLeftWidth, QStringLiteral("宫位"));
  const std::array<std::pair<const char*, Pillar>, 4> palaces{
      {{"胎元", c.taiYuan}, {"胎息", c.taiXi}, {"命宫", c.mingGong}, {"身宫", c.shenGong}}};
  // Four equal slots of 135 px, one per palace.
  const double w = kLeftWidth / 4;
  for (std::size_t i = 0; i < palaces.size(); ++i) {
    const double gx = x + w * static_cast<double>(i);
    pass.text(QRectF(gx + 4, y, 30, 26), QString::fromUtf8(palaces[i].first), face(12), kQuiet,
              Qt::AlignLeft | Qt::AlignVCenter);
    pass.pillar(QRectF(gx + 36, y, 44, 26), palaces[i].second, 17);
  }
  return y + 28;
}

double drawRelations(Pass& pass, const std::vector<ChartRelation>& relations, double x, double y, double width,
                     const QString& title, const QString& hint = {}) {
  y = pass.title(x, y, width, title, hint);
  QStringList items;
  for (const ChartRelation& r : relations) items << relationItem(r);
  // An empty relation list shows "无" so the section is never blank.
  if (items.isEmpty()) items << QStringLiteral("无");
  return pass.flow(x + 4, y, width - 8, items, face(12)) + 2;
}

double drawElements(Pass& pass, const ChartDetails& c, double x, double y) {
  y = pass.title(x, y, kLeftWidth, QStringLiteral("五行"), QStringLiteral("个数 · 含藏干的力量(本气1 中气0.5 余气0.3)"));
  const double barLeft = x + 70;
  const double barWidth = kLeftWidth - 70 - 60;
  for (int e = 0; e < kElementCount; ++e) {
    const auto el = static_cast<Element>(e);
    const auto i = static_cast<std::size_t>(e);
    const double ry = y + kLine * e;
    pass.text(QRectF(x + 6, ry, 18, kLine), qText(elementName(el)), face(14, true), elementColor(el));
    pass.text(QRectF(x + 28, ry, 38, kLine), QString::number(c.elementCounts[i]) + QStringLiteral("个"), face(12),
              kInk, Qt::AlignLeft | Qt::AlignVCenter);
    // The fill width scales with the share: 0.25 of the 410 px bar is 102.5 px, shown as "25.0%".
    // The frame is drawn after the fill so the outline stays on top.
    pass.fill(QRectF(barLeft, ry + 3, barWidth * c.elementShares[i], kLine - 6), elementColor(el));
    pass.frame(QRectF(barLeft, ry + 3, barWidth, kLine - 6));
    pass.text(QRectF(barLeft + barWidth + 4, ry, 54, kLine),
              QString::number(c.elementShares[i] * 100, 'f', 1) + QStringLiteral("%"), face(12), kInk,
              Qt::AlignRight | Qt::AlignVCenter);
  }
  return y + kLine * kElementCount + 4;
}

// A cell of the luck, year or month rows: lines from the top, the pillar in the middle.
struct FlowCell {
  QStringList above;
  Pillar pillar;
  QStringList below;
};

double drawCells(Pass& pass, const std::vector<FlowCell>& cells, double x, double y, double cellWidth,
                 int pillarPixels, std::optional<std::size_t> chosen, std::vector<QRectF>* hits) {
  const double pillarHeight = pillarPixels + 8;
  // The height comes from the first cell's line counts, so cells must be non-empty and share that
  // count. Luck cells have 3 + 2 lines at 18 px: 15 × 5 + 26 + 6 = 107.
  const double height = 15.0 * static_cast<double>(cells.front().above.size() + cells.front().below.size()) +
                        pillarHeight + 6;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const QRectF box(x + cellWidth * static_cast<double>(i), y, cellWidth, height);
    if (chosen && *chosen == i) pass.fill(box, kChosen);
    pass.frame(box);
    // Boxes are pushed in cell order, so hits[i] is the box of cells[i].
    if (hits) hits->push_back(box);
    double ly = y + 3;
    for (const QString& s : cells[i].above) {
      pass.text(QRectF(box.x() + 1, ly, cellWidth - 2, 15), s, face(11), kQuiet);
      ly += 15;
    }
    pass.pillar(QRectF(box.x(), ly, cellWidth, pillarHeight), cells[i].pillar, pillarPixels);
    ly += pillarHeight;
    for (const QString& s : cells[i].below) {
      pass.text(QRectF(box.x() + 1, ly, cellWidth - 2, 15), s, face(12), kInk);
      ly += 15;
    }
  }
  return y + height;
}

QString ageText(int age) { return QString::number(age) + QStringLiteral("岁"); }

double drawLuck(Pass& pass, const DetailsModel& m, const ChartDetails& c, double x, double y) {
  y = pass.title(x, y, kRightWidth, QStringLiteral("大运"), QStringLiteral("点击大运看其流年"));
  std::vector<FlowCell> cells;
  for (const LuckStep& s : c.luck)
    cells.push_back({{QString::number(s.startYear), ageText(s.startAge), godName(s.stemGod)},
                     s.pillar,
                     {godName(s.branchGod), stageText(s.stage)}});
  // Nine steps share the width. A negative luckStep converts to a huge index that matches no cell,
  // so none is highlighted.
  y = drawCells(pass, cells, x, y, kRightWidth / 9, 18, static_cast<std::size_t>(m.luckStep), &pass.map.luck);
  if (!c.minorLuck.empty()) {
    QStringList items{QStringLiteral("小运")};
    for (const FlowPillar& f : c.minorLuck) items << ageText(f.age) + qText(f.pillar.text());
    y = pass.flow(x + 4, y + 2, kRightWidth - 8, items, face(12));
  }
  return y;
}

double drawYears(Pass& pass, const DetailsModel& m, const ChartDetails& c, double x, double y) {
  // Clamped to 0..8, the nine steps drawLuck lays out, before indexing c.luck.
  const int step = std::clamp(m.luckStep, 0, 8);
  const LuckStep& s = c.luck[static_cast<std::size_t>(step)];
  y = pass.title(x, y, kRightWidth,
                 QStringLiteral("流年 · 第%1步大运 ").arg(step + 1) + qText(s.pillar.text()),
                 QStringLiteral("点击流年看流月"));
  std::vector<FlowCell> cells;
  std::optional<std::size_t> chosen;
  for (const FlowPillar& f : luckYears(c, step)) {
    // When the chosen year is not among this step's years, no cell is highlighted.
    if (m.year == f.year) chosen = cells.size();
    cells.push_back({{QString::number(f.year), ageText(f.age), godName(f.stemGod)}, f.pillar, {godName(f.branchGod)}});
  }
  // Ten years per step share the width.
  return drawCells(pass, cells, x, y, kRightWidth / 10, 17, chosen, &pass.map.years);
}

double drawMonths(Pass& pass, const DetailsModel& m, const ChartDetails& c, double x, double y) {
  // Without a chosen year, the section shows a prompt instead of months.
  if (!m.year) {
    y = pass.title(x, y, kRightWidth, QStringLiteral("流月"));
    return pass.flow(x + 4, y, kRightWidth - 8, {QStringLiteral("点击上面的一个流年,这里列出它的十二个月和它与命局的刑冲合会。")},
                     face(12), kQuiet);
  }
  const Pillar year = yearPillar(*m.year);
  y = pass.title(x, y, kRightWidth, QStringLiteral("流月 · %1年 ").arg(*m.year) + qText(year.text()),
                 QStringLiteral("每月从其节令起"));
  std::vector<FlowCell> cells;
  for (const FlowPillar& f : yearMonths(c, *m.year))
    cells.push_back({{monthTermName(f.month), godName(f.stemGod)}, f.pillar, {godName(f.branchGod)}});
  // Months are passed no hit list, so they are not clickable.
  y = drawCells(pass, cells, x, y, kRightWidth / 12, 15, std::nullopt, nullptr) + kSectionGap;
  // Uses the same clamp as drawYears, so the relations use the luck pillar whose years are shown.
  const LuckStep& luck = c.luck[static_cast<std::size_t>(std::clamp(m.luckStep, 0, 8))];
  return drawRelations(pass, relationsWith(c, luck.pillar, year), x, y, kRightWidth,
                       QStringLiteral("%1年与命局、大运").arg(*m.year), QStringLiteral("运干 运支 年运干 年运支"));
}

PageMap run(QPainter* painter, const DetailsModel& m, std::vector<DrawnText>* written) {
  Pass pass(painter, written);
  // 12 × 2 + 540 + 16 + 440 = 1032 px.
  const double width = kMargin * 2 + kLeftWidth + kGap + kRightWidth;
  pass.text(QRectF(kMargin, kMargin, width - 2 * kMargin, kHeadingHeight - 6),
            m.heading.isEmpty() ? QStringLiteral("专业细盘") : QStringLiteral("专业细盘  ") + m.heading,
            face(15, true), kInk, Qt::AlignLeft | Qt::AlignVCenter);
  double top = kMargin + kHeadingHeight;
  for (const vestrel::EdgeWarning w : m.warnings) {
    pass.text(QRectF(kMargin, top, width - 2 * kMargin, kWarningHeight), qText(vestrel::edgeWarningText(w)), face(12),
              QColor(170, 40, 30), Qt::AlignLeft | Qt::AlignVCenter);
    // Each warning pushes the columns down by 20 px.
    top += kWarningHeight;
  }
  // Without details, the page is the heading, the warnings and an error box, sized to the box's
  // bottom.
  if (!m.chart.details) {
    const QRectF box(kMargin, top + 20, width - 2 * kMargin, 60);
    pass.frame(box, QColor(200, 80, 60));
    pass.text(box, qText(m.chart.error.empty() ? std::string_view("没有可以排盘的命局") : m.chart.error), face(15),
              QColor(170, 40, 30));
    pass.map.size = QSizeF(width, box.bottom() + kMargin);
    return pass.map;
  }
  const ChartDetails& c = *m.chart.details;
  double left = drawGrid(pass, c, kMargin, top) + kSectionGap;
  left = drawPalaces(pass, c, kMargin, left) + kSectionGap / 2;
  left = drawRelations(pass, c.relations, kMargin, left, kLeftWidth, QStringLiteral("刑冲合会"),
                       QStringLiteral("八字之间,两两及三者相比")) + kSectionGap / 2;
  left = drawElements(pass, c, kMargin, left);

  const double rx = kMargin + kLeftWidth + kGap;
  double right = drawLuck(pass, m, c, rx, top) + kSectionGap;
  right = drawYears(pass, m, c, rx, right) + kSectionGap;
  right = drawMonths(pass, m, c, rx, right);
  // The two columns start at the same top; the page is as tall as the longer one plus the margin.
  pass.map.size = QSizeF(width, std::max(left, right) + kMargin);
  return pass.map;
}

}  // namespace

QColor elementColor(Element element) {
  switch (element) {
    case Element::Wood: return QColor(30, 130, 50);
    case Element::Fire: return QColor(205, 30, 30);
    case Element::Earth: return QColor(160, 100, 30);
    case Element::Metal: return QColor(190, 145, 0);
    case Element::Water: return QColor(30, 80, 200);
  }
  // Reached only for a value outside the five enumerators; it falls back to the ink colour.
  return QColor(25, 25, 25);
}

QString starTooltip(const StarOnPillar& star) {
  const StarInfo& info = starInfo(star.star);
  // The first line gives the name and the source this chart used, such as "(此盘由日干查得)"; the three
  // lines of starLookupText follow.
  return QStringLiteral("%1(此盘由%2查得)\n%3")
      .arg(qText(info.name), qText(starSourceName(star.from)), QString::fromStdString(starLookupText(info)));
}

QString monthTermName(int month) {
  // A month outside 1..12 gives an empty string.
  return month >= 1 && month <= 12 ? QString::fromUtf8(kMonthTerms[static_cast<std::size_t>(month - 1)]) : QString();
}

// Layout only, with no painting or recording; it serves the page size and click boxes.
PageMap pageMap(const DetailsModel& model) { return run(nullptr, model, nullptr); }

PageMap paint(QPainter& painter, const DetailsModel& model, std::vector<DrawnText>* written) {
  // save/restore keeps this function's fill, hints and the Pass's pens and fonts from leaking to
  // the caller.
  painter.save();
  // A separate layout pass gives the page size for the white background before anything is
  // painted.
  painter.fillRect(QRectF(QPointF(0, 0), pageMap(model).size), Qt::white);
  // Antialiasing is off so the 1 px rules stay crisp; text stays smooth.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const PageMap map = run(&painter, model, written);
  painter.restore();
  return map;
}

}  // namespace tess
