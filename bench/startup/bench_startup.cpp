// bench_startup: the time from exec to a mapped main window, for the program and for a bare
// Qt main window started the same way, in one run, as medians and their ratio; also the
// resident memory of each at that moment. Needs an X display (run it under xvfb-run).
// For reference it also measures the bare window holding one line of Chinese text in the
// 宋体 face and the menu font: what any first screen with Chinese text pays for its fonts.
//
//   bench_startup [--runs N] [PROGRAM]      measure (default: the program built beside this)
//   bench_startup --bare [--text]           the bare main window itself (started by the above)
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

int runBare(int argc, char** argv, bool withText) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Tessarimbolux"));
  window.resize(1237, 769);
  if (withText) {
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"));
    window.menuBar()->addMenu(QStringLiteral("文件(&F)"));
    auto* line = new QLabel(QStringLiteral("单击此按钮开始八字排盘"), &window);
    QFont songti(QStringLiteral("宋体"));
    songti.setPointSize(9);
    line->setFont(songti);
    window.setCentralWidget(line);
  }
  window.show();
  return app.exec();
}

struct Sample {
  double milliseconds;
  long residentKb;
};

long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Starts `argv`, waits for the first top-level window mapped on the display, then ends the
// process. Nothing when no window is mapped within 30 s.
std::optional<Sample> measure(xcb_connection_t* x, xcb_window_t root, std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return std::nullopt;
  std::optional<Sample> sample;
  const int fd = xcb_get_file_descriptor(x);
  while (!sample && Clock::now() - start < std::chrono::seconds(30)) {
    while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
      if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (!map->override_redirect && !sample) {
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
          sample = Sample{ms, residentKb(pid)};
        }
      }
      std::free(e);
    }
    if (sample) break;
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, 50);
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  (void)root;
  return sample;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--bare") == 0)
    return runBare(argc, argv, argc > 2 && std::strcmp(argv[2], "--text") == 0);
  int runs = 7;
  std::string program = TESS_PROGRAM_PATH;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else program = argv[i];
  }
  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "bench_startup: no X display (run it under xvfb-run)\n");
    return 2;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  // The program keeps its folder under a home of this run's own, never the user's.
  char home[] = "/tmp/bench_startup_XXXXXX";
  if (!::mkdtemp(home)) return 2;
  const std::string runtime = std::string(home) + "/run";
  ::mkdir(runtime.c_str(), 0700);
  ::setenv("HOME", home, 1);
  ::setenv("XDG_DATA_HOME", (std::string(home) + "/share").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  ::unsetenv("QT_QPA_PLATFORM");

  char self[4096] = {};
  if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0) return 2;
  struct Subject {
    const char* label;
    std::vector<std::string> argv;
    std::vector<double> ms, kb;
  };
  Subject subjects[] = {{"bare QMainWindow:", {self, "--bare"}, {}, {}},
                        {"  with Chinese text:", {self, "--bare", "--text"}, {}, {}},
                        {"Tessarimbolux:", {program}, {}, {}}};

  // One start of each first: the program seeds its folder, and all fill the disk cache.
  for (Subject& subject : subjects) measure(x, root, subject.argv);
  for (int i = 0; i < runs; ++i) {
    for (Subject& subject : subjects) {
      const auto sample = measure(x, root, subject.argv);
      if (!sample) {
        std::fprintf(stderr, "bench_startup: %s mapped no window\n", subject.argv[0].c_str());
        return 1;
      }
      subject.ms.push_back(sample->milliseconds);
      subject.kb.push_back(static_cast<double>(sample->residentKb));
    }
  }
  for (const Subject& subject : subjects)
    std::printf("%-20s %7.1f ms  %6.1f MB resident (median of %d)\n", subject.label, median(subject.ms),
                median(subject.kb) / 1024, runs);
  const double b = median(subjects[0].ms), r = median(subjects[2].ms);
  std::printf("start-up ratio:      %7.2f  (target at most 1.30)\n", b > 0 ? r / b : 0.0);
  xcb_disconnect(x);
  std::error_code ignored;
  std::filesystem::remove_all(home, ignored);
  return 0;
}
