#include "ryfonts.h"

#include <QFontInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtTest>

class TestRyFonts : public QObject
{
    Q_OBJECT
private slots:
    void windowsFamiliesResolve_data();
    void windowsFamiliesResolve();
    void symbolLayout_data();
    void symbolLayout();
    void entryFamilyName_data();
    void entryFamilyName();
};

void TestRyFonts::windowsFamiliesResolve_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QStringList>("accepted");
    QTest::newRow("times") << "Times New Roman" << QStringList{"Liberation Serif", "DejaVu Serif"};
    QTest::newRow("arial") << "Arial" << QStringList{"Liberation Sans", "DejaVu Sans"};
    QTest::newRow("cambria") << "Cambria" << QStringList{"Caladea", "DejaVu Serif"};
    QTest::newRow("cambria math") << "Cambria Math" << QStringList{"Caladea", "DejaVu Serif"};
    QTest::newRow("courier") << "Courier New" << QStringList{"Liberation Mono", "DejaVu Sans Mono"};
}

void TestRyFonts::windowsFamiliesResolve()
{
    QFETCH(QString, family);
    QFETCH(QStringList, accepted);
    const QFontInfo info(QFont(family, 12));
    QVERIFY2(accepted.contains(info.family()), qPrintable(info.family()));
}

void TestRyFonts::symbolLayout_data()
{
    QTest::addColumn<QChar>("symbol");
    QTest::addColumn<uint>("unicode");
    QTest::newRow("capital sigma") << QChar('S') << 0x3A3u;
    QTest::newRow("capital pi") << QChar('P') << 0x3A0u;
    QTest::newRow("small pi") << QChar('p') << 0x3C0u;
    QTest::newRow("theta is q") << QChar('q') << 0x3B8u;
    QTest::newRow("digits stay") << QChar('7') << uint('7');
    QTest::newRow("minus") << QChar('-') << 0x2212u;
    QTest::newRow("integral top") << QChar(0xF3) << 0x2320u;
    QTest::newRow("left paren top") << QChar(0xE6) << 0x239Bu;
    QTest::newRow("right brace bottom") << QChar(0xFE) << 0x23ADu;
    QTest::newRow("private range") << QChar(0xF053) << 0x3A3u;
    QTest::newRow("outside the font") << QChar(0x4E2D) << 0x4E2Du;
}

void TestRyFonts::symbolLayout()
{
    QFETCH(QChar, symbol);
    QFETCH(uint, unicode);
    const RySymbolGlyph g = symbolGlyph(symbol);
    QCOMPARE(uint(g.codePoint), unicode);
    QVERIFY(QFontDatabase().families().contains(g.family));
    QCOMPARE(symbolToUnicode(QStringLiteral("SP")), QString::fromUtf8("ΣΠ"));
}

void TestRyFonts::entryFamilyName_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("kept");
    QTest::newRow("windows family stays") << "Times New Roman" << "Times New Roman";
    QTest::newRow("stand-in named back") << "Liberation Serif" << "Times New Roman";
    QTest::newRow("shortest family of a shared stand-in") << "Caladea" << "Cambria";
    QTest::newRow("math face kept as text face") << "Cambria Math" << "Cambria";
    QTest::newRow("case of the stand-in ignored") << "liberation sans" << "Arial";
    QTest::newRow("symbol's stand-in keeps its face") << "DejaVu Serif" << "DejaVu Serif";
    QTest::newRow("unknown family") << "Some Family" << "Some Family";
}

void TestRyFonts::entryFamilyName()
{
    QFETCH(QString, family);
    QFETCH(QString, kept);
    QCOMPARE(::entryFamilyName(family), kept);
}

QTEST_MAIN(TestRyFonts)
#include "tst_ryfonts.moc"
