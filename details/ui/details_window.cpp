/*
 * Shows the painted page in a scroll area under two buttons and a label that reports the last
 * save. The window owns the DetailsModel, and the canvas reads it back through model(). Every
 * change (showChart, chooseLuck, chooseYear) ends in refresh, which lays the canvas out again and
 * sets the buttons. Clicks on the canvas call chooseLuck and chooseYear, so the window's range
 * checks guard them too. The picture, save and print paths each paint the same model afresh with
 * paint, scaled to their own device.
 */
#include "details/ui/details_window.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

#include "io/atomic_file.h"
#include "qtbridge/qt_text.h"

namespace tess {

// The painted page: clicks choose luck pillars and years, the pointer over a star shows its
// lookup.
class DetailsCanvas : public QWidget {
 public:
  explicit DetailsCanvas(DetailsWindow& window) : QWidget(&window), window_(window) {
    setObjectName(QStringLiteral("detailsPage"));
    // paintEvent fills the whole rect white itself, so Qt does not need to clear the widget before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // Computes the page's places without painting, so the fixed size (and with it the scroll area's
  // range) follows the new model before the next paint. toSize rounds each side, and the extra
  // pixel covers an edge that was rounded down.
  void relayout() {
    map_ = pageMap(window_.model());
    setFixedSize(map_.size.toSize() + QSize(1, 1));
    update();
  }
  const PageMap& map() const { return map_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // The map is replaced by what this paint actually drew, so the click and tooltip hit tests
    // match the picture on screen.
    map_ = paint(p, window_.model());
  }

  // Luck pillars are tested before years, and the first box that holds the point decides.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    const QPointF at = e->position();
    for (std::size_t i = 0; i < map_.luck.size(); ++i)
      if (map_.luck[i].contains(at)) return window_.chooseLuck(static_cast<int>(i));
    for (std::size_t i = 0; i < map_.years.size(); ++i)
      if (map_.years[i].contains(at)) {
        // The i-th year box is read as the i-th entry of luckYears for the current luck step, so
        // paint and luckYears must list the years in the same order.
        const auto years = luckYears(*window_.model().chart.details, window_.model().luckStep);
        return window_.chooseYear(years[i].year);
      }
  }

  // A star's tooltip is given the star's box as its area, so it hides once the pointer leaves that
  // box. Anywhere else, any tip is hidden and the event is consumed without showing a default
  // tooltip.
  bool event(QEvent* e) override {
    if (e->type() == QEvent::ToolTip) {
      const auto* help = static_cast<QHelpEvent*>(e);
      for (const StarSpot& s : map_.stars)
        if (s.box.contains(help->pos())) {
          QToolTip::showText(help->globalPos(), starTooltip(s.star), this, s.box.toRect());
          return true;
        }
      QToolTip::hideText();
      e->ignore();
      return true;
    }
    return QWidget::event(e);
  }

 private:
  DetailsWindow& window_;
  PageMap map_;
};

// With no clock given, the system date is read again at each showChart rather than once here.
DetailsWindow::DetailsWindow(QWidget* parent, Clock today)
    : QWidget(parent), today_(today ? std::move(today) : Clock([] { return QDate::currentDate(); })) {
  setObjectName(QStringLiteral("专业细盘"));
  setWindowTitle(QStringLiteral("Tessarimbolux-专业细盘"));

  saveButton_ = new QPushButton(QStringLiteral("保存图片(&S)…"), this);
  saveButton_->setObjectName(QStringLiteral("cmdSavePicture"));
  printButton_ = new QPushButton(QStringLiteral("打印(&P)…"), this);
  printButton_->setObjectName(QStringLiteral("cmdPrint"));
  outcome_ = new QLabel(this);
  outcome_->setObjectName(QStringLiteral("lblOutcome"));
  outcome_->setTextFormat(Qt::PlainText);
  connect(saveButton_, &QPushButton::clicked, this, &DetailsWindow::saveAs);
  connect(printButton_, &QPushButton::clicked, this, &DetailsWindow::printPreview);

  canvas_ = new DetailsCanvas(*this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(canvas_);
  scroll_->setBackgroundRole(QPalette::Base);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(saveButton_);
  buttons->addWidget(printButton_);
  buttons->addWidget(outcome_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addLayout(buttons);
  layout->addWidget(scroll_, 1);
  // Sizes the empty page and sets both buttons from the empty model.
  refresh();
}

DetailsWindow::~DetailsWindow() = default;

QWidget* DetailsWindow::canvas() const { return canvas_; }

// Canvas size plus the layout margins, twice the scroll area's frame, the spacing and the height
// of the button row (taken from the save button).
QSize DetailsWindow::sizeHint() const {
  const QMargins m = layout()->contentsMargins();
  const int frame = 2 * scroll_->frameWidth();
  return canvas_->size() + QSize(m.left() + m.right() + frame,
                                 m.top() + m.bottom() + frame + layout()->spacing() + saveButton_->sizeHint().height());
}

void DetailsWindow::showChart(const ChartDetailsResult& chart, const QString& heading,
                              std::vector<vestrel::EdgeWarning> warnings) {
  // Starts from luck step 0 with no year chosen; the steps below pick today's pillar and year only
  // when there is a chart.
  model_ = DetailsModel{chart, heading, 0, std::nullopt, std::move(warnings)};
  if (chart.details) {
    const int year = today_().year();
    const auto& luck = chart.details->luck;
    // Keeps the highest pillar whose start is not after this year. With starts S, S+10, S+20…, the
    // year S+25 gives step 2; a year before S leaves step 0.
    for (int i = 0; i < 9; ++i)
      if (luck[static_cast<std::size_t>(i)].startYear <= year) model_.luckStep = i;
    // The year is chosen only when it lies inside the chosen pillar's ten years. It stays unchosen
    // when it comes before the first pillar or after the last one ends.
    if (year >= luck[static_cast<std::size_t>(model_.luckStep)].startYear &&
        year < luck[static_cast<std::size_t>(model_.luckStep)].startYear + 10)
      model_.year = year;
  }
  saveButton_->setEnabled(true);
  printButton_->setEnabled(true);
  outcome_->clear();
  refresh();
}

// A step out of 0..8, or a model without a chart, is ignored and no signal is sent. The year is
// cleared because a year belongs to the previous pillar.
void DetailsWindow::chooseLuck(int step) {
  if (!model_.chart.details || step < 0 || step > 8) return;
  model_.luckStep = step;
  model_.year.reset();
  refresh();
  emit luckChosen(step);
}

// Accepts only the ten years from the chosen pillar's start; e.g. with start S, S+9 is taken and
// S+10 is ignored, with no signal.
void DetailsWindow::chooseYear(int year) {
  if (!model_.chart.details) return;
  const int first = model_.chart.details->luck[static_cast<std::size_t>(model_.luckStep)].startYear;
  if (year < first || year >= first + 10) return;
  model_.year = year;
  refresh();
  emit yearChosen(year);
}

// The page can be saved or printed when it has details or an error text to show, so a page that
// explains why there is no chart counts as ready too.
void DetailsWindow::refresh() {
  canvas_->relayout();
  const bool ready = model_.chart.details.has_value() || !model_.chart.error.empty();
  saveButton_->setEnabled(ready);
  printButton_->setEnabled(ready);
}

// The image is sized in device pixels, and its pixel ratio lets paint keep working in logical
// pixels; a 500×300 page at scale 2 gives a 1000×600 image. It is filled white first, the same
// background the canvas paints.
QImage DetailsWindow::picture(qreal scale) const {
  const QSizeF size = pageMap(model_).size;
  QImage image((size * scale).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter p(&image);
  paint(p, model_);
  return image;
}

// Returns an empty string on success, otherwise the error text from writeFileAtomically; a failed
// PNG encoding makes the writer return false.
QString DetailsWindow::savePicture(const QString& path) const {
  const QImage image = picture();
  const WriteOutcome out =
      writeFileAtomically(path, [&image](QIODevice& device) { return image.save(&device, "PNG"); });
  return out ? QString() : out.error;
}

// The title followed by each pillar's text, separated by spaces (just the title without a chart),
// placed in the set folder or else the home folder.
QString DetailsWindow::proposedPicturePath() const {
  QString name = QStringLiteral("专业细盘");
  if (model_.chart.details) {
    for (const PillarDetails& p : model_.chart.details->pillars) name += QLatin1Char(' ') + qText(p.pillar.text());
  }
  const QString folder = pictureFolder_.isEmpty() ? QDir::homePath() : pictureFolder_;
  return QDir(folder).filePath(name + QStringLiteral(".png"));
}

// An installed PathAsker takes the place of the file dialog. An empty answer from either one
// cancels the save.
void DetailsWindow::saveAs() {
  const QString proposed = proposedPicturePath();
  QString path;
  if (askPath_) {
    path = askPath_(this, proposed);
  } else {
    QFileDialog dialog(this, QStringLiteral("保存图片"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PNG图片 (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    dialog.setDirectory(QFileInfo(proposed).absolutePath());
    dialog.selectFile(QFileInfo(proposed).fileName());
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) path = dialog.selectedFiles().front();
  }
  if (path.isEmpty()) return;
  // Creates the chosen folder in case it does not exist yet, before the write is attempted.
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QString error = savePicture(path);
  if (error.isEmpty()) {
    lastSavedPath_ = path;
    outcome_->setText(QStringLiteral("已保存:") + QDir::toNativeSeparators(path));
    emit pictureSaved(path);
  } else {
    outcome_->setText(QStringLiteral("保存失败:") + error);
  }
}

// One scale factor for both axes keeps the page's proportions and fits it whole. E.g. a 4800×3300
// printable area and a 1200×900 page give min(4, 3.67) = 3.67.
void DetailsWindow::printTo(QPrinter& printer) const {
  QPainter p(&printer);
  const QSizeF page = pageMap(model_).size;
  const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
  const qreal scale = std::min(area.width() / page.width(), area.height() / page.height());
  p.scale(scale, scale);
  paint(p, model_);
}

void DetailsWindow::printPreview() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Landscape);
  QPrintPreviewDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("打印预览 - 专业细盘"));
  // The preview asks for a repaint whenever its page setup changes, and each repaint paints the
  // model afresh through printTo.
  connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter* p) { printTo(*p); });
  dialog.resize(dialog.sizeHint().expandedTo(QSize(900, 700)));
  dialog.exec();
}

}  // namespace tess
