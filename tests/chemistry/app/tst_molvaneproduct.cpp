#include "molvaneproduct.h"

#include <QtTest>

class TestMolvaneProduct : public QObject
{
    Q_OBJECT

private slots:
    void constants();
    void derivedTexts();
};

void TestMolvaneProduct::constants()
{
    const RyProductConstants &p = molvaneProductConstants();
    QCOMPARE(p.productName, QStringLiteral("Molvane"));
    QCOMPARE(p.runTogetherName, QStringLiteral("Molvane"));
    QCOMPARE(p.productNumber, 6);
    QCOMPARE(p.shortCode, QStringLiteral("mvz"));
    QCOMPARE(p.dataFileName, QStringLiteral("mvz2011.dat"));
    QCOMPARE(p.iconFile, QStringLiteral("Molvane2.ico"));
    QCOMPARE(p.helpFile, QStringLiteral("%APP%/mvz2.chm"));
    QCOMPARE(p.manualFile, QStringLiteral("%APP%/mv2_manl.pdf"));
    QCOMPARE(p.whatsNewFile, QStringLiteral("%APP%/mv2_whatsnew.pdf"));
    QCOMPARE(p.quickReferenceFile, QStringLiteral("%APP%/mv2_card.pdf"));
    QVERIFY(p.writesDebugLines);
    QVERIFY(!p.keepsBaseDoc);
    QCOMPARE(p.graphicRectFactor, 2);
}

void TestMolvaneProduct::derivedTexts()
{
    setProductConstants(molvaneProductConstants());
    QCOMPARE(&productConstants(), &molvaneProductConstants());
    QCOMPARE(applicationVersionText(), QStringLiteral("2.004.0"));
    QCOMPARE(productConstants().applicationName(), QStringLiteral("Molvane 2"));
}

QTEST_GUILESS_MAIN(TestMolvaneProduct)
#include "tst_molvaneproduct.moc"
