/*
 * Checks the Pelmir product constants, which productFields turns into name=value texts, against a
 * fixed list. It also passes them to checkRunningProduct with the version text 5.008.1 and the
 * name Pelmir 5. No window is needed, so the test runs without a GUI.
 */
#include "pelmirproduct.h"
#include "productfields.h"
#include "testmain.h"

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
    // The lists are compared element by element, so a field in a different place fails just as a
    // changed value does.
    QCOMPARE(productFields(pelmirProductConstants()),
             QStringList({"productName=Pelmir", "runTogetherName=Pelmir", "productNumber=1",
                          "shortCode=pmz", "dataFileName=pmz2011.dat", "iconFile=Pelmir5.ico",
                          "helpFile=%APP%/pmz5.chm", "manualFile=%APP%/pm5_manl.pdf",
                          "whatsNewFile=%APP%/pm5_whatsnew.pdf",
                          "quickReferenceFile=%APP%/pm5_card.pdf", "writesDebugLines=false",
                          "keepsBaseDoc=true", "graphicRectFactor=1"}));
}

void TestPelmirProduct::derivedTexts()
{
    checkRunningProduct(pelmirProductConstants(), QStringLiteral("5.008.1"),
                        QStringLiteral("Pelmir 5"));
}

PM_TEST_GUILESS_MAIN(TestPelmirProduct)
#include "tst_pelmirproduct.moc"
