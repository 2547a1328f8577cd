// The desktop program's command line: which files it names, and how the main window opens them
// once started (after the update history, a file that cannot be read told, never fatal).
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "documents/files/document_files.h"
#include "documents/report_document.h"
#include "frame/command_line.h"
#include "frame/main_window.h"
#include "io/native_path.h"
#include "options/program_folder.h"
#include "tests/support/gui_test_environment.h"

using namespace tess;

// Each slot is a QtTest case; initTestCase runs once before all of them, so every case starts
// after testing::freshProgramFolder has run.
class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::freshProgramFolder(); }

  // Each row pairs the arguments that follow the program name with the expected file list.
  // Relative names are resolved against the current directory as it is when the rows are built, so
  // the directory must not change between building the rows and running the case.
  void namedFilesBecomeAbsolutePaths_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    const QString here = QDir::currentPath();
    QTest::newRow("none") << QStringList{} << QStringList{};
    QTest::newRow("relative") << QStringList{QStringLiteral("某君.rtf")}
                              << QStringList{here + QString::fromUtf8("/某君.rtf")};
    // Both arguments keep their order, and the second is cleaned so that /tmp/x/../a.rtf becomes
    // /tmp/a.rtf.
    QTest::newRow("absolute, in order")
        << QStringList{QStringLiteral("/tmp/b.txt"), QStringLiteral("/tmp/x/../a.rtf")}
        << QStringList{QStringLiteral("/tmp/b.txt"), QStringLiteral("/tmp/a.rtf")};
    // A file URL is percent-decoded into a local path, and the decoded bytes are read as UTF-8.
    QTest::newRow("file URL") << QStringList{QStringLiteral("file:///tmp/%E5%91%BD.rtf")}
                              << QStringList{QString::fromUtf8("/tmp/命.rtf")};
    // After -- a name that begins with a dash is taken as a file, not an option, and is made
    // absolute like any other relative name.
    QTest::newRow("dash name after --")
        << QStringList{QStringLiteral("--"), QStringLiteral("-a.rtf")}
        << QStringList{here + QStringLiteral("/-a.rtf")};
    // An empty argument names no file, so the list stays empty.
    QTest::newRow("empty argument") << QStringList{QString()} << QStringList{};
  }

  void namedFilesBecomeAbsolutePaths() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    // The program name is put in front, as argv would have it; the expected lists show that this
    // first entry is never taken as a file.
    QCOMPARE(parseCommandLine(QStringList{QStringLiteral("tessarimbolux")} + arguments).files, files);
  }

  // A name in GBK (张三 is D5C5 C8FD) reaches the program as bytes and must stay those bytes.
  void namesThatAreNotUtf8KeepTheirBytes() {
    QByteArray program("tessarimbolux"), named("/tmp/\xD5\xC5\xC8\xFD.rtf"),
        url("file:///tmp/%D5%C5%C8%FD%FF.rtf");
    // The count passed below is 3, so the trailing nullptr only follows the C main convention.
    char* argv[] = {program.data(), named.data(), url.data(), nullptr};
    // The argc/argv overload receives the bytes as given, before any conversion to QString.
    const QStringList files = parseCommandLine(3, argv).files;
    QCOMPARE(files.size(), 2);
    // nativePath returns the exact bytes, while displayPath gives the decoded text shown to the
    // user.
    QCOMPARE(nativePath(files[0]), named);
    QCOMPARE(displayPath(files[0]), QString::fromUtf8("/tmp/张三.rtf"));
    // The URL decodes to a trailing 0xFF that forms no character. The native path keeps that byte,
    // and the shown name replaces it with U+FFFD.
    QCOMPARE(nativePath(files[1]), QByteArray("/tmp/\xD5\xC5\xC8\xFD\xFF.rtf"));
    QCOMPARE(displayPath(files[1]), QString::fromUtf8("/tmp/张三\uFFFD.rtf"));
  }

  // At startup the update history opens first and the named files follow in order. The unreadable
  // file raises a single error through showError and does not stop the files after it.
  void namedFilesOpenAfterTheUpdateHistory() {
    QVERIFY(ensureProgramFolder());
    QTemporaryDir dir;
    const QString rtfPath = dir.filePath(QStringLiteral("a.rtf"));
    const QString txtPath = dir.filePath(QString::fromUtf8("命例.txt"));
    const QString missing = dir.filePath(QStringLiteral("missing.rtf"));
    {
      QFile f(rtfPath);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("{\\rtf1\\ansi one}");
    }
    {
      QFile f(txtPath);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("two\r\n");
    }

    MainWindow window;
    QStringList errors;
    FileDialogs dialogs = standardFileDialogs();
    // The error is collected instead of shown, so the case never blocks on a modal box.
    dialogs.showError = [&errors](QWidget*, const QString&, const QString& message) { errors << message; };
    (new DocumentFiles(window, dialogs))->install();
    window.startUp({});
    // openWhenStarted runs after startUp and before show. The files are loaded later, which is why
    // the count is polled with QTRY_COMPARE.
    window.openWhenStarted({rtfPath, missing, txtPath});
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Three documents: the update history plus the two readable files, since missing.rtf adds
    // none.
    QTRY_COMPARE(window.documents().size(), 3);

    QStringList captions;
    for (ReportDocument* d : window.documents()) captions << d->caption();
    QCOMPARE(captions, (QStringList{programFilePath(QString::fromUtf8(kUpdateHistoryFile)), rtfPath,
                                    txtPath}));
    // The last file that opens becomes the active document.
    QCOMPARE(window.activeDocument()->caption(), txtPath);
    // The CRLF line ending is read back as a single newline.
    QCOMPARE(window.activeDocument()->editor()->toPlainText(), QStringLiteral("two\n"));
    QCOMPARE(window.currentDocumentPath(), txtPath);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(QStringLiteral("missing.rtf")));
  }
};

QTEST_MAIN(CommandLineTest)
#include "command_line_qtest.moc"
