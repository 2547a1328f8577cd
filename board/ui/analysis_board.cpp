/*
 * Builds and runs the analysis board widget. build() places every label, button and pointer frame
 * at fixed twip positions converted by px(), and registers each named label in labels_ so label()
 * can find it by object name. paintEvent draws the board's frame lines on the same twip grid. The
 * 270 annual-cell labels report to eventFilter, which turns pointer moves into pointCell and
 * left-button releases on a stem or branch into showMonthlyPillars; moves over the bare board go
 * to pointBackground. The buttons and the 收起 link toggle the two overlays and the collapsed,
 * left-half-only view.
 */
#include "board/ui/analysis_board.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "board/ui/label_text.h"
#include "calendar/engine.h"
#include "qtbridge/qt_dates.h"

namespace tess {
namespace {

// Rows of the annual grid, top to bottom.
constexpr std::array<int, 10> kAnnualRowY{4560, 4875, 5205, 5520, 5835, 6165, 6480, 6795, 7125, 7440};
// Twip x positions of the four chart columns, year to hour, for the stems and branches, their
// ten-god labels and their raise/lower arrows.
constexpr std::array<int, 4> kPillarX{1680, 2925, 4155, 5400};
constexpr std::array<int, 4> kTenGodX{1725, 2970, 4215, 5445};
constexpr std::array<int, 4> kStemArrowX{1980, 3260, 4480, 5700};
constexpr std::array<int, 4> kBranchArrowX{1980, 3255, 4480, 5700};

// Window widths in twips that toggleCollapsed switches between; the collapsed width is a little
// wider than kLeftHalfWidth, the part the mask leaves visible.
constexpr int kCollapsedWidth = 8200;
constexpr int kExpandedWidth = 15440;

// Local shorthands for the static naming functions, used while build() names its labels.
QString indexed(const char* name, int i) { return AnalysisBoard::indexedName(name, i); }
QString readingName(const ReadingLabel& field) { return AnalysisBoard::readingLabelName(field); }
QString readingName(const ReadingLabel& field, int i) { return AnalysisBoard::readingLabelName(field, i); }

}  // namespace

QString AnalysisBoard::indexedName(const char* name, int i) {
  return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(i);
}

QString AnalysisBoard::readingLabelName(const ReadingLabel& field) {
  // The view's size is passed explicitly because a string_view need not end in a null character.
  return QString::fromLatin1(field.objectName.data(), static_cast<qsizetype>(field.objectName.size()));
}

QString AnalysisBoard::readingLabelName(const ReadingLabel& field, int i) {
  // readingLabelName(chartStemArrows, 2) gives "Label_gbj_2".
  return readingLabelName(field) + QLatin1Char('_') + QString::number(i);
}

// An empty clock is replaced by one reading the system time, so clock_ is callable from here on;
// calendar_ starts as the owned engine_ and changes only through setCalendar.
AnalysisBoard::AnalysisBoard(QWidget* parent, Clock clock)
    : QWidget(parent),
      clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })),
      engine_(std::make_unique<vestrel::EngineCalendar>()) {
  setObjectName(QStringLiteral("frmbzfx"));
  setWindowTitle(QStringLiteral("Tessarimbolux-命局全面分析"));
  setFont(QFont(QStringLiteral("宋体"), 9));
  setMouseTracking(true);
  setAutoFillBackground(true);
  calendar_ = engine_.get();
  // build() must run before the date caption below, because label() finds Label_date only after
  // build registered it.
  build();
  // The design size is 15315 × 8205 twips; at 96 dpi px gives 1021 × 547 pixels.
  resize(px(15315), px(8205));

  // Creation: the consultation date, the picture holder, the reading labels cleared.
  setCaption(label(QStringLiteral("Label_date")), consultationDateText(toDateTime(clock_())));
}

AnalysisBoard::~AnalysisBoard() = default;

// Converts twips (1440 per inch) to pixels at the logical dpi and rounds to nearest by adding half
// of 1440: at 96 dpi, 8 twips gives (768 + 720) / 1440 = 1 and 7 twips gives (672 + 720) / 1440 =
// 0.
int AnalysisBoard::px(int twips) const { return (twips * logicalDpiX() + 720) / 1440; }

QLabel* AnalysisBoard::addLabel(const QString& name, int x, int y, double points, const QString& text,
                          bool bold) {
  auto* l = new QLabel(this);
  l->setObjectName(name);
  // Plain-text format shows any markup characters in a text literally instead of as rich text.
  l->setTextFormat(Qt::PlainText);
  QFont f(QStringLiteral("宋体"));
  f.setPointSizeF(points);
  f.setBold(bold);
  l->setFont(f);
  l->move(px(x), px(y));
  l->setText(text);
  // Sizes the label to its initial text; fixBox later overrides this for boxes of fixed size.
  l->adjustSize();
  // Unnamed labels are captions only and are never reachable through label(); a repeated name
  // would replace the earlier entry in labels_.
  if (!name.isEmpty()) labels_.insert(name, l);
  return l;
}

QLabel* AnalysisBoard::label(const QString& name) const {
  // value() yields nullptr for an unknown name, so only a registered label returns here.
  if (QLabel* l = labels_.value(name)) return l;
  Q_ASSERT_X(false, "AnalysisBoard::label", qPrintable(QStringLiteral("no label ") + name));
  qWarning("The board has no label %s", qPrintable(name));
  if (!standIn_) {
    standIn_ = new QLabel(const_cast<AnalysisBoard*>(this));
    standIn_->hide();
  }
  return standIn_;
}

// A label of fixed place and size (twips), its text top-left inside.
static void fixBox(AnalysisBoard& board, QLabel* l, int width, int height) {
  // Tags the label with kFixedBox and replaces the text-fitted size that addLabel gave it.
  l->setProperty(kFixedBox, true);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  l->resize(board.px(width), board.px(height));
}

void AnalysisBoard::build() {
  // ---- left half ----
  addLabel({}, 240, 120, 9, QStringLiteral("求测人姓名"));
  addLabel(QStringLiteral("Label_xingming"), 1320, 120, 9);
  addLabel(QStringLiteral("Label_date"), kDateX, 120, 9);
  QLabel* cssj = addLabel(QStringLiteral("label_cssj"), 120, 700, 10.5);
  cssj->setWordWrap(true);
  fixBox(*this, cssj, 7680, 500);
  addLabel(QStringLiteral("Label_qiyun"), 45, 1340, 9);
  addLabel(QStringLiteral("Label_jiaoyun"), 3600, 1340, 9);

  // Per-column names, index 0..3 for year, month, day and hour, in the order of kPillarX.
  const char* tenGodNames[] = {"Label_nqin", "Label_yqin", "Label_rqin", "Label_sqin"};
  const char* stemNames[] = {"Label_ng", "Label_yg", "Label_rg", "Label_sg"};
  const char* branchNames[] = {"Label_nz", "Label_yz", "Label_rz", "Label_sz"};
  for (int i = 0; i < 4; ++i) {
    addLabel(QString::fromLatin1(tenGodNames[i]), kTenGodX[i], 1860, 10.5);
    addLabel(QString::fromLatin1(stemNames[i]), kPillarX[i], 2160, 14.25);
    addLabel(QString::fromLatin1(branchNames[i]), kPillarX[i], 2475, 14.25);
    // Arrow boxes take their names from the reading's arrow fields, Label_gbj_0 for the year stem,
    // in a fixed 300 × 315 twip box.
    fixBox(*this, addLabel(readingName(reading_label::chartStemArrows, i), kStemArrowX[i], 2205, 12), 300, 315);
    fixBox(*this, addLabel(readingName(reading_label::chartBranchArrows, i), kBranchArrowX[i], 2520, 12), 300,
           315);
  }
  addLabel(QStringLiteral("Label_yzheng"), 3165, 1890, 7.5);
  addLabel(QStringLiteral("Label_gejubj"), 4440, 1890, 7.5);
  addLabel(QStringLiteral("Label_szheng"), 5655, 1890, 7.5);
  addLabel(QStringLiteral("Label_fdy"), 2745, 2220, 7.5);
  addLabel(QStringLiteral("Label_fds"), 5205, 2220, 7.5);
  addLabel(QStringLiteral("Label_mingzao"), 600, 2220, 9);
  addLabel(QStringLiteral("Label_kongwang"), 6600, 2550, 9);

  saveButton_ = new QPushButton(QStringLiteral("保存本页"), this);
  saveButton_->setObjectName(QStringLiteral("Command1"));
  saveButton_->setToolTip(QStringLiteral("以图片形式保存在程序文件夹"));
  saveButton_->setGeometry(px(6600), px(2880), px(1215), px(375));
  connect(saveButton_, &QPushButton::clicked, this, [this] { savePage(); });

  addLabel(QStringLiteral("Label_nayin"), 255, 3000, 9);
  const char* rowCaptions[] = {"大运>", "始于>", "流年>", "止于>"};
  const int rowCaptionY[] = {3480, 4200, 4560, 7760};
  // Captions of the luck rows and of the annual grid; 4560 is kAnnualRowY[0] and 7760 the row of
  // Label_dynianz.
  for (int i = 0; i < 4; ++i) addLabel({}, 50, rowCaptionY[i], 9, QString::fromUtf8(rowCaptions[i]));

  // Nine luck columns 810 twips apart: column k's stem sits at x = 840 + 810k (k = 3 gives 3270)
  // and its branch 240 twips to the right.
  for (int k = 0; k < 9; ++k) {
    const int x = 840 + 810 * k;
    addLabel(indexed("Label_dyliuqin", k), x, 3480, 9);
    luckStems_[k] = addLabel(indexed("Label_dyg", k), x, 3720, 9);
    luckBranches_[k] = addLabel(indexed("Label_dyz", k), 1080 + 810 * k, 3720, 9);
    addLabel(indexed("Label_dysuishu", k), 945 + 810 * k, 3960, 9);
    addLabel(indexed("Label_dynian", k), x, 4200, 9);
    addLabel(indexed("Label_dynianz", k), x, 7760, 9);
    for (int r = 0; r < 10; ++r) {
      // Cells run down each column: n = 10k + r, so cell 37 is column 3, row 7; n indexes the
      // three 90-entry arrays.
      const int n = 10 * k + r;
      annualAges_[n] = addLabel(indexed("Label_liunian", n), 600 + 810 * k, kAnnualRowY[r], 9);
      annualStems_[n] = addLabel(indexed("Label_lng", n), x, kAnnualRowY[r], 9);
      annualBranches_[n] = addLabel(indexed("Label_lnz", n), 1080 + 810 * k, kAnnualRowY[r], 9);
      // The cell number rides on each label as a property, and mouse tracking lets moves without a
      // pressed button reach eventFilter.
      for (QLabel* l : {annualAges_[n], annualStems_[n], annualBranches_[n]}) {
        l->setProperty("cell", n);
        l->setMouseTracking(true);
        l->installEventFilter(this);
      }
    }
  }
  // Both pointer frames start at the same place near the first annual cell; being transparent to
  // mouse events, they never keep moves from the cell labels under them.
  const auto makeFrame = [this](const char* name) {
    auto* f = new QFrame(this);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    f->setGeometry(px(810), px(4530), px(500), px(280));
    return f;
  };
  annualPointer_ = makeFrame("Shape_shubiao");
  luckPointer_ = makeFrame("Shape_shubiaoDY");

  // ---- right half ----
  addLabel({}, 8040, 120, 9, QStringLiteral("预测师 "));
  addLabel(QStringLiteral("Label_shi"), 8760, 120, 9);
  // The collapse link is a label, so its clicks come through eventFilter rather than through a
  // signal.
  QLabel* shouqi = addLabel(QStringLiteral("Label_shouqi"), 14640, 120, 9, QStringLiteral("<<收起"));
  shouqi->installEventFilter(this);
  shouqi->setCursor(Qt::PointingHandCursor);

  patternButton_ = new QPushButton(QStringLiteral("显示【格局分析】"), this);
  patternButton_->setObjectName(QStringLiteral("Command2"));
  patternButton_->setGeometry(px(10200), px(315), px(1875), px(315));
  connect(patternButton_, &QPushButton::clicked, this, &AnalysisBoard::togglePattern);
  usageButton_ = new QPushButton(QStringLiteral("显示【说明】"), this);
  usageButton_->setObjectName(QStringLiteral("Command3"));
  usageButton_->setGeometry(px(12300), px(315), px(1875), px(315));
  connect(usageButton_, &QPushButton::clicked, this, &AnalysisBoard::toggleUsage);

  addLabel({}, 8040, 360, 9, QStringLiteral("【大运流年作用命局】"));
  fixBox(*this, addLabel(readingName(reading_label::luckTitle), 8160, 720, 9), 3480, 240);
  fixBox(*this, addLabel(readingName(reading_label::annualTitle), 11640, 720, 9), 3495, 240);

  addLabel(QStringLiteral("Label_nzhu"), 9000, 1170, 9, {}, true);
  addLabel(QStringLiteral("Label_yzhu"), 12285, 1170, 9, {}, true);
  addLabel(QStringLiteral("Label_rzhu"), 9000, 3105, 9, {}, true);
  addLabel(QStringLiteral("Label_szhu"), 12285, 3090, 9, {}, true);
  const int resultGX[] = {8460, 11715, 8460, 11715};
  const int resultGY[] = {1650, 1635, 3585, 3555};
  const int resultZY[] = {2130, 2145, 4065, 4065};
  for (int i = 0; i < 4; ++i) {
    // Odd indexes (month, hour) sit right of the divider paintEvent draws at x = 11400 and run to
    // 15135; even ones stop at that divider: index 1 gives 15135 − 11715 = 3420 twips.
    const int width = (i % 2 ? 15135 : 11400) - resultGX[i];
    fixBox(*this, addLabel(readingName(reading_label::chartStemReadings, i), resultGX[i], resultGY[i], 9), width,
           240);
    fixBox(*this, addLabel(readingName(reading_label::chartBranchReadings, i), resultGX[i], resultZY[i], 9), width,
           240);
  }

  addLabel({}, 8040, 4680, 9, QStringLiteral("【大运流年作用】"));
  QLabel* summary = addLabel(readingName(reading_label::luckAnnualSummary), 9840, 4680, 9);
  summary->setWordWrap(true);
  fixBox(*this, summary, 5175, 480);

  addLabel({}, 8160, 5760, 12, QStringLiteral("大运"));
  addLabel({}, 8160, 7200, 12, QStringLiteral("流年"));
  namespace l = reading_label;
  // Each row is one of the luck and annual stems and branches: its ten god, the reading of how the
  // other side acts on it, and its note.
  const ReadingLabel* rows[][3] = {{&l::luckStemGod, &l::luckStemReading, &l::luckStemNote},
                                   {&l::luckBranchGod, &l::luckBranchReading, &l::luckBranchNote},
                                   {&l::annualStemGod, &l::annualStemReading, &l::annualStemNote},
                                   {&l::annualBranchGod, &l::annualBranchReading, &l::annualBranchNote}};
  const int rowY[] = {5445, 6165, 6885, 7605};
  for (int i = 0; i < 4; ++i) {
    fixBox(*this, addLabel(readingName(*rows[i][0]), 8800, rowY[i], 9), 800, 240);
    fixBox(*this, addLabel(readingName(*rows[i][1]), 9600, rowY[i], 9), 15135 - 9600, 240);
    QLabel* note = addLabel(readingName(*rows[i][2]), 12480, rowY[i] - 120, 9);
    note->setWordWrap(true);
    note->setProperty("designTop", note->y());
    fixBox(*this, note, 2535, 720);
  }

  // Overlays start hidden and cover the right panel from x = 8040 with a filled, boxed background,
  // so once shown and raised they hide the labels beneath.
  const auto overlay = [this](const char* name, int y, int height, double points) {
    QLabel* l = addLabel(QString::fromLatin1(name), 8040, y, points);
    l->setWordWrap(true);
    l->setFrameShape(QFrame::Box);
    l->setAutoFillBackground(true);
    fixBox(*this, l, 7095, height);
    l->hide();
    return l;
  };
  // Label_gjfx spans y 720 to 4410 over the chart-reading boxes, Label2 spans 4560 to 8070 over
  // the luck and year section.
  overlay("Label_gjfx", 720, 3690, 10.5);
  overlay("Label2", 4560, 3510, 9);
}

// ---------------------------------------------------------------- drawing

void AnalysisBoard::paintEvent(QPaintEvent*) {
  // Every coordinate goes through px, so the lines stay aligned with the labels at any dpi.
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::WindowText), 1));
  const auto rect = [&](int x, int y, int w, int h) { p.drawRect(px(x), px(y), px(w), px(h)); };
  const auto line = [&](int x1, int y1, int x2, int y2) {
    p.drawLine(px(x1), px(y1), px(x2), px(y2));
  };
  rect(0, 360, 7935, 7695);
  line(0, 1680, 7935, 1680);
  line(0, 3360, 7935, 3360);
  line(0, 4440, 7935, 4440);
  // Column dividers of the luck and annual grid, 780 or 840 twips apart, from the top of the luck
  // rows down to 8040.
  for (int x : {1320, 2160, 2940, 3780, 4560, 5400, 6180, 7020}) line(x, 3360, x, 8040);
  rect(8040, 960, 7095, 1455);
  line(11400, 960, 11400, 2415);
  rect(8040, 2880, 7095, 1455);
  line(11400, 2880, 11400, 4335);
  rect(8040, 5160, 7095, 2895);
}

// ---------------------------------------------------------------- events

bool AnalysisBoard::event(QEvent* e) {
  // A parent change may put the board into a QMdiSubWindow, so the activation hook is tried then.
  switch (e->type()) {
    case QEvent::ParentChange:
      hookSubWindowActivation();
      break;
    case QEvent::WindowActivate:
      // A free-standing board; inside the main window the sub-window's activation counts.
      if (!qobject_cast<QMdiSubWindow*>(parentWidget())) activate();
      break;
    default:
      break;
  }
  return QWidget::event(e);
}

void AnalysisBoard::hookSubWindowActivation() {
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  // The flag keeps the connection from being made twice when the parent changes more than once.
  if (!sub || subWindowHooked_) return;
  subWindowHooked_ = true;
  connect(sub, &QMdiSubWindow::aboutToActivate, this, &AnalysisBoard::activate);
}

bool AnalysisBoard::eventFilter(QObject* watched, QEvent* e) {
  auto* l = qobject_cast<QLabel*>(watched);
  // Only labels are handled here; other watched objects go to the base filter.
  if (!l) return QWidget::eventFilter(watched, e);
  if (l->objectName() == QLatin1String("Label_shouqi")) {
    if (e->type() == QEvent::MouseButtonRelease) toggleCollapsed();
    // Returning false here and below lets the label still receive the event.
    return false;
  }
  const QVariant cell = l->property("cell");
  // Labels without the cell property, meaning any filtered label that is not an annual cell, are
  // ignored.
  if (!cell.isValid()) return false;
  const int n = cell.toInt();
  if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
    pointCell(n);
  } else if (e->type() == QEvent::MouseButtonRelease && l != annualAges_[n]) {
    // Releases on the age label are skipped above; only the stem or branch opens the monthly menu,
    // and only for the left button.
    auto* me = static_cast<QMouseEvent*>(e);
    if (me->button() == Qt::LeftButton) showMonthlyPillars(n, me->globalPosition().toPoint());
  }
  return false;
}

void AnalysisBoard::mouseMoveEvent(QMouseEvent* e) {
  // Moves over a label or button belong to that control; only the bare board counts.
  if (!childAt(e->position().toPoint())) pointBackground();
  QWidget::mouseMoveEvent(e);
}

void AnalysisBoard::closeEvent(QCloseEvent* e) {
  // The user's close box hides the board; closing for any other reason (the program ending)
  // closes it.
  if (e->spontaneous()) {
    // spontaneous() marks a close from the window system, such as the close box; ignoring the
    // event keeps the widget so it can be shown again.
    e->ignore();
    hide();
    return;
  }
  QWidget::closeEvent(e);
}

QWidget* AnalysisBoard::frameWindow() {
  // Embedded in the main window, resizing and maximizing concern the sub-window's frame, not the
  // board inside it.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
  return this;
}

// ---------------------------------------------------------------- buttons

void AnalysisBoard::togglePattern() {
  QLabel* l = label(QStringLiteral("Label_gjfx"));
  // The overlay's hidden state is the toggle's only state: one click shows it, the next hides it,
  // and the button text follows.
  const bool show = l->isHidden();
  l->setVisible(show);
  if (show) l->raise();
  patternButton_->setText(show ? QStringLiteral("隐藏【格局分析】")
                                    : QStringLiteral("显示【格局分析】"));
}

void AnalysisBoard::toggleUsage() {
  QLabel* l = label(QStringLiteral("Label2"));
  const bool show = l->isHidden();
  l->setVisible(show);
  if (show) l->raise();
  usageButton_->setText(show ? QStringLiteral("隐藏【说明】") : QStringLiteral("显示【说明】"));
  // The usage text is filled in on every toggle, including the one that hides the overlay.
  setBoxText(l, boardUsageText());
}

void AnalysisBoard::toggleCollapsed() {
  QWidget* w = frameWindow();
  // A maximized window is returned to normal first so that the resize below sets its width.
  if (w->isMaximized()) w->showNormal();
  collapsed_ = !collapsed_;
  QLabel* shouqi = label(QStringLiteral("Label_shouqi"));
  // Collapsed width 8200 twips, expanded 15440; the link moves to x = 7440 or 14640 so it stays
  // near the right edge of what is visible.
  const int width = px(collapsed_ ? kCollapsedWidth : kExpandedWidth);
  w->resize(width, w->height());
  shouqi->move(px(collapsed_ ? 7440 : 14640), shouqi->y());
  shouqi->setText(collapsed_ ? QStringLiteral("展开>>") : QStringLiteral("<<收起"));
  shouqi->adjustSize();
  // A collapsed board shows its left half only: nothing of the right panel beside it.
  if (collapsed_) setMask(QRegion(0, 0, px(kLeftHalfWidth), std::max(height(), px(9000))));
  else clearMask();
}

}  // namespace tess
