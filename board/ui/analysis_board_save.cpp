// Saving the page: the board's own pixels as a BMP file in the program folder.
#include "board/ui/analysis_board.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "io/atomic_file.h"
#include "options/program_folder.h"
#include "qtbridge/qt_dates.h"

namespace tess {

bool AnalysisBoard::savePage() {
  const std::string name = boardPictureName(
      label(QStringLiteral("Label_xingming"))->property("fullName").toString().toStdString(),
      toDateTime(clock_()));

  savedPicture_ = (collapsed_ ? grab(QRect(0, 0, std::min(width(), px(kLeftHalfWidth)), height())) : grab()).toImage();
  const QString folder = programFolder();
  const QString path = folder + QLatin1Char('/') + QString::fromStdString(name) +
                       QStringLiteral(".BMP");
  bool saved = !savedPicture_.isNull() && QDir().mkpath(folder);
  if (saved) {
    saved = bool(writeFileAtomically(
        path, [this](QIODevice& device) { return savedPicture_.save(&device, "BMP"); }));
  }
  if (saved) lastSavedPath_ = path;
  saveButton_->setText(saved ? QStringLiteral("存好了") : QStringLiteral("保存失败"));
  return saved;
}

}  // namespace tess
