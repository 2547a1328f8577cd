// File names that are not UTF-8 (GBK names from Chinese systems): kept byte for byte, so the
// file opens, reads and is replaced under its own name, and shown decoded as GB18030.
#include "io/native_path.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "io/atomic_file.h"
#include "io/bounded_read.h"
#include "tests/support/file_size_limit.h"

namespace tess {
namespace {

// 张三 in GBK (GB 2312 row 53 column 37, row 40 column 93): D5C5 C8FD.
const QByteArray kZhangSanGbk("\xD5\xC5\xC8\xFD");
// 0xFF starts no character of GB18030 (its lead bytes are 0x81..0xFE).
const QByteArray kNotEvenGb18030 = kZhangSanGbk + "\xFF";

// A fresh folder named in UTF-8, made and removed through the system's own calls.
class RawFolder : public ::testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX in place, so the name must be a writable array and not a string
  // literal. It returns null if no folder could be made. The folder is kept as bytes, so that
  // every path below is joined without passing through QString.
  void SetUp() override {
    char name[] = "/tmp/tess_native_XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    folder_ = name;
  }
  // The folder is removed through the shell, so files whose names are not UTF-8 are removed by
  // their bytes. This runs even when an assertion in the test has failed.
  void TearDown() override { std::system(("rm -rf '" + folder_.toStdString() + "'").c_str()); }

  // The name is joined at the byte level, so a GBK name reaches open and stat exactly as given.
  QByteArray bytesIn(const QByteArray& name) const { return folder_ + '/' + name; }
  // The file is made with ::open on the raw bytes rather than with QFile, so it exists under
  // exactly these bytes whatever Qt would do to a QString name. An ASSERT here returns only from
  // this helper.
  void writeRaw(const QByteArray& name, const QByteArray& content) const {
    const int fd = ::open(bytesIn(name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    // A short write fails the test: write returns the number of bytes written, which must equal
    // the content size.
    ASSERT_EQ(::write(fd, content.constData(), size_t(content.size())), content.size());
    ::close(fd);
  }
  // The file is opened by its raw bytes and the descriptor is handed to QFile, which closes it
  // through AutoCloseHandle. "<missing>" keeps an absent file apart from an empty one.
  QByteArray readRaw(const QByteArray& name) const {
    QFile f;
    const int fd = ::open(bytesIn(name).constData(), O_RDONLY);
    if (fd < 0 || !f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return "<missing>";
    return f.readAll();
  }
  // pathFromNative gives the QString form that the code under test takes; the tests below check
  // that this form maps back to the same bytes.
  QString pathOf(const QByteArray& name) const { return pathFromNative(bytesIn(name)); }
  // Every name in the folder, hidden ones too, as bytes.
  std::vector<QByteArray> namesInFolder() const {
    std::vector<QByteArray> names;
    // listRegularFiles leaves out hidden files, folders and links, as the listing test below
    // shows. So a second count, from ls -A, takes in every entry.
    for (const FolderEntry& e : listRegularFiles(folder_)) names.push_back(nativePath(e.name));
    const std::string command = "ls -A '" + folder_.toStdString() + "' | wc -l";
    FILE* count = ::popen(command.c_str(), "r");
    int n = -1;
    if (count) {
      // n stays -1 when popen or the read fails, so the check below fails instead of passing by
      // chance.
      if (std::fscanf(count, "%d", &n) != 1) n = -1;
      ::pclose(count);
    }
    // Any entry the listing left out makes the two counts differ, for example a hidden or
    // temporary file left beside the replaced one.
    EXPECT_EQ(n, int(names.size())) << "a file the listing does not show (a temporary file left?)";
    return names;
  }

  QByteArray folder_;
};

// Bytes run from 1, because a NUL byte cannot appear in a path. This covers 255 one-byte names and
// 65025 two-byte names: lone continuation bytes, lead bytes with nothing after them, valid
// two-byte UTF-8 and GBK pairs. ASSERT stops at the first failing case.
TEST(NativePath, EveryNameOfOneOrTwoBytesComesBackByteForByte) {
  for (int a = 1; a < 256; ++a) {
    const QByteArray one(1, char(a));
    ASSERT_EQ(nativePath(pathFromNative(one)), one) << a;
    for (int b = 1; b < 256; ++b) {
      const QByteArray two = one + char(b);
      ASSERT_EQ(nativePath(pathFromNative(two)), two) << a << ' ' << b;
    }
  }
}

// Sequences a lenient UTF-8 reader takes for characters (RFC 3629 section 3 forbids them).
TEST(NativePath, NearMissesOfUtf8AreKeptAsBytes) {
  for (const QByteArray& bytes : {QByteArray("\xC0\x80"), QByteArray("\xED\xA0\x80"),  // overlong NUL, a surrogate
                                  QByteArray("\xF4\x90\x80\x80"), QByteArray("\xE5\xBC"),  // past U+10FFFF, cut off
                                  kZhangSanGbk, kNotEvenGb18030}) {
    const QString path = pathFromNative(bytes);
    // Each sequence must be marked as raw bytes, not taken for text, and must come back unchanged.
    EXPECT_TRUE(hasRawBytes(path)) << bytes.toHex().constData();
    EXPECT_EQ(nativePath(path), bytes) << bytes.toHex().constData();
  }
}

// Valid UTF-8, including a four-byte emoji, is plain text. It has no raw marker, shows as itself
// and encodes back to the same bytes.
TEST(NativePath, Utf8NamesArePlainText) {
  const QByteArray utf8 = QStringLiteral("/保存命例/张三😀.rtf").toUtf8();
  const QString path = pathFromNative(utf8);
  EXPECT_EQ(path, QStringLiteral("/保存命例/张三😀.rtf"));
  EXPECT_FALSE(hasRawBytes(path));
  EXPECT_EQ(displayPath(path), path);
  EXPECT_EQ(nativePath(path), utf8);
}

TEST(NativePath, PartsThatAreNotUtf8AreShownAsGb18030) {
  const QString folder = QStringLiteral("/home/某人/保存命例/");
  // D5C5 C8FD decodes as GB18030 to 张三. The trailing FF has no meaning there and shows as U+FFFD,
  // while the UTF-8 parts around it stay as they were.
  EXPECT_EQ(displayPath(pathFromNative(folder.toUtf8() + kZhangSanGbk + ".rtf")), folder + QStringLiteral("张三.rtf"));
  EXPECT_EQ(displayPath(pathFromNative(folder.toUtf8() + kNotEvenGb18030 + ".rtf")),
            folder + QStringLiteral("张三\uFFFD.rtf"));
  // A GBK folder holding a UTF-8 name: each part on its own.
  EXPECT_EQ(displayPath(pathFromNative("/" + kZhangSanGbk + "/" + QStringLiteral("李四.rtf").toUtf8())),
            QStringLiteral("/张三/李四.rtf"));
}

TEST_F(RawFolder, ListsReadsAndStatsFilesNamedInGbk) {
  writeRaw(kZhangSanGbk + ".rtf", "{\\rtf1 张三}");
  writeRaw(kNotEvenGb18030 + ".rtf", "x");
  writeRaw("plain.txt", "plain");
  writeRaw(".hidden.rtf", "hidden");
  ASSERT_EQ(::mkdir(bytesIn("sub.rtf").constData(), 0755), 0);
  // The folder holds six entries. The hidden file, the folder and the link to /dev/zero, which
  // would yield bytes without end if read, must all be left out.
  ASSERT_EQ(::symlink("/dev/zero", bytesIn("zero.rtf").constData()), 0);

  const std::vector<FolderEntry> entries = listRegularFiles(pathFromNative(folder_));
  // The order expected is byte order. 'p' is 0x70, below the lead byte 0xD5. Of the two GBK names,
  // '.' (0x2E) sorts before 0xFF.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, QStringLiteral("plain.txt"));
  EXPECT_EQ(nativePath(entries[1].name), kZhangSanGbk + ".rtf");
  EXPECT_EQ(nativePath(entries[2].name), kNotEvenGb18030 + ".rtf");
  EXPECT_EQ(displayPath(entries[1].name), QStringLiteral("张三.rtf"));

  const QString path = pathOf(kZhangSanGbk + ".rtf");
  const ReadOutcome read = readRegularFile(path, 1024);
  ASSERT_TRUE(read) << readProblemText(read).toStdString();
  EXPECT_EQ(read.bytes, QByteArray("{\\rtf1 张三}"));
  const FileStatus status = fileStatus(path);
  struct stat seen {};
  ASSERT_EQ(::stat(bytesIn(kZhangSanGbk + ".rtf").constData(), &seen), 0);
  EXPECT_TRUE(status.exists && status.regular);
  EXPECT_EQ(status.size, entries[1].size);
  // The time is in milliseconds, truncated. For example, 1 s and 999999999 ns give 1999. The
  // listing and fileStatus must agree to the millisecond.
  EXPECT_EQ(status.modified, qint64(seen.st_mtim.tv_sec) * 1000 + seen.st_mtim.tv_nsec / 1000000);
  EXPECT_EQ(status.modified, entries[1].modified);
  // A name that does not exist reports exists false rather than an error.
  EXPECT_FALSE(fileStatus(pathOf(kZhangSanGbk + ".txt")).exists);
}

TEST_F(RawFolder, ReplacingAFileNamedInGbkKeepsItsNameAndPermissions) {
  const QByteArray name = kZhangSanGbk + ".rtf";
  writeRaw(name, "old");
  // The mode 0640 is set after creation, so a default umask cannot pass for a mode that was kept.
  ASSERT_EQ(::chmod(bytesIn(name).constData(), 0640), 0);
  const WriteOutcome written = writeFileAtomically(pathOf(name), "new content");
  ASSERT_TRUE(written) << written.error.toStdString();
  EXPECT_EQ(readRaw(name), QByteArray("new content"));
  EXPECT_EQ(namesInFolder(), std::vector<QByteArray>{name});
  struct stat seen {};
  ASSERT_EQ(::stat(bytesIn(name).constData(), &seen), 0);
  // The mask 07777 keeps the permission bits and drops the file-type bits of st_mode.
  EXPECT_EQ(seen.st_mode & 07777, 0640u);
}

TEST_F(RawFolder, AFullDiskKeepsTheOldFileNamedInGbk) {
  const QByteArray name = kNotEvenGb18030 + ".rtf";
  writeRaw(name, "old");
  const QByteArray bytes(4096, 'x');
  // The 100-byte limit stops the 4096-byte write. The old content must stay, and no temporary file
  // may be left beside it.
  EXPECT_EQ(testing::runWithFileSizeLimit(100, [&] { return bool(writeFileAtomically(pathOf(name), bytes)); }), 0);
  EXPECT_EQ(readRaw(name), QByteArray("old"));
  EXPECT_EQ(namesInFolder(), std::vector<QByteArray>{name});
  // The failure names the file as people read it.
  const WriteOutcome refused = writeFileAtomically(pathFromNative(folder_ + "/no such folder/" + name), "x");
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error.indexOf(QStringLiteral("张三\uFFFD.rtf")), -1) << refused.error.toStdString();
}

TEST_F(RawFolder, ANewFileNamedInGbkIsMadeUnderThatName) {
  const QByteArray name = kZhangSanGbk + ".txt";
  // There is no old file here to take a mode or a name from; the new file must still appear under
  // its GBK bytes.
  ASSERT_TRUE(writeFileAtomically(pathOf(name), "fresh"));
  EXPECT_EQ(readRaw(name), QByteArray("fresh"));
  EXPECT_EQ(namesInFolder(), std::vector<QByteArray>{name});
}

}  // namespace
}  // namespace tess
