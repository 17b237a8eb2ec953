#ifndef TEXTWRITERTESTS_H
#define TEXTWRITERTESTS_H

// What the tests of the two plain-text writers (LaTeX and LibreOffice Math) check alike.

#include "childprocess.h"
#include "pmoptions.h"
#include "pmtokenlist.h"
#include "rylocaleseparators.h"
#include "tokentree.h"

#include <QtTest>

namespace textwritertests {

using ListWriter = QString (*)(const PmTokenList &list, const QString &prefix,
                               const QString &suffix, const PmOptions &options);

// `tree` (see tokentree.h) written by `writer`, with the options `settings` sets.
inline QString write(ListWriter writer, const QString &tree, const QString &settings = QString())
{
    PmOptions options;
    tokentree::setOptions(options, settings);
    PmTokenFactory factory;
    PmTokenList row;
    tokentree::build(row, tree, factory);
    return writer(row, QString(), QString(), options);
}

// The rows of the kinds table that both formats write alike: the kinds that write nothing, and
// kind 57 and kinds out of range, written as the word "Confused".
inline void addSilentAndConfusedRows()
{
    QTest::newRow("kinds that write nothing")
        << "ERROR NOSPACE OPEN:( CLOSE:) OPENLOGICAL CLOSELOGICAL PARAMETER TAB ABS:| DELTA "
           "EQUATIONMARKER"
        << "" << "";
    QTest::newRow("kind 57") << "KIND57:&" << "" << "Confused";
    QTest::newRow("kind 60") << "60" << "" << "Confused";
}

// One row of the kinds table (tree, options, expected).
inline void compareKindsRow(ListWriter writer)
{
    QFETCH(QString, tree);
    QFETCH(QString, options);
    QFETCH(QString, expected);
    QCOMPARE(write(writer, tree, options), expected);
}

// Brackets nested far deeper than any walk descends: written down to the limit, no crash, and
// every opening written is closed. `open` and `close` are the writer's round brackets.
inline void checkDeepTree(ListWriter writer, const QString &open, const QString &close)
{
    QString tree;
    const int depth = 5000;
    for (int i = 0; i < depth; ++i)
        tree += QStringLiteral("BRACKETS:(,){");
    tree += QStringLiteral("VARIABLE:x");
    tree += QString(depth, QLatin1Char('}'));
    const QString output = write(writer, tree);
    QVERIFY(output.startsWith(open));
    QVERIFY(!output.contains(QStringLiteral("{x}")));
    QCOMPARE(output.count(open), output.count(close));
}

// The rows of the comma-locale case, which both formats write alike.
inline void addCommaLocaleRows()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimal comma") << "NUMBER:3.5" << "3,5";
    QTest::newRow("separator") << "VARIABLE:a SEPARATOR:, VARIABLE:b" << "{a};{b}";
}

// One comma-locale row, run in a child process with that locale.
inline void checkCommaLocale(ListWriter writer)
{
    QFETCH(QString, tree);
    QFETCH(QString, expected);

    if (handedToCommaLocaleChild())
        return;

    if (RyLocaleSeparators().decimalPoint != QLatin1Char(','))
        QSKIP("the locale de_DE.UTF-8 is not available");
    QCOMPARE(write(writer, tree), expected);
}

} // namespace textwritertests

#endif
