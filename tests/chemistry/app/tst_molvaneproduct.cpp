/*
 * Checks Molvane's product constants: the fields of molvaneProductConstants, as productFields
 * writes them in "name=value" form, must match a fixed list, and the constants are passed with a
 * version text and a running name to checkRunningProduct.
 */
#include "molvaneproduct.h"
#include "productfields.h"
#include "testmain.h"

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
    // QStringList equality is ordered, so the fields must come in this order, with none added or
    // missing; the paths keep "%APP%" as written.
    QCOMPARE(productFields(molvaneProductConstants()),
             QStringList({"productName=Molvane", "runTogetherName=Molvane", "productNumber=6",
                          "shortCode=mvz", "dataFileName=mvz2011.dat", "iconFile=Molvane2.ico",
                          "helpFile=%APP%/mvz2.chm", "manualFile=%APP%/mv2_manl.pdf",
                          "whatsNewFile=%APP%/mv2_whatsnew.pdf",
                          "quickReferenceFile=%APP%/mv2_card.pdf", "writesDebugLines=true",
                          "keepsBaseDoc=false", "graphicRectFactor=2"}));
}

void TestMolvaneProduct::derivedTexts()
{
    checkRunningProduct(molvaneProductConstants(), QStringLiteral("2.004.0"),
                        QStringLiteral("Molvane 2"));
}

PM_TEST_GUILESS_MAIN(TestMolvaneProduct)
#include "tst_molvaneproduct.moc"
