#include "pelmirproduct.h"

#include <QtTest>

class TestPelmirProduct : public QObject
{
    Q_OBJECT

private slots:
    void constants();
    void derivedTexts();
};

void TestPelmirProduct::constants()
{
    const RyProductConstants &p = pelmirProductConstants();
    QCOMPARE(p.productName, QStringLiteral("Pelmir"));
    QCOMPARE(p.runTogetherName, QStringLiteral("Pelmir"));
    QCOMPARE(p.productNumber, 1);
    QCOMPARE(p.shortCode, QStringLiteral("pmz"));
    QCOMPARE(p.dataFileName, QStringLiteral("pmz2011.dat"));
    QCOMPARE(p.iconFile, QStringLiteral("Pelmir5.ico"));
    QCOMPARE(p.helpFile, QStringLiteral("%APP%/pmz5.chm"));
    QCOMPARE(p.manualFile, QStringLiteral("%APP%/pm5_manl.pdf"));
    QCOMPARE(p.whatsNewFile, QStringLiteral("%APP%/pm5_whatsnew.pdf"));
    QCOMPARE(p.quickReferenceFile, QStringLiteral("%APP%/pm5_card.pdf"));
    QVERIFY(!p.writesDebugLines);
    QVERIFY(p.keepsBaseDoc);
    QCOMPARE(p.graphicRectFactor, 1);
}

void TestPelmirProduct::derivedTexts()
{
    setProductConstants(pelmirProductConstants());
    QCOMPARE(&productConstants(), &pelmirProductConstants());
    QCOMPARE(applicationVersionText(), QStringLiteral("5.008.1"));
    QCOMPARE(productConstants().applicationName(), QStringLiteral("Pelmir 5"));
}

QTEST_GUILESS_MAIN(TestPelmirProduct)
#include "tst_pelmirproduct.moc"
