// The board's fill after a cast, its activation and the pointer over its background.
#include "board/ui/frmbzfx.h"

#include <QLabel>
#include <algorithm>
#include <QPushButton>

#include "board/board_tables.h"
#include "board/ui/label_text.h"

namespace tess {
namespace {

constexpr const char* kStemLabels[] = {"Label_ng", "Label_yg", "Label_rg", "Label_sg"};
constexpr const char* kBranchLabels[] = {"Label_nz", "Label_yz", "Label_rz", "Label_sz"};

QString named(const char* name) { return QString::fromLatin1(name); }
QString indexed(const char* name, int i) { return frmbzfx::indexedName(name, i); }

}  // namespace

void frmbzfx::fillBoard(const ChartState& chart, const ChartRequest& request,
                        const ReportOptions& options) {
  fillBoard(chart, request, options.predictorInfo, options.liuqinPrinciple);
}

void frmbzfx::fillBoard(const ChartState& chart, const ChartRequest& request,
                        std::string_view predictorInfo, int liuqinPrinciple) {
  chart_ = std::make_unique<ChartState>(chart);
  const BoardFill f = boardFill(chart, request, predictorInfo, liuqinPrinciple);
  const auto set = [this](const char* name, std::string_view text) { setCaption(label(named(name)), text); };

  showPredictorLine(labelText(f.Label_shi));
  for (const char* name : {"Label_fdy", "Label_fds", "Label_yzheng", "Label_szheng", "Label_gejubj",
                           "result_dyg_buding", "result_dyz_buding", "result_lng_buding",
                           "result_lnz_buding", "result_dyg", "result_dyz", "result_lng", "result_lnz"})
    set(name, {});
  for (int i = 0; i < 4; ++i) {
    setCaption(label(indexed("Label_gbj", i)), std::string_view{});
    setCaption(label(indexed("Label_zbj", i)), std::string_view{});
  }
  showName(labelText(f.Label_xingming));

  QLabel* cssj = label(QStringLiteral("label_cssj"));
  setCaption(cssj, f.label_cssj);
  // The design height, or more when this screen's font needs it: the block is never cut.
  const int cssjHeight = std::max(px(f.cssjWithTrueSolar ? 810 : 500), cssj->heightForWidth(px(7680)));
  cssj->setGeometry(cssj->x(), px(f.cssjWithTrueSolar ? 480 : 700), px(7680), cssjHeight);

  set("Label_mingzao", f.Label_mingzao);
  set("Label_qiyun", f.Label_qiyun);
  set("Label_jiaoyun", f.Label_jiaoyun);
  if (f.monthBranchVoid) setFontStyle(label(QStringLiteral("Label_yz")), true, true);
  if (f.hourBranchVoid) setFontStyle(label(QStringLiteral("Label_sz")), true, true);
  set("Label_gejubj", f.Label_gejubj);
  set("Label_fdy", f.Label_fdy);
  set("Label_fds", f.Label_fds);
  setBoxText(label(QStringLiteral("Label_gjfx")), f.Label_gjfx);

  const char* tenGodLabels[] = {"Label_nqin", "Label_yqin", "Label_rqin", "Label_sqin"};
  for (int i = 0; i < 4; ++i) {
    set(tenGodLabels[i], f.tenGods[i]);
    setColour(label(named(tenGodLabels[i])), board::kBlue);
  }
  for (int i = 0; i < 4; ++i) {
    set(kStemLabels[i], f.stems[i]);
    set(kBranchLabels[i], f.branches[i]);
  }
  set("Label_kongwang", f.Label_kongwang);
  for (int i = 0; i < 4; ++i) {
    setColour(label(named(kStemLabels[i])), f.stemColours[i]);
    setColour(label(named(kBranchLabels[i])), f.branchColours[i]);
  }
  set("Label_yzheng", f.Label_yzheng);
  set("Label_szheng", f.Label_szheng);
  set("Label_nayin", f.Label_nayin);
  set("Label_nzhu", f.Label_nzhu);
  set("Label_yzhu", f.Label_yzhu);
  set("Label_rzhu", f.Label_rzhu);
  set("Label_szhu", f.Label_szhu);

  for (int k = 0; k < 9; ++k) {
    const BoardLuckColumn& c = f.luck[k];
    setCaption(label(indexed("Label_dyliuqin", k)), c.Label_dyliuqin);
    setCaption(dyg_[k], c.Label_dyg);
    setCaption(dyz_[k], c.Label_dyz);
    if (c.branchVoid) setFontStyle(dyz_[k], true, true);
    setCaption(label(indexed("Label_dysuishu", k)), c.Label_dysuishu);
    setCaption(label(indexed("Label_dynian", k)), c.Label_dynian);
    setCaption(label(indexed("Label_dynianz", k)), c.Label_dynianz);
  }

  // The highlight of an earlier chart's current year must not stay on this chart's grid.
  for (int n = 0; n < 90; ++n) {
    setBold(lng_[n], false);
    setBold(lnz_[n], false);
  }
  highlightCurrentYear();
  for (int n = 0; n < 90; ++n) {
    setCaption(liunian_[n], f.annual[n].Label_liunian);
    setCaption(lng_[n], f.annual[n].Label_lng);
    setCaption(lnz_[n], f.annual[n].Label_lnz);
  }
}

void frmbzfx::highlightCurrentYear() {
  const std::optional<int> cell = chart_ ? currentYearCell(*chart_, clock_().date().year()) : std::nullopt;
  if (!cell) return;
  for (QLabel* l : {lng_[*cell], lnz_[*cell]}) {
    setColour(l, board::kCurrentYear);
    setBold(l, true);
  }
}

void frmbzfx::activate() {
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
  for (int k = 0; k < 9; ++k) mark(dyg_[k], dyz_[k], m.luck[k]);
  for (int n = 0; n < 90; ++n) mark(lng_[n], lnz_[n], m.annual[n]);
  pointCell(9);
}

void frmbzfx::pointBackground() {
  if (chart_) {
    setCaption(label(QStringLiteral("Label_yz")), chart_->monthBranch);
    setCaption(label(QStringLiteral("Label_sz")), chart_->hourBranch);
    highlightCurrentYear();
  }
  command1_->setText(QStringLiteral("保存本页"));
}

// The predictor's line of the options takes one line up to the 收起 link; a longer or
// multi-line text shows its start, and the whole of it as the tooltip.
void frmbzfx::showPredictorLine(const QString& text) {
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
void frmbzfx::showName(const QString& name) {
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
