// The desktop conventions of the program: Chinese locale and translations, the 宋体 stand-in,
// shortcuts, theme icons and ticks, the font box, window titles, placement and cascade.
#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QToolBar>

#include "commands/command_dispatcher.h"
#include "documents/recent_files.h"
#include "frame/chinese_desktop.h"
#include "frame/desktop_tools.h"
#include "frame/format_boxes.h"
#include "frame/main_window.h"
#include "tests/support/gui_test_environment.h"

using namespace tess;

// Each case builds its own window through makeWindow. Cleanup marks every document saved before
// destroying the window, so no unsaved-changes prompt can block teardown.
class DesktopTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;

  // The window is started with no child factories, then the case waits until it is exposed so that
  // geometry, popups and key events are meaningful.
  void makeWindow() {
    window = std::make_unique<MainWindow>();
    window->startUp({});
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }
  // Looks up the action the dispatcher holds for a command key, the same object that menus and
  // toolbars show.
  QAction* action(const char* key) { return window->commands().action(QString::fromLatin1(key)); }

 private slots:
  // The Chinese desktop is installed once for the whole run, so its locale and translators apply
  // to every case that follows.
  void initTestCase() { useChineseDesktop(*QCoreApplication::instance()); }
  // Each case gets a fresh program folder, and ensureProgramFolder must succeed on it before any
  // window is built.
  void init() {
    testing::freshProgramFolder();
    QVERIFY(ensureProgramFolder());
  }
  void cleanup() {
    // Marking documents saved first means destroying the window raises no question about changes.
    if (window)
      for (ReportDocument* d : window->documents()) d->markSaved();
    window.reset();
  }

  // Every system locale maps to simplified Chinese except the Traditional regions, which keep
  // their region. The hyphen in zh-HK becomes an underscore, and encoding or modifier suffixes
  // such as .UTF-8 and @euro are dropped.
  void programLocaleIsChineseUnlessTraditional_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("program");
    QTest::newRow("C") << "C" << "zh_CN";
    QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << "zh_CN";
    QTest::newRow("de_DE@euro") << "de_DE@euro" << "zh_CN";
    QTest::newRow("zh_CN") << "zh_CN" << "zh_CN";
    QTest::newRow("zh_TW.UTF-8") << "zh_TW.UTF-8" << "zh_TW";
    QTest::newRow("zh-HK") << "zh-HK" << "zh_HK";
  }
  void programLocaleIsChineseUnlessTraditional() {
    QFETCH(QString, system);
    QFETCH(QString, program);
    QCOMPARE(programLocaleName(system), program);
  }

  // On a Traditional Chinese system the rule above gives zh_TW or zh_HK, not zh_CN, so this case
  // does not apply there.
  void datesAndQtsOwnTextsAreChinese() {
    if (QLocale::system().name().startsWith(QLatin1String("zh_TW")) ||
        QLocale::system().name().startsWith(QLatin1String("zh_HK")))
      QSKIP("a Traditional Chinese system keeps its own locale");
    QCOMPARE(QLocale().name(), QStringLiteral("zh_CN"));
    // The long date format must contain the year character; if it does not, the failure message
    // prints the actual text.
    QVERIFY2(QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat).contains(u'年'),
             qPrintable(QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat)));
    // The buttons of Qt's message boxes and dialogs come from Qt's Chinese translations.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("查找范围："));
  }

  // Reports align their columns on blanks: digits and blanks half a Chinese character wide.
  void songtiHasHalfWidthFixedDigitsAndBlanks() {
    // Asking for 宋体 must resolve to one of the two accepted installed families, and a failure
    // prints the family that was actually chosen.
    QFont font(QStringLiteral("宋体"));
    font.setPointSize(12);
    const QString family = QFontInfo(font).family();
    QVERIFY2(family == QLatin1String("AR PL UMing CN") || family == QLatin1String("Noto Sans Mono CJK SC"),
             qPrintable(family));
    const QFontMetricsF m(font);
    const qreal han = m.horizontalAdvance(QStringLiteral("甲"));
    // Each digit and the blank must measure exactly half a Han character. For example, if 甲 is 16
    // pixels wide, each of these must be 8.
    for (const QString& half : {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("8"), QStringLiteral(" ")})
      QCOMPARE(m.horizontalAdvance(half) * 2, han);
    // Five half-width characters must equal two and a half Han characters, that is, three Han
    // widths minus a half.
    QCOMPARE(m.horizontalAdvance(QStringLiteral("1984 ")), m.horizontalAdvance(QStringLiteral("甲子乙")) - han / 2);
    // The Latin name SimSun must resolve to the same family as 宋体.
    QCOMPARE(QFontInfo(QFont(QStringLiteral("SimSun"))).family(), family);
  }

  // Bracketed foundry tags are stripped, and names that collapse to the same text, such as the two
  // C059 entries, appear once, in the order first seen.
  void fontFamiliesWithoutFoundryTags() {
    QCOMPARE(fontFamilyNames({QStringLiteral("C059 [UKWN]"), QStringLiteral("C059 [urw]"), QStringLiteral("宋体"),
                              QStringLiteral("Nimbus Roman [urw]")}),
             (QStringList{QStringLiteral("C059"), QStringLiteral("宋体"), QStringLiteral("Nimbus Roman")}));
  }

  // Filling the name list on the first drop-down must not replace the text already shown in the
  // name box, and no filled entry may keep a bracketed tag.
  void openingTheSizeListKeepsTheShownFontName() {
    makeWindow();
    QComboBox* name = window->fontNameCombo();
    name->setEditText(QStringLiteral("宋体"));
    // Opening the size list is what triggers the name list to fill; fontListFilled confirms that
    // it happened.
    window->fontSizeCombo()->showPopup();
    window->fontSizeCombo()->hidePopup();
    QVERIFY(window->fontListFilled());
    QCOMPARE(name->currentText(), QStringLiteral("宋体"));
    for (int i = 0; i < name->count(); ++i) QVERIFY(!name->itemText(i).contains(u'['));
  }

  void standardShortcutsIconsAndTicks() {
    makeWindow();
    // Each pair is a command key and the platform standard binding; the action's shortcuts must
    // equal those bindings exactly.
    const std::pair<const char*, QKeySequence::StandardKey> keys[] = {
        {"miFNew", QKeySequence::New},   {"miFOpen", QKeySequence::Open},     {"miFSave", QKeySequence::Save},
        {"miFPrint", QKeySequence::Print}, {"miFoBold", QKeySequence::Bold},  {"miFoItalic", QKeySequence::Italic},
        {"miFoUnderline", QKeySequence::Underline}, {"miEUndo", QKeySequence::Undo},
        {"miECut", QKeySequence::Cut},   {"miECopy", QKeySequence::Copy},     {"miEPaste", QKeySequence::Paste},
        {"miESelectAll", QKeySequence::SelectAll}};
    for (const auto& [key, standard] : keys)
      QVERIFY2(action(key)->shortcuts() == QKeySequence::keyBindings(standard), key);
    // Redo must list Ctrl+Shift+Z first and must also contain every platform Redo binding.
    QCOMPARE(action("miERedo")->shortcuts().front(), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
      QVERIFY(action("miERedo")->shortcuts().contains(k));
    // The same action object is placed in both the Edit menu and the standard toolbar.
    QVERIFY(window->menu(QStringLiteral("mnuEdit"))->actions().contains(action("miEUndo")));
    QVERIFY(window->toolBar(QStringLiteral("barStandard"))->actions().contains(action("miERedo")));
    // Theme icons by their standard names where the theme has them; the drawn ones elsewhere.
    if (QIcon::hasThemeIcon(QStringLiteral("document-new"))) {
      QCOMPARE(action("miFNew")->icon().name(), QStringLiteral("document-new"));
      QCOMPARE(action("miECut")->icon().name(), QStringLiteral("edit-cut"));
    }
    QVERIFY(!action("miWmingli")->icon().isNull() || !action("miHupdate")->icon().isNull());
    QVERIFY(!action("miHupdate")->icon().isNull());
    // A checkable entry shows its tick in the menu, not its icon.
    for (const char* key : {"miVWnl", "miVFtbz", "miVBoard", "miFoBold"}) QVERIFY(!action(key)->isIconVisibleInMenu());
  }

  // Alt and the underlined letter open each menu of the menu bar, also where a tool of the bars
  // has the same letter in its caption (纵向平铺窗口(&V), 倾斜(&I), 调用Word打印(&W)): tools are
  // clicked, not reached by letters.
  void menuTitlesOpenWithTheirAltLetters() {
    // Every menu bar title must have a mnemonic. Alt plus that letter is sent to the window, and
    // the matching popup must open within two seconds.
    makeWindow();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    for (QAction* title : window->menuBar()->actions()) {
      const QKeySequence mnemonic = QKeySequence::mnemonic(title->text());
      QVERIFY2(!mnemonic.isEmpty(), qPrintable(title->text()));
      // The window is activated again before each key so that the mnemonic reaches its menu bar.
      window->activateWindow();
      QTest::keySequence(window.get(), mnemonic);
      QTRY_COMPARE_WITH_TIMEOUT(QApplication::activePopupWidget(), title->menu(), 2000);
      // Closing the menu and clearing the bar's active action must return to no popup before the
      // next title is tried.
      title->menu()->close();
      window->menuBar()->setActiveAction(nullptr);
      QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    }
  }

  // setPlainText also clears the undo history, so only the insertion can be undone. The cursor is
  // still at position 0, so the insertion puts 乙 in front: undo leaves 甲 and redo gives 乙甲.
  void undoAndRedoWorkOnTheActiveDocument() {
    makeWindow();
    ReportDocument* d = window->loadNewDoc();
    d->editor()->setPlainText(QStringLiteral("甲"));
    d->editor()->textCursor().insertText(QStringLiteral("乙"));
    action("miEUndo")->trigger();
    QCOMPARE(d->editor()->toPlainText(), QStringLiteral("甲"));
    action("miERedo")->trigger();
    QCOMPARE(d->editor()->toPlainText(), QStringLiteral("乙甲"));
  }

  // The caption keeps the full path and the shown name is its file part. The [*] in the frame
  // title marks where Qt shows the modified flag.
  void titlesShowTheFileNameAndUnsavedChanges() {
    makeWindow();
    ReportDocument* d = window->loadNewDoc();
    const QString path = programFilePath(QStringLiteral("保存命例/某君.rtf"));
    d->setCaption(path);
    QCOMPARE(d->caption(), path);
    QCOMPARE(d->shownName(), QStringLiteral("某君.rtf"));
    QMdiSubWindow* frame = window->subWindowOf(d);
    QCOMPARE(frame->windowTitle(), QStringLiteral("某君.rtf[*]"));
    QVERIFY(!frame->isWindowModified());
    d->editor()->textCursor().insertText(QStringLiteral("x"));
    QVERIFY(frame->isWindowModified());
    // The document tab bar updates asynchronously, so its state is polled with QTRY.
    QTRY_VERIFY(window->findChild<QTabBar*>(QStringLiteral("documentTabs"))->count() > 0);
    auto* tabs = window->findChild<QTabBar*>(QStringLiteral("documentTabs"));
    // The tab of a changed document ends in *, and its tooltip gives the full path with native
    // separators.
    QTRY_COMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("某君.rtf*"));
    QCOMPARE(tabs->tabToolTip(tabs->currentIndex()), QDir::toNativeSeparators(path));
    d->markSaved();
    QTRY_COMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("某君.rtf"));
    d->setCaption(QString());  // a report of an empty name: an empty caption
    QCOMPARE(d->caption(), QString());
  }

  // Six new documents must each open at non-negative coordinates inside the viewport, and
  // successive ones must be offset from each other.
  void windowsOpenInsideTheAreaAndCascadeToAUsefulSize() {
    makeWindow();
    const QRect area = window->mdiArea()->viewport()->rect();
    QList<QMdiSubWindow*> frames;
    for (int i = 0; i < 6; ++i) frames << window->subWindowOf(window->loadNewDoc());
    for (QMdiSubWindow* f : frames) {
      QVERIFY(f->x() >= 0 && f->y() >= 0);
      // The right edge is checked only for a frame that is no wider than the area.
      if (f->width() <= area.width()) QVERIFY(f->geometry().right() <= area.right());
    }
    QVERIFY(frames[0]->pos() != frames[1]->pos());
    action("miWCascade")->trigger();
    // After a cascade, each frame is at least the new-document size or half the area, whichever is
    // smaller.
    const QSize design(window->twipsToPixels(12585), window->twipsToPixels(8745));
    for (QMdiSubWindow* f : frames) {
      QVERIFY2(f->width() >= std::min(design.width(), area.width() / 2), qPrintable(QString::number(f->width())));
      QVERIFY(f->height() >= std::min(design.height(), area.height() / 2));
    }
    // A cascade places each later window lower than the one before it.
    QVERIFY(frames[1]->y() > frames[0]->y());
  }

  // The board widget comes from a factory. Its view entry stays disabled until showAnalysisBoard
  // first shows the board, and from then on it tracks visibility: closing the frame only hides it
  // and clears the tick, and triggering the entry shows it again.
  void theBoardEntryWaitsForTheFirstCast() {
    auto* board = new QWidget;
    MainWindow::ChildFactories children;
    children.analysisBoard = [board](MainWindow&) { return board; };
    window = std::make_unique<MainWindow>();
    window->startUp(children);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(!action("miVBoard")->isEnabled());
    window->showAnalysisBoard();
    QMdiSubWindow* frame = window->subWindowOf(board);
    QVERIFY(frame->isVisible());
    QVERIFY(action("miVBoard")->isEnabled());
    QVERIFY(action("miVBoard")->isChecked());
    frame->close();
    QVERIFY(frame->isHidden());
    QVERIFY(!action("miVBoard")->isChecked());
    action("miVBoard")->trigger();
    QVERIFY(frame->isVisible());
  }

  void recentListKeepsTheLastTenNewestFirst() {
    QStringList list;
    // Adding twelve paths keeps the ten newest, newest first: /d/11.rtf leads and /d/0.rtf and
    // /d/1.rtf fall off. Adding an existing path again moves it to the front with no duplicate.
    for (int i = 0; i < 12; ++i) list = withRecent(list, QStringLiteral("/d/%1.rtf").arg(i));
    QCOMPARE(list.size(), 10);
    QCOMPARE(list.front(), QStringLiteral("/d/11.rtf"));
    list = withRecent(list, QStringLiteral("/d/5.rtf"));
    QCOMPARE(list.front(), QStringLiteral("/d/5.rtf"));
    QCOMPARE(list.count(QStringLiteral("/d/5.rtf")), 1);
    const QString file = programFilePath(QString::fromUtf8(kRecentFilesName));
    // Writing the list and reading it back returns the same list.
    QVERIFY(writeRecentFiles(file, list));
    QCOMPARE(readRecentFiles(file), list);
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    // The damaged file has a relative path, a line of undecodable bytes and a duplicate line.
    // Reading it gives the one absolute path, once.
    damaged.write("relative.rtf\n\xff\xfe\x01\n/ok/a.rtf\n/ok/a.rtf\n");
    damaged.close();
    QCOMPARE(readRecentFiles(file), QStringList{QStringLiteral("/ok/a.rtf")});
  }
};

QTEST_MAIN(DesktopTest)
#include "desktop_qtest.moc"
