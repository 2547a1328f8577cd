// The board's fill after a cast, its activation and the pointer over its background.
#include "board/ui/analysis_board.h"

#include <QLabel>
#include <algorithm>
#include <QPushButton>

#include "board/board_tables.h"
#include "board/ui/label_text.h"
#include "qtbridge/qt_dates.h"

namespace tess {
namespace {

constexpr const char* kStemLabels[] = {"Label_ng", "Label_yg", "Label_rg", "Label_sg"};
constexpr const char* kBranchLabels[] = {"Label_nz", "Label_yz", "Label_rz", "Label_sz"};

QString named(const char* name) { return QString::fromLatin1(name); }
QString indexed(const char* name, int i) { return AnalysisBoard::indexedName(name, i); }

}  // namespace

void AnalysisBoard::fillBoard(const ChartState& chart, const ChartRequest& request,
                        const ReportOptions& options, std::optional<vestrel::DateTime> castAt) {
  fillBoard(chart, request, options.predictorInfo, options.sixRelationsPrinciple, castAt);
}

void AnalysisBoard::fillBoard(const ChartState& chart, const ChartRequest& request,
                        std::string_view predictorInfo, int sixRelationsPrinciple,
                        std::optional<vestrel::DateTime> castAt) {
  chart_ = std::make_unique<ChartState>(chart);
  // Each chart is dated when it is cast, as its report is; the date set at creation only
  // stands until the first chart.
  setCaption(label(QStringLiteral("Label_date")),
             consultationDateText(castAt ? *castAt : toDateTime(clock_())));
  const BoardFill f = boardFill(chart, request, predictorInfo, sixRelationsPrinciple);
  const auto set = [this](const char* name, std::string_view text) { setCaption(label(named(name)), text); };

  showPredictorLine(labelText(f.predictorLine));
  for (const char* name : {"Label_fdy", "Label_fds", "Label_yzheng", "Label_szheng", "Label_gejubj"})
    set(name, {});
  namespace l = reading_label;
  for (const ReadingLabel* field : {&l::luckStemNote, &l::luckBranchNote, &l::annualStemNote, &l::annualBranchNote,
                                    &l::luckStemReading, &l::luckBranchReading, &l::annualStemReading,
                                    &l::annualBranchReading})
    setCaption(label(*field), std::string_view{});
  for (int i = 0; i < 4; ++i) {
    setCaption(label(l::chartStemArrows, i), std::string_view{});
    setCaption(label(l::chartBranchArrows, i), std::string_view{});
  }
  showName(labelText(f.personName));

  QLabel* cssj = label(QStringLiteral("label_cssj"));
  setCaption(cssj, f.birthTimeLines);
  // The design height, or more when this screen's font needs it: the block is never cut.
  const int cssjHeight = std::max(px(f.birthTimeWithTrueSolar ? 810 : 500), cssj->heightForWidth(px(7680)));
  cssj->setGeometry(cssj->x(), px(f.birthTimeWithTrueSolar ? 480 : 700), px(7680), cssjHeight);

  set("Label_mingzao", f.sexTitle);
  set("Label_qiyun", f.startOfLuckLine);
  set("Label_jiaoyun", f.luckChangeLine);
  if (f.monthBranchVoid) setFontStyle(label(QStringLiteral("Label_yz")), true, true);
  if (f.hourBranchVoid) setFontStyle(label(QStringLiteral("Label_sz")), true, true);
  set("Label_gejubj", f.strengthVerdict);
  set("Label_fdy", f.monthStemReversalMark);
  set("Label_fds", f.hourStemReversalMark);
  setBoxText(label(QStringLiteral("Label_gjfx")), f.patternAnalysis);

  const char* tenGodLabels[] = {"Label_nqin", "Label_yqin", "Label_rqin", "Label_sqin"};
  for (int i = 0; i < 4; ++i) {
    set(tenGodLabels[i], f.tenGods[i]);
    setColour(label(named(tenGodLabels[i])), board::kBlue);
  }
  for (int i = 0; i < 4; ++i) {
    set(kStemLabels[i], f.stems[i]);
    set(kBranchLabels[i], f.branches[i]);
  }
  set("Label_kongwang", f.voidBranchesLine);
  for (int i = 0; i < 4; ++i) {
    setColour(label(named(kStemLabels[i])), f.stemColours[i]);
    setColour(label(named(kBranchLabels[i])), f.branchColours[i]);
  }
  set("Label_yzheng", f.monthUprightMark);
  set("Label_szheng", f.hourUprightMark);
  set("Label_nayin", f.yearSoundLine);
  set("Label_nzhu", f.yearPillarLine);
  set("Label_yzhu", f.monthPillarLine);
  set("Label_rzhu", f.dayPillarLine);
  set("Label_szhu", f.hourPillarLine);

  for (int k = 0; k < 9; ++k) {
    const BoardLuckColumn& c = f.luck[k];
    setCaption(label(indexed("Label_dyliuqin", k)), c.tenGod);
    setCaption(luckStems_[k], c.stem);
    setCaption(luckBranches_[k], c.branch);
    if (c.branchVoid) setFontStyle(luckBranches_[k], true, true);
    setCaption(label(indexed("Label_dysuishu", k)), c.startAge);
    setCaption(label(indexed("Label_dynian", k)), c.startYear);
    setCaption(label(indexed("Label_dynianz", k)), c.endYear);
  }

  // The highlight of an earlier chart's current year must not stay on this chart's grid.
  for (int n = 0; n < 90; ++n) {
    setBold(annualStems_[n], false);
    setBold(annualBranches_[n], false);
  }
  highlightCurrentYear();
  for (int n = 0; n < 90; ++n) {
    setCaption(annualAges_[n], f.annual[n].age);
    setCaption(annualStems_[n], f.annual[n].stem);
    setCaption(annualBranches_[n], f.annual[n].branch);
  }
}

void AnalysisBoard::highlightCurrentYear() {
  const std::optional<int> cell = chart_ ? currentYearCell(*chart_, clock_().date().year()) : std::nullopt;
  if (!cell) return;
  for (QLabel* l : {annualStems_[*cell], annualBranches_[*cell]}) {
    setColour(l, board::kCurrentYear);
    setBold(l, true);
  }
}

void AnalysisBoard::activate() {
  if (!chart_) return;
  const BoardMarks m = boardMarks(*chart_);
  QLabel* kongwang = label(QStringLiteral("Label_kongwang"));
  setFontStyle(kongwang, true, true);
  QLabel* yz = label(QStringLiteral("Label_yz"));
  QLabel* sz = label(QStringLiteral("Label_sz"));
  setFontStyle(yz, m.monthBranchVoid, m.monthBranchVoid);
  setFontStyle(sz, m.hourBranchVoid, m.hourBranchVoid);

  const auto mark = [](QLabel* stem, QLabel* branch, const PillarMarks& p) {
    setColour(stem, p.stemReal ? board::kBlue : board::kBlack);
    setColour(branch, p.branchReal ? board::kBlue : board::kBlack);
    setFontStyle(branch, p.branchVoid, p.branchVoid);
  };
  for (int k = 0; k < 9; ++k) mark(luckStems_[k], luckBranches_[k], m.luck[k]);
  for (int n = 0; n < 90; ++n) mark(annualStems_[n], annualBranches_[n], m.annual[n]);
  pointCell(9);
}

void AnalysisBoard::pointBackground() {
  if (chart_) {
    setCaption(label(QStringLiteral("Label_yz")), chart_->pillars.month.branch.name());
    setCaption(label(QStringLiteral("Label_sz")), chart_->pillars.hour.branch.name());
    highlightCurrentYear();
  }
  saveButton_->setText(QStringLiteral("保存本页"));
}

// The predictor's line of the options takes one line up to the 收起 link; a longer or
// multi-line text shows its start, and the whole of it as the tooltip.
void AnalysisBoard::showPredictorLine(const QString& text) {
  QLabel* shi = label(QStringLiteral("Label_shi"));
  const QString firstLine = text.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\r'), 0, 0);
  const int room = std::max(px(600), px(kPredictorLineEnd) - shi->x());
  QString shown = shi->fontMetrics().elidedText(firstLine, Qt::ElideRight, room);
  if (shown != text && !shown.endsWith(QChar(0x2026))) shown += QChar(0x2026);
  setCaption(shi, shown);
  shi->setToolTip(shown == text ? QString() : text);
}

// The name in the header: the consultation date moves right as far as a long name needs, up to
// the end of the left half; a name longer than that shows its start (whole in the tooltip).
void AnalysisBoard::showName(const QString& name) {
  QLabel* nameLabel = label(QStringLiteral("Label_xingming"));
  QLabel* date = label(QStringLiteral("Label_date"));
  nameLabel->setProperty("fullName", name);
  const int gap = px(120);
  const int lastDateX = px(kLeftHalfWidth) - date->width() - gap;
  const int room = std::max(px(600), lastDateX - gap - nameLabel->x());
  const QString shown = nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, room);
  setCaption(nameLabel, shown);
  nameLabel->setToolTip(shown == name ? QString() : name);
  date->move(std::max(px(kDateX), std::min(lastDateX, nameLabel->geometry().right() + 1 + gap)), date->y());
}

}  // namespace tess
