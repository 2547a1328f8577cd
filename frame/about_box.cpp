/*
 * Lays out the about panel as a plain widget rather than a dialog. The icon, title, version,
 * description and program folder sit in a grid, with OK and system-information buttons below. It
 * never closes itself: OK and Escape only emit dismissed, and the owner decides what to do next.
 */
#include "frame/about_box.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "frame/tool_icons.h"
#include "options/program_folder.h"

namespace tess {

AboutBox::AboutBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("Tessarimbolux"));

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("picIcon"));
  icon->setPixmap(programPixmap(64));
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  auto* title = new QLabel(QStringLiteral("Tessarimbolux"), this);
  title->setObjectName(QStringLiteral("lblTitle"));
  QFont tf = title->font();
  // The title is bold and 1.6 times the label's inherited size; for example, 9 pt becomes 14.4 pt.
  tf.setPointSizeF(tf.pointSizeF() * 1.6);
  tf.setBold(true);
  title->setFont(tf);

  auto* version = new QLabel(QStringLiteral("版本3.2.0    最近更新时间:2013.2.16"), this);
  version->setObjectName(QStringLiteral("lblVersion"));

  auto* description = new QLabel(
      QStringLiteral("四柱八字排盘与分析软件。在万年历上选定出生日期与时辰，即可排出四柱、十神、"
                     "纳音、空亡、大运与流年，判断日主旺衰，分析六亲，并把结果写成可以编辑、"
                     "保存和打印的命例文档。"),
      this);
  description->setObjectName(QStringLiteral("txtsm"));
  description->setWordWrap(true);

  // The folder is shown with the platform's separators and is selectable, so it can be copied.
  auto* folder = new QLabel(QStringLiteral("程序文件夹:") + QDir::toNativeSeparators(programFolder()),
                            this);
  folder->setObjectName(QStringLiteral("lblFolder"));
  folder->setWordWrap(true);
  folder->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* ok = new QPushButton(QStringLiteral("确定"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  ok->setAutoDefault(true);
  auto* sysInfo = new QPushButton(QStringLiteral("系统信息(&S)..."), this);
  sysInfo->setObjectName(QStringLiteral("cmdSysInfo"));

  auto* grid = new QGridLayout(this);
  // The icon spans rows 0 to 2 beside the title, version and description, while the folder and
  // button rows span both columns. Stretch on row 2 and column 1 gives extra space to the
  // description.
  grid->addWidget(icon, 0, 0, 3, 1);
  grid->addWidget(title, 0, 1);
  grid->addWidget(version, 1, 1);
  grid->addWidget(description, 2, 1);
  grid->addWidget(folder, 3, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(sysInfo);
  grid->addLayout(buttons, 4, 0, 1, 2);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(1, 1);

  connect(ok, &QPushButton::clicked, this, &AboutBox::dismissed);
}

// Escape is handled here because a plain widget has no reject to call; other keys keep the default
// handling.
void AboutBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    emit dismissed();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace tess
