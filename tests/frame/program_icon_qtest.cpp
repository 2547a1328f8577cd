// The program icon comes from its scalable picture compiled into the program: drawn at every
// size the windows ask for, opaque inside its rounded square and clear at the corners.
#include <QApplication>
#include <QImage>
#include <QTest>

#include "frame/tool_icons.h"

class ProgramIconTest : public QObject {
  Q_OBJECT

 private slots:
  void drawnAtEverySize_data() {
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 256}) QTest::newRow(qPrintable(QString::number(size))) << size;
  }

  void drawnAtEverySize() {
    QFETCH(int, size);
    const QImage image = tess::programPixmap(size).toImage();
    QCOMPARE(image.size(), QSize(size, size));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 10)), 255);  // the lacquer frame
  }

  void theApplicationIconHoldsTheSizes() {
    const QIcon icon = tess::programIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(48, 48)));
  }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_qtest.moc"
