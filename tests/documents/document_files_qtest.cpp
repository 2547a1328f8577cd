// The file commands with their dialogs answered by the test: what Save writes and when it
// asks, currentDocumentPath across documents, overwrite and cancel, atomic-save failures,
// unreadable files, the sizes of opened files, printing and the word processor.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "cases/case_file_name.h"
#include "commands/command_dispatcher.h"
#include "documents/files/document_files.h"
#include "documents/recent_files.h"
#include "documents/report_document.h"
#include "frame/folder_menus.h"
#include "frame/main_window.h"
#include "io/native_path.h"
#include "options/program_folder.h"
#include "rtf/rtf_reader.h"
#include "rtf/rtf_textdocument.h"
#include "rtf/rtf_writer.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/gui_test_environment.h"

using namespace tess;
using tess::cases::safeFileName;

namespace {

// What the fake dialogs were asked and are to answer.
struct Script {
  QString saveAnswer;   // returned by the save dialog ("" = cancel); "=" returns the proposal
  bool overwrite = true;
  QString openAnswer;
  int saveDialogs = 0;
  QString saveTitle, proposed;
  QStringList overwriteAsked, errors;
  std::function<bool(QPrinter&, bool)> print = [](QPrinter&, bool) { return false; };
  QStringList installed;  // programs findProgram knows
  QList<QStringList> started;
  QStringList asked;      // questions put with Yes/No(/Cancel)
  Answer answer = Answer::Yes;
};

FileDialogs fakeDialogs(Script& s) {
  FileDialogs d;
  d.openFile = [&s](QWidget*, const QString&, const QString&) { return s.openAnswer; };
  d.saveFile = [&s](QWidget*, const QString& title, const QString& proposed) {
    ++s.saveDialogs;
    s.saveTitle = title;
    s.proposed = proposed;
    return s.saveAnswer == QLatin1String("=") ? proposed : s.saveAnswer;
  };
  d.confirmOverwrite = [&s](QWidget*, const QString& path) {
    s.overwriteAsked << path;
    return s.overwrite;
  };
  d.showError = [&s](QWidget*, const QString&, const QString& message) { s.errors << message; };
  d.print = [&s](QWidget*, QPrinter& printer, bool hasSelection) { return s.print(printer, hasSelection); };
  d.findProgram = [&s](const QString& name) {
    return s.installed.contains(name) ? QStringLiteral("/opt/bin/") + name : QString();
  };
  d.startDetached = [&s](const QString& program, const QStringList& arguments) {
    s.started << (QStringList{program} + arguments);
    return true;
  };
  d.ask = [&s](QWidget*, const QString&, const QString& question, bool) {
    s.asked << question;
    return s.answer;
  };
  return d;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QString rtfText(const QString& path) { return rtf::plainText(rtf::readRtf(readAll(path)).document); }

}  // namespace

class DocumentFilesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<MainWindow> window_;
  DocumentFiles* files_ = nullptr;
  Script script_;
  QTemporaryDir temp_;

  QString tempPath(const char* name) const { return temp_.filePath(QString::fromUtf8(name)); }

  ReportDocument* newReport(const QString& caption, const QString& text) {
    ReportDocument* d = window_->loadNewDoc();
    d->setCaption(caption);
    d->editor()->setPlainText(text);
    return d;
  }

  void activate(ReportDocument* d) { window_->mdiArea()->setActiveSubWindow(window_->subWindowOf(d)); }

 private slots:
  void initTestCase() {
    // A folder of this run's own: other runs of this test may be going on at the same time.
    testing::freshProgramFolder();
    QVERIFY(temp_.isValid());
  }

  void cleanupTestCase() { QDir(programFolder()).removeRecursively(); }

  void init() {
    QDir(programFolder()).removeRecursively();
    QVERIFY(ensureProgramFolder());
    script_ = Script{};
    window_ = std::make_unique<MainWindow>();
    files_ = new DocumentFiles(*window_, fakeDialogs(script_));
    files_->install();
  }

  void cleanup() { window_.reset(); }

  void newReportIsProposedInTheCaseLibraryAndSavedAsRtf() {
    ReportDocument* d = newReport(QString::fromUtf8("某君"), QString::fromUtf8("四柱:甲子"));
    script_.saveAnswer = QStringLiteral("=");
    window_->commands().dispatch(QStringLiteral("miFSave"));
    QCOMPARE(script_.saveTitle, QString::fromUtf8("保存"));
    QCOMPARE(script_.proposed, programFilePath(QString::fromUtf8("保存命例/某君")));
    const QString saved = script_.proposed + QStringLiteral(".rtf");
    QVERIFY(rtf::looksLikeRtf(readAll(saved)));
    QCOMPARE(rtfText(saved), QString::fromUtf8("四柱:甲子"));
    QCOMPARE(d->caption(), saved);
    QCOMPARE(window_->currentDocumentPath(), saved);
    QCOMPARE(window_->statusMessage(), QString::fromUtf8("文件已保存！"));
    QVERIFY(!d->hasUnsavedChanges());

    // Saving again at once writes to the same file without a dialog.
    d->editor()->append(QStringLiteral("more"));
    window_->setStatusMessage(QString());
    window_->commands().dispatch(QStringLiteral("miFSave"));
    QCOMPARE(script_.saveDialogs, 1);
    QCOMPARE(rtfText(saved), QString::fromUtf8("四柱:甲子\r\nmore"));
    QCOMPARE(window_->statusMessage(), QString::fromUtf8("文件已保存！"));
  }

  void proposedNamesCannotLeaveTheCaseLibrary_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    QTest::newRow("name") << QString::fromUtf8("某君") << QString::fromUtf8("某君");
    QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("a_b");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a_b");
    QTest::newRow("control") << QStringLiteral("x\ty\n") << QStringLiteral("x_y_");
    QTest::newRow("reserved") << QStringLiteral("a:b*c?\"<>|") << QStringLiteral("a_b_c_____");
    QTest::newRow("parent") << QStringLiteral("../../etc/passwd") << QString();
    QTest::newRow("dots") << QStringLiteral("...") << QStringLiteral("_");
    QTest::newRow("empty") << QString() << QString::fromUtf8("文档");
    // Long names are cut to 200 bytes of UTF-8 on a character boundary: 130 Chinese characters
    // (390 bytes) would not fit a file system's 255, and a cut must not split an emoji.
    QTest::newRow("long chinese") << QString(130, QChar(0x7532)) << QString(66, QChar(0x7532));
    QString emoji = QStringLiteral("a");
    QString kept = QStringLiteral("a");
    for (int i = 0; i < 99; ++i) emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
    for (int i = 0; i < 49; ++i) kept += QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("emoji") << emoji << kept;
  }
  void proposedNamesCannotLeaveTheCaseLibrary() {
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    const QString name = safeFileName(caption);
    if (!expected.isEmpty()) QCOMPARE(name, expected);
    QVERIFY(name.toUtf8().size() <= 200);
    QVERIFY(name.isValidUtf16());
    QVERIFY(!name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String("..")));
    QVERIFY(!name.startsWith(u'.'));
    const QString cases = programFilePath(QString::fromUtf8("保存命例"));
    QCOMPARE(QFileInfo(QDir(cases).filePath(name)).absolutePath(), cases);
  }

  void textFileSavesAsPlainTextAndSaveAsTxtToo() {
    const QString a = tempPath("a.txt");
    writeAll(a, QByteArray("\xbc\xd7\xd2\xd2\r\n\xb1\xfb"));  // 甲乙 丙 in GBK
    ReportDocument* d = files_->openDocumentFile(a);
    QVERIFY(d);
    QCOMPARE(d->editor()->toPlainText(), QString::fromUtf8("甲乙\n丙"));  // GBK file decoded
    window_->commands().dispatch(QStringLiteral("miFSave"));
    QCOMPARE(script_.saveDialogs, 0);
    QCOMPARE(readAll(a), QString::fromUtf8("甲乙\r\n丙").toUtf8());
    // Save As to b.txt also writes plain text.
    script_.saveAnswer = tempPath("b.txt");
    window_->commands().dispatch(QStringLiteral("miFSaveAs"));
    QCOMPARE(script_.saveTitle, QString::fromUtf8("另存为..."));
    QCOMPARE(readAll(tempPath("b.txt")), QString::fromUtf8("甲乙\r\n丙").toUtf8());
    QCOMPARE(window_->currentDocumentPath(), tempPath("b.txt"));
  }

  void saveAsksWhenAnotherDocumentWasOpenedSince() {
    writeAll(tempPath("a.rtf"), "{\\rtf1 a}");
    writeAll(tempPath("b.rtf"), "{\\rtf1 b}");
    ReportDocument* a = files_->openDocumentFile(tempPath("a.rtf"));
    ReportDocument* b = files_->openDocumentFile(tempPath("b.rtf"));
    QVERIFY(a && b);
    QCOMPARE(window_->currentDocumentPath(), tempPath("b.rtf"));
    activate(a);
    QCOMPARE(window_->activeDocument(), a);
    script_.saveAnswer = QString();  // the dialog is shown; the user cancels
    window_->commands().dispatch(QStringLiteral("miFSave"));
    QCOMPARE(script_.saveDialogs, 1);
    QCOMPARE(script_.proposed, tempPath("a.rtf"));  // a file's own path is proposed
    QCOMPARE(readAll(tempPath("a.rtf")), QByteArray("{\\rtf1 a}"));
    QVERIFY(window_->statusMessage() != QString::fromUtf8("文件已保存！"));
  }

  void overwriteAnsweredNoWritesNothing() {
    writeAll(tempPath("old.rtf"), "old");
    ReportDocument* d = newReport(QStringLiteral("文档1"), QStringLiteral("new"));
    script_.saveAnswer = tempPath("old.rtf");
    script_.overwrite = false;
    QVERIFY(!files_->saveAs(*d));
    QCOMPARE(script_.overwriteAsked, QStringList{tempPath("old.rtf")});
    QCOMPARE(readAll(tempPath("old.rtf")), QByteArray("old"));
    QCOMPARE(d->caption(), QStringLiteral("文档1"));
    QVERIFY(window_->currentDocumentPath().isEmpty());
    script_.overwrite = true;
    QVERIFY(files_->saveAs(*d));
    QCOMPARE(rtfText(tempPath("old.rtf")), QStringLiteral("new"));
  }

  void cancelledDialogChangesNothing() {
    ReportDocument* d = newReport(QStringLiteral("x"), QStringLiteral("y"));
    QVERIFY(!files_->save(*d));
    QCOMPARE(d->caption(), QStringLiteral("x"));
    QVERIFY(window_->statusMessage() != QString::fromUtf8("文件已保存！"));
  }

  void upperCaseExtensionsSaveToo() {
    writeAll(tempPath("UP.RTF"), "{\\rtf1 up}");
    writeAll(tempPath("UP.TXT"), "up");
    for (const char* name : {"UP.RTF", "UP.TXT"}) {
      ReportDocument* d = files_->openDocumentFile(tempPath(name));
      QVERIFY(d);
      d->editor()->setPlainText(QStringLiteral("changed"));
      window_->setStatusMessage(QString());
      QVERIFY(files_->save(*d));
      QCOMPARE(window_->statusMessage(), QString::fromUtf8("文件已保存！"));
    }
    QCOMPARE(script_.saveDialogs, 0);
    QCOMPARE(rtfText(tempPath("UP.RTF")), QStringLiteral("changed"));
    QCOMPARE(readAll(tempPath("UP.TXT")), QByteArray("changed"));
  }

  // Tests run as root, where permissions stop no write: the failures are made with a parent
  // that is a regular file and with a target that is a folder.
  void failedSaveIsToldAndNeverReportedAsSaved() {
    writeAll(tempPath("plain"), "x");
    QDir().mkpath(tempPath("folder.rtf"));
    ReportDocument* d = newReport(QStringLiteral("文档1"), QStringLiteral("text"));
    d->editor()->insertPlainText(QStringLiteral(" typed"));
    for (const QString& target : {tempPath("plain") + QStringLiteral("/x.rtf"), tempPath("folder.rtf")}) {
      script_.errors.clear();
      script_.saveAnswer = target;
      QVERIFY(!files_->saveAs(*d));
      QCOMPARE(script_.errors.size(), 1);
      QVERIFY(script_.errors[0].contains(QDir::toNativeSeparators(target)));
      QCOMPARE(d->caption(), QStringLiteral("文档1"));
      QVERIFY(window_->currentDocumentPath().isEmpty());
      QVERIFY(window_->statusMessage() != QString::fromUtf8("文件已保存！"));
      QVERIFY(d->hasUnsavedChanges());
    }
    QCOMPARE(readAll(tempPath("plain")), QByteArray("x"));
    QVERIFY(QFileInfo(tempPath("folder.rtf")).isDir());
    QCOMPARE(QDir(temp_.path()).entryList({QStringLiteral("*.tmp"), QStringLiteral("*~")}, QDir::Files).size(), 0);
  }

  // A report of 10 KB on a disk that fills up: the old file stays, the failure is told, and the
  // document is not marked saved. The save runs in a child process whose files may not grow
  // past 1 KB, which fails the way a full disk does.
  void fullDiskKeepsTheOldFile() {
    const QString path = tempPath("full.rtf");
    ReportDocument* d = newReport(QStringLiteral("x"), QStringLiteral("old"));
    script_.saveAnswer = path;
    QVERIFY(files_->saveAs(*d));
    const QByteArray before = readAll(path);
    d->editor()->insertPlainText(QString(10'000, u'x'));  // typed: the document has changes
    window_->setStatusMessage(QString());
    const int saved = testing::runWithFileSizeLimit(1024, [&] {
      return files_->save(*d) && !d->hasUnsavedChanges() && script_.errors.isEmpty();
    });
    QCOMPARE(saved, 0);
    QCOMPARE(readAll(path), before);
    const int told = testing::runWithFileSizeLimit(1024, [&] {
      return !files_->save(*d) && script_.errors.size() == 1 && d->hasUnsavedChanges() &&
             window_->statusMessage() != QString::fromUtf8("文件已保存！");
    });
    QCOMPARE(told, 1);
  }

  // The recent-files list on a full disk: the old list stays, and the failure is shown once rather
  // than after every file opened. The opens run in a child process whose files may not grow past
  // the list's present size.
  void recentListOnAFullDiskKeepsTheOldListAndSaysSoOnce() {
    const QString list = programFilePath(QString::fromUtf8(kRecentFilesName));
    for (const char* name : {"a.rtf", "b.rtf", "c.rtf"}) writeAll(tempPath(name), "{\\rtf1 x}");
    QVERIFY(files_->openDocumentFile(tempPath("a.rtf")));
    const QByteArray before = readAll(list);
    QVERIFY(before.contains("a.rtf"));
    const int told = testing::runWithFileSizeLimit(rlim_t(before.size()), [&] {
      return files_->openDocumentFile(tempPath("b.rtf")) && files_->openDocumentFile(tempPath("c.rtf")) &&
             script_.errors.size() == 1 && script_.errors[0].contains(QDir::toNativeSeparators(list));
    });
    QCOMPARE(told, 1);
    QCOMPARE(readAll(list), before);
    QCOMPARE(QDir(programFolder()).entryList({QString::fromUtf8(kRecentFilesName) + u'*'}, QDir::Files | QDir::Hidden),
             QStringList{QString::fromUtf8(kRecentFilesName)});
  }

  // A typed name that is the path of a file stays a caption: nothing writes to that file, and
  // Save As proposes the case library.
  void captionThatLooksLikeAPathNamesNoFile() {
    const QString victim = tempPath("victim.rtf");
    writeAll(victim, "precious");
    ReportDocument* d = newReport(victim, QStringLiteral("report"));
    script_.installed = {QStringLiteral("soffice")};
    script_.saveAnswer = QString();  // the save dialog is cancelled
    window_->commands().dispatch(QStringLiteral("miFPrintWord"));
    QCOMPARE(script_.saveDialogs, 1);
    QVERIFY(script_.proposed.startsWith(programFilePath(QString::fromUtf8("保存命例/"))));
    QVERIFY(script_.started.isEmpty());
    window_->commands().dispatch(QStringLiteral("miFSave"));
    QCOMPARE(script_.saveDialogs, 2);
    QCOMPARE(readAll(victim), QByteArray("precious"));
    QVERIFY(d->filePath().isEmpty());
  }

  // A paragraph of 200,000 characters without a word boundary took minutes to lay out; such a
  // document wraps anywhere. Ordinary documents keep wrapping at word boundaries.
  void longParagraphsWrapAnywhere() {
    const QString longFile = tempPath("long.rtf");
    writeAll(longFile, "{\\rtf1 " + QByteArray(200'000, 'a') + "\\par short}");
    ReportDocument* d = files_->openDocumentFile(longFile);
    QVERIFY(d);
    QCOMPARE(d->editor()->wordWrapMode(), QTextOption::WrapAnywhere);
    const QString shortFile = tempPath("short.rtf");
    writeAll(shortFile, "{\\rtf1 a few words\\par more}");
    ReportDocument* e = files_->openDocumentFile(shortFile);
    QVERIFY(e);
    QCOMPARE(e->editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  }

  // A paragraph that becomes long while the document is open (a pasted word of thousands of
  // letters) wraps anywhere too, switched before the change is laid out.
  void aLongWordAddedLaterWrapsAnywhere() {
    ReportDocument* d = newReport(QString::fromUtf8("某君"), QStringLiteral("short"));
    QCOMPARE(d->editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextCursor end(d->editor()->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QString(3000, u'x'));
    QCOMPARE(d->editor()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    end.insertText(QString(1001, u'y'));
    QCOMPARE(d->editor()->wordWrapMode(), QTextOption::WrapAnywhere);
  }

  void unreadableFilesLeaveNoWindow_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");  // null: the file does not exist
    QTest::newRow("missing") << QStringLiteral("gone.rtf") << QByteArray();
    QTest::newRow("not rtf") << QStringLiteral("fake.rtf") << QByteArray("PK\x03\x04 not rtf");
    QTest::newRow("folder") << QStringLiteral("dir.txt") << QByteArray();
    QTest::newRow("device") << QStringLiteral("zero.rtf") << QByteArray();
  }
  void unreadableFilesLeaveNoWindow() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    const QString path = temp_.filePath(name);
    if (!content.isNull()) writeAll(path, content);
    if (name == QLatin1String("dir.txt")) QDir().mkpath(path);
    if (name == QLatin1String("zero.rtf")) QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    window_->setCurrentDocumentPath(QStringLiteral("/before"));
    const int windows = window_->mdiArea()->subWindowList().size();
    QVERIFY(!files_->openDocumentFile(path));
    QCOMPARE(window_->mdiArea()->subWindowList().size(), windows);
    QCOMPARE(script_.errors.size(), 1);
    QVERIFY(script_.errors[0].contains(QDir::toNativeSeparators(path)));
    QCOMPARE(window_->currentDocumentPath(), QStringLiteral("/before"));
  }

  // 张三.rtf named in GBK (D5C5 C8FD), as a Chinese system wrote it, and one whose name holds a
  // byte (FF) that is no GB18030 either: opened by their bytes, shown decoded, saved in place.
  void documentsNamedInGbkOpenAndSaveUnderTheirOwnNames() {
    char made[] = "/tmp/tess_gbk_documents_XXXXXX";
    QVERIFY(::mkdtemp(made));
    const QByteArray folder(made);
    const QByteArray zhang = folder + "/\xD5\xC5\xC8\xFD.rtf", broken = folder + "/\xD5\xC5\xC8\xFD\xFF.rtf";
    for (const QByteArray& name : {zhang, broken}) {
      FILE* f = std::fopen(name.constData(), "wb");
      QVERIFY(f);
      std::fputs("{\\rtf1\\ansi old text}", f);
      std::fclose(f);
    }
    const auto rawText = [](const QByteArray& name) {
      QFile f;
      FILE* c = std::fopen(name.constData(), "rb");
      if (!c || !f.open(c, QIODevice::ReadOnly)) return QString();
      const QString text = rtf::plainText(rtf::readRtf(f.readAll()).document);
      f.close();
      std::fclose(c);
      return text;
    };

    ReportDocument* d = files_->openDocumentFile(pathFromNative(zhang));
    QVERIFY2(d, qPrintable(script_.errors.join(u'\n')));
    QCOMPARE(d->caption(), QString::fromUtf8(folder) + QString::fromUtf8("/张三.rtf"));
    QCOMPARE(d->shownName(), QString::fromUtf8("张三.rtf"));
    QCOMPARE(d->editor()->toPlainText(), QStringLiteral("old text"));
    d->editor()->setPlainText(QStringLiteral("new text"));
    activate(d);
    window_->commands().dispatch(QStringLiteral("miFSave"));
    QCOMPARE(window_->statusMessage(), QString::fromUtf8(kSavedMessage));
    QCOMPARE(script_.saveDialogs, 0);
    QCOMPARE(rawText(zhang), QStringLiteral("new text"));
    const std::vector<FolderEntry> left = listRegularFiles(QString::fromUtf8(folder));
    QCOMPARE(left.size(), size_t(2));  // no second file under a decoded name, no temporary one
    QCOMPARE(nativePath(left[0].name) + nativePath(left[1].name),
             QByteArray("\xD5\xC5\xC8\xFD.rtf\xD5\xC5\xC8\xFD\xFF.rtf"));

    // The recent list keeps the bytes across starts, and shows the name decoded.
    QCOMPARE(nativePath(files_->recentFiles().value(0)), zhang);
    const QStringList stored = readRecentFiles(programFilePath(QString::fromUtf8(kRecentFilesName)));
    QCOMPARE(nativePath(stored.value(0)), zhang);

    ReportDocument* other = files_->openDocumentFile(pathFromNative(broken));
    QVERIFY2(other, qPrintable(script_.errors.join(u'\n')));
    QCOMPARE(other->shownName(), QString::fromUtf8("张三\uFFFD.rtf"));

    // The folder menus list them, captioned as people read them.
    const QStringList listed = listFolderMenuFiles(QString::fromUtf8(folder), QStringLiteral(".rtf"));
    QCOMPARE(listed.size(), 2);
    QCOMPARE(folderMenuCaption(listed[0]), QString::fromUtf8("张三"));
    QCOMPARE(nativePath(QString::fromUtf8(folder) + u'/' + listed[1]), broken);

    for (const QByteArray& name : {zhang, broken}) std::remove(name.constData());
    ::rmdir(folder.constData());
  }

  void openedFilesAreTwelvePointsOpenKeepsSizes() {
    writeAll(tempPath("big.rtf"),
             "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\viewbksp1{\\*\\background{\\shp{\\*\\shpinst{\\sp{\\sn fillColor}"
             "{\\sv 13625548}}}}}\\f0\\fs40 big\\par\\fs16 small}");
    ReportDocument* d = files_->openDocumentFile(tempPath("big.rtf"));
    QVERIFY(d);
    QCOMPARE(d->backgroundColor(), QColor(204, 232, 207));  // the page colour comes along
    QCOMPARE(d->editor()->palette().color(QPalette::Base), QColor(204, 232, 207));
    QCOMPARE(d->caption(), tempPath("big.rtf"));
    for (QTextBlock b = d->editor()->document()->begin(); b.isValid(); b = b.next())
      for (auto it = b.begin(); !it.atEnd(); ++it) QCOMPARE(it.fragment().charFormat().fontPointSize(), 12.0);
    QCOMPARE(d->editor()->textCursor().position(), 0);
    QVERIFY(!d->editor()->textCursor().hasSelection());

    script_.openAnswer = tempPath("big.rtf");
    window_->setCurrentDocumentPath(QString());
    window_->commands().dispatch(QStringLiteral("miFOpen"));
    ReportDocument* kept = window_->activeDocument();
    QVERIFY(kept && kept != d);
    QCOMPARE(kept->editor()->document()->firstBlock().begin().fragment().charFormat().fontPointSize(), 20.0);
    QCOMPARE(window_->currentDocumentPath(), tempPath("big.rtf"));
    QVERIFY(!kept->hasUnsavedChanges());

    script_.openAnswer = QString();  // cancelled: nothing opens
    const int windows = window_->mdiArea()->subWindowList().size();
    window_->commands().dispatch(QStringLiteral("miFOpen"));
    QCOMPARE(window_->mdiArea()->subWindowList().size(), windows);
  }

  void helpDocumentsOpenOnlyWhenPresent() {
    const int windows = window_->mdiArea()->subWindowList().size();
    QFile::remove(programFilePath(QString::fromUtf8("问题反馈.txt")));
    window_->commands().dispatch(QStringLiteral("miHQuestionF"));
    QCOMPARE(window_->mdiArea()->subWindowList().size(), windows);
    QVERIFY(script_.errors.isEmpty());
    writeAll(programFilePath(QString::fromUtf8("问题反馈.txt")), QString::fromUtf8("问题").toUtf8());
    window_->commands().dispatch(QStringLiteral("miHQuestionF"));
    QVERIFY(window_->activeDocument());
    QCOMPARE(window_->activeDocument()->editor()->toPlainText(), QString::fromUtf8("问题"));
  }

  void printPresetsTheSelectionAndPrintsToPdf() {
    ReportDocument* d = newReport(QStringLiteral("p"), QStringLiteral("first line\nsecond line"));
    QTextCursor c = d->editor()->textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    d->editor()->setTextCursor(c);
    QList<QPrinter::PrintRange> presets;
    const QString pdf = tempPath("out.pdf");
    script_.print = [&](QPrinter& printer, bool) {
      presets << printer.printRange();
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    };
    window_->commands().dispatch(QStringLiteral("miFPrint"));
    QVERIFY(QFileInfo(pdf).size() > 0);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (!pdftotext.isEmpty()) {
      QProcess p;
      p.start(pdftotext, {pdf, QStringLiteral("-")});
      QVERIFY(p.waitForFinished(20000));
      const QString text = QString::fromUtf8(p.readAllStandardOutput());
      // "fi" may come out as a ligature
      QVERIFY2(text.contains(QStringLiteral("rst")) && !text.contains(QStringLiteral("second")),
               qPrintable(text));
    }
    c.clearSelection();
    d->editor()->setTextCursor(c);
    window_->commands().dispatch(QStringLiteral("miFPrint"));
    QCOMPARE(presets, (QList<QPrinter::PrintRange>{QPrinter::Selection, QPrinter::AllPages}));
  }

  void wordProcessorGetsTheSavedFile() {
    ReportDocument* d = newReport(QString::fromUtf8("某君"), QStringLiteral("x"));
    script_.saveAnswer = QString();  // an unsaved report asks for a name; cancelling ends it
    window_->commands().dispatch(QStringLiteral("miFPrintWord"));
    QCOMPARE(script_.saveDialogs, 1);
    QVERIFY(script_.started.isEmpty());

    script_.saveAnswer = QStringLiteral("=");
    script_.installed = {QStringLiteral("soffice"), QStringLiteral("xdg-open")};
    window_->commands().dispatch(QStringLiteral("miFPrintWord"));
    const QString saved = programFilePath(QString::fromUtf8("保存命例/某君.rtf"));
    QCOMPARE(script_.started, (QList<QStringList>{{QStringLiteral("/opt/bin/soffice"), QStringLiteral("--writer"), saved}}));
    QCOMPARE(rtfText(saved), QStringLiteral("x"));

    script_.installed = {QStringLiteral("xdg-open")};
    window_->commands().dispatch(QStringLiteral("miFPrintWord"));
    QCOMPARE(script_.started.last(), (QStringList{QStringLiteral("/opt/bin/xdg-open"), saved}));
    QCOMPARE(script_.saveDialogs, 2);  // the document has its file now

    script_.installed.clear();
    window_->commands().dispatch(QStringLiteral("miFPrintWord"));
    QVERIFY(window_->statusMessage().contains(QDir::toNativeSeparators(saved)));
    Q_UNUSED(d);
  }

  // An opened file goes to the word processor as it is on disk; changes are written only when
  // the user says so, and a missing word processor is told in a message.
  void wordProcessorGetsAnUnchangedFileAsItIs() {
    const QString path = tempPath("writer.rtf");
    const QByteArray original = "{\\rtf1\\ansi{\\trowd\\cellx1000 a\\cell\\row}x\\par}";
    writeAll(path, original);
    ReportDocument* d = files_->openDocumentFile(path);
    QVERIFY(d);
    script_.installed = {QStringLiteral("soffice")};
    window_->commands().dispatch(QStringLiteral("miFPrintWord"));
    QCOMPARE(readAll(path), original);
    QVERIFY(script_.asked.isEmpty());
    QCOMPARE(script_.started.size(), 1);

    d->editor()->textCursor().insertText(QStringLiteral("changed "));
    script_.answer = Answer::Cancel;
    window_->commands().dispatch(QStringLiteral("miFPrintWord"));
    QCOMPARE(script_.asked.size(), 1);
    QCOMPARE(script_.started.size(), 1);
    script_.answer = Answer::No;
    window_->commands().dispatch(QStringLiteral("miFPrintWord"));
    QCOMPARE(readAll(path), original);
    QCOMPARE(script_.started.size(), 2);
    script_.answer = Answer::Yes;
    window_->commands().dispatch(QStringLiteral("miFPrintWord"));
    QVERIFY(rtfText(path).startsWith(QStringLiteral("changed ")));
    QVERIFY(!d->hasUnsavedChanges());
    QCOMPARE(script_.started.size(), 3);

    script_.installed.clear();
    window_->commands().dispatch(QStringLiteral("miFPrintWord"));
    QCOMPARE(script_.errors.size(), 1);
    QVERIFY(script_.errors.front().startsWith(QString::fromUtf8("无法启动文字处理程序")));
  }

  // Save As to a text file asks once; the document then saves as text without asking again.
  void saveAsTextAsksOnceAndStaysText() {
    ReportDocument* d = newReport(QString::fromUtf8("某君"), QString::fromUtf8("甲子"));
    const QString txt = tempPath("plain.txt");
    script_.saveAnswer = txt;
    script_.answer = Answer::No;
    window_->commands().dispatch(QStringLiteral("miFSaveAs"));
    QCOMPARE(script_.asked, QStringList{QString::fromUtf8(kTextOnlyQuestion)});
    QVERIFY(!QFileInfo::exists(txt));
    QCOMPARE(d->caption(), QString::fromUtf8("某君"));
    script_.answer = Answer::Yes;
    window_->commands().dispatch(QStringLiteral("miFSaveAs"));
    QCOMPARE(readAll(txt), QByteArray("甲子"));
    QCOMPARE(d->caption(), txt);
    d->editor()->textCursor().insertText(QStringLiteral("乙"));
    window_->commands().dispatch(QStringLiteral("miFSave"));
    QCOMPARE(readAll(txt), QByteArray("乙甲子"));
    window_->commands().dispatch(QStringLiteral("miFSaveAs"));  // already text: no question
    QCOMPARE(script_.asked.size(), 2);
  }

  // A failed save says so in the status bar and in Chinese, not with the system's English text.
  void failedSaveIsToldInTheStatusBar() {
    const QString notAFolder = tempPath("not-a-folder");
    writeAll(notAFolder, "x");
    newReport(QString::fromUtf8("某君"), QStringLiteral("x"));
    window_->setStatusMessage(QString::fromUtf8(kSavedMessage));
    script_.saveAnswer = notAFolder + QStringLiteral("/a.rtf");
    window_->commands().dispatch(QStringLiteral("miFSaveAs"));
    QCOMPARE(window_->statusMessage(), QString::fromUtf8(kNotSavedMessage));
    QCOMPARE(script_.errors.size(), 1);
    QVERIFY2(script_.errors.front().contains(QString::fromUtf8("同名文件占了文件夹的位置")),
             qPrintable(script_.errors.front()));
  }

  // A report whose case record the case library rewrote (new tags) while it was open: the
  // change is noticed, saving asks first, and a save keeps the library's case record with the
  // text typed here. Answered No, nothing is written.
  void changedElsewhereIsAskedAndTheCaseOnDiskKept() {
    const QString path = tempPath("王一.rtf");
    {
      QTextDocument report;
      report.setPlainText(QString::fromUtf8("四柱:庚午 壬午 丙午 辛卯"));
      rtf::setCaseData(report, R"({"request":{"name":"王一"},"tags":["重要","客户A"]})");
      writeAll(path, rtf::documentToRtf(report));
    }
    ReportDocument* d = files_->openDocumentFile(path);
    QVERIFY(d);
    // The case library writes its tags into the file.
    QByteArray bytes = readAll(path);
    const auto span = rtf::findCaseData(bytes);
    QVERIFY(span);
    bytes.replace(span->begin, span->end - span->begin,
                  rtf::caseDestination(R"({"request":{"name":"王一"},"tags":["LIBTAG"]})"));
    writeAll(path, bytes);
    QTRY_VERIFY_WITH_TIMEOUT(window_->statusMessage().startsWith(QString::fromUtf8("文件已在别处修改")), 5000);

    QTextCursor end(d->editor()->document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("x"));
    script_.answer = Answer::No;
    window_->commands().dispatch(QStringLiteral("miFSave"));
    QCOMPARE(script_.asked.size(), 1);
    QVERIFY(script_.asked[0].startsWith(QString::fromUtf8("文件已在别处修改")));
    QCOMPARE(readAll(path), bytes);
    QCOMPARE(window_->statusMessage(), QString::fromUtf8("文件没有保存！"));
    QVERIFY(d->hasUnsavedChanges());

    script_.answer = Answer::Yes;
    window_->commands().dispatch(QStringLiteral("miFSave"));
    QCOMPARE(script_.asked.size(), 2);
    QCOMPARE(window_->statusMessage(), QString::fromUtf8("文件已保存！"));
    const QByteArray saved = readAll(path);
    QVERIFY(rtfText(path).endsWith(QStringLiteral("x")));
    const auto record = rtf::findCaseData(saved);
    QVERIFY(record);
    QVERIFY2(record->data.contains("LIBTAG") && !record->data.contains("重要"), record->data.constData());
    QCOMPARE(saved.count("tessarimboluxcase"), qsizetype(1));

    // Saved again with no change elsewhere: no question, and the case record stays.
    end.insertText(QStringLiteral("y"));
    window_->commands().dispatch(QStringLiteral("miFSave"));
    QCOMPARE(script_.asked.size(), 2);
    QVERIFY(rtf::findCaseData(readAll(path))->data.contains("LIBTAG"));
  }

  void documentCommandsNeedADocument() {
    for (const char* key : {"miFSave", "miFSaveAs", "miFPrint", "miFPrintWord"})
      window_->commands().dispatch(QString::fromLatin1(key));
    QCOMPARE(script_.saveDialogs, 0);
  }

  // A report saved here, opened by LibreOffice, keeps its Chinese text and pillars, the bold
  // header, the size, the red arrows and the page colour.
  void libreOfficeReadsTheSavedReport() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) QSKIP("LibreOffice (soffice) is not installed; conversion not checked");
    rtf::CharFormat plain;
    plain.family = QString::fromUtf8("宋体");
    plain.pointSize = 14;
    plain.color = QColor(0, 0, 0);
    rtf::CharFormat bold = plain;
    bold.bold = true;
    rtf::CharFormat red = plain;
    red.color = QColor(255, 0, 0);
    rtf::Document report;
    report.background = QColor(204, 232, 207);
    rtf::Paragraph header, pillars;
    rtf::appendText(header, QString::fromUtf8("求测人  某君"), bold);
    for (const char* piece : {"        庚", "↑", "    壬", "↑", "    丙△    辛↓"})
      rtf::appendText(pillars, QString::fromUtf8(piece), QString::fromUtf8(piece) == QString::fromUtf8("↑") ? red : plain);
    header.mark = bold;
    pillars.mark = plain;
    report.append(header);
    report.append(pillars);
    ReportDocument* d = window_->loadNewDoc();
    rtf::setDocumentContent(*d->editor()->document(), report);
    script_.saveAnswer = tempPath("lo.rtf");
    QVERIFY(files_->saveAs(*d));

    const auto convert = [&](const QString& to) {
      QProcess p;
      // A profile of its own, so that a running LibreOffice of the user is not disturbed.
      const QString profile = QUrl::fromLocalFile(tempPath("lo-profile")).toString();
      p.start(soffice, {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                        QStringLiteral("--convert-to"), to,
                        QStringLiteral("--outdir"), tempPath("lo"), tempPath("lo.rtf")});
      QVERIFY(p.waitForFinished(180000));
    };
    convert(QStringLiteral("txt:Text (encoded):UTF8"));
    const QString text = QString::fromUtf8(readAll(tempPath("lo/lo.txt")));
    QVERIFY2(text.contains(QString::fromUtf8("求测人  某君")) &&
                 text.contains(QString::fromUtf8("        庚↑    壬↑    丙△    辛↓")),
             qPrintable(text));
    convert(QStringLiteral("fodt"));
    const QByteArray xml = readAll(tempPath("lo/lo.fodt"));
    for (const char* expected : {"fo:background-color=\"#cce8cf\"", "fo:color=\"#ff0000\"",
                                 "fo:font-size=\"14pt\"", "fo:font-weight=\"bold\""})
      QVERIFY2(xml.contains(expected), expected);
  }
};

QTEST_MAIN(DocumentFilesTest)
#include "document_files_qtest.moc"
