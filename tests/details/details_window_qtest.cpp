// The 专业细盘 window: every text the painter writes fits its box in the installed Song face
// and overlaps no other, for the worked charts and for the charts with the most stars and
// relations; clicks on luck pillars and years; the message of a chart that cannot be computed;
// the picture and the printed page. A screenshot of the window is kept beside the build as
// details_window<scale>.png (the scale factor of the run: 1, 1.25, 1.5).
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "details/ui/details_window.h"
#include "qtbridge/qt_text.h"

namespace {

using tess::ChartDetailsInput;
using vestrel::Pillar;

Pillar pillar(const QString& text) {
  const QString stems = QStringLiteral("甲乙丙丁戊己庚辛壬癸"), branches = QStringLiteral("子丑寅卯辰巳午未申酉戌亥");
  return Pillar{vestrel::Stem(static_cast<int>(stems.indexOf(text[0])) + 1),
                vestrel::Branch(static_cast<int>(branches.indexOf(text[1])) + 1)};
}

ChartDetailsInput input(const char* pillars, vestrel::Sex sex, int birthYear, int luckStartYear) {
  const QStringList p = QString::fromUtf8(pillars).split(QLatin1Char(' '));
  ChartDetailsInput in;
  in.year = pillar(p[0]);
  in.month = pillar(p[1]);
  in.day = pillar(p[2]);
  in.hour = pillar(p[3]);
  in.sex = sex;
  in.birthYear = birthYear;
  in.luckStartYear = luckStartYear;
  return in;
}

int starLines(const tess::ChartDetails& c) {
  int most = 0;
  for (const auto& p : c.pillars) most = std::max(most, p.stars.count);
  return most;
}

// Over every year and day pillar with a fixed month and hour: the chart with the most stars on
// one pillar, and the one with the most relations (the tallest grid and the longest list).
std::pair<ChartDetailsInput, ChartDetailsInput> crowdedCharts() {
  ChartDetailsInput mostStars, mostRelations;
  int stars = -1;
  std::size_t relations = 0;
  for (int y = 1; y <= 60; ++y)
    for (int d = 1; d <= 60; ++d)
      for (const char* mh : {"丙寅 庚午", "癸酉 戊午", "戊辰 甲戌"}) {
        const QStringList p = QString::fromUtf8(mh).split(QLatin1Char(' '));
        ChartDetailsInput in;
        in.year = Pillar::fromCycle(y);
        in.month = pillar(p[0]);
        in.day = Pillar::fromCycle(d);
        in.hour = pillar(p[1]);
        in.sex = (y + d) % 2 ? vestrel::Sex::Male : vestrel::Sex::Female;
        in.birthYear = 1950;
        in.luckStartYear = 1958;
        const auto r = tess::chartDetails(in);
        if (!r.details) continue;
        if (starLines(*r.details) > stars) stars = starLines(*r.details), mostStars = in;
        if (r.details->relations.size() > relations) relations = r.details->relations.size(), mostRelations = in;
      }
  return {mostStars, mostRelations};
}

QDate fixedToday() { return QDate(2026, 12, 13); }

}  // namespace

class DetailsWindowTest : public QObject {
  Q_OBJECT

  // Paints `model` and checks each written text against its box and the others.
  void checkLayout(const tess::DetailsModel& model, const QString& what) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    std::vector<tess::DrawnText> written;
    const tess::PageMap map = tess::paint(p, model, &written);
    QVERIFY2(!written.empty(), qPrintable(what));
    const QRectF page(QPointF(0, 0), map.size);
    for (std::size_t i = 0; i < written.size(); ++i) {
      const tess::DrawnText& t = written[i];
      QFont f(t.family);
      f.setPixelSize(t.pixelSize);
      const QFontMetricsF fm(f);
      const QString where = what + QStringLiteral(": \"") + t.text + QStringLiteral("\"");
      QVERIFY2(fm.horizontalAdvance(t.text) <= t.box.width() + 0.5,
               qPrintable(where + QStringLiteral(" is %1 px wide in a box of %2").arg(fm.horizontalAdvance(t.text)).arg(t.box.width())));
      QVERIFY2(fm.height() <= t.box.height() + 2.5,
               qPrintable(where + QStringLiteral(" is %1 px high in a box of %2").arg(fm.height()).arg(t.box.height())));
      QVERIFY2(page.contains(t.box), qPrintable(where + QStringLiteral(" lies outside the page")));
      for (std::size_t j = i + 1; j < written.size(); ++j) {
        const QRectF both = t.box.intersected(written[j].box);
        QVERIFY2(both.width() * both.height() < 1.0,
                 qPrintable(where + QStringLiteral(" overlaps \"") + written[j].text + QStringLiteral("\"")));
      }
    }
  }

  static bool wrote(const tess::DetailsModel& model, const QString& text) {
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter p(&image);
    std::vector<tess::DrawnText> written;
    tess::paint(p, model, &written);
    return std::any_of(written.begin(), written.end(), [&](const tess::DrawnText& t) { return t.text.contains(text); });
  }

 private slots:
  // The layout is measured in the face the page asks for: it must be the installed one.
  void theSongFaceIsInstalled() {
    QFont f;
    f.setFamilies({QStringLiteral("AR PL UMing CN")});
    QCOMPARE(QFontInfo(f).family(), QStringLiteral("AR PL UMing CN"));
  }

  // The edges a birth lies near are written under the heading, each on a line of its own that
  // holds its text and meets nothing else; a chart near no edge has no such line.
  void edgeWarningsStandUnderTheHeading() {
    tess::DetailsModel m{tess::chartDetails(input("己亥 丁丑 戊申 丙辰", vestrel::Sex::Male, 1960, 1962)),
                         QStringLiteral("某君 男 2057年9月28日 12:00"), 0, {},
                         {vestrel::EdgeWarning::NewMoonNearMidnight, vestrel::EdgeWarning::BirthNearTerm}};
    checkLayout(m, QStringLiteral("edge warnings"));
    QVERIFY(wrote(m, QStringLiteral("朔日时刻接近子夜，各家历书可能相差一日")));
    QVERIFY(wrote(m, QStringLiteral("出生时刻距节气交接不足两分钟，月柱请核对出生时间")));
    m.warnings.clear();
    QVERIFY(!wrote(m, QStringLiteral("朔日时刻")));
    QVERIFY(!wrote(m, QStringLiteral("出生时刻距节气")));
  }

  // Worked charts (己亥 丁丑 戊申 丙辰; 甲寅 甲戌 乙丑 壬午; 己亥 癸酉 戊申 戊午) and the most
  // crowded charts, with every luck pillar chosen and a year of it.
  void textsFitTheirBoxes() {
    std::vector<ChartDetailsInput> charts{input("己亥 丁丑 戊申 丙辰", vestrel::Sex::Male, 1960, 1962),
                                          input("甲寅 甲戌 乙丑 壬午", vestrel::Sex::Female, 2034, 2043),
                                          input("己亥 癸酉 戊申 戊午", vestrel::Sex::Female, 2019, 2026)};
    const auto crowded = crowdedCharts();
    charts.push_back(crowded.first);
    charts.push_back(crowded.second);
    for (const ChartDetailsInput& in : charts) {
      tess::DetailsModel m{tess::chartDetails(in), QStringLiteral("某某某某 女 2019年9月8日 12:10 (真太阳时 11:47)"), 0, {}, {}};
      QVERIFY(m.chart.details);
      const QString name = tess::qText(in.year.text() + in.month.text() + in.day.text() + in.hour.text());
      for (int step = 0; step < 9; ++step) {
        m.luckStep = step;
        m.year.reset();
        checkLayout(m, name + QStringLiteral(" 大运%1").arg(step));
        m.year = m.chart.details->luck[static_cast<std::size_t>(step)].startYear + 9;
        checkLayout(m, name + QStringLiteral(" 大运%1 流年").arg(step));
      }
    }
  }

  // The window holds the page of the largest chart without a scroll bar in 1224 × 800, the room
  // beside the birth-data form on a 1600 × 1000 screen, and shows the page unclipped.
  void screenshotBesideTheForm() {
    tess::DetailsWindow w(nullptr, fixedToday);
    w.showChart(tess::chartDetails(crowdedCharts().first), QStringLiteral("某君 男 1950年"));
    const QSize page = w.canvas()->size();
    const qreal scale = w.screen() ? w.screen()->devicePixelRatio() : 1.0;
    if (qFuzzyCompare(scale, 1.0)) {
      QVERIFY2(page.width() + 40 <= 1224 && page.height() + 80 <= 800,
               qPrintable(QStringLiteral("page %1 × %2").arg(page.width()).arg(page.height())));
    }
    w.resize(page + QSize(40, 80));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString shot = QStringLiteral(TESS_ARTIFACT_DIR "/details_window%1.png").arg(scale == 1.0 ? QString() : QString::number(scale));
    QVERIFY(w.grab().save(shot));
  }

  // Clicking a luck pillar lists its years with none chosen; clicking a year lists its twelve
  // months from 立春 and its relations with the chart.
  void clicksChooseLuckAndYear() {
    tess::DetailsWindow w(nullptr, fixedToday);
    w.showChart(tess::chartDetails(input("己亥 癸酉 戊申 戊午", vestrel::Sex::Female, 2019, 2026)), QString());
    QCOMPARE(w.model().luckStep, 0);  // 2026 is the first luck pillar's first year
    QCOMPARE(w.model().year, std::optional<int>(2026));
    QSignalSpy luck(&w, &tess::DetailsWindow::luckChosen), year(&w, &tess::DetailsWindow::yearChosen);
    const tess::PageMap map = tess::pageMap(w.model());
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, map.luck[3].center().toPoint());
    QCOMPARE(w.model().luckStep, 3);
    QVERIFY(!w.model().year);
    QCOMPARE(luck.count(), 1);
    QVERIFY(wrote(w.model(), QStringLiteral("点击上面的一个流年")));
    const int first = w.model().chart.details->luck[3].startYear;
    QCOMPARE(first, 2056);
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, tess::pageMap(w.model()).years[4].center().toPoint());
    QCOMPARE(w.model().year, std::optional<int>(2060));
    QCOMPARE(year.count(), 1);
    QVERIFY(wrote(w.model(), QStringLiteral("立春")));
    QVERIFY(wrote(w.model(), QStringLiteral("小寒")));
    QVERIFY(wrote(w.model(), QStringLiteral("2060年与命局")));
    QVERIFY(!wrote(w.model(), QStringLiteral("点击上面的一个流年")));
  }

  // Each star's tooltip names what it was found from on this chart, its lookup, where it is
  // searched and its rule, as the star table has them.
  void starTooltipsTellTheLookup() {
    const auto r = tess::chartDetails(input("己亥 癸酉 戊申 戊午", vestrel::Sex::Female, 2019, 2026));
    const tess::PageMap map = tess::pageMap({r, {}, 0, {}, {}});
    QVERIFY(!map.stars.empty());
    for (const tess::StarSpot& s : map.stars) {
      const tess::StarInfo& info = tess::starInfo(s.star.star);
      const QString tip = tess::starTooltip(s.star);
      QVERIFY(tip.startsWith(tess::qText(info.name)));
      QVERIFY(tip.contains(tess::qText(tess::starSourceName(s.star.from))));
      QVERIFY(tip.contains(tess::qText(info.lookup)));
      QVERIFY(tip.contains(tess::qText(info.searchedIn)));
      QVERIFY(tip.contains(tess::qText(info.rule)));
    }
  }

  // A chart outside the calendar's range: the message, and no grid, luck or stars.
  void aChartWithoutDetailsShowsWhy() {
    ChartDetailsInput in = input("庚子 戊子 甲子 甲子", vestrel::Sex::Male, 2100, 2100);
    in.luckStartYear.reset();
    tess::DetailsWindow w(nullptr, fixedToday);
    w.showChart(tess::chartDetails(in), QStringLiteral("某君"));
    QVERIFY(!w.model().chart.details);
    const tess::PageMap map = tess::pageMap(w.model());
    QVERIFY(map.luck.empty() && map.years.empty() && map.stars.empty());
    QVERIFY(wrote(w.model(), tess::qText(w.model().chart.error)));
    QVERIFY(!wrote(w.model(), QStringLiteral("主星")));
    QVERIFY(!wrote(w.model(), QStringLiteral("大运")));
    checkLayout(w.model(), QStringLiteral("no chart"));
    QTest::mouseClick(w.canvas(), Qt::LeftButton, {}, QPoint(100, 100));  // nothing to choose
  }

  // The picture is the page at twice its size; the printed page is a PDF.
  void pictureAndPrintedPage() {
    tess::DetailsWindow w(nullptr, fixedToday);
    w.showChart(tess::chartDetails(input("己亥 丁丑 戊申 丙辰", vestrel::Sex::Male, 1960, 1962)), QString());
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("细盘.png"));
    QCOMPARE(w.savePicture(png), QString());
    const QImage saved(png);
    QCOMPARE(saved.size(), (tess::pageMap(w.model()).size * 2).toSize());
    QVERIFY(!w.savePicture(dir.filePath(QStringLiteral("no/such/folder/x.png"))).isEmpty());
    w.setPathAsker([&](QWidget*, const QString& proposed) {
      return proposed.endsWith(QStringLiteral("专业细盘 己亥 丁丑 戊申 丙辰.png")) ? dir.filePath(QStringLiteral("asked.png"))
                                                                                 : QString();
    });
    w.saveAs();
    QCOMPARE(w.lastSavedPath(), dir.filePath(QStringLiteral("asked.png")));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("细盘.pdf")));
    w.printTo(printer);
    QFile pdf(dir.filePath(QStringLiteral("细盘.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(pdf.size() > 5000);
  }
};

QTEST_MAIN(DetailsWindowTest)
#include "details_window_qtest.moc"
