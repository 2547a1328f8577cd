// Names typed on the form become file names of the case folder: never a path out of it, never
// a name a file system refuses, and never a case written over another.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "cases/case_file_name.h"

namespace tess::cases {
namespace {

TEST(CaseFileName, TypedNamesStayInsideTheCaseFolder) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const struct {
    const char* typed;
    const char* file;
  } cases[] = {
      {"王一", "王一.rtf"},
      {"  王一  ", "王一.rtf"},
      {"", "命例.rtf"},
      {"   ", "命例.rtf"},
      {"../../etc/passwd", "____etc_passwd.rtf"},
      {"..", "_.rtf"},
      {".hidden", "_hidden.rtf"},
      {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j.rtf"},
      {"李\t四\n", "李_四_.rtf"},
      {"张\xE2\x80\xAE" "三", "张_三.rtf"},  // a right-to-left override would disguise the name
      {"赵六.", "赵六.rtf"},
  };
  for (const auto& c : cases) {
    const QString path = freeCaseFileName(folder.path(), c.typed);
    EXPECT_EQ(path.toStdString(), QDir(folder.path()).filePath(QString::fromUtf8(c.file)).toStdString());
  }
}

TEST(CaseFileName, LongNamesAreCutOnACharacterBoundary) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  std::string typed;
  for (int i = 0; i < 130; ++i) typed += "甲";
  const QString path = freeCaseFileName(folder.path(), typed);
  const QString name = QFileInfo(path).completeBaseName();
  EXPECT_EQ(name, QString(66, QChar(0x7532)));  // 66 characters of 3 bytes: 198 bytes
}

TEST(CaseFileName, ATakenNameGetsTheNextNumber) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QDir dir(folder.path());
  for (const char* taken : {"王一.rtf", "王一(2).rtf"}) {
    QFile file(dir.filePath(QString::fromUtf8(taken)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  EXPECT_EQ(freeCaseFileName(folder.path(), "王一"), dir.filePath(QStringLiteral("王一(3).rtf")));
  EXPECT_EQ(freeCaseFileName(folder.path(), "王二"), dir.filePath(QStringLiteral("王二.rtf")));
}

}  // namespace
}  // namespace tess::cases
