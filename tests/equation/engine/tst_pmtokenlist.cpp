/*
 * Exercises PmTokenList, PmToken and PmTokenFactory directly, without a parse, on rows built from
 * tokentree description strings such as "OPEN:( VARIABLE:a CLOSE:)". Each test builds its tokens
 * through a local factory, calls one method and compares either the printed row or the returned
 * indices. The rows fix how out-of-range indices are answered (nullptr, TK_ERROR, empty text, -1),
 * how brackets are matched, how a raw token is split, and where new tokens go. They also check the
 * counting kept by the factory and the recursive walks markDirty, replaceKind and
 * holdsOnlyNumbers, including where those walks stop at PmNestingLimit.
 */
#include "pmnesting.h"
#include "pmtoken.h"
#include "pmtokenfactory.h"
#include "pmtokenlist.h"
#include "testmain.h"
#include "tokentree.h"

#include <QtTest>

#include <climits>

// Run without a GUI application by the main macro at the end of the file.
class TestPmTokenList : public QObject
{
    Q_OBJECT

private slots:
    void outsideTheRow_data();
    void outsideTheRow();
    void matchingClose_data();
    void matchingClose();
    void matchingOpen_data();
    void matchingOpen();
    void firstBracketPair_data();
    void firstBracketPair();
    void splitToken_data();
    void splitToken();
    void splitTokenOutsideItsContract_data();
    void splitTokenOutsideItsContract();
    void newTokenTexts_data();
    void newTokenTexts();
    void insertPositions_data();
    void insertPositions();
    void removeAt();
    void removeEmptyRaw();
    void holdsOnlyNumbers_data();
    void holdsOnlyNumbers();
    void replaceKind();
    void markDirty();
    void factoryClear();
    void deepChainStopsAtTheNestingLimit();
};

void TestPmTokenList::outsideTheRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("index");
    // The indices lie just outside the three-token row on both sides, plus INT_MIN, which checks
    // that no arithmetic on a negative index overflows.
    QTest::newRow("-1") << "VARIABLE:a OPEN:( VARIABLE:b" << -1;
    QTest::newRow("size") << "VARIABLE:a OPEN:( VARIABLE:b" << 3;
    QTest::newRow("far beyond") << "VARIABLE:a OPEN:( VARIABLE:b" << 1000;
    QTest::newRow("most negative") << "VARIABLE:a OPEN:( VARIABLE:b" << INT_MIN;
    QTest::newRow("empty row at 0") << "" << 0;
}

void TestPmTokenList::outsideTheRow()
{
    QFETCH(QString, row);
    QFETCH(int, index);
    PmTokenFactory factory;
    PmTokenList list;
    tokentree::build(list, row, factory);
    // Each accessor must answer an out-of-range index with its sentinel instead of reading outside
    // the list.
    QCOMPARE(list.tokenAt(index), nullptr);
    QCOMPARE(list.kindAt(index), int(TK_ERROR));
    QCOMPARE(list.textAt(index), QString());
    QCOMPARE(list.matchingClose(index), -1);
    QCOMPARE(list.matchingOpen(index), -1);
}

void TestPmTokenList::matchingClose_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");
    const QString nested =
        QStringLiteral("OPEN:( VARIABLE:a OPEN:( VARIABLE:b CLOSE:) VARIABLE:c CLOSE:)");
    // The outer opening has no partner because the only closing bracket is taken by the inner
    // pair.
    QTest::newRow("unclosed outer") << "OPEN:( OPEN:( CLOSE:)" << 0 << -1;
    QTest::newRow("inner pair") << "OPEN:( OPEN:( CLOSE:)" << 1 << 2;
    // From a token that is not an opening bracket, matchingClose gives the starting index back.
    QTest::newRow("not an opening bracket")
        << "VARIABLE:a OPEN:( VARIABLE:b CLOSE:)" << 0 << 0;
    QTest::newRow("a closing bracket is its own answer")
        << "OPEN:( VARIABLE:b CLOSE:)" << 2 << 2;
    // Depth counting skips the inner pair at 2 and 4, so the outer opening at 0 reaches 6.
    QTest::newRow("nested") << nested << 0 << 6;
    QTest::newRow("side by side")
        << "OPEN:( VARIABLE:a CLOSE:) OPEN:( VARIABLE:b CLOSE:)" << 3 << 5;
}

void TestPmTokenList::matchingClose()
{
    QFETCH(QString, row);
    QFETCH(int, from);
    QFETCH(int, expected);
    PmTokenFactory factory;
    PmTokenList list;
    tokentree::build(list, row, factory);
    QCOMPARE(list.matchingClose(from), expected);
}

void TestPmTokenList::matchingOpen_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");
    const QString nested =
        QStringLiteral("OPEN:( VARIABLE:a OPEN:( VARIABLE:b CLOSE:) VARIABLE:c CLOSE:)");
    QTest::newRow("nested") << nested << 6 << 0;
    // From the inner closing at 4 the search goes left and stops at the inner opening at 2, not at
    // 0.
    QTest::newRow("inner") << nested << 4 << 2;
    // The opening at 0 is taken by the closing at 1, so the closing at 2 has no partner.
    QTest::newRow("unopened") << "OPEN:( CLOSE:) CLOSE:)" << 2 << -1;
    // Unlike matchingClose, matchingOpen answers -1 for a token that is not a closing bracket.
    QTest::newRow("not a closing bracket") << "OPEN:( VARIABLE:a CLOSE:)" << 1 << -1;
}

void TestPmTokenList::matchingOpen()
{
    QFETCH(QString, row);
    QFETCH(int, from);
    QFETCH(int, expected);
    PmTokenFactory factory;
    PmTokenList list;
    tokentree::build(list, row, factory);
    QCOMPARE(list.matchingOpen(from), expected);
}

void TestPmTokenList::firstBracketPair_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("open");
    QTest::addColumn<int>("close");
    const QString nested =
        QStringLiteral("OPEN:( VARIABLE:a OPEN:( VARIABLE:b CLOSE:) VARIABLE:c CLOSE:)");
    // The first closing bracket found is at 4 and its partner is at 2, so the innermost pair is
    // returned, not the outer one.
    QTest::newRow("innermost of the first closed pair") << nested << 0 << 2 << 4;
    // Starting at 3 passes the inner opening; the test expects both -1 rather than the outer pair
    // 0 and 6.
    QTest::newRow("from after the inner opening") << nested << 3 << -1 << -1;
    // An opening bracket without a close gives the opening index together with -1.
    QTest::newRow("no closing bracket") << "VARIABLE:a OPEN:( VARIABLE:b" << 0 << 1 << -1;
    QTest::newRow("no brackets") << "VARIABLE:a VARIABLE:b" << 0 << -1 << -1;
    // A closing bracket before any opening is skipped, and the pair 1 and 3 is found.
    QTest::newRow("closing before any opening")
        << "CLOSE:) OPEN:( VARIABLE:a CLOSE:)" << 0 << 1 << 3;
    // A negative start is treated like 0, so the whole row is scanned.
    QTest::newRow("negative start scans the whole row")
        << "OPEN:( VARIABLE:a CLOSE:)" << -5 << 0 << 2;
}

void TestPmTokenList::firstBracketPair()
{
    QFETCH(QString, row);
    QFETCH(int, from);
    QFETCH(int, open);
    QFETCH(int, close);
    PmTokenFactory factory;
    PmTokenList list;
    tokentree::build(list, row, factory);
    QCOMPARE(list.firstBracketPair(from), qMakePair(open, close));
}

void TestPmTokenList::splitToken_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    // start and end both count: "ab+cd" with 2 and 2 cuts out only "+", and "2pi" with 1 and 2
    // cuts out "pi".
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("matched");
    QTest::addColumn<QString>("split");
    QTest::addColumn<QString>("cleaned");
    // Given replacement and matched, the middle token shows the matched text as its source,
    // printed after "=".
    QTest::newRow("operator in the middle")
        << "ab+cd" << 2 << 2 << int(TK_ADD) << "+" << "+"
        << "RAW:ab ADD=+:+ RAW:cd" << "RAW:ab ADD=+:+ RAW:cd";
    // The empty left part is kept as an empty RAW token by the split and removed by
    // removeEmptyRaw.
    QTest::newRow("at the start")
        << "+cd" << 0 << 0 << int(TK_ADD) << "" << ""
        << "RAW ADD:+ RAW:cd" << "ADD:+ RAW:cd";
    QTest::newRow("at the end")
        << "ab+" << 2 << 2 << int(TK_ADD) << "" << ""
        << "RAW:ab ADD:+ RAW" << "RAW:ab ADD:+";
    // matched "pi" is stored as the source text and the replacement becomes the shown text.
    QTest::newRow("keyword replaced")
        << "2pi" << 1 << 2 << int(TK_GREEK) << QString(QChar(0x03C0)) << "pi"
        << QString("RAW:2 GREEK=pi:\u03c0 RAW") << QString("RAW:2 GREEK=pi:\u03c0");
    // Cutting the whole text leaves empty RAW tokens on both sides, and removeEmptyRaw removes
    // both.
    QTest::newRow("whole text")
        << "sin" << 0 << 2 << int(TK_FUNCTION) << "" << ""
        << "RAW FUNCTION:sin RAW" << "FUNCTION:sin";
}

void TestPmTokenList::splitToken()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, kind);
    QFETCH(QString, replacement);
    QFETCH(QString, matched);
    QFETCH(QString, split);
    QFETCH(QString, cleaned);
    PmTokenFactory factory;
    PmTokenList list;
    PmToken *token = list.appendToken(TK_RAW, &factory);
    token->setText(text);
    // The split always leaves three tokens: the left raw part, the original token as the middle,
    // and the right raw part, even when a side is empty.
    list.splitToken(0, start, end, kind, &factory, replacement, matched);
    QCOMPARE(tokentree::print(list), split);
    QCOMPARE(list.tokenAt(1), token); // the token itself becomes the middle part
    list.removeEmptyRaw();
    QCOMPARE(tokentree::print(list), cleaned);
}

void TestPmTokenList::splitTokenOutsideItsContract_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<bool>("withFactory");
    // Each row breaks one precondition of splitToken.
    QTest::newRow("negative index") << -1 << 0 << 0 << true;
    QTest::newRow("index at the size") << 1 << 0 << 0 << true;
    QTest::newRow("negative start") << 0 << -1 << 1 << true;
    QTest::newRow("end past the text") << 0 << 1 << 5 << true;
    QTest::newRow("start after end (zero length)") << 0 << 2 << 1 << true;
    QTest::newRow("no factory") << 0 << 1 << 1 << false;
}

void TestPmTokenList::splitTokenOutsideItsContract()
{
    QFETCH(int, index);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(bool, withFactory);
    PmTokenFactory factory;
    PmTokenList list;
    list.appendToken(TK_RAW, &factory)->setText(QStringLiteral("abcde"));
    list.splitToken(index, start, end, TK_ADD, withFactory ? &factory : nullptr, QString(),
                    QString());
    // Breaking a precondition must leave the list untouched.
    QCOMPARE(tokentree::print(list), QStringLiteral("RAW:abcde"));
    // A count of 1 means only the appended token exists, so no token was created for the rejected
    // split.
    QCOMPARE(factory.count(), 1);
}

void TestPmTokenList::newTokenTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("appended");
    QTest::addColumn<QString>("inserted");
    // appendToken gives ADD the text "+" and POWER "^", while insertToken gives only POWER a text;
    // SUBTRACT and OPEN stay empty both ways.
    QTest::newRow("add") << int(TK_ADD) << "+" << "";
    QTest::newRow("power") << int(TK_POWER) << "^" << "^";
    QTest::newRow("subtract") << int(TK_SUBTRACT) << "" << "";
    QTest::newRow("invisible bracket") << int(TK_OPEN) << "" << "";
}

void TestPmTokenList::newTokenTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, appended);
    QFETCH(QString, inserted);
    PmTokenFactory factory;
    PmTokenList list;
    PmToken *a = list.appendToken(kind, &factory);
    // Inserting at 0 puts b in front of a.
    PmToken *b = list.insertToken(0, kind, &factory);
    QCOMPARE(list.tokenAt(1), a);
    QCOMPARE(list.tokenAt(0), b);
    QCOMPARE(a->text(), appended);
    QCOMPARE(b->text(), inserted);
    // Both ways of creating a token give the same fresh state: no source, modifier 0, dirty,
    // runIndex -1 and all three lists empty.
    for (const PmToken *token : {a, b}) {
        QCOMPARE(token->kind, kind);
        QVERIFY(token->sourceText.isEmpty());
        QCOMPARE(token->modifier, 0);
        QVERIFY(token->dirty);
        QCOMPARE(token->runIndex, -1);
        QVERIFY(token->firstList.isEmpty() && token->secondList.isEmpty()
                && token->thirdList.isEmpty());
    }
    // Without a factory both calls return nullptr and add nothing, so the size stays 2.
    QCOMPARE(list.appendToken(kind, nullptr), nullptr);
    QCOMPARE(list.insertToken(0, kind, nullptr), nullptr);
    QCOMPARE(list.size(), 2);
}

void TestPmTokenList::insertPositions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::newRow("front") << 0 << "VARIABLE:x VARIABLE:a VARIABLE:b";
    QTest::newRow("middle") << 1 << "VARIABLE:a VARIABLE:x VARIABLE:b";
    QTest::newRow("end") << 2 << "VARIABLE:a VARIABLE:b VARIABLE:x";
    // An insert index past the end is clamped to the end.
    QTest::newRow("past the end is the end") << 9 << "VARIABLE:a VARIABLE:b VARIABLE:x";
    // A negative insert index is clamped to the front.
    QTest::newRow("negative is the front") << -3 << "VARIABLE:x VARIABLE:a VARIABLE:b";
}

void TestPmTokenList::insertPositions()
{
    QFETCH(int, index);
    QFETCH(QString, expected);
    PmTokenFactory factory;
    PmTokenList list;
    tokentree::build(list, QStringLiteral("VARIABLE:a VARIABLE:b"), factory);
    list.insertToken(index, TK_VARIABLE, &factory)->setText(QStringLiteral("x"));
    QCOMPARE(tokentree::print(list), expected);
}

void TestPmTokenList::removeAt()
{
    PmTokenFactory factory;
    PmTokenList list;
    tokentree::build(list, QStringLiteral("VARIABLE:a VARIABLE:b VARIABLE:c"), factory);
    // -1 and 3, which equals the size, are both ignored.
    list.removeAt(-1);
    list.removeAt(3);
    QCOMPARE(list.size(), 3);
    list.removeAt(1);
    QCOMPARE(tokentree::print(list), QStringLiteral("VARIABLE:a VARIABLE:c"));
    QCOMPARE(factory.count(), 3); // the token still belongs to the factory
}

void TestPmTokenList::removeEmptyRaw()
{
    PmTokenFactory factory;
    PmTokenList list;
    // Only RAW tokens with empty text are removed; "RAW:x" keeps its text and stays.
    tokentree::build(list, QStringLiteral("RAW VARIABLE:a RAW:x RAW OPEN:( RAW"), factory);
    list.appendToken(TK_OPEN, &factory); // empty but not raw: stays
    list.removeEmptyRaw();
    QCOMPARE(tokentree::print(list), QStringLiteral("VARIABLE:a RAW:x OPEN:( OPEN"));
}

void TestPmTokenList::holdsOnlyNumbers_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("child");
    QTest::addColumn<bool>("expected");
    // An empty row counts as holding only numbers.
    QTest::newRow("empty") << "" << "" << true;
    QTest::newRow("numbers") << "NUMBER:1 NUMBER:2" << "" << true;
    QTest::newRow("a letter") << "NUMBER:1 VARIABLE:x" << "" << false;
    // The bracket's second list is checked too, and the BRACKETS token itself does not make the
    // answer false.
    QTest::newRow("numbers below") << "NUMBER:1 NUMBER:2" << "NUMBER:3 NUMBER:4" << true;
    QTest::newRow("a letter below") << "NUMBER:1 NUMBER:2" << "NUMBER:3 VARIABLE:y" << false;
}

void TestPmTokenList::holdsOnlyNumbers()
{
    QFETCH(QString, row);
    QFETCH(QString, child);
    QFETCH(bool, expected);
    PmTokenFactory factory;
    PmTokenList list;
    tokentree::build(list, row, factory);
    // The empty row gets no bracket, so it stays truly empty.
    if (!list.isEmpty()) {
        PmToken *bracket = factory.createToken(TK_BRACKETS);
        tokentree::build(bracket->secondList, child, factory);
        list.tokens.append(bracket);
    }
    QCOMPARE(list.holdsOnlyNumbers(), expected);
}

void TestPmTokenList::replaceKind()
{
    // A fraction holding a fraction in its denominator, which holds a third in its numerator.
    PmTokenFactory factory;
    PmToken *outer = factory.createToken(TK_FRACTION);
    PmToken *middle = factory.createToken(TK_FRACTION);
    // The walk must go through the second list to reach middle and through middle's first list to
    // reach inner.
    PmToken *inner = factory.createToken(TK_FRACTION);
    PmToken *letter = factory.createToken(TK_VARIABLE);
    outer->secondList.tokens.append(middle);
    outer->firstList.tokens.append(letter);
    middle->firstList.tokens.append(inner);

    // Every token of the old kind at any depth is changed; the letter keeps its kind.
    outer->replaceKind(TK_FRACTION, TK_SMALLFRACTION);
    QCOMPARE(outer->kind, int(TK_SMALLFRACTION));
    QCOMPARE(middle->kind, int(TK_SMALLFRACTION));
    QCOMPARE(inner->kind, int(TK_SMALLFRACTION));
    QCOMPARE(letter->kind, int(TK_VARIABLE));

    outer->replaceKind(TK_ERROR, TK_BRACKETS); // from 0: only the token itself
    QCOMPARE(outer->kind, int(TK_BRACKETS));
    QCOMPARE(middle->kind, int(TK_SMALLFRACTION));
}

void TestPmTokenList::markDirty()
{
    PmTokenFactory factory;
    PmTokenList row;
    tokentree::build(row, QStringLiteral("VARIABLE:a VARIABLE:b"), factory);
    PmToken *power = row.appendToken(TK_POWER, &factory);
    tokentree::build(power->firstList, QStringLiteral("NUMBER:2"), factory);
    tokentree::build(power->thirdList, QStringLiteral("VARIABLE:c"), factory);
    // all holds every token in the tree so that each can be reset and checked.
    QVector<PmToken *> all = {row.tokens.at(0), row.tokens.at(1), power,
                              power->firstList.tokens.at(0), power->thirdList.tokens.at(0)};
    for (PmToken *token : all)
        token->dirty = false;
    // Only the lists that were built here are reset; power's secondList is left as created and is
    // only checked to be dirty at the end.
    row.dirty = power->firstList.dirty = power->thirdList.dirty = false;

    // markDirty marks the row, every token and every child list below it.
    row.markDirty();
    QVERIFY(row.dirty && power->firstList.dirty && power->secondList.dirty
            && power->thirdList.dirty);
    for (const PmToken *token : all)
        QVERIFY(token->dirty);
}

void TestPmTokenList::factoryClear()
{
    PmTokenFactory factory;
    // Creates 250 tokens that only the factory keeps track of.
    for (int i = 0; i < 250; ++i)
        factory.createToken(TK_NUMBER);
    QCOMPARE(factory.count(), 250);
    // clear resets the count to 0, and the factory can still create tokens afterwards.
    factory.clear();
    QCOMPARE(factory.count(), 0);
    PmToken *token = factory.createToken(TK_VARIABLE);
    QVERIFY(token);
    QCOMPARE(token->kind, int(TK_VARIABLE));
    QCOMPARE(factory.count(), 1);
}

void TestPmTokenList::deepChainStopsAtTheNestingLimit()
{
    // 100 000 fractions, each in the numerator of the one before: the walks must neither
    // overflow the stack nor descend past the nesting limit.
    const int levels = 100000;
    PmTokenFactory factory;
    PmTokenList root;
    QVector<PmToken *> chain;
    chain.reserve(levels);
    // list moves down into each new fraction's first list, so every fraction sits one level below
    // the one before it.
    PmTokenList *list = &root;
    for (int i = 0; i < levels; ++i) {
        PmToken *token = factory.createToken(TK_FRACTION);
        // Tokens and lists start clean so that the reach of markDirty can be seen.
        token->dirty = false;
        list->tokens.append(token);
        list->dirty = false;
        chain.append(token);
        list = &token->firstList;
    }

    root.markDirty();
    // The token at index PmNestingLimit is the deepest that gets marked; the one after it is not
    // reached.
    QVERIFY(chain.at(PmNestingLimit)->dirty);
    QVERIFY(!chain.at(PmNestingLimit + 1)->dirty);
    QVERIFY(!chain.last()->dirty);

    // Starting from the first fraction, replaceKind reaches the same depth as markDirty and stops
    // there.
    chain.first()->replaceKind(TK_FRACTION, TK_SMALLFRACTION);
    QCOMPARE(chain.at(PmNestingLimit)->kind, int(TK_SMALLFRACTION));
    QCOMPARE(chain.at(PmNestingLimit + 1)->kind, int(TK_FRACTION));

    // Every token becomes a number, so only the depth limit can make the check below fail.
    for (PmToken *token : qAsConst(chain))
        token->kind = TK_NUMBER;
    QVERIFY(!root.holdsOnlyNumbers()); // what lies beyond the limit is not proven numeric
    // Cutting the chain at the limit leaves nothing beyond it unexamined, so the walk can prove
    // the whole tree numeric.
    chain.at(PmNestingLimit)->firstList.tokens.clear();
    QVERIFY(root.holdsOnlyNumbers());
    // Index 50 lies within the limit, so a letter placed there is found.
    chain.at(50)->kind = TK_VARIABLE;
    QVERIFY(!root.holdsOnlyNumbers());
}

PM_TEST_GUILESS_MAIN(TestPmTokenList)
#include "tst_pmtokenlist.moc"
