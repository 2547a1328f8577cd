#include "shell/app_setup.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "shell/chinese_desktop.h"
#include "shell/tool_icons.h"
#include "tessarimbolux_version.h"

namespace tess {
namespace {

int signalPipe[2] = {-1, -1};

extern "C" void onTerminationSignal(int) {
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(signalPipe[0], &c, 1);
}

}  // namespace

void setApplicationIdentity() {
  QCoreApplication::setApplicationName(QStringLiteral("Tessarimbolux"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TESSARIMBOLUX_VERSION));
}

void setUpApplication() {
  setApplicationIdentity();
  QGuiApplication::setDesktopFileName(QStringLiteral(TESSARIMBOLUX_APP_ID));
  QApplication::setWindowIcon(programIcon());
  if (QCoreApplication* app = QCoreApplication::instance()) useChineseDesktop(*app);
}

void closeOnTerminationSignal(QObject* window) {
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
    char c;
    [[maybe_unused]] const auto n = ::read(signalPipe[1], &c, 1);
    if (auto* w = qobject_cast<QWidget*>(window)) w->close();
  });
  struct sigaction sa {};
  sa.sa_handler = onTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
}

}  // namespace tess
