/*
 * Checks that PmTokenRope gives the same answers as PmPasses::ListRow over a PmTokenList, and that
 * a parse builds the same tree whether rows are edited in place or through a rope. differences()
 * compares the two after every random edit in editsAgreeWithTheList. treeDifferences() parses each
 * text twice, changing only the shared static PmPasses::ropeRowLength, and compares the printed
 * trees. Every random generator is seeded, so a failing text or edit repeats on each run.
 */
#include "pmengine.h"
#include "pmpasses.h"
#include "pmtoken.h"
#include "pmtokenfactory.h"
#include "pmtokenrope.h"
#include "testmain.h"
#include "tokentree.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <climits>

namespace {

// Every answer of the rope against the list's for the same row.
QString differences(PmTokenList &list, PmTokenRope &rope)
{
    // The row reads the same list that the edits change, so the rope is compared against the list
    // as it stands now.
    const PmPasses::ListRow row(list);
    if (rope.size() != row.size())
        return QStringLiteral("size %1, list %2").arg(rope.size()).arg(row.size());
    if (rope.toList() != list.tokens)
        return QStringLiteral("tokens differ");
    // The index runs two places past each end, so answers outside the row must agree too; a row of
    // 3 checks -2 through 4.
    for (int i = -2; i <= row.size() + 1; ++i) {
        if (rope.tokenAt(i) != row.tokenAt(i) || rope.kindAt(i) != row.kindAt(i)
            || rope.textAt(i) != row.textAt(i))
            return QStringLiteral("token %1").arg(i);
        if (rope.matchingClose(i) != row.matchingClose(i))
            return QStringLiteral("matchingClose(%1): %2, list %3")
                .arg(i)
                .arg(rope.matchingClose(i))
                .arg(row.matchingClose(i));
        if (rope.matchingOpen(i) != row.matchingOpen(i))
            return QStringLiteral("matchingOpen(%1): %2, list %3")
                .arg(i)
                .arg(rope.matchingOpen(i))
                .arg(row.matchingOpen(i));
    }
    return QString();
}

// Parses every text twice, editing every row in place and every row through a rope; the trees
// must be the same.
QStringList treeDifferences(const QStringList &texts, const PmOptions &options)
{
    QStringList found;
    // The threshold is static and shared, so it is restored after each text and again at the end.
    // Later tests then see the value they started with.
    const int saved = PmPasses::ropeRowLength;
    for (const QString &text : texts) {
        PmEngine inPlace;
        // INT_MAX makes the first parse edit every row in place, and 0 makes the second parse edit
        // every row through a rope, as the comment above the function says.
        PmPasses::ropeRowLength = INT_MAX;
        inPlace.parseEquation(text, &options);
        PmEngine roped;
        PmPasses::ropeRowLength = 0;
        roped.parseEquation(text, &options);
        PmPasses::ropeRowLength = saved;
        if (tokentree::print(inPlace.rootRow) != tokentree::print(roped.rootRow))
            found << text;
    }
    PmPasses::ropeRowLength = saved;
    return found;
}

} // namespace

class TestPmTokenRope : public QObject
{
    Q_OBJECT

private slots:
    void outsideTheRow();
    void editsAgreeWithTheList_data();
    void editsAgreeWithTheList();
    void passesAgreeOnEveryRow();
    void longRowsAreEditedThroughTheRope();
};

void TestPmTokenRope::outsideTheRow()
{
    // An empty rope gives the null, error or -1 answer to every query, and insertToken hands back
    // nullptr instead of a token.
    PmTokenRope empty({});
    QCOMPARE(empty.size(), 0);
    QCOMPARE(empty.tokenAt(0), nullptr);
    QCOMPARE(empty.kindAt(0), int(TK_ERROR));
    QCOMPARE(empty.matchingClose(0), -1);
    QCOMPARE(empty.matchingOpen(0), -1);
    QVERIFY(empty.mid(0, 3).isEmpty());
    QCOMPARE(empty.insertToken(0, TK_OPEN, nullptr), nullptr);

    PmTokenFactory factory;
    PmTokenList list;
    tokentree::build(list, QStringLiteral("VARIABLE:a OPEN:( VARIABLE:b"), factory);
    PmTokenRope rope(list.tokens);
    // Both -1 and 3 lie just outside the three tokens, while INT_MIN and INT_MAX test the bounds
    // checks at the limits of int.
    for (const int i : {-1, 3, 1000, INT_MIN, INT_MAX}) {
        QCOMPARE(rope.tokenAt(i), nullptr);
        QCOMPARE(rope.textAt(i), QString());
        QCOMPARE(rope.matchingClose(i), -1);
        QCOMPARE(rope.matchingOpen(i), -1);
    }
    // An index past the end and an erase whose end comes before its start must both leave the rope
    // unchanged.
    rope.set(7, nullptr);
    rope.erase(2, 1);
    QCOMPARE(rope.toList(), list.tokens);
}

void TestPmTokenRope::editsAgreeWithTheList_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("length");
    QTest::newRow("short rows") << 1u << 8;
    QTest::newRow("rows of a hundred") << 2u << 100;
    QTest::newRow("rows of a thousand") << 3u << 1000;
}

void TestPmTokenRope::editsAgreeWithTheList()
{
    QFETCH(quint32, seed);
    QFETCH(int, length);
    QRandomGenerator random(seed);
    PmTokenFactory factory;
    // OPEN and CLOSE are each listed twice, so four picks in six are brackets and bracket matching
    // gets real use.
    const int kinds[] = {TK_OPEN, TK_OPEN, TK_CLOSE, TK_CLOSE, TK_VARIABLE, TK_NUMBER};
    const auto randomKind = [&] { return kinds[random.bounded(6)]; };

    for (int round = 0; round < 20; ++round) {
        PmTokenList list;
        // A row holds from 0 to length tokens inclusive, so empty rows are tested too.
        for (int i = random.bounded(length + 1); i > 0; --i)
            list.appendToken(randomKind(), &factory);
        PmTokenRope rope(list.tokens);
        PmPasses::ListRow row(list);
        QString problem = differences(list, rope);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        for (int edit = 0; edit < 40; ++edit) {
            // random.bounded(size + 3) - 1 gives -1 through size + 1, which includes one position
            // outside each end.
            const int at = int(random.bounded(row.size() + 3)) - 1;
            const int count = int(random.bounded(4));
            switch (random.bounded(6)) {
            case 0: {
                const int kind = randomKind();
                row.insertToken(at, kind, &factory);
                // The rope gets the very token object the row inserted, read back at `at` clamped
                // to the row's ends. This lets the pointer comparison in differences() hold.
                rope.insert(at, row.tokenAt(std::clamp(at, 0, row.size() - 1)));
                break;
            }
            case 1: {
                const int kind = randomKind();
                row.appendToken(kind, &factory);
                // Appending to the rope is an insert at its size.
                rope.insert(rope.size(), row.tokenAt(row.size() - 1));
                break;
            }
            case 2: {
                PmToken *token = factory.createToken(randomKind());
                // The same new token goes into both at the same index, so an out-of-range `at`
                // must be ignored by both alike.
                row.set(at, token);
                rope.set(at, token);
                break;
            }
            case 3:
                // The arguments are a start and an end, and a count of 0 makes the range empty.
                row.erase(at, at + count);
                rope.erase(at, at + count);
                break;
            case 4:
                QCOMPARE(rope.mid(at, count), row.mid(at, count));
                // A count of -1 takes everything up to the end.
                QCOMPARE(rope.mid(at, -1), row.mid(at, -1));
                break;
            default: {
                // Here the rope creates the token and the row receives it, the reverse of case 0,
                // and the token must carry "^" as its text.
                PmToken *token = rope.insertToken(at, TK_POWER, &factory);
                QCOMPARE(token->text(), QStringLiteral("^"));
                row.insert(at, token);
                break;
            }
            }
            problem = differences(list, rope);
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("edit %1: ").arg(edit) + problem));
        }
    }
}

void TestPmTokenRope::passesAgreeOnEveryRow()
{
    // Texts that insert, match and move brackets in every way the passes know, balanced or not.
    QStringList texts = {
        QStringLiteral("a/(b/(c/(d"),
        QStringLiteral("a/(b+c)^2/(d"),
        QStringLiteral("(a/b)/(c/d))/e"),
        QStringLiteral("a&b&(c&d)&"),
        QStringLiteral(")a&b(&c"),
        QStringLiteral("1;2;(3;4);"),
        QStringLiteral("sin sin x(sin(x(y"),
        QStringLiteral("sin^(2)(x)+log2 x+sr 2x+sqrt(sqrt(3"),
        QStringLiteral("cos^(2 x+sin_(1)y"),
        QStringLiteral("3root3root(x)root 2 div 144"),
        QStringLiteral("5C3+nPr+(a)root(b))root"),
        QStringLiteral("int(0,1int(0,sum(1,2)x"),
        QStringLiteral("x^(y^(z^(/2&3"),
    };
    QFile school(QStringLiteral(PM_TEST_DATA "/engine/school-equations.txt"));
    QVERIFY2(school.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(school.fileName()));
    // Blank lines of the data file are skipped.
    for (const QByteArray &line : school.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            texts << QString::fromUtf8(line);
    }
    // Random texts of the pieces above.
    const QStringList pieces = {"a", "2", "/", "&", ";", "(", "(", ")", "^", "sr", "root",
                                "sin", "int", "div", "C", "-", " ", "log", "x"};
    // Seed 7 fixes the 300 texts. Each text has 0 to 39 pieces, and "(" is listed twice so opening
    // brackets come up more often.
    QRandomGenerator random(7);
    for (int i = 0; i < 300; ++i) {
        QString text;
        for (int n = random.bounded(40); n > 0; --n)
            text += pieces.at(random.bounded(pieces.size()));
        texts << text;
    }

    PmOptions options;
    QStringList found = treeDifferences(texts, options);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    // The same texts must also agree when column vectors are detected.
    options.DetectColumnVectors = true;
    found = treeDifferences(texts, options);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
}

void TestPmTokenRope::longRowsAreEditedThroughTheRope()
{
    // Rows of thousands of tokens, as hostile texts make them: the same trees either way.
    const QStringList texts = {
        QString("a/(").repeated(400),
        QString("a&").repeated(400) + QStringLiteral("a"),
        QString("sr(").repeated(400),
        QString("sin x(").repeated(200),
        QString("3root").repeated(200) + QStringLiteral("3"),
    };
    const PmOptions options;
    const QStringList found = treeDifferences(texts, options);
    // Failing texts here run to thousands of characters, so the message is cut to 2000.
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n')).left(2000)));
}

PM_TEST_MAIN(TestPmTokenRope)
#include "tst_pmtokenrope.moc"
