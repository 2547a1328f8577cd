// The reader's peak memory on a large file of tiny pieces: at most four times the file's size,
// the file itself included. Measured in a child process of its own, whose peak resident size
// the test reads, so nothing else of the test program counts.
#include "rtf/rtf_reader.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/large_rtf.h"

namespace tess::rtf {
namespace {

// The peak resident size of this process so far, in bytes (VmHWM).
long long peakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  return -1;
}

struct Measured {
  long long growth = -1;  // peak resident bytes above what the process held before the file
  long long paragraphs = 0;
};

Measured measureInChild(qsizetype size) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    // The peak so far is forgotten: from here on it counts what this child does.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = peakResidentBytes();
    const QByteArray bytes = tess::testing::largeRtf(size);
    const ReadResult result = readRtf(bytes);
    const Measured m{peakResidentBytes() - before, (long long)result.document.paragraphCount()};
    const ssize_t written = write(channel[1], &m, sizeof m);
    _exit(written == sizeof m ? 0 : 1);
  }
  close(channel[1]);
  Measured m;
  const ssize_t got = read(channel[0], &m, sizeof m);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return got == sizeof m ? m : Measured{};
}

TEST(RtfReaderMemory, PeakIsAtMostFourTimesTheFile) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory, red zones and quarantine make the resident "
                  "size no measure of the reader's own memory";
#endif
  constexpr qsizetype kSize = 10 << 20;
  const Measured m = measureInChild(kSize);
  ASSERT_GE(m.growth, 0) << "the child did not report";
  EXPECT_GT(m.paragraphs, 200'000);
  std::printf("peak growth %.1f MB (%.2f times the file)\n", double(m.growth) / (1 << 20),
              double(m.growth) / double(kSize));
  EXPECT_LE(m.growth, 4 * kSize) << "peak " << m.growth / (1 << 20) << " MB for a " << kSize / (1 << 20)
                                 << " MB file";
}

}  // namespace
}  // namespace tess::rtf
