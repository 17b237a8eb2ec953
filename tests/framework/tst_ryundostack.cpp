/*
 * Tests RyUndoStack, which keeps an undo list and a redo list of commands, each tagged with a
 * group number. userUndo and userRedo show the call order a caller needs: begin, pop and run
 * commands until null, then end. RyUndoStackTester records commands and reads or sets state from
 * outside. RyLoggingUndoCommand writes each undo, redo and deletion into a shared log. The tests
 * cover undoing one group at a time, the codes begin and end return, nesting of redo inside undo,
 * and which list's commands are deleted first.
 */
#include "ryundostack.h"
#include "ryundostacktester.h"
#include "testmain.h"

#include <QtTest>

namespace {

// One Undo of the user, as the graphic runs it.
void userUndo(RyUndoStack &stack)
{
    stack.beginUndo();
    // popUndo hands out the current group's commands, newest first, and then null; in
    // workedSequence, C then B of group 2, with A left.
    while (RyUndoCommand *cmd = stack.popUndo())
        cmd->undo();
    stack.endUndo();
}

void userRedo(RyUndoStack &stack)
{
    stack.beginRedo();
    // Commands come back in the order they were first done, B and then C, the reverse of their
    // undo.
    while (RyUndoCommand *cmd = stack.popRedo())
        cmd->redo();
    stack.endRedo();
}

} // namespace

class TestRyUndoStack : public QObject
{
    Q_OBJECT
private slots:
    void startsEmpty();
    void workedSequence();
    void returnCodes_data();
    void returnCodes();
    void undoStopsAtGroupBoundary();
    void undoGroupNeverNegative();
    void redoIgnoredWhileUndoing();
    void clearAndDestroyDeleteCommands();
};

void TestRyUndoStack::startsEmpty()
{
    RyUndoStack stack;
    QCOMPARE(stack.undoGroup(), 0);
    QCOMPARE(stack.redoCount(), 0);
    // An empty stack has nothing to undo, yet the pop and the end still return cleanly.
    QCOMPARE(stack.beginUndo(), int(RyUndoStack::NothingToUndo));
    QCOMPARE(stack.popUndo(), nullptr);
    QCOMPARE(stack.endUndo(), int(RyUndoStack::Done));
    QCOMPARE(stack.beginRedo(), int(RyUndoStack::Done));
    QCOMPARE(stack.popRedo(), nullptr);
    QCOMPARE(stack.endRedo(), int(RyUndoStack::Done));
    QCOMPARE(stack.undoGroup(), 0);
    QCOMPARE(stack.redoCount(), 0);
}

void TestRyUndoStack::workedSequence()
{
    QStringList log;
    {
        RyUndoStack stack;
        RyUndoStackTester::record(stack, new RyLoggingUndoCommand("A", 1, &log));
        RyUndoStackTester::record(stack, new RyLoggingUndoCommand("B", 2, &log));
        RyUndoStackTester::record(stack, new RyLoggingUndoCommand("C", 2, &log));
        // After commands of groups 1, 2 and 2, the undo group is 2.
        QCOMPARE(stack.undoGroup(), 2);

        userUndo(stack);
        QCOMPARE(log, QStringList({"undo C", "undo B"}));
        QCOMPARE(stack.undoGroup(), 1);
        // redoCount counts the groups undone, here 1, while the redo list holds both commands of
        // that group.
        QCOMPARE(stack.redoCount(), 1);
        QCOMPARE(RyUndoStackTester::undoListSize(stack), 1);
        QCOMPARE(RyUndoStackTester::redoListSize(stack), 2);

        log.clear();
        userRedo(stack);
        QCOMPARE(log, QStringList({"redo B", "redo C"}));
        QCOMPARE(stack.undoGroup(), 2);
        QCOMPARE(stack.redoCount(), 0);
        QCOMPARE(RyUndoStackTester::undoListSize(stack), 3);
        QCOMPARE(RyUndoStackTester::redoListSize(stack), 0);

        // The same group can be taken back again, and then the older one.
        log.clear();
        userUndo(stack);
        userUndo(stack);
        // Each undo takes back one group: group 2 (C and B), then group 1 (A).
        QCOMPARE(log, QStringList({"undo C", "undo B", "undo A"}));
        QCOMPARE(stack.undoGroup(), 0);
        log.clear();
    }
    // The stack owns what is left in its lists: redo list first, then undo list.
    QCOMPARE(log, QStringList({"delete C", "delete B", "delete A"}));
}

void TestRyUndoStack::returnCodes_data()
{
    QTest::addColumn<QString>("calls");
    QTest::addColumn<QList<int>>("results");
    QTest::addColumn<int>("undoGroup");

    // Calls on a stack that holds one command of group 1.
    QTest::newRow("begin undo") << "bU" << QList<int>{0} << 1;
    QTest::newRow("second begin undo is busy") << "bU bU" << QList<int>{0, 1} << 1;
    QTest::newRow("begin undo while redoing is busy") << "bR bU" << QList<int>{0, 1} << 1;
    QTest::newRow("end undo without begin") << "eU" << QList<int>{2} << 1;
    QTest::newRow("end undo lowers the group") << "bU eU" << QList<int>{0, 0} << 0;
    QTest::newRow("second end undo changes nothing") << "bU eU eU" << QList<int>{0, 0, 2} << 0;
    QTest::newRow("begin undo at group 0") << "bU eU bU" << QList<int>{0, 0, 4} << 0;
    QTest::newRow("redo calls return 0") << "bR eR eR" << QList<int>{0, 0, 0} << 1;
}

void TestRyUndoStack::returnCodes()
{
    QFETCH(QString, calls);
    QFETCH(QList<int>, results);
    QFETCH(int, undoGroup);

    QStringList log;
    RyUndoStack stack;
    RyUndoStackTester::record(stack, new RyLoggingUndoCommand("A", 1, &log));
    QList<int> got;
    // Split on single spaces, so a row must not hold doubled or trailing spaces.
    const QStringList steps = calls.split(' ');
    for (const QString &call : steps) {
        if (call == "bU")
            got << stack.beginUndo();
        else if (call == "eU")
            got << stack.endUndo();
        else if (call == "bR")
            got << stack.beginRedo();
        else if (call == "eR")
            got << stack.endRedo();
    }
    QCOMPARE(got, results);
    QCOMPARE(stack.undoGroup(), undoGroup);
    // Begin and end calls alone never run a command.
    QVERIFY2(log.isEmpty(), qPrintable(log.join(", "))); // no command ran
}

void TestRyUndoStack::undoStopsAtGroupBoundary()
{
    QStringList log;
    RyUndoStack stack;
    RyUndoStackTester::record(stack, new RyLoggingUndoCommand("A", 2, &log));
    // The group is set above A's group 2, so the first undo finds nothing of group 3.
    RyUndoStackTester::setUndoGroup(stack, 3);

    QCOMPARE(stack.beginUndo(), int(RyUndoStack::Done));
    QCOMPARE(stack.popUndo(), nullptr);
    QCOMPARE(stack.endUndo(), int(RyUndoStack::Done));
    // That empty undo still lowers the group to 2 and keeps A in the undo list.
    QCOMPARE(stack.undoGroup(), 2);
    QCOMPARE(RyUndoStackTester::undoListSize(stack), 1);

    userUndo(stack);
    QCOMPARE(log, QStringList({"undo A"}));
    QCOMPARE(stack.undoGroup(), 1);
}

void TestRyUndoStack::undoGroupNeverNegative()
{
    RyUndoStack stack;
    for (int i = 0; i < 3; ++i) {
        stack.beginUndo();
        // Ending an undo at group 0 returns Done and leaves both counts at 0.
        QCOMPARE(stack.endUndo(), int(RyUndoStack::Done));
        QCOMPARE(stack.undoGroup(), 0);
        QCOMPARE(stack.redoCount(), 0);
    }
}

void TestRyUndoStack::redoIgnoredWhileUndoing()
{
    QStringList log;
    RyUndoStack stack;
    RyUndoStackTester::record(stack, new RyLoggingUndoCommand("A", 1, &log));
    userUndo(stack);
    QCOMPARE(stack.redoCount(), 1);

    // A redo that starts inside an undo pops nothing and does not move the redo group.
    QCOMPARE(stack.beginUndo(), int(RyUndoStack::NothingToUndo));
    QCOMPARE(stack.beginRedo(), int(RyUndoStack::Done));
    QCOMPARE(stack.popRedo(), nullptr);
    QCOMPARE(stack.endRedo(), int(RyUndoStack::Done));
    QCOMPARE(stack.endUndo(), int(RyUndoStack::Done));
    // The redo group from the first undo is still there, and the real redo below runs A.
    QCOMPARE(stack.redoCount(), 1);

    userRedo(stack);
    QCOMPARE(log, QStringList({"undo A", "redo A"}));
}

void TestRyUndoStack::clearAndDestroyDeleteCommands()
{
    QStringList log;
    RyUndoStack stack;
    RyUndoStackTester::record(stack, new RyLoggingUndoCommand("A", 1, &log));
    RyUndoStackTester::record(stack, new RyLoggingUndoCommand("B", 2, &log));
    userUndo(stack);
    log.clear();

    stack.clearRedo();
    // clearRedo deletes only the commands in the redo list.
    QCOMPARE(log, QStringList({"delete B"}));
    QCOMPARE(stack.redoCount(), 0);
    stack.clearUndo();
    QCOMPARE(log, QStringList({"delete B", "delete A"}));
    QCOMPARE(RyUndoStackTester::undoListSize(stack), 0);
}

PM_TEST_MAIN(TestRyUndoStack)
#include "tst_ryundostack.moc"
