// Tags and notes written into a report's case record: only what reads back is written, and a
// record that can no longer be read is replaced, never joined by a second.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cases/case_file.h"
#include "cases/case_report.h"
#include "rtf/rtf_reader.h"
#include "tests/cases/case_fixture.h"

namespace tess::cases {
namespace {

class CaseReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("王一.rtf"));
    write(testing::reportFile(testing::request(1990, 6, 10, "05", "男", "王一")));
  }
  void write(const QByteArray& bytes) {
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  }
  QByteArray bytes() const {
    QFile f(path_);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  CaseFile readBack() const { return caseFileFromBytes(path_, bytes()); }

  QTemporaryDir dir_;
  QString path_;
};

std::string chinese(std::size_t characters) {
  std::string s;
  for (std::size_t i = 0; i < characters; ++i) s += "命";
  return s;
}

// A note of 180,000 characters makes a record past the reader's limit: refused, naming the
// limit, and the document left as it was.
TEST_F(CaseReportTest, ANoteTooLongToReadBackIsRefused) {
  const QByteArray before = bytes();
  QString error;
  EXPECT_FALSE(writeTagsAndNote(path_, {"重要"}, chinese(180'000), error));
  EXPECT_TRUE(error.contains(QStringLiteral("1 MB"))) << error.toStdString();
  EXPECT_EQ(bytes(), before);
  EXPECT_FALSE(writeTagsAndNote(path_, std::vector<std::string>(40'000, "客户A客户B客户C"), "", error));
  EXPECT_EQ(bytes(), before);
}

// Whatever is accepted reads back whole, up to near the limit.
TEST_F(CaseReportTest, ALongNoteWithinTheLimitReadsBack) {
  const std::string note = chinese(100'000);
  QString error;
  ASSERT_TRUE(writeTagsAndNote(path_, {"重要", "客户A"}, note, error)) << error.toStdString();
  const CaseFile read = readBack();
  ASSERT_EQ(read.source, CaseSource::CaseRecord);
  EXPECT_EQ(read.record->note, note);
  EXPECT_EQ(read.record->tags, (std::vector<std::string>{"重要", "客户A"}));
}

// The same limit holds for a case cast into a new report (an imported case with its note).
TEST_F(CaseReportTest, ACastCaseWithATooLongNoteIsRefused) {
  CaseRecord record;
  record.request = testing::request(1990, 6, 10, "05", "男", "王一");
  record.note = chinese(180'000);
  std::string error;
  EXPECT_FALSE(caseReportRtf(record, {}, vestrel::DateTime::fromCivil(2026, 12, 12, 8, 5, 9), error));
  EXPECT_NE(error.find("1 MB"), std::string::npos) << error;
}

int occurrences(const QByteArray& haystack, const char* needle) { return int(haystack.count(needle)); }

// A damaged record (here a group inside it, which this program never writes) is replaced by
// the new one: the document holds one record, and it is the one read.
TEST_F(CaseReportTest, AnUnreadableRecordIsReplacedNotJoined) {
  QByteArray damaged = bytes();
  const auto span = rtf::findCaseData(damaged);
  ASSERT_TRUE(span);
  damaged.replace(span->begin, span->end - span->begin, "{\\*\\tessarimboluxcase {\"request\":{broken}}}");
  write(damaged);
  ASSERT_NE(readBack().source, CaseSource::CaseRecord);
  QString error;
  ASSERT_TRUE(writeTagsAndNote(path_, {"LIBTAG"}, "", error)) << error.toStdString();
  EXPECT_EQ(occurrences(bytes(), "tessarimboluxcase"), 1);
  const CaseFile read = readBack();
  ASSERT_EQ(read.source, CaseSource::CaseRecord);
  EXPECT_EQ(read.record->tags, std::vector<std::string>{"LIBTAG"});
  EXPECT_EQ(read.record->request.name, "王一");
}

}  // namespace
}  // namespace tess::cases
