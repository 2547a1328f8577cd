// The RTF fuzz target as an ordinary test, without clang or libFuzzer: it replays the corpus in
// rtf_corpus/ (crafted files that once froze or fooled the reader, and the shapes the fuzzer
// tries) and the reader's fixtures. Every file must pass the target's checks, each within a
// time limit, so a file that makes the reader hang or grow without bound fails the suite.
#include <gtest/gtest.h>

#include <QFile>

#include <chrono>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// Far above what any of these files needs (milliseconds), even in a sanitizer build.
constexpr auto kTimeLimit = std::chrono::seconds(20);

TEST(RtfCorpusReplay, EveryFilePassesWithinTheTimeLimit) {
  const std::filesystem::path here = std::filesystem::path(TESS_TESTS_DIR) / "fuzz";
  int replayed = 0;
  for (const auto& folder : {here / "rtf_corpus", here / ".." / "rtf" / "rtf_fixtures"}) {
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      QFile file(QString::fromStdString(entry.path().string()));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << entry.path();
      const QByteArray bytes = file.readAll();
      const auto start = std::chrono::steady_clock::now();
      LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), size_t(bytes.size()));
      const auto took = std::chrono::steady_clock::now() - start;
      EXPECT_LT(took, kTimeLimit) << entry.path().filename();
      ++replayed;
    }
  }
  EXPECT_GE(replayed, 20);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  LLVMFuzzerInitialize(&argc, &argv);
  return RUN_ALL_TESTS();
}
