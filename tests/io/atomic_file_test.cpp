// Replacing files on a full disk: every failure is found, told, and the old file kept whole.
#include "io/atomic_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "options/option_store.h"
#include "tests/support/file_size_limit.h"

namespace tess {
namespace {

QByteArray contentOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class AtomicFile : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    path_ = folder_.filePath(QStringLiteral("报告.rtf"));
    QFile old(path_);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kOld);
  }
  // Nothing but the file itself: no temporary file left behind.
  QStringList folderEntries() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

  const QByteArray kOld = "the old report, kept safe";
  QTemporaryDir folder_;
  QString path_;
};

// Sizes from option.ini's few lines to a long report; each once past the buffer of a buffered
// file (16 KB) and once within it, where a failed final flush used to pass unnoticed.
TEST_F(AtomicFile, FullDiskKeepsTheOldFileAndSaysSo) {
  for (const qsizetype size : {qsizetype(100), qsizetype(10'000), qsizetype(16'383), qsizetype(16'385),
                               qsizetype(1'000'000)}) {
    SCOPED_TRACE(size);
    const QByteArray bytes(size, 'x');
    const int wrote = testing::runWithFileSizeLimit(50, [&] { return bool(writeFileAtomically(path_, bytes)); });
    EXPECT_EQ(wrote, 0) << "a write that could not be completed was reported as done";
    EXPECT_EQ(contentOf(path_), kOld);
    EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("报告.rtf")});
  }
}

TEST_F(AtomicFile, FailureMessageNamesTheFileInChinese) {
  const QString blocked = folder_.filePath(QStringLiteral("子目录"));
  ASSERT_TRUE(QDir().mkpath(blocked));  // a folder where the file should be cannot be replaced
  const WriteOutcome outcome = writeFileAtomically(blocked, QByteArray("x"));
  EXPECT_FALSE(outcome);
  EXPECT_TRUE(outcome.error.contains(QDir::toNativeSeparators(blocked))) << outcome.error.toStdString();
  EXPECT_TRUE(outcome.error.contains(QStringLiteral("原来的文件没有改动"))) << outcome.error.toStdString();
}

TEST_F(AtomicFile, RoomEnoughReplacesTheFile) {
  const QByteArray bytes(20'000, 'y');
  EXPECT_EQ(testing::runWithFileSizeLimit(1 << 20, [&] { return bool(writeFileAtomically(path_, bytes)); }), 1);
  EXPECT_EQ(contentOf(path_), bytes);
  EXPECT_EQ(folderEntries(), QStringList{QStringLiteral("报告.rtf")});
}

// Pictures go through their encoder into memory first, so an encoder that does not check its
// own writes cannot hide a full disk either.
TEST_F(AtomicFile, EncodedPicturesOnAFullDisk) {
  QImage picture(64, 64, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const auto writeBmp = [&] {
    return bool(writeFileAtomically(path_, [&](QIODevice& d) { return picture.save(&d, "BMP"); }));
  };
  EXPECT_EQ(testing::runWithFileSizeLimit(1000, writeBmp), 0);
  EXPECT_EQ(contentOf(path_), kOld);
  EXPECT_EQ(testing::runWithFileSizeLimit(1 << 20, writeBmp), 1);
  EXPECT_TRUE(contentOf(path_).startsWith("BM"));
  EXPECT_FALSE(writeFileAtomically(path_, [](QIODevice&) { return false; }));
  EXPECT_TRUE(contentOf(path_).startsWith("BM"));
}

TEST_F(AtomicFile, OptionFileOnAFullDisk) {
  const QString options = folder_.filePath(QStringLiteral("option.ini"));
  ASSERT_TRUE(writeOptionFile(options, defaultOptionFile()));
  const QByteArray before = contentOf(options);
  ReportOptions changed = defaultOptionFile();
  changed.predictorInfo = "张三 电话123";
  EXPECT_EQ(testing::runWithFileSizeLimit(20, [&] { return bool(writeOptionFile(options, changed)); }), 0);
  EXPECT_EQ(contentOf(options), before);
}

}  // namespace
}  // namespace tess
