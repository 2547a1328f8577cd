#pragma once
// A program run on a machine with little to spare, in a child process:
// - an address-space limit, so that a reader growing without bound fails within a second
//   (std::bad_alloc or the kernel's refusal) instead of taking the machine's memory; under
//   AddressSanitizer, whose shadow memory needs more address space than any such limit, the
//   sanitizer's own resident-memory limit stands in;
// - a file-size limit, a full disk without root: writes fail with EFBIG as they would with
//   ENOSPC (SIGXFSZ is ignored, so the write returns the error instead of ending the program);
// - another user (nobody), so that a file's read-only mode holds even when tests run as root.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tess::testing {

struct Limits {
  std::size_t addressMegabytes = 1024;
  rlim_t fileSizeBytes = RLIM_INFINITY;
  bool asNobody = false;  // only when running as root; otherwise the user is kept
};

struct LimitedRun {
  bool finished = false;  // false: still running after the time allowed, then killed
  bool crashed = false;   // ended by a signal (an abort from bad_alloc, for one)
  int status = -1;
  QByteArray out, err;
};

inline LimitedRun runLimited(const QString& program, const QStringList& arguments, Limits limits,
                             QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(),
                             int timeoutMs = 120000) {
  QProcess p;
#if defined(__SANITIZE_ADDRESS__)
  environment.insert(QStringLiteral("ASAN_OPTIONS"),
                     environment.value(QStringLiteral("ASAN_OPTIONS")) +
                         QStringLiteral(":hard_rss_limit_mb=%1:allocator_may_return_null=1")
                             .arg(limits.addressMegabytes));
  const bool limitAddress = false;
#else
  const bool limitAddress = true;
#endif
  p.setChildProcessModifier([limits, limitAddress] {
    if (limitAddress) {
      const rlim_t bytes = rlim_t(limits.addressMegabytes) * 1024 * 1024;
      const rlimit address{bytes, bytes};
      setrlimit(RLIMIT_AS, &address);
    }
    if (limits.fileSizeBytes != RLIM_INFINITY) {
      signal(SIGXFSZ, SIG_IGN);
      const rlimit size{limits.fileSizeBytes, limits.fileSizeBytes};
      setrlimit(RLIMIT_FSIZE, &size);
    }
    if (limits.asNobody && geteuid() == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(125);
    }
  });
  p.setProcessEnvironment(environment);
  p.start(program, arguments);
  LimitedRun run;
  if (!p.waitForStarted(timeoutMs)) return run;
  run.finished = p.waitForFinished(timeoutMs);
  if (!run.finished) {
    p.kill();
    p.waitForFinished();
  }
  run.crashed = p.exitStatus() == QProcess::CrashExit;
  run.status = run.crashed ? -1 : p.exitCode();
  run.out = p.readAllStandardOutput();
  run.err = p.readAllStandardError();
  return run;
}

}  // namespace tess::testing
