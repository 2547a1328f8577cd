// Copy, cut and paste between report documents and with other programs.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QTextBlock>
#include <QTextDocument>

#include "commands/command_dispatcher.h"
#include "documents/document_commands.h"
#include "frame/main_window.h"
#include "tests/support/gui_test_environment.h"

using namespace tess;

namespace {

// QTextCursor::charFormat reads the character before the cursor, so stepping one past position
// gives the format of the character at position.
QTextCharFormat formatAt(ReportDocument* d, int position) {
  QTextCursor c(d->editor()->document());
  c.setPosition(position + 1);
  return c.charFormat();
}

// The first font family of the format, or an empty string when it names none.
QString familyOf(const QTextCharFormat& f) { return f.fontFamilies().toStringList().value(0); }

}  // namespace

// Each test slot runs against a fresh MainWindow built by init and destroyed by cleanup, and
// drives copy, cut and paste through the command dispatcher by command name.
class ClipboardTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;

  // Two runs of two characters: positions 0 and 1 red 宋体 16 pt, positions 2 and 3 blue bold 黑体 12
  // pt; the tests read one position from each run.
  ReportDocument* documentWithColouredText() {
    ReportDocument* d = window->loadNewDoc();
    QTextCursor c(d->editor()->document());
    QTextCharFormat red, blue;
    red.setForeground(QColor(255, 0, 0));
    red.setFontFamilies(QStringList{QStringLiteral("宋体")});
    red.setFontPointSize(16);
    blue.setForeground(QColor(0, 0, 255));
    blue.setFontFamilies(QStringList{QStringLiteral("黑体")});
    blue.setFontPointSize(12);
    blue.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("甲子"), red);
    c.insertText(QStringLiteral("乙丑"), blue);
    return d;
  }

 private slots:
  void init() {
    testing::freshProgramFolder();
    window = std::make_unique<MainWindow>();
    window->startUp({});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  // Marks each document the window lists as saved, which has to come before reset destroys the
  // window the documents are reached through.
  void cleanup() {
    for (ReportDocument* d : window->documents()) d->markSaved();
    window.reset();
  }

  void copyOffersRtfAndReadablePlainText() {
    ReportDocument* from = documentWithColouredText();
    from->editor()->selectAll();
    window->commands().dispatch(QStringLiteral("miECopy"));
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(QStringLiteral("text/rtf")));
    // The RTF flavour must begin with the RTF header, and the plain text flavour must carry the
    // same characters.
    QVERIFY(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
    QCOMPARE(data->text(), QStringLiteral("甲子乙丑"));
  }

  void copyAndPasteBetweenDocumentsKeepsColoursAndFonts() {
    ReportDocument* from = documentWithColouredText();
    from->editor()->selectAll();
    window->commands().dispatch(QStringLiteral("miECopy"));
    ReportDocument* to = window->loadNewDoc();
    // The paste is expected in to, the document loaded last, not in from.
    window->commands().dispatch(QStringLiteral("miEPaste"));
    QCOMPARE(to->editor()->toPlainText(), QStringLiteral("甲子乙丑"));
    QCOMPARE(formatAt(to, 0).foreground().color(), QColor(255, 0, 0));
    QCOMPARE(familyOf(formatAt(to, 0)), QStringLiteral("宋体"));
    QCOMPARE(formatAt(to, 0).fontPointSize(), 16.0);
    QCOMPARE(formatAt(to, 2).foreground().color(), QColor(0, 0, 255));
    QCOMPARE(familyOf(formatAt(to, 2)), QStringLiteral("黑体"));
    // At least bold is required, so a heavier weight after the round trip also passes.
    QVERIFY(formatAt(to, 2).fontWeight() >= QFont::Bold);
  }

  void cutRemovesTheSelection() {
    ReportDocument* d = documentWithColouredText();
    QTextCursor c = d->editor()->textCursor();
    c.setPosition(0);
    // Anchors at 0 and extends to 2, selecting exactly the red 甲子.
    c.setPosition(2, QTextCursor::KeepAnchor);
    d->editor()->setTextCursor(c);
    window->commands().dispatch(QStringLiteral("miECut"));
    QCOMPARE(d->editor()->toPlainText(), QStringLiteral("乙丑"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("甲子"));
  }

  void pasteReadsRtfSourceOfferedAsPlainText() {
    // RTF source offered only as plain text must still be read as RTF: its colour table entry 1 is
    // the colour checked on the first character.
    QApplication::clipboard()->setText(
        QStringLiteral("{\\rtf1\\ansi{\\colortbl;\\red0\\green128\\blue0;}\\cf1 \\u30002?\\u23376? text}"));
    ReportDocument* d = window->loadNewDoc();
    window->commands().dispatch(QStringLiteral("miEPaste"));
    QCOMPARE(d->editor()->toPlainText(), QStringLiteral("甲子 text"));
    QCOMPARE(formatAt(d, 0).foreground().color(), QColor(0, 128, 0));
  }

  void pasteTakesPlainTextFromOtherPrograms() {
    QApplication::clipboard()->setText(QStringLiteral("庚申\t辛酉"));
    ReportDocument* d = window->loadNewDoc();
    window->commands().dispatch(QStringLiteral("miEPaste"));
    QCOMPARE(d->editor()->toPlainText(), QStringLiteral("庚申\t辛酉"));
  }

  void insertedPictureIsEmbeddedAndStaysOnTheClipboard() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seal.JPG"));
    QImage image(24, 16, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    QVERIFY(image.save(path, "JPG"));
    ReportDocument* d = window->loadNewDoc();
    doc::insertPictureFile(*d, path);
    QTextCursor c(d->editor()->document());
    // Position 1 reads the character at 0, where the picture went; its image name must resolve to
    // a resource of the document itself, so the picture is embedded.
    c.setPosition(1);
    QVERIFY(c.charFormat().isImageFormat());
    const QString name = c.charFormat().toImageFormat().name();
    QVERIFY(!d->editor()->document()->resource(QTextDocument::ImageResource, QUrl(name)).isNull());
    QCOMPARE(QApplication::clipboard()->image().size(), QSize(24, 16));
    // An unreadable file empties the clipboard and inserts nothing.
    doc::insertPictureFile(*d, dir.filePath(QStringLiteral("missing.BMP")));
    // characterCount includes the final paragraph separator, so 2 means the one picture and
    // nothing new.
    QCOMPARE(d->editor()->document()->characterCount(), 2);
    QVERIFY(QApplication::clipboard()->image().isNull());
  }

  void backgroundColourIsThePageColourOfTheDocument() {
    ReportDocument* d = window->loadNewDoc();
    d->setBackgroundColor(QColor(204, 232, 207));
    QCOMPARE(d->backgroundColor(), QColor(204, 232, 207));
    // The page colour is shown through the editor palette's Base role.
    QCOMPARE(d->editor()->palette().color(QPalette::Base), QColor(204, 232, 207));
  }

  void foregroundColourMakesTheWholeTextOneColour() {
    ReportDocument* d = documentWithColouredText();
    doc::setForeground(*d, QColor(10, 20, 30));
    QCOMPARE(formatAt(d, 0).foreground().color(), QColor(10, 20, 30));
    QCOMPARE(formatAt(d, 3).foreground().color(), QColor(10, 20, 30));
    // After recolouring, the cursor is back at the start with no selection.
    QCOMPARE(d->editor()->textCursor().position(), 0);
    QVERIFY(!d->editor()->textCursor().hasSelection());
  }
};

// QTEST_MAIN supplies main with a QApplication; the .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(ClipboardTest)
#include "clipboard_qtest.moc"
