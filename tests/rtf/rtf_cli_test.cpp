// tessarimbolux-cli rtf2txt: the reader's plain text of a file, and exit status 2 with one line
// naming the command for a file that cannot be read or is not RTF.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

std::filesystem::path fixture(const char* name) {
  return std::filesystem::path(TESS_TESTS_DIR) / "rtf" / "rtf_fixtures" / name;
}

struct Outcome {
  int status = -1;
  QByteArray out, err;
};

// The command-line tool lands in the same folder as this test program.
Outcome runRtf2txt(const QStringList& arguments) {
  const auto cli = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tessarimbolux-cli";
  if (!std::filesystem::exists(cli)) return {};
  QProcess p;
  p.start(QString::fromStdString(cli.string()), QStringList{QStringLiteral("rtf2txt")} + arguments);
  if (!p.waitForFinished(30000)) return {};
  return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

TEST(Rtf2txt, PrintsTheTextWithItsLineBreaks) {
  const Outcome o = runRtf2txt({QString::fromStdString(fixture("gbk_wordpad.rtf").string())});
  ASSERT_NE(o.status, -1) << "tessarimbolux-cli is not built beside the tests, or did not finish";
  EXPECT_EQ(o.status, 0) << o.err.constData();
  EXPECT_EQ(o.out, QByteArray("求测人  某君\r\n加粗 ↑甲子 café\r\n居中黑体\r\n乙丑\t丙寅\r\n丁卯"));
}

TEST(Rtf2txt, BadInputExitsWithTwo) {
  const QString notRtf = QString::fromStdString((std::filesystem::path(TESS_TESTS_DIR) / "rtf" / "rtf_cli_test.cpp").string());
  for (const QStringList& args : {QStringList{QStringLiteral("/no/such/file.rtf")}, QStringList{notRtf},
                                  QStringList{}, QStringList{QStringLiteral("a"), QStringLiteral("b")}}) {
    const Outcome o = runRtf2txt(args);
    ASSERT_NE(o.status, -1) << "tessarimbolux-cli is not built beside the tests, or did not finish";
    EXPECT_EQ(o.status, 2) << args.join(u' ').toStdString();
    EXPECT_TRUE(o.err.startsWith("tessarimbolux-cli rtf2txt: ")) << o.err.constData();
    EXPECT_EQ(o.err.count('\n'), 1);
    EXPECT_TRUE(o.out.isEmpty());
  }
}

// The tool started with its argument as bytes: a QProcess would pass every argument as UTF-8.
Outcome runRtf2txtWithBytes(const QByteArray& argument, const QByteArray& outFile) {
  const auto cli = (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tessarimbolux-cli").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  QByteArray command("rtf2txt"), arg(argument);
  char* argv[] = {const_cast<char*>(cli.c_str()), command.data(), arg.data(), nullptr};
  pid_t child = 0;
  Outcome o;
  if (posix_spawn(&child, cli.c_str(), &actions, nullptr, argv, environ) == 0) {
    int status = 0;
    if (waitpid(child, &status, 0) == child && WIFEXITED(status)) o.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  QFile out(QString::fromUtf8(outFile));
  if (out.open(QIODevice::ReadOnly)) o.out = out.readAll();
  return o;
}

// 张三.rtf with its name in GBK (D5C5 C8FD): the name's bytes name the file.
TEST(Rtf2txt, ReadsAFileNamedInGbk) {
  char folder[] = "/tmp/tess_rtf2txt_XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const QByteArray name = QByteArray(folder) + "/\xD5\xC5\xC8\xFD.rtf";
  FILE* f = std::fopen(name.constData(), "wb");
  ASSERT_NE(f, nullptr);
  std::fputs("{\\rtf1\\ansi\\ansicpg936 \\'d5\\'c5\\'c8\\'fd}", f);
  std::fclose(f);
  const Outcome o = runRtf2txtWithBytes(name, QByteArray(folder) + "/out.txt");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, QByteArray("张三"));
  std::remove(name.constData());
  std::remove((QByteArray(folder) + "/out.txt").constData());
  ::rmdir(folder);
}

}  // namespace
