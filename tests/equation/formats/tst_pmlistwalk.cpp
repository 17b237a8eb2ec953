// The list walk and the rules that the four equation writers share, on hand-built rows.

#include "pmlistwalk.h"
#include "pmtokenfactory.h"
#include "pmwriterrules.h"
#include "testmain.h"
#include "tokentree.h"

#include <QtTest>

namespace {

// A writer that shows the walk's decisions: a token writes its text, a power or subscript takes
// its base in as "[base]^" or "[base]_" and marks a missing base "{}".
class ToyWriter : public PmListWalk<ToyWriter>
{
public:
    // When set, dropsToken turns away every multiplication token, so the "dropped" rows can
    // compare a writer that leaves out "*" with the default one that writes it as its text.
    bool dropMultiply = false;

    // The walk asks this for each token; true means the token writes nothing, and the expectations
    // show it then leaves no previous text for a following power to take in.
    bool dropsToken(const PmToken &token) const
    {
        return dropMultiply && token.kind == TK_MULTIPLY;
    }

    // Setting consumed tells the walk that the returned text already holds previous, so previous
    // is not written a second time; in "<[x]^(2)>" the x appears only inside the brackets.
    QString writeToken(const PmToken &token, const QString &previous, bool &consumed,
                       const PmListStep &step)
    {
        if (token.kind == TK_POWER || token.kind == TK_SUBSCRIPT) {
            consumed = true;
            // lacksBase is true for a power or subscript with no base of its own: first in its
            // list, after only a no-space, or the second script of the same kind in a row; the toy
            // marks those "{}" so they differ from an empty base "[]".
            const QString base = step.lacksBase(token.kind) ? QStringLiteral("{}") : previous;
            // The script's list goes back through writeList, so a nested script is written by the
            // same walk and falls under the same nesting limit.
            return QLatin1Char('[') + base + QLatin1Char(']')
                + (token.kind == TK_POWER ? QLatin1Char('^') : QLatin1Char('_'))
                + writeList(token.firstList, QStringLiteral("("), QStringLiteral(")"));
        }
        // A space writes its text, which gives the gap in "<2 3>"; a no-space's "!" never shows in
        // the expected rows, and the "*" between split numbers comes from the walk.
        return token.text();
    }
};

} // namespace

class TestPmListWalk : public QObject
{
    Q_OBJECT

private slots:
    void walk_data();
    void walk();
    void nullAndDeepTrees();
    void matrixScan_data();
    void matrixScan();
    void columnChain();
    void texts();
};

void TestPmListWalk::walk_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("dropMultiply");
    QTest::addColumn<QString>("expected");

    // Rows use tokentree's text form, KIND:text with each {...} a child list in order; even an
    // empty list is written with its open and close strings.
    QTest::newRow("empty") << "" << false << "<>";
    QTest::newRow("numbers split by a no-space get a star")
        << "NUMBER:2 NOSPACE:! NUMBER:3" << false << "<2*3>";
    // Two no-spaces still give a single "*": the number before the first no-space is what the
    // second number is set against.
    QTest::newRow("a no-space keeps the previous kind")
        << "NUMBER:2 NOSPACE:! NOSPACE:! NUMBER:3" << false << "<2*3>";
    QTest::newRow("numbers apart get none") << "NUMBER:2 SPACE:\\  NUMBER:3" << false << "<2 3>";
    QTest::newRow("power takes its base in")
        << "VARIABLE:x POWER:^{NUMBER:2}" << false << "<[x]^(2)>";
    QTest::newRow("power first in its list") << "POWER:^{NUMBER:2}" << false << "<[{}]^(2)>";
    QTest::newRow("power after a no-space only is first")
        << "NOSPACE:! POWER:^{NUMBER:2}" << false << "<[{}]^(2)>";
    // After x^2 the next power finds the previous token is itself a power, so it gets "{}" and
    // does not reach back to x.
    QTest::newRow("second power of a row has no base")
        << "VARIABLE:x POWER:^{NUMBER:2} POWER:^{NUMBER:3}" << false << "<[x]^(2)[{}]^(3)>";
    QTest::newRow("second subscript of a row has no base")
        << "VARIABLE:x SUBSCRIPT:_{NUMBER:1} SUBSCRIPT:_{NUMBER:2}" << false << "<[x]_(1)[{}]_(2)>";
    // The subscript consumes x, so the power after it is not marked as lacking a base and instead
    // takes in an empty previous text: "[]", not "{}".
    QTest::newRow("subscript then power keeps the power's base")
        << "VARIABLE:x SUBSCRIPT:_{NUMBER:1} POWER:^{NUMBER:2}" << false << "<[x]_(1)[]^(2)>";
    QTest::newRow("multiplication written") << "NUMBER:2 MULTIPLY:* NUMBER:3" << false << "<2*3>";
    QTest::newRow("multiplication dropped, no star")
        << "NUMBER:2 MULTIPLY:* NUMBER:3" << true << "<23>";
    // The dropped "*" writes nothing yet still stands between x and the power, so x stays written
    // on its own and the power gets "[]" rather than "[x]".
    QTest::newRow("dropped multiplication lets the base go")
        << "VARIABLE:x MULTIPLY:* POWER:^{NUMBER:2}" << true << "<x[]^(2)>";
}

void TestPmListWalk::walk()
{
    QFETCH(QString, row);
    QFETCH(bool, dropMultiply);
    QFETCH(QString, expected);

    PmTokenFactory factory;
    PmTokenList list;
    tokentree::build(list, row, factory);
    ToyWriter writer;
    writer.dropMultiply = dropMultiply;
    // The open and close strings wrap the whole row, which makes the empty row "<>".
    QCOMPARE(writer.writeList(list, QStringLiteral("<"), QStringLiteral(">")), expected);
}

void TestPmListWalk::nullAndDeepTrees()
{
    PmTokenFactory factory;
    PmTokenList list;
    // A null entry ahead of the built token is skipped, so the list still writes as just "a".
    list.tokens.append(nullptr);
    tokentree::build(list, QStringLiteral("VARIABLE:a"), factory);
    ToyWriter writer;
    QCOMPARE(writer.writeList(list), QStringLiteral("a"));
    // writeOne with a null token gives a null QString.
    QCOMPARE(writer.writeOne(nullptr), QString());

    // A chain of powers far deeper than any parse: cut at the nesting limit, still balanced.
    PmTokenList deep;
    PmTokenList *row = &deep;
    // Each new power goes into the first list of the one before, giving one chain 5000 powers
    // deep.
    for (int i = 0; i < 5000; ++i) {
        PmToken *power = factory.createToken(TK_POWER);
        row->tokens.append(power);
        row = &power->firstList;
    }
    const QString output = writer.writeList(deep);
    // Writing stops descending at the limit but still closes every "(" it opened.
    QCOMPARE(output.count(QLatin1Char('(')), output.count(QLatin1Char(')')));
    // Exactly PmNestingLimit + 1 powers are written; were the limit 3, the output would carry four
    // "^" and four balanced pairs of parentheses.
    QCOMPARE(output.count(QLatin1Char('^')), PmNestingLimit + 1);
}

void TestPmListWalk::matrixScan_data()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("byRows"); // cells row by row, "." for a missing one, "|" per row

    QTest::newRow("empty") << "" << 0 << 0 << "";
    // Cells come column by column, a separator run ending a column: columns (1,2) and (3,4), so
    // row 0 reads "13" and row 1 reads "24".
    QTest::newRow("two by two")
        << "NUMBER:1 NUMBER:2 SPACE:\\  NUMBER:3 NUMBER:4" << 2 << 2 << "13|24|";
    QTest::newRow("no-space separates")
        << "NUMBER:1 NUMBER:2 NOSPACE:! NUMBER:3 NUMBER:4" << 2 << 2 << "13|24|";
    // A space and a no-space side by side count as one separator, not as an empty column between
    // them.
    QTest::newRow("mixed separators")
        << "NUMBER:1 NUMBER:2 SPACE:\\  NOSPACE:! NUMBER:3 NUMBER:4" << 2 << 2 << "13|24|";
    // Rows equal the longest column: columns (1) and (2,3,4) give 3 rows, and the first column has
    // no cell in rows 1 and 2, written ".".
    QTest::newRow("last column counts without separator")
        << "NUMBER:1 SPACE:\\  NUMBER:2 NUMBER:3 NUMBER:4" << 2 << 3 << "12|.3|.4|";
    QTest::newRow("separator at the end adds no column")
        << "NUMBER:1 NUMBER:2 SPACE:\\  NUMBER:3 NUMBER:4 SPACE:\\ " << 2 << 2 << "13|24|";
    QTest::newRow("separator at the start adds no column")
        << "SPACE:\\  NUMBER:1 NUMBER:2 SPACE:\\  NUMBER:3 NUMBER:4" << 2 << 2 << "13|24|";
    QTest::newRow("one column") << "NUMBER:1 NUMBER:2 NUMBER:3" << 1 << 3 << "1|2|3|";
    // Separators alone open no column, so there are no rows either.
    QTest::newRow("only separators") << "SPACE:\\  NOSPACE:! SPACE:\\ " << 0 << 0 << "";
}

void TestPmListWalk::matrixScan()
{
    QFETCH(QString, cells);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QString, byRows);

    PmTokenFactory factory;
    PmTokenList list;
    tokentree::build(list, cells, factory);
    // columns() is a call while rows is a plain field of the layout.
    const PmMatrixLayout layout = scanMatrix(list);
    QCOMPARE(layout.columns(), columns);
    QCOMPARE(layout.rows, rows);
    QString written;
    for (int r = 0; r < layout.rows; ++r) {
        for (int c = 0; c < layout.columns(); ++c) {
            // matrixCell maps a row and column back into the flat list and gives null where that
            // column is too short.
            const PmToken *cell = matrixCell(list, layout, r, c);
            written += cell ? cell->text() : QStringLiteral(".");
        }
        written += QLatin1Char('|');
    }
    QCOMPARE(written, byRows);
    // Positions outside the layout give null, both a negative row and a column equal to the column
    // count.
    QVERIFY(!matrixCell(list, layout, -1, 0));
    QVERIFY(!matrixCell(list, layout, 0, columns));
}

void TestPmListWalk::columnChain()
{
    PmTokenFactory factory;
    // Rows 1, 2 and a last entry in brackets: column[1 | column[2 | brackets(3)]].
    PmToken *first = factory.createToken(TK_COLUMN);
    PmToken *second = factory.createToken(TK_COLUMN);
    PmToken *last = factory.createToken(TK_BRACKETS);
    tokentree::build(first->firstList, QStringLiteral("NUMBER:1"), factory);
    tokentree::build(second->firstList, QStringLiteral("NUMBER:2"), factory);
    tokentree::build(last->firstList, QStringLiteral("NUMBER:3"), factory);
    // Each column token holds its row in the first list and the rest of the chain as the only
    // token of its second list; columnRows follows that link and keeps the closing bracket token
    // as the last row.
    first->secondList.tokens.append(second);
    second->secondList.tokens.append(last);
    QCOMPARE(columnRows(*first), (QVector<const PmToken *>{first, second, last}));

    // A null where the next link should be ends the chain at second, with no entry for the null.
    second->secondList.tokens.first() = nullptr;
    QCOMPARE(columnRows(*first), (QVector<const PmToken *>{first, second}));

    PmToken *empty = factory.createToken(TK_COLUMN);
    // A column with both lists empty yields no rows, not even itself, matching the MathML row
    // where such a column writes nothing.
    QVERIFY(columnRows(*empty).isEmpty());
}

void TestPmListWalk::texts()
{
    // Empty text gives empty first and last characters rather than failing.
    QCOMPARE(firstCharacter(QString()), QString());
    QCOMPARE(lastCharacter(QString()), QString());
    QCOMPARE(firstCharacter(QStringLiteral("(,)")), QStringLiteral("("));
    QCOMPARE(lastCharacter(QStringLiteral("(,)")), QStringLiteral(")"));
    // bracketForm reads a bracket text as "open,close"; "|[,]|" is Bars too, while "[|,|]" is
    // DoubleBrackets, so the outermost characters set the form.
    QCOMPARE(bracketForm(QStringLiteral("|,|")), PmBracketForm::Bars);
    QCOMPARE(bracketForm(QStringLiteral("|[,]|")), PmBracketForm::Bars);
    QCOMPARE(bracketForm(QStringLiteral("[|,|]")), PmBracketForm::DoubleBrackets);
    QCOMPARE(bracketForm(QStringLiteral(",")), PmBracketForm::Invisible);
    // "#" as the close gives OpenOnly, which the MathML writer shows as an empty close attribute.
    QCOMPARE(bracketForm(QStringLiteral("(,#")), PmBracketForm::OpenOnly);
    // Empty text falls back to the plain Pair form.
    QCOMPARE(bracketForm(QString()), PmBracketForm::Pair);
    // 57, 60 and a negative kind count as confused while 58 and TK_ERROR do not; the MathML rows
    // write the confused kinds as "Confused" text.
    QVERIFY(isConfusedKind(57));
    QVERIFY(isConfusedKind(60));
    QVERIFY(isConfusedKind(-1));
    QVERIFY(!isConfusedKind(58));
    QVERIFY(!isConfusedKind(TK_ERROR));

    // Element text escapes <, > and & but keeps both quote marks, which text content may carry.
    QCOMPARE(xmlText(QStringLiteral("a<b & \"c\" 'd'>")),
             QStringLiteral("a&lt;b &amp; \"c\" 'd'&gt;"));
    // An attribute value may be delimited by either quote mark, so both are escaped here as well.
    QCOMPARE(xmlAttribute(QStringLiteral("\"'<&")), QStringLiteral("&quot;&apos;&lt;&amp;"));
    // Characters XML cannot carry at all are dropped; a whole surrogate pair stays.
    const QString pair = QString::fromUcs4(U"\U0001D538");
    // The tab is kept; 0x01, the unpaired high surrogate just before the pair, and U+FFFF are not
    // XML characters and go.
    QCOMPARE(xmlText(QStringLiteral("a\x01\tb") + QChar(0xD835) + pair + QChar(0xFFFF)),
             QStringLiteral("a\tb") + pair);
}

PM_TEST_MAIN(TestPmListWalk)
#include "tst_pmlistwalk.moc"
