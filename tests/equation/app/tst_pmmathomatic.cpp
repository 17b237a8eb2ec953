#include "pmmathomatic.h"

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

QTEST_GUILESS_MAIN(TestPmMathomatic)
#include "tst_pmmathomatic.moc"
