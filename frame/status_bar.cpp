// The status bar of the main window: the message pane, the key panes and the date.
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

#include "frame/main_window.h"

namespace tess {

void MainWindow::buildStatusBar() {
  QStatusBar* sb = statusBar();
  sb->setObjectName(QStringLiteral("sb"));
  sb->setWindowTitle(QStringLiteral("Status Bar"));
  statusPane_ = new QLabel(QStringLiteral("Ready..."), sb);
  statusPane_->setObjectName(QStringLiteral("miStatus"));
  statusPane_->setMinimumWidth(1);
  sb->addWidget(statusPane_, 1);
  const auto pane = [sb](const char* name, const QString& text) {
    auto* l = new QLabel(text, sb);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(text) + 16);
    sb->addPermanentWidget(l);
  };
  pane("tInsertStatus", QStringLiteral("INS"));
  pane("tCAPSStatus", QStringLiteral("CAPS"));
  pane("tNUMStatus", QStringLiteral("NUM"));
  pane("tDate", QString());
  // The date pane follows the clock, also past midnight.
  auto* datePane = sb->findChild<QLabel*>(QStringLiteral("tDate"));
  const auto showDate = [datePane] {
    datePane->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    datePane->setMinimumWidth(datePane->fontMetrics().horizontalAdvance(datePane->text()) + 16);
  };
  showDate();
  auto* clock = new QTimer(this);
  connect(clock, &QTimer::timeout, datePane, showDate);
  clock->start(60 * 1000);
}

}  // namespace tess
