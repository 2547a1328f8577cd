// The program folder: created and seeded on first start, left alone afterwards.
#include <QDir>
#include <QFile>
#include <QTest>

#include "details/star_help.h"
#include "options/program_folder.h"
#include "rtf/rtf_model.h"
#include "rtf/rtf_reader.h"
#include "tests/support/gui_test_environment.h"

using namespace tess;

class ProgramFolderTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { testing::freshProgramFolder(); }

  void firstStartSeedsTheShippedTexts() {
    QVERIFY(!QDir(programFolder()).exists());
    QVERIFY(ensureProgramFolder());
    const QDir folder(programFolder());
    for (const char* name : {"历次更新.rtf", "问题反馈.txt", "软件使用说明.txt"})
      QVERIFY2(QFile::exists(folder.filePath(QString::fromUtf8(name))), name);
    QVERIFY(QDir(folder.filePath(QStringLiteral("保存命例"))).exists());
    QVERIFY(QDir(folder.filePath(QStringLiteral("保存命例"))).isEmpty());
    const QStringList knowledge =
        QDir(folder.filePath(QStringLiteral("命理知识"))).entryList({QStringLiteral("*.txt")}, QDir::Files);
    QVERIFY(knowledge.size() >= 10);
    // The copies are the user's to edit.
    QFile text(folder.filePath(QStringLiteral("命理知识/") + knowledge.front()));
    QVERIFY(text.open(QIODevice::ReadWrite));
  }

  // The knowledge text on the stars is the star table's help, written as the program was built.
  void theStarsKnowledgeTextIsTheStarTablesHelp() {
    QVERIFY(ensureProgramFolder());
    QFile f(programFilePath(QStringLiteral("命理知识/14神煞.txt")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray::fromStdString(starHelpText()));
  }

  void updateHistoryIsCompleteRtfWithTheCurrentVersion() {
    QVERIFY(ensureProgramFolder());
    QFile f(programFilePath(QStringLiteral("历次更新.rtf")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const rtf::ReadResult r = rtf::readRtf(f.readAll());
    QVERIFY(r.isRtf);
    QVERIFY(r.complete);
    QVERIFY(rtf::plainText(r.document).contains(QStringLiteral("版本3.2.0    2013.2.16")));
  }

  void laterStartsKeepTheUsersChanges() {
    QVERIFY(ensureProgramFolder());
    const QString help = programFilePath(QStringLiteral("问题反馈.txt"));
    QFile edited(help);
    QVERIFY(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write("my own notes");
    edited.close();
    QDir(programFilePath(QStringLiteral("保存命例"))).removeRecursively();
    QVERIFY(ensureProgramFolder());
    QVERIFY(edited.open(QIODevice::ReadOnly));
    QCOMPARE(edited.readAll(), QByteArray("my own notes"));  // the user's text is kept
    QVERIFY(QDir(programFilePath(QStringLiteral("保存命例"))).exists());
  }

  // A folder made with only option.ini in it (an older version, a copied setting) still gets
  // every shipped text, and option.ini stays as it was.
  void eachMissingShippedTextArrives() {
    QVERIFY(QDir().mkpath(programFolder()));
    QFile options(programFilePath(QStringLiteral("option.ini")));
    QVERIFY(options.open(QIODevice::WriteOnly));
    options.write("字体=黑体\r\n");
    options.close();
    QVERIFY(ensureProgramFolder());
    for (const char* name : {"历次更新.rtf", "问题反馈.txt", "软件使用说明.txt"})
      QVERIFY2(QFile::exists(programFilePath(QString::fromUtf8(name))), name);
    QVERIFY(QDir(programFilePath(QStringLiteral("命理知识")))
                .entryList({QStringLiteral("*.txt")}, QDir::Files).size() >= 10);
    QVERIFY(options.open(QIODevice::ReadOnly));
    QCOMPARE(options.readAll(), QByteArray("字体=黑体\r\n"));

    const QString help = programFilePath(QStringLiteral("问题反馈.txt"));
    QVERIFY(QFile::remove(help));
    QVERIFY(ensureProgramFolder());
    QVERIFY(QFile::exists(help));
  }
};

QTEST_MAIN(ProgramFolderTest)
#include "program_folder_qtest.moc"
