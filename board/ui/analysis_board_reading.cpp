// The reading of the pointed annual cell written into the board, and the monthly-pillar popup.
#include "board/ui/analysis_board.h"

#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <algorithm>
#include <array>
#include <variant>

#include "board/monthly_pillars.h"
#include "board/ui/label_text.h"
#include "frame/main_window.h"
#include "vocabulary/vocabulary.h"

namespace tess {
namespace {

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

namespace {

// The notes and the summary fill boxes of their own.
bool inBox(const ReadingLabel& field) {
  namespace l = reading_label;
  for (const ReadingLabel* boxed : {&l::luckStemNote, &l::luckBranchNote, &l::annualStemNote,
                                    &l::annualBranchNote, &l::luckAnnualSummary})
    if (boxed == &field) return true;
  return false;
}

}  // namespace

void AnalysisBoard::applyReading(const InteractionReading& r) {
  const int n = r.cell, k = r.luckColumn;
  annualPointer_->move(annualStems_[n]->x() - px(30), annualStems_[n]->y() - px(30));
  luckPointer_->move(luckStems_[k]->x() - px(30), luckStems_[k]->y() - px(30));
  pointedYear_ = r.pointedYear;
  pointedCell_ = n;

  using R = InteractionReading;
  const auto coloured = [](QLabel* l, const ColouredText& t) {
    setCaption(l, t.text);
    setColour(l, t.colour);
  };
  for (const ReadingLabel* field : kReadingLabels) {
    const ReadingLabel& f = *field;
    std::visit(Overloaded{
                   [&](std::string R::*text) {
                     // The notes and the summary are set as the overlays are, so that the
                     // font's extra leading cannot push their last line out of the box.
                     if (inBox(f))
                       setBoxText(label(f), r.*text);
                     else
                       setCaption(label(f), r.*text);
                   },
                   [&](std::optional<std::string> R::*text) {
                     if (r.*text) setCaption(label(f), *(r.*text));
                   },
                   [&](ColouredText R::*text) { coloured(label(f), r.*text); },
                   [&](bool R::*shown) { label(f)->setVisible(r.*shown); },
                   [&](std::array<std::string, 4> R::*texts) {
                     for (int i = 0; i < 4; ++i) setCaption(label(f, i), (r.*texts)[static_cast<std::size_t>(i)]);
                   },
                   [&](std::array<ColouredText, 4> R::*texts) {
                     for (int i = 0; i < 4; ++i) coloured(label(f, i), (r.*texts)[static_cast<std::size_t>(i)]);
                   },
               },
               f.field);
  }

  // A note with more lines than its box holds grows down to the next note and, past that,
  // moves up into the room the note above leaves free.
  const ReadingLabel* notes[] = {&reading_label::luckStemNote, &reading_label::luckBranchNote,
                                 &reading_label::annualStemNote, &reading_label::annualBranchNote};
  int freeFrom = 0;
  for (int i = 0; i < 4; ++i) {
    QLabel* note = label(*notes[i]);
    const int designTop = note->property("designTop").toInt();
    const int nextTop = i < 3 ? label(*notes[i + 1])->property("designTop").toInt() : px(8055);
    const int used = note->heightForWidth(note->width());
    const int height = std::max(nextTop - designTop, used);
    const int top = std::max(freeFrom, std::min(designTop, nextTop - height));
    if (note->y() != top || note->height() != height) note->setGeometry(note->x(), top, note->width(), height);
    freeFrom = top + used;
  }
  // The summary takes the height its lines need, growing upwards: the table line below stays clear.
  QLabel* summary = label(reading_label::luckAnnualSummary);
  const int height = std::max(px(480), summary->heightForWidth(summary->width()));
  const int top = std::min(px(4680), px(5160) - 2 - height);
  if (summary->height() != height || summary->y() != top)
    summary->setGeometry(summary->x(), top, summary->width(), height);
}

QMenu* AnalysisBoard::showMonthlyPillars(int n, const QPoint& globalPos) {
  if (!chart_ || n < 0 || n >= 90) return nullptr;
  // The stem decides the months, whether the stem or the branch was clicked.
  const vestrel::Stem stem = chart_->annualPillars[static_cast<std::size_t>(n)].pillar.stem;
  const std::array<MonthlyPillar, 12> months = monthlyPillars(stem, pointedYear_, *calendar_);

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
  for (const MonthlyPillar& m : months) {
    if (m.month > 1 && (m.month - 1) % 3 == 0) separator();
    const QString text = QStringLiteral("%1").arg(m.month, 2, 10, QLatin1Char('0')) +
                         labelText(m.pillar.text()) + QStringLiteral("  ") + labelText(m.termName) +
                         QLatin1Char(' ') + generalDateText(m.termStart);
    tool(QStringLiteral("miliuNian") + QString::number(m.month), text);
  }
  menu->popup(globalPos);
  return menu;
}

}  // namespace tess
