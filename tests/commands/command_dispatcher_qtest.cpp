// The dispatcher: a key that is no command is a fault, stopping a debug build and logged as an
// error otherwise; a command without a handler is logged; the entries of a family reach its
// handler with their index.
#include <QAction>
#include <QtTest>

#include "commands/command_dispatcher.h"

using tess::Command;
using tess::CommandDispatcher;
using tess::CommandFamily;

class CommandDispatcherTest : public QObject {
  Q_OBJECT

 private slots:
  void aCommandRunsItsHandler() {
    CommandDispatcher d;
    int runs = 0;
    d.setHandler(Command::FileNew, [&runs] { ++runs; });
    QVERIFY(d.hasHandler(Command::FileNew));
    d.dispatch(Command::FileNew);
    d.action(Command::FileNew)->trigger();
    d.dispatch(QStringLiteral("miFNew"));
    QCOMPARE(runs, 3);
    QCOMPARE(d.action(Command::FileNew)->objectName(), QStringLiteral("miFNew"));
  }

  void familyEntriesReachTheirHandler() {
    CommandDispatcher d;
    QList<int> cases, months;
    d.setIndexHandler(CommandFamily::SavedCases, [&cases](int n) { cases << n; });
    d.setIndexHandler(CommandFamily::MonthsOfYear, [&months](int n) { months << n; });
    d.dispatch(CommandDispatcher::familyKey(CommandFamily::SavedCases, 12));
    d.action(CommandDispatcher::familyKey(CommandFamily::MonthsOfYear, 3))->trigger();
    d.dispatch(QStringLiteral("miWKnowledge2"));  // no handler for the family: nothing
    QCOMPARE(cases, QList<int>{12});
    QCOMPARE(months, QList<int>{3});
  }

  void aCommandWithoutHandlerIsLogged() {
    CommandDispatcher d;
    QTest::ignoreMessage(QtWarningMsg, "The command miFOpen has no handler");
    d.dispatch(Command::FileOpen);
    d.dispatch(Command::FileRecent);  // an anchor: its popup opens, a click does nothing
    d.dispatch(QStringLiteral("miFoFontName"));
  }

  void anUnknownKeyIsAnError() {
#ifdef QT_NO_DEBUG
    CommandDispatcher d;
    QTest::ignoreMessage(QtCriticalMsg, "No command has the key “noSuchKey”");
    d.dispatch(QStringLiteral("noSuchKey"));
#else
    QSKIP("A debug build stops at the assertion");
#endif
  }
};

QTEST_MAIN(CommandDispatcherTest)
#include "command_dispatcher_qtest.moc"
