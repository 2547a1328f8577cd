/*
 * Builds a modal font dialog that embeds Qt's own (non-native) font chooser above a combo of
 * sixteen named colours, and returns the font and colour only when OK is pressed. The chooser is
 * turned into an ordinary child widget with its own buttons removed, so the single OK/Cancel box
 * of the outer dialog decides the outcome. Nothing is preset, so the combo starts on its first
 * entry and the chooser on its default font.
 */
#include "documents/font_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QPixmap>
#include <QVBoxLayout>

namespace tess {
namespace {

// One entry of the colour combo: the label shown to the user and the colour it stands for.
struct NamedColor {
  const char* name;
  QRgb rgb;
};

// The sixteen colours of the effects section.
constexpr NamedColor kColors[] = {
    {"黑色", 0x000000}, {"褐红色", 0x800000}, {"绿色", 0x008000}, {"橄榄色", 0x808000},
    {"深蓝色", 0x000080}, {"紫色", 0x800080}, {"深青色", 0x008080}, {"灰色", 0x808080},
    {"银色", 0xC0C0C0}, {"红色", 0xFF0000}, {"鲜绿色", 0x00FF00}, {"黄色", 0xFFFF00},
    {"蓝色", 0x0000FF}, {"紫红色", 0xFF00FF}, {"青色", 0x00FFFF}, {"白色", 0xFFFFFF},
};

}  // namespace

std::optional<FontChoice> askFont(QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("fontDialog"));
  dialog.setWindowTitle(QStringLiteral("字体"));
  auto* fonts = new QFontDialog(&dialog);
  fonts->setObjectName(QStringLiteral("fontChooser"));
  // Makes the chooser a plain widget inside the layout rather than a separate window; with
  // NoButtons its own OK/Cancel would otherwise duplicate the outer box.
  fonts->setWindowFlags(Qt::Widget);
  fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
  auto* colors = new QComboBox(&dialog);
  colors->setObjectName(QStringLiteral("fontColorCombo"));
  // Each item carries a 14×14 swatch and keeps its QColor as item data, which the result reads
  // back.
  for (const NamedColor& c : kColors) {
    QPixmap swatch(14, 14);
    swatch.fill(QColor(c.rgb));
    colors->addItem(QIcon(swatch), QString::fromUtf8(c.name), QColor(c.rgb));
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* colorRow = new QFormLayout;
  colorRow->addRow(QStringLiteral("颜色(&C):"), colors);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(fonts);
  layout->addLayout(colorRow);
  layout->addWidget(buttons);
  // Changing the window flags leaves the chooser hidden, so it must be shown explicitly or its
  // area stays empty.
  fonts->show();
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return FontChoice{fonts->currentFont(), colors->currentData().value<QColor>()};
}

}  // namespace tess
