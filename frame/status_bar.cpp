/*
 * Builds the main window's status bar: a stretching message pane, which it returns, then fixed key
 * panes and a date pane that a one-minute timer owned by the bar keeps current.
 */
#include "frame/status_bar.h"

#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTimer>

namespace tess {

QLabel* buildStatusBar(QStatusBar& bar) {
  QStatusBar* sb = &bar;
  sb->setObjectName(QStringLiteral("sb"));
  sb->setWindowTitle(QStringLiteral("Status Bar"));
  auto* message = new QLabel(QStringLiteral("Ready..."), sb);
  message->setObjectName(QStringLiteral("miStatus"));
  // A minimum of 1 overrides the label's text-based minimum, so a long message is cut off rather
  // than widening the window.
  message->setMinimumWidth(1);
  sb->addWidget(message, 1);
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
  auto* clock = new QTimer(sb);
  QObject::connect(clock, &QTimer::timeout, datePane, showDate);
  // With a one-minute period, the new date shows at most a minute after midnight.
  clock->start(60 * 1000);
  return message;
}

}  // namespace tess
