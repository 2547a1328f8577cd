// The reading of the pointed annual cell written into the board, and the monthly-pillar popup.
#include "board/ui/analysis_board.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <algorithm>
#include <QMenu>

#include "board/monthly_pillars.h"
#include "board/ui/label_text.h"
#include "vocabulary/vocabulary.h"
#include "shell/main_window.h"

namespace tess {
namespace {

QString indexed(const char* name, int i) { return AnalysisBoard::indexedName(name, i); }

// The date, and the time when it is not midnight, in the program locale's short formats.
QString generalDateText(vestrel::DateTime t) {
  const QDate date(t.year(), t.month(), t.day());
  const QLocale locale = QLocale();
  if (t.secondOfDay() == 0) return locale.toString(date, QLocale::ShortFormat);
  return locale.toString(QDateTime(date, QTime(t.hour(), t.minute(), t.second())),
                         QLocale::ShortFormat);
}

}  // namespace

void AnalysisBoard::pointCell(int n) {
  if (!chart_ || n < 0 || n >= 90) return;
  applyReading(readInteraction(*chart_, n));
}

void AnalysisBoard::applyReading(const InteractionReading& r) {
  const int n = r.cell, k = r.luckColumn;
  annualPointer_->move(annualStems_[n]->x() - px(30), annualStems_[n]->y() - px(30));
  luckPointer_->move(luckStems_[k]->x() - px(30), luckStems_[k]->y() - px(30));
  pointedYear_ = r.pointedYear;
  pointedCell_ = n;

  const auto set = [this](const char* name, std::string_view text) {
    setCaption(label(QString::fromLatin1(name)), text);
  };
  set("Label8", r.Label8);
  set("Label7", r.Label7);
  if (r.Label_yz) set("Label_yz", *r.Label_yz);
  if (r.Label_sz) set("Label_sz", *r.Label_sz);

  const auto coloured = [this](const char* name, const ColouredText& t) {
    QLabel* l = label(QString::fromLatin1(name));
    setCaption(l, t.text);
    setColour(l, t.colour);
  };
  coloured("Label_ygsx", r.Label_ygsx);
  coloured("Label_ngsx", r.Label_ngsx);
  coloured("Label_yzsx", r.Label_yzsx);
  coloured("Label_nzsx", r.Label_nzsx);

  set("result_dyg", r.result_dyg);
  set("result_dyz", r.result_dyz);
  set("result_lng", r.result_lng);
  set("result_lnz", r.result_lnz);
  label(QStringLiteral("result_lng"))->setVisible(r.result_lngVisible);
  label(QStringLiteral("result_lnz"))->setVisible(r.result_lnzVisible);
  // The notes and the summary fill their boxes: set as the overlays are, so that the font's
  // extra leading cannot push their last line out of the box.
  const auto box = [this](const char* name, std::string_view text) {
    setBoxText(label(QString::fromLatin1(name)), text);
  };
  box("result_dyg_buding", r.result_dyg_buding);
  box("result_dyz_buding", r.result_dyz_buding);
  box("result_lng_buding", r.result_lng_buding);
  box("result_lnz_buding", r.result_lnz_buding);
  box("Label_ynzuoyong", r.Label_ynzuoyong);
  // A note with more lines than its box holds grows down to the next note and, past that,
  // moves up into the room the note above leaves free.
  const char* notes[] = {"result_dyg_buding", "result_dyz_buding", "result_lng_buding", "result_lnz_buding"};
  int freeFrom = 0;
  for (int i = 0; i < 4; ++i) {
    QLabel* note = label(QString::fromLatin1(notes[i]));
    const int designTop = note->property("designTop").toInt();
    const int nextTop = i < 3 ? label(QString::fromLatin1(notes[i + 1]))->property("designTop").toInt() : px(8055);
    const int used = note->heightForWidth(note->width());
    const int height = std::max(nextTop - designTop, used);
    const int top = std::max(freeFrom, std::min(designTop, nextTop - height));
    if (note->y() != top || note->height() != height) note->setGeometry(note->x(), top, note->width(), height);
    freeFrom = top + used;
  }
  // The summary takes the height its lines need, growing upwards: the table line below stays clear.
  QLabel* summary = label(QStringLiteral("Label_ynzuoyong"));
  const int height = std::max(px(480), summary->heightForWidth(summary->width()));
  const int top = std::min(px(4680), px(5160) - 2 - height);
  if (summary->height() != height || summary->y() != top)
    summary->setGeometry(summary->x(), top, summary->width(), height);

  for (int i = 0; i < 4; ++i) {
    setCaption(label(indexed("result_g", i)), r.result_g[i]);
    setCaption(label(indexed("result_z", i)), r.result_z[i]);
    QLabel* gbj = label(indexed("Label_gbj", i));
    setCaption(gbj, r.Label_gbj[i].text);
    setColour(gbj, r.Label_gbj[i].colour);
    QLabel* zbj = label(indexed("Label_zbj", i));
    setCaption(zbj, r.Label_zbj[i].text);
    setColour(zbj, r.Label_zbj[i].colour);
  }
}

QMenu* AnalysisBoard::showMonthlyPillars(int n, const QPoint& globalPos) {
  if (!chart_ || n < 0 || n >= 90) return nullptr;
  // The stem decides the months, whether the stem or the branch was clicked.
  const int stem = chart_->annualPillars[static_cast<std::size_t>(n)].pillar.stem.number();
  const auto months = monthlyPillars(stem, pointedYear_, *calendar_);
  if (!months) return nullptr;

  MainWindow* main = MainWindow::instance();
  QMenu* menu = main ? main->menu(QStringLiteral("mnuLiunian")) : nullptr;
  if (!menu) {
    if (!ownMenu_) {
      ownMenu_ = new QMenu(this);
      ownMenu_->setObjectName(QStringLiteral("mnuLiunian"));
    }
    menu = ownMenu_;
  }
  menu->clear();
  const auto tool = [&](const QString& key, const QString& text) {
    QAction* a = main && menu != ownMenu_ ? main->addRuntimeTool(menu, key, text)
                                          : menu->addAction(text);
    a->setObjectName(key);
    return a;
  };
  const auto separator = [&] { menu->addSeparator()->setObjectName(QStringLiteral("miliuNian0")); };

  tool(QStringLiteral("miliuNian0"), QStringLiteral("             <<<-流月->>>"));
  separator();
  for (const MonthlyPillar& m : *months) {
    if (m.month > 1 && (m.month - 1) % 3 == 0) separator();
    const QString text = QStringLiteral("%1").arg(m.month, 2, 10, QLatin1Char('0')) +
                         labelText(m.pillar) + QStringLiteral("  ") + labelText(m.termName) +
                         QLatin1Char(' ') + generalDateText(m.termStart);
    tool(QStringLiteral("miliuNian") + QString::number(m.month), text);
  }
  menu->popup(globalPos);
  return menu;
}

}  // namespace tess
