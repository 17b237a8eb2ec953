#include "tokentree.h"

#include <QtTest>

// The tree notation the equation tests share: what it reads, it prints back the same, and a
// parse's tree prints in it.
class TestTokenTree : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void printsAParse();
};

void TestTokenTree::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("flat row") << "VARIABLE:x EQUAL:= NUMBER:2";
    QTest::newRow("child list") << "VARIABLE:x POWER{NUMBER:2}";
    QTest::newRow("modifier and two lists") << "BRACKETS@4{VARIABLE:x}{NUMBER:2 NUMBER:1}";
    QTest::newRow("empty list before a filled one") << "FRACTION{}{NUMBER:1}";
    QTest::newRow("third list") << "ROOT{NUMBER:3}{VARIABLE:x}{NUMBER:0}";
    QTest::newRow("escaped text") << "QUOTED:\"<img\\ src=x>\\{\\}\\\\\"";
    QTest::newRow("text with marks") << "SYMBOL:a:b/c@d";
    QTest::newRow("run index") << "VARIABLE/0:x ADD/1:+";
    QTest::newRow("kind without a name") << "KIND57 KIND58 77:x";
    QTest::newRow("no text") << "SPACE";
}

void TestTokenTree::roundTrip()
{
    QFETCH(QString, text);
    PmTokenFactory factory;
    PmTokenList row;
    tokentree::build(row, text, factory);
    QCOMPARE(tokentree::print(row), text);
}

void TestTokenTree::printsAParse()
{
    PmEngine engine;
    const PmOptions options;
    engine.parseEquation(QStringLiteral("x^2"), &options);
    const QString printed = tokentree::print(engine.rootRow);
    QVERIFY2(printed.startsWith(QLatin1String("VARIABLE:x ")), qPrintable(printed));
    QVERIFY2(printed.contains(QLatin1String("NUMBER:2")), qPrintable(printed));

    // What is printed reads back to the same tree.
    PmTokenFactory factory;
    PmTokenList row;
    tokentree::build(row, printed, factory);
    QCOMPARE(tokentree::print(row), printed);
}

QTEST_MAIN(TestTokenTree)
#include "tst_tokentree.moc"
