// Every parse refills the keyword tables (rebuildKeywordTables is on by default), copies the
// caller's options, and asks the tables about every position of the typed text.

#include "pmkeywordtable.h"
#include "pmoptions.h"

#include <QtTest>

// Each slot times one step with QBENCHMARK, which may run its block several times; the QVERIFY
// that follows checks the last run, so a step that did nothing cannot pass as fast.
class BenchPmKeywordTable : public QObject
{
    Q_OBJECT

private slots:
    void fillTables();
    void copyOptions();
    void matchEveryPosition();
    void expandText();
};

namespace {

// One line shared by matchEveryPosition and expandText, so both time the same input.
const QString typed = QStringLiteral("x=(-b+-sr(b2-4ac))/2a + sin-1(th) >= intpi CC qf");

} // namespace

void BenchPmKeywordTable::fillTables()
{
    const PmOptions options;
    PmKeywordTables tables;
    QBENCHMARK {
        fillKeywordTables(tables, options);
    }
    // More than 100 entries shows the fill really ran.
    QVERIFY(tables.mainTable.count() > 100);
}

void BenchPmKeywordTable::copyOptions()
{
    const PmOptions caller;
    PmOptions engineCopy;
    QBENCHMARK {
        engineCopy.copyOptions(caller);
    }
    QVERIFY(engineCopy.sameLayoutOptions(caller));
}

void BenchPmKeywordTable::matchEveryPosition()
{
    PmKeywordTables tables;
    fillKeywordTables(tables, PmOptions());
    int found = 0;
    // found restarts at zero on each pass; every position adds one when the main table matches at
    // the text from there on.
    QBENCHMARK {
        found = 0;
        const QStringView text(typed);
        for (int p = 0; p < text.size(); ++p)
            found += tables.mainTable.matchKeyword(text.mid(p)) >= 0;
    }
    QVERIFY(found > 0);
}

void BenchPmKeywordTable::expandText()
{
    PmKeywordTables tables;
    fillKeywordTables(tables, PmOptions());
    QString text;
    // text and budget are set afresh each pass, since one budget variable goes through all five
    // tables in this order.
    QBENCHMARK {
        text = typed;
        int budget = pmExpansionCap;
        tables.macroTable.expandMacros(text, budget);
        tables.arrowTable.expandMacros(text, budget);
        tables.extraTable.expandMacros(text, budget);
        tables.mainTable.expandMacros(text, budget);
        tables.abbreviationTable.expandMacros(text, budget);
    }
    QVERIFY(text.contains(QChar(0x3C0)));
}

QTEST_MAIN(BenchPmKeywordTable)
#include "bench_pmkeywordtable.moc"
