#pragma once
// A full disk without root: a child process whose files may not grow past a few bytes fails its
// writes the way a full disk does (EFBIG instead of ENOSPC; SIGXFSZ is ignored so the write
// returns the error instead of killing the process).
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tess::testing {

// Runs `work` in a forked child under the limit. Returns what `work` returned, or -1 when the
// child did not end normally.
inline int runWithFileSizeLimit(rlim_t maxBytes, const std::function<bool()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{maxBytes, maxBytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    _exit(work() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace tess::testing
