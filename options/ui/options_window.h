#pragma once
// frmOption: default look of new chart reports and the two reading settings, kept in option.ini.
#include <QWidget>
#include <cstdint>
#include <functional>

#include "casting/report_options.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace tess {

class OptionsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit OptionsWindow(QWidget* parent = nullptr);

  // Window load: sample text, font list, then option.ini (or the defaults, written anew).
  void load();
  void save();             // Command3
  void restoreDefaults();  // Command4

  // How a failure to write option.ini is told; a message box unless a test sets another.
  using ErrorReporter = std::function<void(QWidget* parent, const QString& title, const QString& message)>;
  void setErrorReporter(ErrorReporter reporter) { reportError_ = std::move(reporter); }

  void setSampleForeColor(std::uint32_t color);
  void setSampleBackColor(std::uint32_t color);
  std::uint32_t sampleForeColor() const { return foreColor_; }
  std::uint32_t sampleBackColor() const { return backColor_; }

 signals:
  // option.ini now holds these values (saved, or the defaults restored); they take effect at
  // once wherever the program shows them.
  void saved(const tess::ReportOptions& options);

 private:
  void applySample();
  void setComboText(QComboBox* combo, const QString& text);
  bool store(const ReportOptions& values);

  QComboBox* fontCombo_;
  QComboBox* sizeCombo_;
  QTextEdit* sample_;
  QCheckBox* liuqin_;
  QCheckBox* precise_;
  QCheckBox* details_;
  QComboBox* ziDay_;  // 子时换日: 23:00 换日 (the default) or 0:00 换日（晚子时）
  QLineEdit* predictor_;
  QString sampleFont_;
  QString samplePoints_;
  std::uint32_t foreColor_ = 0;
  std::uint32_t backColor_ = 0;
  ErrorReporter reportError_;
};

}  // namespace tess
