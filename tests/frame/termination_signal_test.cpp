// SIGTERM reaches the program through its event loop: an idle program closes its window as the
// exit command does, and a program busy on its user-interface thread still ends promptly.
// Each case runs this test program again as a child holding a window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "frame/app_setup.h"

namespace {

constexpr char kChildRole[] = "TESS_TERMINATION_CHILD";

// The child: a window whose close ends the program, then either the event loop or a minute of
// work that never returns to it.
int runChild(const QByteArray& role, int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QWidget window;
  window.show();
  tess::closeOnTerminationSignal(&window);
  std::puts("ready");
  std::fflush(stdout);
  if (role == "busy") {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 3;
  }
  return app.exec();
}

struct Ended {
  bool finished = false;
  QProcess::ExitStatus status = QProcess::NormalExit;
  int code = -1;
  qint64 ms = 0;
};

Ended terminate(const char* role) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kChildRole), QString::fromLatin1(role));
  child.setProcessEnvironment(env);
  child.start(QCoreApplication::applicationFilePath(), {});
  Ended ended;
  if (!child.waitForStarted(30000)) return ended;
  for (QByteArray out; !out.contains("ready"); out += child.readAllStandardOutput())
    if (!child.waitForReadyRead(30000)) return ended;
  QElapsedTimer clock;
  clock.start();
  ::kill(pid_t(child.processId()), SIGTERM);
  ended.finished = child.waitForFinished(30000);
  ended.ms = clock.elapsed();
  if (!ended.finished) {
    child.kill();
    child.waitForFinished();
  }
  ended.status = child.exitStatus();
  ended.code = child.exitCode();
  return ended;
}

TEST(TerminationSignal, AnIdleProgramClosesItsWindow) {
  const Ended e = terminate("idle");
  ASSERT_TRUE(e.finished);
  EXPECT_EQ(e.status, QProcess::NormalExit);
  EXPECT_EQ(e.code, 0);
}

TEST(TerminationSignal, ABusyProgramStillEndsPromptly) {
  const Ended e = terminate("busy");
  ASSERT_TRUE(e.finished) << "still running 30 s after SIGTERM";
  EXPECT_EQ(e.status, QProcess::CrashExit);  // ended by the signal itself
  EXPECT_LT(e.ms, 15000);
}

}  // namespace

int main(int argc, char** argv) {
  if (const QByteArray role = qgetenv(kChildRole); !role.isEmpty()) return runChild(role, argc, argv);
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
