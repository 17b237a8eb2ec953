/*
 * Checks the process-wide product constants. Before any program sets them they are empty and the
 * version text reads 0.000.0. After setProductConstants, the getter hands back the very object
 * passed in, and the version text is major.minor.build. The application name is the product name,
 * a space and the major version. namedProductConstants is checked to build every file name from
 * the name, short code and major version. The maker's fixed strings are checked as constants.
 */
#include "ryproduct.h"
#include "testmain.h"

#include <QtTest>

class TestRyProduct : public QObject
{
    Q_OBJECT

private slots:
    void emptyBeforeStartUp();
    void versionText_data();
    void versionText();
    void namedFiles_data();
    void namedFiles();
    void makerPages();
};

// Qt Test runs slots in declaration order, so this runs before versionText installs any constants;
// placed later it would see the last row's values.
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

    // The minor version is padded to three digits: 8 gives 008, so 5, 8, 1 reads 5.008.1, while
    // 123 needs no padding and the build is never padded.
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

    // Static because the getter returns the installed object itself, as the address check shows; a
    // local would be gone once the row ended.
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

void TestRyProduct::namedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("major");
    QTest::addColumn<QStringList>("files"); // data, icon, help, manual, what's new, card

    // The data file is the code plus 2011.dat and the icon is the name plus the major. The help
    // and PDF files sit under %APP%: help is named by the code, the PDFs by the code's first two
    // letters, each with the major, so pmz with 5 gives pmz5.chm and pm5_manl.pdf.
    QTest::newRow("equation program")
        << "Pelmir" << "pmz" << 5
        << QStringList{"pmz2011.dat", "Pelmir5.ico", "%APP%/pmz5.chm", "%APP%/pm5_manl.pdf",
                       "%APP%/pm5_whatsnew.pdf", "%APP%/pm5_card.pdf"};
    QTest::newRow("structure program")
        << "Molvane" << "mvz" << 2
        << QStringList{"mvz2011.dat", "Molvane2.ico", "%APP%/mvz2.chm", "%APP%/mv2_manl.pdf",
                       "%APP%/mv2_whatsnew.pdf", "%APP%/mv2_card.pdf"};
    QTest::newRow("two-digit version")
        << "Quillon" << "qlz" << 12
        << QStringList{"qlz2011.dat", "Quillon12.ico", "%APP%/qlz12.chm", "%APP%/ql12_manl.pdf",
                       "%APP%/ql12_whatsnew.pdf", "%APP%/ql12_card.pdf"};
}

void TestRyProduct::namedFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(int, major);
    QFETCH(QStringList, files);

    const RyProductConstants p = namedProductConstants(name, code, 7, major, 3, 9);
    QCOMPARE(p.productName, name);
    QCOMPARE(p.runTogetherName, name);
    QCOMPARE(p.shortCode, code);
    QCOMPARE(QVector<int>({p.productNumber, p.majorVersion, p.minorVersion, p.buildNumber}),
             QVector<int>({7, major, 3, 9}));
    QCOMPARE(QStringList({p.dataFileName, p.iconFile, p.helpFile, p.manualFile, p.whatsNewFile,
                          p.quickReferenceFile}),
             files);
    // The framework's switches are left to the program.
    const RyProductConstants defaults;
    QCOMPARE(p.keepsBaseDoc, defaults.keepsBaseDoc);
    QCOMPARE(p.graphicRectFactor, defaults.graphicRectFactor);
    QVERIFY(p.documentFilter.isEmpty());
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

PM_TEST_GUILESS_MAIN(TestRyProduct)
#include "tst_ryproduct.moc"
