/*
 * Tests the text notation shared by the equation tests: build() reads it into a PmTokenList and
 * print() writes a list back. The round trips show the field order KIND/run@modifier=source:text,
 * followed by up to three {lists}, and readsMarks checks that each field reaches the right member
 * of the token. A parse by PmEngine must print in the notation and read back unchanged. NULL
 * stands for a missing token, and printing stops below PmNestingLimit levels.
 */
#include "tokentree.h"
#include "testmain.h"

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
    void readsMarks_data();
    void readsMarks();
    void missingTokenPrintsAndReads();
    void treeCutAtTheNestingLimit();
};

void TestTokenTree::roundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("flat row") << "VARIABLE:x EQUAL:= NUMBER:2";
    QTest::newRow("child list") << "VARIABLE:x POWER{NUMBER:2}";
    QTest::newRow("modifier and two lists") << "BRACKETS@4{VARIABLE:x}{NUMBER:2 NUMBER:1}";
    // An empty list is printed as {} when a later list is filled, so the filled one stays in
    // second place.
    QTest::newRow("empty list before a filled one") << "FRACTION{}{NUMBER:1}";
    QTest::newRow("third list") << "ROOT{NUMBER:3}{VARIABLE:x}{NUMBER:0}";
    // A backslash escapes spaces, braces and backslashes inside a text.
    QTest::newRow("escaped text") << "QUOTED:\"<img\\ src=x>\\{\\}\\\\\"";
    QTest::newRow("text with marks") << "SYMBOL:a:b/c@d";
    QTest::newRow("run index") << "VARIABLE/0:x ADD/1:+";
    // Only a run of -1 (none, as "bare kind" shows) is left out of the print, so -2 must survive.
    QTest::newRow("run index other than none") << "VARIABLE/-2:x";
    QTest::newRow("source and text") << "GREEK=pi:\u03c0 RAW=+-:\u00b1 EQUATIONNUMBER=(1):\u2460";
    QTest::newRow("source without text") << "ADD=+";
    QTest::newRow("escaped source") << "SPACEDSYMBOL=a\\:b\\ c=d:x";
    QTest::newRow("every field") << "BRACKETS/3@4=br:(,){VARIABLE/3:x}";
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
    // Only the start and one token are pinned, so these checks do not depend on the exact tree the
    // engine makes for x^2.
    QVERIFY2(printed.startsWith(QLatin1String("VARIABLE:x ")), qPrintable(printed));
    QVERIFY2(printed.contains(QLatin1String("NUMBER:2")), qPrintable(printed));

    // What is printed reads back to the same tree.
    PmTokenFactory factory;
    PmTokenList row;
    tokentree::build(row, printed, factory);
    QCOMPARE(tokentree::print(row), printed);
}

void TestTokenTree::readsMarks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("run");
    QTest::addColumn<int>("modifier");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("shown");
    QTest::newRow("bare kind") << "SPACE" << int(TK_SPACE) << -1 << 0 << "" << "";
    QTest::newRow("every field")
        << "GREEK/2@4=pi:\u03c0" << int(TK_GREEK) << 2 << 4 << "pi" << "\u03c0";
    // After the escaped colon and the first "=", the "/", "@" and "=" belong to the source, so run
    // stays -1 and modifier stays 0.
    QTest::newRow("source holding the marks")
        << "SYMBOL=a\\:b/c@d=e:f" << int(TK_SYMBOL) << -1 << 0 << "a:b/c@d=e" << "f";
    // KIND followed by a number reads as that kind number.
    QTest::newRow("kind by number") << "KIND60:x" << 60 << -1 << 0 << "" << "x";
}

// Each field lands where it belongs, not only back in the printed text.
void TestTokenTree::readsMarks()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(int, run);
    QFETCH(int, modifier);
    QFETCH(QString, source);
    QFETCH(QString, shown);
    PmTokenFactory factory;
    PmTokenList row;
    tokentree::build(row, text, factory);
    QCOMPARE(row.size(), 1);
    const PmToken *token = row.tokenAt(0);
    QCOMPARE(token->kind, kind);
    QCOMPARE(token->runIndex, run);
    QCOMPARE(token->modifier, modifier);
    QCOMPARE(token->sourceText, source);
    QCOMPARE(token->text(), shown);
}

void TestTokenTree::missingTokenPrintsAndReads()
{
    PmTokenFactory factory;
    PmTokenList row;
    tokentree::build(row, QStringLiteral("VARIABLE:x NULL POWER{NULL}"), factory);
    QCOMPARE(row.size(), 3);
    QCOMPARE(row.tokens.at(1), nullptr);
    // NULL also works inside a child list.
    QCOMPARE(row.tokenAt(2)->firstList.tokens.at(0), nullptr);
    QCOMPARE(tokentree::print(row), QStringLiteral("VARIABLE:x NULL POWER{NULL}"));
    QCOMPARE(tokentree::printToken(nullptr), QStringLiteral("NULL"));
}

void TestTokenTree::treeCutAtTheNestingLimit()
{
    // A chain of fractions one deeper than the engine walks: the last level it reaches shows
    // that more lies below, and a chain that ends there shows nothing.
    PmTokenFactory factory;
    PmTokenList root;
    PmTokenList *list = &root;
    PmToken *last = nullptr;
    // This builds PmNestingLimit + 2 fractions, each one inside the first list of the one before.
    for (int level = 0; level <= PmNestingLimit + 1; ++level) {
        last = factory.createToken(TK_FRACTION);
        list->tokens.append(last);
        list = &last->firstList;
    }
    const QString cut = tokentree::print(root);
    // With a limit of 3, five fractions are built and four are printed, the last as FRACTION{...}.
    // Three closing braces follow it, one for each enclosing fraction.
    const QString closing(PmNestingLimit, QLatin1Char('}'));
    QVERIFY(cut.endsWith(QStringLiteral("FRACTION{...}") + closing));
    QCOMPARE(cut.count(QStringLiteral("FRACTION")), PmNestingLimit + 1);

    // Once its only list is empty, the fraction prints as a bare name, because empty lists at the
    // end are left out.
    root.tokenAt(0)->firstList.tokens.clear();
    QCOMPARE(tokentree::print(root), QStringLiteral("FRACTION"));
}

PM_TEST_MAIN(TestTokenTree)
#include "tst_tokentree.moc"
