// option.ini and the options window: load, Save, Restore, and the reading rule on odd files.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QTest>
#include <QTextEdit>

#include "options/color_number.h"
#include "options/option_store.h"
#include "options/ui/options_window.h"
#include "tests/support/gui_test_environment.h"

using namespace tess;

namespace {

// A failed QVERIFY returns only from this helper. The test then goes on and fails at its next
// check.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  // An empty result stands for an unreadable file; it matches none of the contents these tests
  // expect.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// This is byte for byte what load writes when there is no option file: six lines in UTF-8, each
// ending in CRLF.
const QByteArray kDefaultFile = QStringLiteral(
    "字体=宋体\r\n字号=12\r\n前景色=0\r\n背景色=13625548\r\n六亲原则=0\r\n"
    "个人信息=预测师:未署名  联系方式:未填写\r\n").toUtf8();

}  // namespace

class OptionsWindowTest : public QObject {
  Q_OBJECT

  QComboBox* combo(OptionsWindow& w, const char* name) { return w.findChild<QComboBox*>(QString::fromLatin1(name)); }

 private slots:
  // Each slot starts from a fresh program folder, seeded again, so no option.ini is carried over
  // from the slot before.
  void init() {
    testing::freshProgramFolder();
    QVERIFY(ensureProgramFolder());
  }

  void missingFileIsReplacedByTheDefaultFile() {
    OptionsWindow w;
    w.load();
    QCOMPARE(readFile(optionFilePath()), kDefaultFile);
    QCOMPARE(combo(w, "Combo1")->currentText(), QStringLiteral("宋体"));
    // The file says 字号=12, and 12 points shows as 小五, as in the size table at the end.
    QCOMPARE(combo(w, "Combo2")->currentText(), QStringLiteral("小五"));
    QCOMPARE(combo(w, "Combo2")->count(), 32);
    QCOMPARE(w.sampleForeColor(), 0u);
    QCOMPARE(w.sampleBackColor(), 13625548u);
    auto* sample = w.findChild<QTextEdit*>(QStringLiteral("Text1"));
    // 13625548 is 0xCFE8CC. Its low byte is red 0xCC (204), then green 0xE8 (232), then blue 0xCF
    // (207).
    QCOMPARE(sample->palette().color(QPalette::Base), QColor(204, 232, 207));
    QVERIFY(sample->toPlainText().startsWith(QStringLiteral("    本窗口显示的是排盘窗口中文字的格式")));
  }

  void saveWritesTheSixLinesAsShown() {
    OptionsWindow w;
    w.load();
    QComboBox* size = combo(w, "Combo2");
    size->setCurrentIndex(size->findText(QStringLiteral("五号")));
    // Red is the low byte, so pure red is written as 前景色=255.
    w.setSampleForeColor(numberFromColor(QColor(255, 0, 0)));
    w.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    w.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("张三 电话123"));
    w.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    QCOMPARE(QString::fromUtf8(readFile(optionFilePath())),
             QStringLiteral("字体=宋体\r\n字号=五号\r\n前景色=255\r\n背景色=13625548\r\n六亲原则=1\r\n"
                            "个人信息=张三 电话123\r\n"));
    QCOMPARE(w.windowTitle(), QStringLiteral("选项设置－保存成功！"));
    const ReportOptions read = readOptionFile(optionFilePath());
    // 五号 is written as its name, but it is read back as 14 points.
    QCOMPARE(read.fontPoints, 14.0);
    QCOMPARE(read.sixRelationsPrinciple, 1);
  }

  // The calendar switch is the seventh line, written only when on: a file saved with it off
  // is the six-line file of before.
  void preciseSwitchIsTheSeventhLine() {
    writeFile(optionFilePath(), kDefaultFile);
    OptionsWindow w;
    w.load();
    auto* precise = w.findChild<QCheckBox*>(QStringLiteral("Check2"));
    QVERIFY(precise);
    QCOMPARE(precise->text(), QStringLiteral("精确节气与农历(天文算法)"));
    QVERIFY(!precise->isChecked());
    precise->setChecked(true);
    w.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    const QByteArray on = readFile(optionFilePath());
    QVERIFY(on.endsWith(QByteArray("个人信息=预测师:未署名  联系方式:未填写\r\n精确节气=1\r\n")));
    // Seven CRLFs mean exactly seven lines.
    QCOMPARE(on.count("\r\n"), 7);
    QVERIFY(readOptionFile(optionFilePath()).precise);

    OptionsWindow again;
    again.load();
    auto* shown = again.findChild<QCheckBox*>(QStringLiteral("Check2"));
    QVERIFY(shown->isChecked());
    shown->setChecked(false);
    again.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    const QByteArray off = readFile(optionFilePath());
    // Turning the switch off drops only the seventh line, which gives back the six-line file.
    QCOMPARE(off, on.left(on.size() - QByteArray("精确节气=1\r\n").size()));

    // Only 1 turns the switch on: "on" reads as off.
    writeFile(optionFilePath(), kDefaultFile + QByteArray("精确节气=on\r\n"));
    OptionsWindow unknown;
    unknown.load();
    QVERIFY(!unknown.findChild<QCheckBox*>(QStringLiteral("Check2"))->isChecked());
  }

  // 报告附专业细盘 is the eighth line, written only when on; line 7 is then written either way,
  // so that the eighth stays the eighth.
  void detailsSwitchIsTheEighthLine() {
    writeFile(optionFilePath(), kDefaultFile);
    OptionsWindow w;
    w.load();
    auto* details = w.findChild<QCheckBox*>(QStringLiteral("Check3"));
    QVERIFY(details);
    QCOMPARE(details->text(), QStringLiteral("报告附专业细盘"));
    QVERIFY(!details->isChecked());
    details->setChecked(true);
    w.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    const QByteArray on = readFile(optionFilePath());
    QVERIFY(on.endsWith(QByteArray("个人信息=预测师:未署名  联系方式:未填写\r\n精确节气=0\r\n报告附专业细盘=1\r\n")));
    QCOMPARE(on.count("\r\n"), 8);
    QVERIFY(readOptionFile(optionFilePath()).withDetails);
    QVERIFY(!readOptionFile(optionFilePath()).precise);

    OptionsWindow again;
    again.load();
    auto* shown = again.findChild<QCheckBox*>(QStringLiteral("Check3"));
    QVERIFY(shown->isChecked());
    shown->setChecked(false);
    again.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    // With both switches off, the file falls back to six lines.
    QCOMPARE(readFile(optionFilePath()).count("\r\n"), 6);
  }

  // 子时换日 is line 9, written only under 0:00 换日, lines 7 and 8 then written either way; a
  // file saved under 23:00 换日 is the file of before, and a seed-era file shows 23:00 换日.
  void ziDayIsTheNinthLine() {
    writeFile(optionFilePath(), kDefaultFile);
    OptionsWindow w;
    w.load();
    QComboBox* ziDay = combo(w, "Combo_ziDay");
    QVERIFY(ziDay);
    QCOMPARE(ziDay->count(), 2);
    QCOMPARE(ziDay->itemText(0), QStringLiteral("23:00 换日"));
    QCOMPARE(ziDay->itemText(1), QStringLiteral("0:00 换日（晚子时）"));
    QCOMPARE(ziDay->currentIndex(), 0);
    w.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    const QByteArray six = readFile(optionFilePath());
    QCOMPARE(six.count("\r\n"), 6);
    ziDay->setCurrentIndex(1);
    w.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    QCOMPARE(readFile(optionFilePath()), six + QStringLiteral("精确节气=0\r\n报告附专业细盘=0\r\n子时换日=0\r\n").toUtf8());
    QCOMPARE(readOptionFile(optionFilePath()).ziHour, vestrel::ZiHourConvention::DayChangesAtMidnight);

    OptionsWindow again;
    again.load();
    QComboBox* shown = combo(again, "Combo_ziDay");
    QCOMPARE(shown->currentIndex(), 1);
    again.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(true);
    again.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    QVERIFY(readFile(optionFilePath()).endsWith("精确节气=1\r\n报告附专业细盘=0\r\n子时换日=0\r\n"));
    again.findChild<QCheckBox*>(QStringLiteral("Check3"))->setChecked(true);
    again.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    QVERIFY(readFile(optionFilePath()).endsWith("精确节气=1\r\n报告附专业细盘=1\r\n子时换日=0\r\n"));
    const ReportOptions all = readOptionFile(optionFilePath());
    QVERIFY(all.precise && all.withDetails);
    QCOMPARE(all.ziHour, vestrel::ZiHourConvention::DayChangesAtMidnight);
    again.findChild<QCheckBox*>(QStringLiteral("Check3"))->setChecked(false);
    shown->setCurrentIndex(0);
    again.findChild<QCheckBox*>(QStringLiteral("Check2"))->setChecked(false);
    again.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    // With all three off, the file is byte for byte the six-line file again.
    QCOMPARE(readFile(optionFilePath()), six);
  }

  void tenPointsSavedShowAsXiaoLiu() {
    {
      OptionsWindow w;
      w.load();
      QComboBox* size = combo(w, "Combo2");
      size->setCurrentIndex(size->findText(QStringLiteral("10")));
      w.save();
      QVERIFY(readFile(optionFilePath()).contains("字号=10\r\n"));
    }
    OptionsWindow again;
    again.load();
    // 10 points is written as "10" but shows as 小六, the name that maps to 10.
    QCOMPARE(combo(again, "Combo2")->currentText(), QStringLiteral("小六"));
  }

  void restoreWritesDefaultsButKeepsTheSwitchAndPersonalLineOnScreen() {
    OptionsWindow w;
    w.load();
    w.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    w.findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("李四"));
    QComboBox* size = combo(w, "Combo2");
    size->setCurrentIndex(size->findText(QStringLiteral("初号")));
    w.setSampleBackColor(0xFFFFFF);
    // Command4 (Restore) writes the default file and resets size and colours on screen. The switch
    // Check1 and the personal line keep what the user entered.
    w.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    QCOMPARE(readFile(optionFilePath()), kDefaultFile);
    QCOMPARE(w.windowTitle(), QStringLiteral("选项设置－恢复成功！"));
    QCOMPARE(size->currentText(), QStringLiteral("小五"));
    QCOMPARE(w.sampleBackColor(), 13625548u);
    QVERIFY(w.findChild<QCheckBox*>(QStringLiteral("Check1"))->isChecked());
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), QStringLiteral("李四"));
  }

  // A program folder where option.ini cannot be written (read-only; as root, where permissions
  // stop nothing, a folder in its place): Save and Restore tell the failure and never say saved.
  void unwritableFileIsTold() {
    OptionsWindow w;
    w.load();
    QStringList errors;
    w.setErrorReporter([&errors](QWidget*, const QString&, const QString& m) { errors << m; });
    QVERIFY(QFile::remove(optionFilePath()));
    QVERIFY(QDir().mkpath(optionFilePath()));
    // The folder is made unwritable. For root, the folder standing where option.ini should be is
    // what blocks the write.
    QFile::setPermissions(programFolder(), QFile::ReadOwner | QFile::ExeOwner);
    w.findChild<QPushButton*>(QStringLiteral("Command3"))->click();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(QStringLiteral("option.ini")), qPrintable(errors[0]));
    QVERIFY(w.windowTitle() != QStringLiteral("选项设置－保存成功！"));
    w.findChild<QPushButton*>(QStringLiteral("Command4"))->click();
    QCOMPARE(errors.size(), 2);
    QVERIFY(w.windowTitle() != QStringLiteral("选项设置－恢复成功！"));
    // Write permission is given back, so the next init can clear the folder.
    QFile::setPermissions(programFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void readingRule_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("sizeShown");
    QTest::addColumn<uint>("fore");
    QTest::addColumn<uint>("back");
    QTest::addColumn<QString>("predictor");
    // The whole file is encoded as GB18030, as a GBK system would save it.
    QStringEncoder gbk("GB18030");
    QTest::newRow("blanks around the line")
        << QStringLiteral("  字体=宋体  \r\n字号=小四\r\n前景色=255\r\n背景色=0\r\n六亲原则=1\r\n个人信息=王\r\n").toUtf8()
        << "宋体" << "小四" << 255u << 0u << "王";
    QTest::newRow("GBK bytes")
        << QByteArray(gbk.encode(QStringLiteral("字体=黑体\r\n字号=16\r\n前景色=0\r\n背景色=16777215\r\n六亲原则=0\r\n个人信息=赵六\r\n")))
        << "黑体" << "小四" << 0u << 16777215u << "赵六";
    // 五 is no size name, so the size falls back to 小五. The missing lines take their defaults, and
    // the personal line is empty.
    QTest::newRow("truncated after two lines")
        << QStringLiteral("字体=楷体\r\n字号=五").toUtf8() << "楷体" << "小五" << 0u << 13625548u << "";
    QTest::newRow("damaged values fall back line by line")
        << QStringLiteral("字体=\r\n字号=大\r\n前景色=red\r\n背景色=99999999\r\n六亲原则=2\r\n个人信息=x=y\r\n").toUtf8()
        << "宋体" << "小五" << 0u << 13625548u << "x=y";
    QTest::newRow("binary noise after the first line")
        << QByteArray("font=Arial\r\n\xff\x00\xfe\x01\x80\r\n\x81", 18)
        << "Arial" << "小五" << 0u << 13625548u << "";
  }
  void readingRule() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, font);
    QFETCH(QString, sizeShown);
    QFETCH(uint, fore);
    QFETCH(uint, back);
    QFETCH(QString, predictor);
    writeFile(optionFilePath(), bytes);
    OptionsWindow w;
    w.load();
    QCOMPARE(combo(w, "Combo1")->currentText(), font);
    QCOMPARE(combo(w, "Combo2")->currentText(), sizeShown);
    QCOMPARE(w.sampleForeColor(), fore);
    QCOMPARE(w.sampleBackColor(), back);
    QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("Text2"))->text(), predictor);
    QCOMPARE(readFile(optionFilePath()), bytes);  // loading never rewrites an existing file
  }

  void missingFileReadsAsDefaultsWithEmptyPersonalLine() {
    bool exists = true;
    // A missing file reads as defaults with exists false and an empty personal line, unlike the
    // default file's 预测师 line.
    const ReportOptions o = readOptionFile(optionFilePath(), &exists);
    QVERIFY(!exists);
    QCOMPARE(QString::fromStdString(o.fontName), QStringLiteral("宋体"));
    QCOMPARE(o.backgroundColour, 13625548u);
    QVERIFY(o.predictorInfo.empty());
  }

  void sizeNamesConvertBothWays_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("points");
    QTest::newRow("初号") << "初号" << "72";
    QTest::newRow("五号") << "五号" << "14";
    QTest::newRow("小五") << "小五" << "12";
    QTest::newRow("小六") << "小六" << "10";
    QTest::newRow("八号") << "八号" << "8";
    // A size that has no name, such as 10.5, passes through as its number both ways.
    QTest::newRow("10.5") << "10.5" << "10.5";
  }
  void sizeNamesConvertBothWays() {
    QFETCH(QString, name);
    QFETCH(QString, points);
    QCOMPARE(fontSizeToPoints(name), points);
    QCOMPARE(pointsToFontSizeName(points), name);
  }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(OptionsWindowTest)
#include "options_window_qtest.moc"
