// tessarimbolux-cli rtf2txt: the reader's plain text of a file, and exit status 2 with one line
// naming the command for a file that cannot be read or is not RTF.
#include <gtest/gtest.h>

#include <QProcess>

#include <filesystem>

namespace {

std::filesystem::path fixture(const char* name) {
  return std::filesystem::path(TESS_TESTS_DIR) / "shell" / "rtf_fixtures" / name;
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
  const QString notRtf = QString::fromStdString((std::filesystem::path(TESS_TESTS_DIR) / "shell" / "rtf_cli_test.cpp").string());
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

}  // namespace
