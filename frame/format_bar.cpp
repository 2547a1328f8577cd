// The font name and size boxes of the format bar.
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QWidgetAction>

#include "commands/command_dispatcher.h"
#include "documents/document_commands.h"
#include "frame/main_window.h"
#include "options/option_store.h"

namespace tess {

// The names a user knows: "C059 [UKWN]" and "Nimbus Roman [urw]" are the same families as
// "C059" and "Nimbus Roman" made by a named foundry; each family is listed once.
QStringList fontFamilyNames(const QStringList& families) {
  static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  QStringList names;
  for (QString family : families) {
    family.remove(foundry);
    if (!family.isEmpty() && !names.contains(family)) names << family;
  }
  return names;
}

namespace {

// An editable combo of the format bar: tells when its list is about to open, and takes the
// Enter key itself (a number in the size combo applies it; nothing else happens on Enter).
class FormatCombo : public QComboBox {
 public:
  std::function<void()> aboutToPopup;
  std::function<void(const QString&)> enterPressed;

  explicit FormatCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->installEventFilter(this);
  }

  void showPopup() override {
    if (aboutToPopup) aboutToPopup();
    QComboBox::showPopup();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == lineEdit() && e->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (enterPressed) enterPressed(currentText());
        return true;
      }
    }
    return QComboBox::eventFilter(watched, e);
  }
};

}  // namespace

void MainWindow::buildFormatCombos() {
  auto* nameCombo = new FormatCombo(this);
  nameCombo->setObjectName(QStringLiteral("fontNameCombo"));
  nameCombo->setMinimumContentsLength(12);
  nameCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  auto* sizeCombo = new FormatCombo(this);
  sizeCombo->setObjectName(QStringLiteral("fontSizeCombo"));
  sizeCombo->addItems(fontSizeList());
  sizeCombo->setMaxVisibleItems(16);
  sizeCombo->setMinimumContentsLength(4);
  sizeCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  sizeCombo->setCurrentIndex(-1);
  sizeCombo->setCompleter(nullptr);  // a typed "1" stays 1 instead of completing to 10
  nameCombo->aboutToPopup = [this] { fillFontList(); };
  sizeCombo->aboutToPopup = [this] { fillFontList(); };
  sizeCombo->enterPressed = [this](const QString& text) {
    bool numeric = false;
    text.trimmed().toDouble(&numeric);
    if (numeric) applyComboFontSize(text);
  };
  connect(nameCombo, &QComboBox::textActivated, this, [this](const QString& name) {
    if (ReportDocument* d = activeDocument()) {
      doc::setFontName(*d, name);
      d->editor()->setFocus();
    }
  });
  connect(sizeCombo, &QComboBox::textActivated, this, &MainWindow::applyComboFontSize);
  fontNameCombo_ = nameCombo;
  fontSizeCombo_ = sizeCombo;

  for (auto [key, combo] : {std::pair{"miFoFontName", static_cast<QComboBox*>(nameCombo)},
                            std::pair{"miFoFontSize", static_cast<QComboBox*>(sizeCombo)}}) {
    auto* wa = new QWidgetAction(this);
    wa->setDefaultWidget(combo);
    dispatcher_->adoptAction(QString::fromLatin1(key), wa);
  }
}

void MainWindow::applyComboFontSize(const QString& text) {
  if (ReportDocument* d = activeDocument()) {
    doc::setFontSizeText(*d, text);
    d->editor()->setFocus();
  }
}

void MainWindow::fillFontList() {
  if (fontListFilled_) return;
  // Filling the list must not change the name the box shows.
  const QString shown = fontNameCombo_->currentText();
  {
    const QSignalBlocker quiet(fontNameCombo_);
    fontNameCombo_->addItems(fontFamilyNames(QFontDatabase::families()));
    fontNameCombo_->setCurrentIndex(-1);
    fontNameCombo_->setEditText(shown);
  }
  fontListFilled_ = true;
}

}  // namespace tess
