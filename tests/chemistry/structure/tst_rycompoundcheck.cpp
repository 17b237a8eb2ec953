/*
 * Builds every corpus line, plus a set of hostile inputs, and checks each result with
 * compoundFault. formulaSegments splits each line into segments. Each segment is built under all
 * four combinations of AutoRing and UseUnbondedPairs, with a fixed set of click records in the
 * shared structure data. Each build must report no fault, and so must a second build into the same
 * compound. Further tests check that compoundFault itself notices tampered counters and a parent
 * loop, and how a reaction line splits into segments.
 */
#include "corpusformulas.h"
#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "rycompoundcheck.h"
#include "rygrouptemplates.h"
#include "testmain.h"

#include <QtTest>

using corpusformulas::corpusLines;

namespace {

// Lines that try to make the builder work hard or write out of bounds.
QStringList hostileLines()
{
    // These entries stress deep nesting, long repetition, huge counts, unbalanced braces and dense
    // branching, and each must still build without a fault.
    return {QStringLiteral("C((((((H)20)20)20)20)20)20"),
            QString(10000, QLatin1Char('(')) + QStringLiteral("C"),
            QStringLiteral("Me").repeated(5000),
            QStringLiteral("CH4").repeated(10922) + QStringLiteral("C"),
            QStringLiteral("CH2").repeated(166),
            QStringLiteral("{C").repeated(250),
            QStringLiteral("Cl(H3O)9"),
            QStringLiteral("HCOHCOH"),
            QStringLiteral("HCOHCOHCOHCOH"),
            QStringLiteral("{CH2CH2CH2CH2O}"),
            QStringLiteral("CH3COHCH3"),
            QStringLiteral("C99999999999"),
            QStringLiteral("Ca(OH)"),
            QStringLiteral("{{{C}}}{C{C}C}{}}{"),
            QStringLiteral("BzBzBzBzBzBzBzBzBz"),
            QStringLiteral("{C}").repeated(30),
            QStringLiteral("{CH2CH2CH2}").repeated(25),
            QStringLiteral("C(Cl)8"),
            QStringLiteral("S(O)9H9"),
            QStringLiteral("*******"),
            QStringLiteral("R'R'R'OH"),
            QStringLiteral("IF7Cl9Br9")};
}

} // namespace

class TestRyCompoundCheck : public QObject
{
    Q_OBJECT

private slots:
    void corpusHasLines();
    void everyLineBuildsSound_data();
    void everyLineBuildsSound();
    void checkerFindsFaults();
    void formulaSegmentsOfALine();
};

void TestRyCompoundCheck::corpusHasLines()
{
    // A lower bound keeps the data-driven test from passing with no rows when the corpus is empty
    // or truncated.
    QVERIFY(corpusLines().size() >= 40);
}

void TestRyCompoundCheck::everyLineBuildsSound_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("autoRing");
    QTest::addColumn<bool>("pairs");
    QStringList lines = corpusLines();
    lines << hostileLines();
    for (int i = 0; i < lines.size(); ++i) {
        // Bit 0 turns on AutoRing and bit 1 turns on unbonded pairs, so combination 3 has both and
        // each line gives four rows.
        for (int combination = 0; combination < 4; ++combination) {
            const bool autoRing = combination & 1;
            const bool pairs = combination & 2;
            // The line index keeps row names distinct when lines share their first 24 characters.
            QTest::addRow("%d %s%s %s", i, autoRing ? "autoring" : "markers", pairs ? " pairs" : "",
                          qPrintable(lines.at(i).left(24)))
                << lines.at(i) << autoRing << pairs;
        }
    }
}

void TestRyCompoundCheck::everyLineBuildsSound()
{
    QFETCH(QString, line);
    QFETCH(bool, autoRing);
    QFETCH(bool, pairs);
    MvOptions options;
    options.AutoRing = autoRing;
    options.UseUnbondedPairs = pairs;
    // A few clicks on the first atoms, so the layout walks other arrangements too.
    RyChemicalStructureData data;
    // Click records go to atom ids 0 to 3 in turn, and every third record has a second field of 1.
    // For example, i = 3 gives {3, 1, 1}.
    for (int i = 0; i < 12; ++i)
        data.clicks[data.clickCount++] = RyClickRecord{i % 4, i % 3 == 0 ? 1 : 0, i % 2};
    for (const CvSegment &segment : formulaSegments(line, options)) {
        RyChemicalCompound compound;
        compound.build(segment, &data, &options);
        // An empty string means no fault; otherwise the message puts the segment text before the
        // fault.
        const QString fault = compoundFault(compound);
        QVERIFY2(fault.isEmpty(), qPrintable(segment.text + ": " + fault));
        // A second build into the same compound starts from nothing.
        compound.build(segment, &data, &options);
        QCOMPARE(compoundFault(compound), QString());
    }
}

void TestRyCompoundCheck::checkerFindsFaults()
{
    MvOptions options;
    RyChemicalStructureData data;
    CvSegment segment;
    segment.text = QStringLiteral("CH3CH2OH");
    RyChemicalCompound compound;
    compound.build(segment, &data, &options);
    // The untouched build must be clean, so that each later fault comes from the single field
    // changed just before it.
    QCOMPARE(compoundFault(compound), QString());

    RyChemicalAtom *carbon = compound.root;
    // Each counter is nudged by one and restored before the next is tested, so each check sees
    // only one fault and its message names that field.
    ++carbon->bondOrderSum;
    QVERIFY(compoundFault(compound).contains(QStringLiteral("bondOrderSum")));
    --carbon->bondOrderSum;
    ++carbon->bondElectrons;
    QVERIFY(compoundFault(compound).contains(QStringLiteral("bondElectrons")));
    --carbon->bondElectrons;

    // The root's first bond leads to a neighbour; making that neighbour the root's parent turns
    // the parent chain into a loop.
    RyChemicalAtom *child = carbon->bondList[0]->otherAtom(carbon);
    carbon->parent = child;
    QVERIFY(!compoundFault(compound).isEmpty());
    // Undoing the change must bring back no fault, so the checker judges only the present fields.
    carbon->parent = nullptr;
    QCOMPARE(compoundFault(compound), QString());
}

void TestRyCompoundCheck::formulaSegmentsOfALine()
{
    MvOptions options;
    // The coefficient "2" is split off from the segment text, and "+" and "=>" only separate
    // segments. The third segment gets index 2, counting segments from 0.
    const QList<CvSegment> segments = formulaSegments(QStringLiteral("2H2 + O2 => 2H2O"), options);
    QCOMPARE(segments.size(), 3);
    QCOMPARE(segments.at(0).text, QStringLiteral("H2"));
    QCOMPARE(segments.at(0).coefficient, QStringLiteral("2"));
    QCOMPARE(segments.at(1).text, QStringLiteral("O2"));
    QCOMPARE(segments.at(2).text, QStringLiteral("H2O"));
    QCOMPARE(segments.at(2).index, 2);
}

PM_TEST_MAIN(TestRyCompoundCheck)
#include "tst_rycompoundcheck.moc"
