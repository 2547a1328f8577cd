// The main window: command table, dispatcher, document guard, documents, bars, child windows.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBlock>
#include <QTest>
#include <QToolBar>

#include "commands/command_dispatcher.h"
#include "commands/command_table.h"
#include "frame/main_window.h"
#include "qtbridge/qt_text.h"
#include "tests/support/gui_test_environment.h"

using namespace tess;

namespace {


// The keys of a bar or popup in order, "|" for a separator (invisible list anchors included).
QStringList placedKeys(const QWidget* band) {
  QStringList keys;
  // Object names are the command keys, so the joined list can be compared directly with a band's
  // content string.
  for (const QAction* a : band->actions()) keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
  return keys;
}

QString documentText(ReportDocument* d) { return d->editor()->toPlainText(); }

}  // namespace

// Each case builds its window through makeWindow, optionally passing ChildFactories as an
// aggregate. The first factory supplies the form and the second the widget that reverseLookup
// returns. Cleanup marks every document saved so that resetting the window raises no prompt.
class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window;

  void makeWindow(const MainWindow::ChildFactories& factories = {}) {
    window = std::make_unique<MainWindow>();
    window->startUp(factories);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

 private slots:
  void init() {
    testing::freshProgramFolder();
    QVERIFY(ensureProgramFolder());
  }
  void cleanup() {
    if (window) {
      for (ReportDocument* d : window->documents()) d->markSaved();
    }
    window.reset();
  }

  // Each command in commandTable must map to exactly one QAction with that key as its object name
  // and the table's caption as its text. Each popup and toolbar in bandTable must list its content
  // keys in order, with | for separators, and must carry the band caption as its title.
  void everyCommandIsOneActionWithItsCaptionAndPlacements() {
    makeWindow();
    for (const CommandInfo& c : commandTable()) {
      const auto found = window->findChildren<QAction*>(qText(c.key));
      QVERIFY2(found.size() == 1, c.key.data());
      QCOMPARE(found.front()->text(), qText(c.caption));
    }
    for (const BandInfo& band : bandTable()) {
      // Menu-bar bands get no widget here, so the null check below skips them.
      const QWidget* w = band.kind == BandKind::Popup ? static_cast<QWidget*>(window->menu(qText(band.key)))
                         : band.kind == BandKind::Toolbar ? static_cast<QWidget*>(window->toolBar(qText(band.key)))
                                                          : nullptr;
      if (!w || band.content.empty()) continue;
      for (const QString& key : qText(band.content).split(u' ', Qt::SkipEmptyParts))
        if (band.kind != BandKind::MenuBar && key != u"|") QVERIFY2(findCommand(key.toStdString()), qPrintable(key));
      QCOMPARE(placedKeys(w).join(u' '), qText(band.content));
      QCOMPARE(w->windowTitle(), qText(band.caption));
    }
    // Texts as the user sees them, including the ones that differ by placement.
    QAction* front = window->findChild<QAction*>(QStringLiteral("miFoFrontColor"));
    // The menu text keeps the trailing dots and the icon text drops them, so the same action reads
    // differently on a menu and on a bar.
    QCOMPARE(front->text(), QStringLiteral("前景色(&Q)..."));
    QCOMPARE(front->iconText(), QStringLiteral("前景色(&Q)"));
    // Tool tips are compared exactly, including the leading blank.
    QCOMPARE(window->findChild<QAction*>(QStringLiteral("miFoFont"))->toolTip(), QStringLiteral(" 字体"));
    QCOMPARE(window->findChild<QAction*>(QStringLiteral("miFoBackColor"))->statusTip(),
             QStringLiteral("修改文档的背景颜色"));
    QCOMPARE(window->findChild<QAction*>(QStringLiteral("miFExit"))->toolTip(),
             QStringLiteral("退出程序,提示保存未保存的文档"));
    QStringList titles;
    for (QAction* a : window->menuBar()->actions()) titles << a->text();
    QCOMPARE(titles, (QStringList{"文件(&F)", "编辑(&E)", "视图(&V)", "插入(&I)", "格式(&O)", "窗口(&W)", "帮助(&H)"}));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tessarimbolux"));
    QCOMPARE(window->statusMessage(), QStringLiteral("Ready..."));
    // The status bar holds its five panes as labels, each found by object name.
    for (const char* pane : {"miStatus", "tInsertStatus", "tCAPSStatus", "tNUMStatus", "tDate"})
      QVERIFY(window->statusBar()->findChild<QLabel*>(QString::fromLatin1(pane)));
    QCOMPARE(window->findChild<QToolBar*>(QStringLiteral("bartaskbarBottom"))->windowTitle(),
             QStringLiteral("文档标签栏"));
    // Both bars and the status bar start shown, so their view entries start ticked.
    for (const char* key : {"miVStandardToolbar", "miVFormatToolbar", "miVStatusBar"})
      QVERIFY(window->commands().action(QString::fromLatin1(key))->isChecked());
    QCOMPARE(window->fontSizeCombo()->count(), 32);
    QCOMPARE(window->fontNameCombo()->toolTip(), QStringLiteral("字体"));
    QCOMPARE(window->fontSizeCombo()->toolTip(), QStringLiteral("字号"));
    QCOMPARE(window->fontSizeCombo()->statusTip(), QStringLiteral("为当前选中的内容设置字号"));
  }

  // The index is read from the one or two characters after the prefix. The prefix alone, a tail
  // that is not digits, or another family's prefix gives no index, written -1 in this table.
  void familyIndexReadsTheLastOneOrTwoCharacters_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("expected");  // -1: not a family key
    QTest::newRow("miWmingli7") << "miWmingli7" << "miWmingli" << 7;
    QTest::newRow("miWmingli12") << "miWmingli12" << "miWmingli" << 12;
    QTest::newRow("miWmingli40") << "miWmingli40" << "miWmingli" << 40;
    QTest::newRow("miWKnowledge3") << "miWKnowledge3" << "miWKnowledge" << 3;
    QTest::newRow("miliuNian12") << "miliuNian12" << "miliuNian" << 12;
    QTest::newRow("miliuNian0") << "miliuNian0" << "miliuNian" << 0;
    QTest::newRow("prefix alone") << "miWmingli" << "miWmingli" << -1;
    QTest::newRow("not digits") << "miWminglix" << "miWmingli" << -1;
    QTest::newRow("other family") << "miWKnowledge3" << "miWmingli" << -1;
  }
  void familyIndexReadsTheLastOneOrTwoCharacters() {
    QFETCH(QString, key);
    QFETCH(QString, prefix);
    QFETCH(int, expected);
    // value_or(-1) turns an empty result into the table's -1, so a single column covers both
    // outcomes.
    QCOMPARE(CommandDispatcher::familyIndex(key, prefix).value_or(-1), expected);
  }

  // There are fifty rtf files and one txt file. Only rtf files count, sorted by name, and the list
  // stops at 41, so the entries run from miWmingli0 to miWmingli40 and their captions drop the
  // extension.
  void folderMenusListAtMost41FilesByNameWithoutExtension() {
    QDir cases(programFilePath(QStringLiteral("保存命例")));
    for (int i = 0; i < 50; ++i) {
      // Two-digit zero padding keeps name order equal to number order, from case00 to case49, so
      // the 41st entry is case40.
      QFile f(cases.filePath(QStringLiteral("case%1.rtf").arg(i, 2, 10, QLatin1Char('0'))));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFile other(cases.filePath(QStringLiteral("notes.txt")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    makeWindow();
    QCOMPARE(window->caseFiles().size(), 41);
    QCOMPARE(window->caseFiles().front(), QStringLiteral("case00.rtf"));
    QList<QAction*> entries = window->menu(QStringLiteral("mnuMingli"))->actions();
    // Past the 41 entries: a separator and "更多…", which opens the folder in a file dialog.
    QCOMPARE(entries.size(), 43);
    QCOMPARE(entries.takeLast()->text(), QStringLiteral("更多…"));
    QVERIFY(entries.takeLast()->isSeparator());
    QCOMPARE(entries.front()->objectName(), QStringLiteral("miWmingli0"));
    QCOMPARE(entries.back()->objectName(), QStringLiteral("miWmingli40"));
    QCOMPARE(entries.back()->text(), QStringLiteral("case40"));
    // The shipped knowledge texts are listed too.
    QVERIFY(window->knowledgeFiles().size() >= 10);
    // The knowledge menu has exactly one entry per file, with no separator and no extra entry
    // after them.
    QCOMPARE(window->menu(QStringLiteral("mnuKnowledge"))->actions().size(), window->knowledgeFiles().size());
  }

  // With no case files, the case menu holds only a single disabled placeholder entry.
  void anEmptyFolderMenuSaysSo() {
    makeWindow();
    const QList<QAction*> entries = window->menu(QStringLiteral("mnuMingli"))->actions();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.front()->text(), QStringLiteral("（无）"));
    QVERIFY(!entries.front()->isEnabled());
  }

  // Thirteen files, 某君A to 某君M, are created. The opener hook records each path instead of opening
  // it, so the case sees exactly which files each key selects.
  void caseEntryCaptionIsTheNameAndItsKeyOpensThatFile() {
    QDir cases(programFilePath(QStringLiteral("保存命例")));
    QStringList names;
    // QChar(u'A' + i) gives the letters A to M for i from 0 to 12.
    for (int i = 0; i < 13; ++i) names << QStringLiteral("某君%1.rtf").arg(QChar(u'A' + i));
    for (const QString& n : names) {
      QFile f(cases.filePath(n));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    makeWindow();
    QStringList opened;
    window->setDocumentFileOpener([&opened](const QString& path) { opened << path; });
    QCOMPARE(window->findChild<QAction*>(QStringLiteral("miWmingli0"))->text(), QStringLiteral("某君A"));
    window->commands().dispatch(QStringLiteral("miWmingli7"));
    window->commands().dispatch(QStringLiteral("miWmingli12"));
    window->commands().dispatch(QStringLiteral("miWmingli13"));  // past the list: nothing
    // Keys 7 and 12 open caseFiles()[7] and caseFiles()[12] in the case folder; 13 is one past the
    // last index and adds nothing.
    QCOMPARE(opened, (QStringList{cases.filePath(window->caseFiles()[7]), cases.filePath(window->caseFiles()[12])}));
    window->commands().dispatch(QStringLiteral("miWKnowledge0"));
    QCOMPARE(opened.size(), 3);
    // Knowledge keys open their files from the 命理知识 folder, indexed like knowledgeFiles().
    QVERIFY(opened.back().endsWith(QStringLiteral("命理知识/") + window->knowledgeFiles()[0]));
  }

  // The first hook gives the calendar's year and the second receives each move. With the year
  // 2013, key n moves to the first of month n+1 of that year, key 12 wraps to January of the next
  // year, and key 0 makes no move.
  void monthEntriesMoveTheCalendarToTheFirstOfTheMonth() {
    makeWindow();
    QList<QDate> moves;
    window->setMonthMenuHooks([] { return 2013; }, [&moves](const QDate& d) { moves << d; });
    // A tool added at run time under a family key is dispatched like the built-in entries, so
    // triggering it records a move.
    QAction* entry = window->addRuntimeTool(window->menu(QStringLiteral("mnuLiunian")), QStringLiteral("miliuNian12"),
                                            QStringLiteral("丑月"));
    entry->trigger();
    window->commands().dispatch(QStringLiteral("miliuNian1"));
    window->commands().dispatch(QStringLiteral("miliuNian11"));
    window->commands().dispatch(QStringLiteral("miliuNian0"));
    QCOMPARE(moves, (QList<QDate>{QDate(2014, 1, 1), QDate(2013, 2, 1), QDate(2013, 12, 1)}));
  }

  // Every document command is dispatched with no document open. None of them may create a document
  // or close the window.
  void documentCommandsDoNothingWithoutADocument() {
    makeWindow();
    for (const char* key : {"miECut", "miECopy", "miEPaste", "miEClear", "miESelectAll", "miIDate", "miITime",
                            "miIPicture", "miFoFont", "miFoBold", "miFoItalic", "miFoUnderline",
                            "miFoWordFontColor", "miFoLeft", "miFoCenter", "miFoRight", "miFoFrontColor",
                            "miFoBackColor", "miFoFontName", "miFoFontSize", "miEUndo", "miERedo", "miClrRed"})
      window->commands().dispatch(QString::fromLatin1(key));
    QVERIFY(window->documents().isEmpty());
    QVERIFY(window->isVisible());
    // A click on a format tool that finds no document leaves its tick as it was.
    for (const char* key : {"miFoBold", "miFoItalic", "miFoUnderline", "miFoLeft", "miFoCenter", "miFoRight"}) {
      QAction* a = window->commands().action(QString::fromLatin1(key));
      // Both starting states are tried, so a tool that flipped its own tick without a document
      // would fail one of them.
      for (bool before : {false, true}) {
        a->setChecked(before);
        a->trigger();
        QVERIFY2(a->isChecked() == before, key);
      }
    }
  }

  void pictureDialogHasItsTitleAndFilter() {
    makeWindow();
    window->loadNewDoc();
    QString title;
    QStringList shown;
    // The callback receives the next modal dialog. It reads the title and the type filter, then
    // rejects the dialog so that the dispatch returns.
    testing::answerNextModal([&title, &shown](QWidget* dialog) {
      title = dialog->windowTitle();
      if (auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
      static_cast<QDialog*>(dialog)->reject();
    });
    window->commands().dispatch(QStringLiteral("miIPicture"));
    QCOMPARE(title, QStringLiteral("打开"));
    QCOMPARE(shown, QStringList{QStringLiteral("Picture Files(*.BMP;*.GIF;*.JPG)")});
  }

  // With the form frame active, activeDocument is null even though a document exists. Date
  // insertion, select all, bold and a size choice must all leave that document untouched.
  void documentCommandsDoNothingWhenANonDocumentIsActive() {
    auto* form = new QWidget;
    makeWindow({[form](MainWindow&) {
      form->setWindowTitle(QStringLiteral("Tessarimbolux万年历"));
      return form;
    }, {}, {}});
    ReportDocument* doc = window->loadNewDoc();
    doc->editor()->setPlainText(QStringLiteral("甲子"));
    window->mdiArea()->setActiveSubWindow(window->subWindowOf(form));
    QCOMPARE(window->activeDocument(), nullptr);
    window->commands().dispatch(QStringLiteral("miIDate"));
    window->commands().dispatch(QStringLiteral("miESelectAll"));
    window->commands().dispatch(QStringLiteral("miFoBold"));
    // The size box's textActivated signal is emitted directly, as a choice from its list would
    // emit it.
    emit window->fontSizeCombo()->textActivated(QStringLiteral("72"));
    QCOMPARE(documentText(doc), QStringLiteral("甲子"));
    QVERIFY(!doc->editor()->textCursor().hasSelection());
    // The format of the first fragment of the first block stands for the format of the whole text
    // here.
    QVERIFY(!doc->editor()->document()->begin().begin().fragment().charFormat().font().bold());
  }

  // New documents are numbered from a counter that closing a document does not reset. After 文档1
  // closes, miFNew and miWNew make 文档2 and 文档3, and the active one is the last.
  void newDocumentsAreCountedAndSized() {
    makeWindow();
    ReportDocument* first = window->loadNewDoc();
    QCOMPARE(first->caption(), QStringLiteral("文档1"));
    QCOMPARE(window->activeDocument(), first);
    QMdiSubWindow* sub = window->subWindowOf(first);
    // A new frame takes this twips pair converted to pixels, and the editor is a direct child of
    // the document widget.
    QCOMPARE(sub->size(), QSize(window->twipsToPixels(12585), window->twipsToPixels(8745)));
    QCOMPARE(first->editor()->parentWidget(), first);
    sub->close();
    QTRY_VERIFY(window->documents().isEmpty());
    window->commands().dispatch(QStringLiteral("miFNew"));
    window->commands().dispatch(QStringLiteral("miWNew"));
    QCOMPARE(window->activeDocument()->caption(), QStringLiteral("文档3"));
    QCOMPARE(window->documents().size(), 2);
    // The tab bar lists the open documents.
    auto* tabs = window->findChild<QTabBar*>(QStringLiteral("documentTabs"));
    QTRY_COMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("文档3"));
  }

  void editCommandsWorkOnTheActiveDocument() {
    makeWindow();
    ReportDocument* doc = window->loadNewDoc();
    doc->editor()->setPlainText(QStringLiteral("甲乙丙"));
    window->commands().dispatch(QStringLiteral("miESelectAll"));
    QCOMPARE(doc->editor()->textCursor().selectedText(), QStringLiteral("甲乙丙"));
    // The time replaces the selected text, so the whole document must match hh:mm:ss.
    window->commands().dispatch(QStringLiteral("miITime"));
    QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(documentText(doc)).hasMatch());
    window->commands().dispatch(QStringLiteral("miESelectAll"));
    window->commands().dispatch(QStringLiteral("miEClear"));
    QCOMPARE(documentText(doc), QString());
  }

  // Bold toggles on each dispatch and its tick follows. The alignment ticks are exclusive, so
  // centring clears the left tick.
  void boldToggleAndAlignmentTickTheBars() {
    makeWindow();
    ReportDocument* doc = window->loadNewDoc();
    doc->editor()->setPlainText(QStringLiteral("甲乙"));
    doc->editor()->selectAll();
    window->commands().dispatch(QStringLiteral("miFoBold"));
    QVERIFY(window->commands().action(QStringLiteral("miFoBold"))->isChecked());
    window->commands().dispatch(QStringLiteral("miFoBold"));
    QVERIFY(!window->commands().action(QStringLiteral("miFoBold"))->isChecked());
    window->commands().dispatch(QStringLiteral("miFoCenter"));
    // Only the horizontal alignment bits are compared; other flags in alignment() are ignored.
    QCOMPARE(doc->editor()->alignment() & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter), Qt::AlignHCenter);
    QVERIFY(window->commands().action(QStringLiteral("miFoCenter"))->isChecked());
    QVERIFY(!window->commands().action(QStringLiteral("miFoLeft"))->isChecked());
  }

  // The same dialog answer is set up for both runs, differing only in the button. Cancel must
  // leave the format unchanged, while OK applies the size, strike-out, family and colour to the
  // selection.
  void fontDialogAppliesFontEffectsAndColourOnOkOnly() {
    makeWindow();
    ReportDocument* doc = window->loadNewDoc();
    doc->editor()->setPlainText(QStringLiteral("甲子"));
    doc->editor()->selectAll();
    const auto answer = [](bool ok) {
      testing::answerNextModal([ok](QWidget* dialog) {
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPointSize(20);
        font.setStrikeOut(true);
        dialog->findChild<QFontDialog*>(QStringLiteral("fontChooser"))->setCurrentFont(font);
        dialog->findChild<QComboBox*>(QStringLiteral("fontColorCombo"))->setCurrentIndex(9);  // 红色
        auto* box = dialog->findChild<QDialogButtonBox*>();
        box->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
      });
    };
    const auto format = [doc] { return doc->editor()->document()->begin().begin().fragment().charFormat(); };
    answer(false);
    window->commands().dispatch(QStringLiteral("miFoFont"));
    QVERIFY(!format().fontStrikeOut());
    answer(true);
    window->commands().dispatch(QStringLiteral("miFoFont"));
    QCOMPARE(format().fontPointSize(), 20.0);
    QVERIFY(format().fontStrikeOut());
    QCOMPARE(format().foreground().color(), QColor(255, 0, 0));
    QCOMPARE(format().fontFamilies().toStringList().value(0), QStringLiteral("Noto Sans CJK SC"));
  }

  // A size that has a Chinese name shows that name and any other size shows its number: 12 shows
  // 小五 and 72 shows 初号, while 10.5 and 13 stay numeric.
  void selectionSetsTheSizeComboByName_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("shown");
    QTest::newRow("12 is 小五") << 12.0 << "小五";
    QTest::newRow("10.5 stays") << 10.5 << "10.5";
    QTest::newRow("72 is 初号") << 72.0 << "初号";
    QTest::newRow("13 stays") << 13.0 << "13";
  }
  void selectionSetsTheSizeComboByName() {
    QFETCH(double, points);
    QFETCH(QString, shown);
    makeWindow();
    ReportDocument* doc = window->loadNewDoc();
    QTextCursor c(doc->editor()->document());
    QTextCharFormat f;
    f.setFontPointSize(points);
    f.setFontFamilies(QStringList{QStringLiteral("宋体")});
    c.insertText(QStringLiteral("甲子乙丑"), f);
    // The selection covers characters 1 to 3, inside the single run, so the boxes show that run's
    // size and family.
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    doc->editor()->setTextCursor(c);
    QCOMPARE(window->fontSizeCombo()->currentText(), shown);
    QCOMPARE(window->fontNameCombo()->currentText(), QStringLiteral("宋体"));
  }

  // Selecting only the first run shows its size and no bold. Selecting both runs, which differ in
  // size and family, leaves the boxes showing the earlier values, while bold is ticked because
  // part of the selection is bold.
  void mixedSelectionKeepsTheCombosAndTicksBold() {
    makeWindow();
    ReportDocument* doc = window->loadNewDoc();
    QTextCursor c(doc->editor()->document());
    QTextCharFormat a, b;
    a.setFontPointSize(12);
    a.setFontFamilies(QStringList{QStringLiteral("宋体")});
    b.setFontPointSize(20);
    b.setFontFamilies(QStringList{QStringLiteral("黑体")});
    b.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("甲子"), a);
    c.insertText(QStringLiteral("乙丑"), b);
    c.setPosition(0);
    c.setPosition(1, QTextCursor::KeepAnchor);
    doc->editor()->setTextCursor(c);
    QCOMPARE(window->fontSizeCombo()->currentText(), QStringLiteral("小五"));
    QVERIFY(!window->commands().action(QStringLiteral("miFoBold"))->isChecked());
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    doc->editor()->setTextCursor(c);
    QCOMPARE(window->fontSizeCombo()->currentText(), QStringLiteral("小五"));
    QCOMPARE(window->fontNameCombo()->currentText(), QStringLiteral("宋体"));
    QVERIFY(window->commands().action(QStringLiteral("miFoBold"))->isChecked());  // mixed ticks
  }

  // Choosing 五号 from the list applies 14 points. A number typed and ended with Return or keypad
  // Enter applies that number, while a typed name ended with Return applies nothing.
  void sizeComboAppliesChosenNamesAndTypedNumbers() {
    makeWindow();
    ReportDocument* doc = window->loadNewDoc();
    doc->editor()->setPlainText(QStringLiteral("甲子"));
    doc->editor()->selectAll();
    QComboBox* size = window->fontSizeCombo();
    // Setting the index and then emitting textActivated together reproduce a choice from the list.
    size->setCurrentIndex(size->findText(QStringLiteral("五号")));
    emit size->textActivated(QStringLiteral("五号"));
    const auto pointsAt0 = [doc] {
      return doc->editor()->document()->begin().begin().fragment().charFormat().fontPointSize();
    };
    QCOMPARE(pointsAt0(), 14.0);
    doc->editor()->selectAll();
    size->setEditText(QStringLiteral("10.5"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    QCOMPARE(pointsAt0(), 10.5);
    // Typed digit by digit, ended with the keypad's Enter: no completion turns "1" into "10".
    doc->editor()->selectAll();
    size->lineEdit()->clear();
    // The box takes focus so that the key clicks go to its line edit as typed input.
    size->setFocus();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("1"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(pointsAt0(), 1.0);
    doc->editor()->selectAll();
    size->lineEdit()->clear();
    QTest::keyClicks(size->lineEdit(), QStringLiteral("13"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(pointsAt0(), 13.0);
    doc->editor()->selectAll();
    size->setEditText(QStringLiteral("10.5"));
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    QCOMPARE(pointsAt0(), 10.5);
    doc->editor()->selectAll();
    size->setEditText(QStringLiteral("初号"));  // a typed name with Enter does nothing
    QTest::keyClick(size->lineEdit(), Qt::Key_Return);
    QCOMPARE(pointsAt0(), 10.5);
  }

  // Font names load lazily: the name box is empty until the size box's first drop-down fills it,
  // and a later drop-down of the name box adds no entries.
  void fontListIsFilledOnFirstDropDownOnly() {
    makeWindow();
    QCOMPARE(window->fontNameCombo()->count(), 0);
    window->fontSizeCombo()->showPopup();
    window->fontSizeCombo()->hidePopup();
    QVERIFY(window->fontListFilled());
    const int n = window->fontNameCombo()->count();
    QVERIFY(n > 0);
    window->fontNameCombo()->showPopup();
    window->fontNameCombo()->hidePopup();
    QCOMPARE(window->fontNameCombo()->count(), n);
  }

  // miVStatusBar hides and shows the bar and moves its tick in step; miVFormatToolbar does the
  // same for barFormat.
  void hidingTheStatusBarTwiceShowsItAgain() {
    makeWindow();
    QAction* tick = window->commands().action(QStringLiteral("miVStatusBar"));
    window->commands().dispatch(QStringLiteral("miVStatusBar"));
    QVERIFY(window->statusBar()->isHidden());
    QVERIFY(!tick->isChecked());
    window->commands().dispatch(QStringLiteral("miVStatusBar"));
    QVERIFY(!window->statusBar()->isHidden());
    QVERIFY(tick->isChecked());
    window->commands().dispatch(QStringLiteral("miVFormatToolbar"));
    QVERIFY(window->toolBar(QStringLiteral("barFormat"))->isHidden());
  }

  // The form opens ticked at the origin with a twips-sized frame, and the lookup widget is created
  // hidden. Closing the form's frame only hides it, keeping the widget and its text, and clears
  // miVWnl; dispatching miVWnl shows the same frame again.
  void closingTheCalendarHidesItAndTheViewCommandBringsItBack() {
    auto* form = new QLineEdit;
    auto* lookup = new QWidget;
    makeWindow({[form](MainWindow&) { return form; }, [lookup](MainWindow&) { return lookup; }, {}});
    QAction* wnl = window->commands().action(QStringLiteral("miVWnl"));
    QVERIFY(wnl->isChecked());
    QVERIFY(!window->commands().action(QStringLiteral("miVFtbz"))->isChecked());
    QMdiSubWindow* sub = window->subWindowOf(form);
    QCOMPARE(sub->geometry(), QRect(0, 0, window->twipsToPixels(5640), window->twipsToPixels(7050)));
    QCOMPARE(window->reverseLookup(), lookup);  // made when first asked for, hidden
    QVERIFY(window->subWindowOf(lookup)->isHidden());
    form->setText(QStringLiteral("kept"));
    sub->close();
    QVERIFY(sub->isHidden());
    QVERIFY(!wnl->isChecked());
    window->commands().dispatch(QStringLiteral("miVWnl"));
    QCOMPARE(window->subWindowOf(form), sub);
    QVERIFY(!sub->isHidden());
    QCOMPARE(form->text(), QStringLiteral("kept"));
    QVERIFY(wnl->isChecked());
    window->commands().dispatch(QStringLiteral("miVFtbz"));
    QVERIFY(!window->subWindowOf(lookup)->isHidden());
    QVERIFY(window->commands().action(QStringLiteral("miVFtbz"))->isChecked());
  }

  // With two documents, horizontal tiling stacks them at full width with heights summing to the
  // viewport height, and vertical tiling places them side by side at full height.
  void windowsTileCascadeAndAreListed() {
    makeWindow();
    ReportDocument* a = window->loadNewDoc();
    ReportDocument* b = window->loadNewDoc();
    QMdiSubWindow* sa = window->subWindowOf(a);
    QMdiSubWindow* sb = window->subWindowOf(b);
    const QRect area = window->mdiArea()->viewport()->rect();
    window->commands().dispatch(QStringLiteral("miWTileH"));
    QCOMPARE(sa->width(), area.width());
    QCOMPARE(sb->width(), area.width());
    QCOMPARE(sa->height() + sb->height(), area.height());
    QVERIFY(sa->y() != sb->y());
    window->commands().dispatch(QStringLiteral("miWTileV"));
    QCOMPARE(sa->height(), area.height());
    QCOMPARE(sa->width() + sb->width(), area.width());
    window->commands().dispatch(QStringLiteral("miWCascade"));
    QVERIFY(sa->pos() != sb->pos());

    QMenu* menu = window->menu(QStringLiteral("mnuWindow"));
    // The window list is rebuilt on aboutToShow, so the signal is emitted by hand. Entries that
    // are not separators and have no object name are the document entries, numbered &1, &2 in
    // document order.
    emit menu->aboutToShow();
    QStringList entries;
    for (QAction* x : menu->actions())
      if (!x->isSeparator() && x->objectName().isEmpty()) entries << x->text();
    QCOMPARE(entries, (QStringList{"&1 文档1", "&2 文档2"}));
    for (QAction* x : menu->actions())
      if (x->text() == QStringLiteral("&1 文档1")) x->trigger();
    QCOMPARE(window->activeDocument(), a);
  }

  // Maximising: a window activated after a maximised one is maximised in its place, except
  // the fixed-size windows, which keep their frame and size over the maximised one.
  void fixedSizeWindowsAreNeverMaximised() {
    auto* form = new QWidget;
    makeWindow({[form](MainWindow&) { return form; }, {}, {}});
    QMdiSubWindow* formSub = window->subWindowOf(form);
    formSub->setFixedSize(formSub->size());
    const QRect formFrame = formSub->geometry();
    ReportDocument* a = window->loadNewDoc();
    ReportDocument* b = window->loadNewDoc();
    QMdiSubWindow* sa = window->subWindowOf(a);
    QMdiSubWindow* sb = window->subWindowOf(b);
    sb->showMaximized();
    window->commands().dispatch(QStringLiteral("miVOptions"));
    QMdiSubWindow* options = window->subWindowOf(window->optionsWindow());
    const QSize optionsSize = options->size();
    // sb starts maximised. Activating the options or form frame leaves sb maximised behind them,
    // and activating sa maximises sa in sb's place, so after every step exactly one document is
    // maximised.
    const struct {
      QMdiSubWindow* activated;
      bool maximised;
    } steps[] = {{options, false}, {formSub, false}, {sa, true}, {formSub, false}, {sb, true}};
    for (const auto& step : steps) {
      window->mdiArea()->setActiveSubWindow(step.activated);
      // processEvents lets the activation handlers run before the checks.
      QCoreApplication::processEvents();
      QCOMPARE(window->mdiArea()->activeSubWindow(), step.activated);
      QCOMPARE(step.activated->isMaximized(), step.maximised);
      QVERIFY(!formSub->isMaximized());
      QVERIFY(!options->isMaximized());
      QCOMPARE(options->size(), optionsSize);
      QCOMPARE(formSub->geometry(), formFrame);
      // Only one document is maximised at a time.
      QVERIFY(!(sa->isMaximized() && sb->isMaximized()));
      QVERIFY(sa->isMaximized() || sb->isMaximized());
    }
    // Asked directly, a fixed-size window goes back to its own size.
    formSub->showMaximized();
    // The frame returns to its own size only after the event loop runs, hence QTRY_VERIFY.
    QTRY_VERIFY(!formSub->isMaximized());
    QCOMPARE(formSub->geometry(), formFrame);
    // Restoring the document works as usual.
    sb->showNormal();
    QVERIFY(!sb->isMaximized());
  }

  void optionsWindowOpensBesideTheBirthDataForm() {
    auto* form = new QWidget;
    makeWindow({[form](MainWindow&) { return form; }, {}, {}});
    window->commands().dispatch(QStringLiteral("miVOptions"));
    OptionsWindow* options = window->optionsWindow();
    QVERIFY(options && options->isVisible());
    QMdiSubWindow* sub = window->subWindowOf(options);
    // The options frame opens to the right of the form frame, at the top, with a twips-sized
    // frame.
    QCOMPARE(sub->pos(), QPoint(window->subWindowOf(form)->width(), 0));
    QCOMPARE(sub->size(), QSize(window->twipsToPixels(4860), window->twipsToPixels(5700)));
    QVERIFY(QFile::exists(programFilePath(QStringLiteral("option.ini"))));  // the default file
  }

  // miHAbout shows the about box as a child window. Its OK button hides that frame, and the box
  // stays reachable through aboutBox.
  void aboutBoxShowsNameVersionAndFolder() {
    makeWindow();
    window->commands().dispatch(QStringLiteral("miHAbout"));
    AboutBox* about = window->aboutBox();
    QVERIFY(about && about->isVisible());
    QCOMPARE(about->windowTitle(), QStringLiteral("Tessarimbolux"));
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Tessarimbolux"));
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("lblVersion"))->text(),
             QStringLiteral("版本3.2.0    最近更新时间:2013.2.16"));
    QVERIFY(about->findChild<QLabel*>(QStringLiteral("lblFolder"))->text().contains(QDir::toNativeSeparators(programFolder())));
    QVERIFY(!about->findChild<QLabel*>(QStringLiteral("picIcon"))->pixmap().isNull());
    about->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
    QVERIFY(window->subWindowOf(about)->isHidden());
  }

  void closingAChangedDocumentAsks() {
    makeWindow();
    int saves = 0;
    // The saver hook counts its calls, marks the document saved and reports success.
    window->setDocumentSaver([&saves](ReportDocument& d) {
      ++saves;
      d.markSaved();
      return true;
    });
    ReportDocument* doc = window->loadNewDoc();
    doc->editor()->insertPlainText(QStringLiteral("甲子"));
    QVERIFY(doc->hasUnsavedChanges());
    QMdiSubWindow* sub = window->subWindowOf(doc);

    QString question;
    // The prompt must name the document by its caption. The first close is answered with Cancel,
    // so the document stays open.
    testing::answerNextModal([&question](QWidget* box) {
      question = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
      QCOMPARE(box->objectName(), QStringLiteral("unsavedPrompt"));
      box->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    sub->close();
    QVERIFY(question.contains(QStringLiteral("文档1")));
    QCOMPARE(window->documents().size(), 1);

    // Answering Save calls the saver once, and the document then closes.
    testing::answerNextModal([](QWidget* box) { box->findChild<QPushButton*>(QStringLiteral("saveButton"))->click(); });
    sub->close();
    QCOMPARE(saves, 1);
    QTRY_VERIFY(window->documents().isEmpty());

    // A document without changes closes without a question.
    ReportDocument* clean = window->loadNewDoc();
    window->subWindowOf(clean)->close();
    QTRY_VERIFY(window->documents().isEmpty());
  }

  // Exit shows one dialog that lists only the changed documents, in order; the unchanged fourth is
  // left out. Cancel keeps the window open.
  void exitAsksOnceForAllChangedDocuments() {
    makeWindow();
    for (int i = 0; i < 3; ++i) window->loadNewDoc()->editor()->insertPlainText(QStringLiteral("乙丑"));
    window->loadNewDoc();  // unchanged: not listed
    QStringList listed;
    testing::answerNextModal([&listed](QWidget* dialog) {
      auto* list = dialog->findChild<QListWidget*>(QStringLiteral("unsavedList"));
      for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
      dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
    window->commands().dispatch(QStringLiteral("miFExit"));
    QCOMPARE(listed, (QStringList{"文档1", "文档2", "文档3"}));
    QVERIFY(window->isVisible());

    // Save all stops at a save the user cancels, and the program keeps running.
    int saves = 0;
    window->setDocumentSaver([&saves](ReportDocument& d) {
      // The second call returns false and leaves that document unsaved. Save all stops there, so
      // the first document is saved and the second keeps its changes.
      if (++saves == 2) return false;
      d.markSaved();
      return true;
    });
    testing::answerNextModal([](QWidget* dialog) {
      dialog->findChild<QPushButton*>(QStringLiteral("saveAllButton"))->click();
    });
    // close() returns false while the close is refused, and true once Discard all lets it go
    // ahead.
    QVERIFY(!window->close());
    QCOMPARE(saves, 2);
    QVERIFY(!window->documents()[0]->hasUnsavedChanges());
    QVERIFY(window->documents()[1]->hasUnsavedChanges());

    testing::answerNextModal([](QWidget* dialog) {
      dialog->findChild<QPushButton*>(QStringLiteral("discardAllButton"))->click();
    });
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
  }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_qtest.moc"
