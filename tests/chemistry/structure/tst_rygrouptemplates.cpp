/*
 * Tests the group and molecule template tables and the formula-string helpers built on them. A
 * template holds comma-separated atom symbols, an attach index, a comma-separated bond list and a
 * key; each bond entry is a first atom, a type letter and a second atom. rewriteFormula replaces a
 * few whole formulas with spelled-out ones. expandFormula writes every counted unit, group and
 * abbreviation out atom by atom, and reports through an optional flag whether the result stays
 * within ryMaxFormulaLength.
 */
#include "rygrouptemplates.h"
#include "testmain.h"

#include <QtTest>

class TestRyGroupTemplates : public QObject
{
    Q_OBJECT

private slots:
    void tableSizes();
    void templatesAreWellFormed_data();
    void templatesAreWellFormed();
    void accessors();
    void rewriteFormula_data();
    void rewriteFormula();
    void expandFormula_data();
    void expandFormula();
    void expansionStopsAtTheCap_data();
    void expansionStopsAtTheCap();
};

void TestRyGroupTemplates::tableSizes()
{
    // Pins the table sizes, the first and last keys and the key at index 22, so a template that is
    // added, removed or moved shows up here.
    QCOMPARE(groupTemplates().size(), 28);
    QCOMPARE(moleculeTemplates().size(), 11);
    QCOMPARE(formulaRewrites().size(), 4);
    QCOMPARE(groupTemplates().first().key, QStringLiteral("cr2o7"));
    QCOMPARE(groupTemplates().last().key, QStringLiteral("ok"));
    QCOMPARE(moleculeTemplates().first().key, QStringLiteral("no3"));
    QCOMPARE(moleculeTemplates().last().key, QStringLiteral("co"));
    QCOMPARE(groupTemplates().at(22).key, QStringLiteral("coh"));
}

void TestRyGroupTemplates::templatesAreWellFormed_data()
{
    QTest::addColumn<bool>("molecule");
    QTest::addColumn<int>("index");
    // One row per template in each table, named by its index and key, so a failure names the
    // template.
    for (int i = 0; i < groupTemplates().size(); ++i)
        QTest::addRow("group %d %s", i, qPrintable(groupTemplates().at(i).key)) << false << i;
    for (int i = 0; i < moleculeTemplates().size(); ++i)
        QTest::addRow("molecule %d %s", i, qPrintable(moleculeTemplates().at(i).key)) << true << i;
}

// Every bond joins two different atoms of its template and every atom but the attach atom is
// reached from it, so a claimed group hangs together as one tree.
void TestRyGroupTemplates::templatesAreWellFormed()
{
    QFETCH(bool, molecule);
    QFETCH(int, index);
    const RyGroupTemplate &t = (molecule ? moleculeTemplates() : groupTemplates()).at(index);
    const int k = t.atomCount();
    // A template holds 2 to 10 atoms, includes its attach atom, and has exactly one bond fewer
    // than atoms, as a tree needs.
    QVERIFY(k >= 2 && k <= 10);
    QVERIFY(t.attachIndex >= 0 && t.attachIndex < k);
    QCOMPARE(t.bondCount(), k - 1);
    QVector<bool> reached(k, false);
    // Reach is tracked in bond order: a bond may only start at an atom already reached. The bond
    // list must therefore be written outwards from the attach atom, with each parent before its
    // child.
    reached[t.attachIndex] = true;
    for (int b = 0; b < t.bondCount(); ++b) {
        const int a1 = t.bondFirstAtom(b);
        const int a2 = t.bondSecondAtom(b);
        QVERIFY(a1 >= 0 && a1 < k && a2 >= 0 && a2 < k && a1 != a2);
        QVERIFY(QStringList({"S", "D", "T", "C"}).contains(t.bondType(b)));
        QVERIFY2(reached.at(a1), "bonds run outwards from the attach atom");
        reached[a2] = true;
    }
    QVERIFY(!reached.contains(false));
}

void TestRyGroupTemplates::accessors()
{
    // "1S0,0D2,0D3" reads as atom 1 to atom 0 single, 0 to 2 double and 0 to 3 double. Asking for
    // bond 3 of these three gives -1 and an empty type.
    const RyGroupTemplate t{"Cl,O,O,O", 1, "1S0,0D2,0D3", "clo3"};
    QCOMPARE(t.atomCount(), 4);
    QCOMPARE(t.atomSymbol(0), QStringLiteral("Cl"));
    QCOMPARE(t.atomSymbol(3), QStringLiteral("O"));
    QCOMPARE(t.bondFirstAtom(1), 0);
    QCOMPARE(t.bondSecondAtom(1), 2);
    QCOMPARE(t.bondType(1), QStringLiteral("D"));
    QCOMPARE(t.bondFirstAtom(3), -1);
    QCOMPARE(t.bondType(3), QString());
    QCOMPARE(RyGroupTemplate().atomCount(), 0);

    // A last bond cut after its type has no second atom: the bond is not there at all.
    const RyGroupTemplate cut{"C,O", 0, "0S1,0D", "cut"};
    QCOMPARE(cut.bondFirstAtom(1), -1);
    QCOMPARE(cut.bondSecondAtom(1), -1);
    QCOMPARE(cut.bondType(1), QString());
    // Atom positions that are not digits give -1 for both ends of the bond.
    const RyGroupTemplate letters{"C,O", 0, "xSy", "bad"};
    QCOMPARE(letters.bondFirstAtom(0), -1);
    QCOMPARE(letters.bondSecondAtom(0), -1);
}

void TestRyGroupTemplates::rewriteFormula_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("expected");

    // Only the four whole formulas H2O, H2O2, C2H2 and C2H4 are replaced, and the match is
    // case-sensitive. H2O3 keeps its text even though it begins with H2O.
    QTest::newRow("water") << "H2O" << "OHH";
    QTest::newRow("peroxide") << "H2O2" << "OHOH";
    QTest::newRow("ethyne") << "C2H2" << "CHCH";
    QTest::newRow("ethene") << "C2H4" << "CH2CH2";
    QTest::newRow("lower case is not rewritten") << "h2o" << "h2o";
    QTest::newRow("only the whole formula") << "H2O3" << "H2O3";
    QTest::newRow("empty") << "" << "";
}

void TestRyGroupTemplates::rewriteFormula()
{
    QFETCH(QString, formula);
    QFETCH(QString, expected);
    ::rewriteFormula(formula);
    QCOMPARE(formula, expected);
}

void TestRyGroupTemplates::expandFormula_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("expected");

    // Each unit is written out as many times as its count says, and each group as many times as
    // the count after its bracket. Me and Et become CHHH and CHHCHHH. A count above 20 is held at
    // 20, so both C30 and an overflowing count give twenty C. A zero count drops the unit, and
    // leading zeros are still read as decimal. A formula opening with a coefficient comes back
    // unchanged.
    QTest::newRow("rewritten water") << "OHH" << "OHH";
    QTest::newRow("acetic acid") << "CH3COOH" << "CHHHCOOH";
    QTest::newRow("group") << "Ca(OH)2" << "CaOHOH";
    QTest::newRow("two-letter unit") << "Cl2O7" << "ClClOOOOOOO";
    QTest::newRow("abbreviations") << "MeEt" << "CHHHCHHCHHH";
    QTest::newRow("count above 20") << "C30" << QString(20, QLatin1Char('C'));
    QTest::newRow("count zero") << "C0" << "";
    QTest::newRow("leading zeros") << "C007" << "CCCCCCC";
    // A group at the front is not multiplied; the count after it takes "H)" as its unit.
    QTest::newRow("group at the front") << "(CH3)3N" << "(CHHH)H)H)N";
    QTest::newRow("leading coefficient") << "2H2" << "2H2";
    QTest::newRow("group without a count stands once") << "Ca(OH)" << "CaOH";
    QTest::newRow("nested group without a count") << "K4(Fe(CN)6)" << "KKKKFeCNCNCNCNCNCN";
    QTest::newRow("count beyond int") << "C99999999999" << QString(20, QLatin1Char('C'));
    QTest::newRow("group never closed") << "Ca(OH" << "CaOH";
    QTest::newRow("group count zero") << "Na(OH)0Cl" << "NaCl";
    QTest::newRow("ring braces stay") << "{CH2}2" << "{CHH}H}";
    QTest::newRow("empty") << "" << "";
}

void TestRyGroupTemplates::expandFormula()
{
    QFETCH(QString, formula);
    QFETCH(QString, expected);
    // Every row here is within the cap, and the call without the flag must give the same string.
    bool withinCap = false;
    QCOMPARE(::expandFormula(formula, &withinCap), expected);
    QVERIFY(withinCap);
    QCOMPARE(::expandFormula(formula), expected);
}

void TestRyGroupTemplates::expansionStopsAtTheCap_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("withinCap");
    QTest::addColumn<int>("expandedLength");

    // Worked sizes: 125 Me expand to 125 × 4 = 500 characters and pass, while 126 give 504 and
    // fail. 166 CH2 give 166 × 3 = 498. C, 478 H and then H20 give 1 + 478 + 20 = 499.
    QTest::newRow("nested groups") << "C((((((H)20)20)20)20)20)20" << false << 0;
    QTest::newRow("open brackets") << QString(10000, QLatin1Char('(')) + "C" << false << 0;
    QTest::newRow("methyls") << QStringLiteral("Me").repeated(5000) << false << 0;
    QTest::newRow("entry line's limit") << QStringLiteral("CH4").repeated(10922) + "C" << false << 0;
    QTest::newRow("methyls just within") << QStringLiteral("Me").repeated(125) << true << 500;
    QTest::newRow("methyls one over") << QStringLiteral("Me").repeated(126) << false << 0;
    QTest::newRow("chain within") << QStringLiteral("CH2").repeated(166) << true << 498;
    QTest::newRow("ring pairs at the cap") << QStringLiteral("{C").repeated(250) << true << 500;
    QTest::newRow("count to exactly 500") << "C" + QString(478, QLatin1Char('H')) + "H20" << true << 499;
}

void TestRyGroupTemplates::expansionStopsAtTheCap()
{
    QFETCH(QString, formula);
    QFETCH(bool, withinCap);
    QFETCH(int, expandedLength);
    // The flag starts opposite to the expected value, so the comparison proves that expandFormula
    // wrote it.
    bool within = !withinCap;
    const QString expanded = ::expandFormula(formula, &within);
    QCOMPARE(within, withinCap);
    if (withinCap) {
        QCOMPARE(expanded.size(), expandedLength);
    } else {
        // Past the cap, the input comes back unchanged rather than cut short.
        QCOMPARE(expanded, formula);
    }
    // Whenever the flag says within, the result must fit ryMaxFormulaLength.
    QVERIFY(expanded.size() <= ryMaxFormulaLength || !within);
}

PM_TEST_GUILESS_MAIN(TestRyGroupTemplates)
#include "tst_rygrouptemplates.moc"
