/*
 * Checks that PmMathomatic::initialise succeeds, reports itself initialised, can be called again,
 * and that clear can run twice in a row.
 */
#include "pmmathomatic.h"
#include "testmain.h"

#include <QtTest>

class TestPmMathomatic : public QObject
{
    Q_OBJECT
private slots:
    void startsAndClears()
    {
        QVERIFY(PmMathomatic::initialise());
        QVERIFY(PmMathomatic::isInitialised());
        QVERIFY(PmMathomatic::initialise()); // a second start is harmless
        PmMathomatic::clear();
        PmMathomatic::clear();
    }
};

PM_TEST_GUILESS_MAIN(TestPmMathomatic)
#include "tst_pmmathomatic.moc"
