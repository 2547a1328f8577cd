#pragma once
// The environment of the window tests: a program folder of their own, and answering modal
// dialogs.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "options/program_folder.h"

namespace tess::testing {

// Test mode keeps everything under ~/.qttest; the home of this process is a temporary folder
// of its own, so test programs running side by side never share a program folder. The folder
// starts empty each time.
inline void freshProgramFolder() {
  static QTemporaryDir home;
  qputenv("HOME", home.path().toLocal8Bit());
  QStandardPaths::setTestModeEnabled(true);
  QApplication::setApplicationName(QStringLiteral("Tessarimbolux"));
  QDir(programFolder()).removeRecursively();
}

// Runs `answer` on the next modal dialog as soon as it is shown (polling, at most 5 s).
inline void answerNextModal(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, answer] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      answer(w);
    } else if (++*tries > 500) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(10);
}

}  // namespace tess::testing
