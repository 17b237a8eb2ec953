/*
 * Checks that RyWaitCursor shows the wait cursor exactly as long as it lives, and that a nested
 * one ending early leaves the outer one's cursor in place.
 */
#include "rywaitcursor.h"
#include "testmain.h"

#include <QApplication>
#include <QtTest>

class TestRyWaitCursor : public QObject
{
    Q_OBJECT
private slots:
    void lastsAsLongAsTheObject();
};

void TestRyWaitCursor::lastsAsLongAsTheObject()
{
    QVERIFY(!QApplication::overrideCursor());
    {
        const RyWaitCursor outer;
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            const RyWaitCursor inner; // a read inside a merge, say
        }
        // The inner object's end must not remove the outer object's override.
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    QVERIFY(!QApplication::overrideCursor());
}

PM_TEST_MAIN(TestRyWaitCursor)
#include "tst_rywaitcursor.moc"
