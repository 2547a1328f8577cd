#include "frame/app_setup.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

#include "frame/chinese_desktop.h"
#include "frame/tool_icons.h"
#include "options/program_folder.h"
#include "tessarimbolux_version.h"

namespace tess {
namespace {

int signalPipe[2] = {-1, -1};
// The request not yet taken up by the event loop (its signal number), else 0.
volatile std::sig_atomic_t pendingSignal = 0;
// How long a request may wait for a program busy elsewhere before it ends the program at once.
constexpr unsigned kGraceSeconds = 10;

// Ends the program as the signal would have without its handler.
void endBySignal(int sig) {
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

extern "C" void onTerminationSignal(int sig) {
  if (pendingSignal != 0) {  // asked again before the first was taken up
    endBySignal(sig);
    return;
  }
  pendingSignal = sig;
  const char c = 1;
  [[maybe_unused]] const auto n = ::write(signalPipe[0], &c, 1);
  ::alarm(kGraceSeconds);
}

extern "C" void onGraceOver(int) {
  if (pendingSignal != 0) endBySignal(pendingSignal);
}

}  // namespace

void setApplicationIdentity() {
  QCoreApplication::setApplicationName(QString::fromLatin1(kApplicationName));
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
    // Taken up in time: the window closes as the exit command closes it, asking about unsaved
    // documents.
    ::alarm(0);
    pendingSignal = 0;
    if (auto* w = qobject_cast<QWidget*>(window)) w->close();
  });
  struct sigaction sa {};
  sa.sa_handler = onTerminationSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &sa, nullptr);
  // A program too busy to take the request up (a long piece of work on the user-interface
  // thread) still ends within the grace time; a second signal ends it at once.
  struct sigaction grace {};
  grace.sa_handler = onGraceOver;
  sigemptyset(&grace.sa_mask);
  grace.sa_flags = SA_RESTART;
  ::sigaction(SIGALRM, &grace, nullptr);
}

}  // namespace tess
