#include "ryproduct.h"

#include <QtTest>

class TestRyProduct : public QObject
{
    Q_OBJECT

private slots:
    void emptyBeforeStartUp();
    void versionText_data();
    void versionText();
    void makerPages();
};

void TestRyProduct::emptyBeforeStartUp()
{
    QVERIFY(productConstants().productName.isEmpty());
    QCOMPARE(productConstants().majorVersion, 0);
    QCOMPARE(applicationVersionText(), QStringLiteral("0.000.0"));
}

void TestRyProduct::versionText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("build");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("applicationName");

    QTest::newRow("minor padded") << "Pelmir" << 5 << 8 << 1 << "5.008.1" << "Pelmir 5";
    QTest::newRow("build zero") << "Molvane" << 2 << 4 << 0 << "2.004.0" << "Molvane 2";
    QTest::newRow("three-digit minor") << "X" << 10 << 123 << 45 << "10.123.45" << "X 10";
}

void TestRyProduct::versionText()
{
    QFETCH(QString, name);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, build);
    QFETCH(QString, version);
    QFETCH(QString, applicationName);

    static RyProductConstants product;
    product.productName = name;
    product.majorVersion = major;
    product.minorVersion = minor;
    product.buildNumber = build;
    setProductConstants(product);
    QCOMPARE(&productConstants(), &product);
    QCOMPARE(applicationVersionText(), version);
    QCOMPARE(productConstants().applicationName(), applicationName);
}

void TestRyProduct::makerPages()
{
    QCOMPARE(QLatin1String(RyMaker::organisationName), QLatin1String("Tamrin"));
    QCOMPARE(QLatin1String(RyMaker::versionListPage), QLatin1String("/RyVersions.php"));
    QCOMPARE(QLatin1String(RyMaker::newsletterPage), QLatin1String("newsletter.php"));
    QCOMPARE(QLatin1String(RyMaker::emailTutorialsPage), QLatin1String("emailtutes.php"));
    QCOMPARE(RyMaker::contactLines().size(), 5);
    QVERIFY(!RyMaker::legalNotice().isEmpty());
}

QTEST_GUILESS_MAIN(TestRyProduct)
#include "tst_ryproduct.moc"
