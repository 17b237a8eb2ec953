/*
 * Tests readCondensedFormula. For formulas it accepts, the symbols it lists must join into exactly
 * the string expandFormula writes out, and it must list one bond fewer than atoms. For formulas
 * outside what it handles, it must return false and leave the reading's symbols empty. Each slot
 * takes its rows from its _data twin through QFETCH, so every row runs as its own case.
 */
#include "rycondensedformula.h"
#include "rygrouptemplates.h"
#include "testmain.h"

#include <QtTest>

class TestRyCondensedFormula : public QObject
{
    Q_OBJECT

private slots:
    void atomsNumberedAsWrittenOut_data();
    void atomsNumberedAsWrittenOut();
    void notReadWhereNotSure_data();
    void notReadWhereNotSure();
};

// The reading numbers its atoms as expandFormula writes the formula out, so that the builder's
// atoms take its bonds; every atom is bonded, in one tree.
void TestRyCondensedFormula::atomsNumberedAsWrittenOut_data()
{
    QTest::addColumn<QString>("formula");
    QTest::newRow("branches with a count") << "CH3C(CH3)2COC(CH3)2CH3";
    QTest::newRow("a run of chain units") << "CH3(CH2)4CH3";
    QTest::newRow("nested branches") << "CH3CH(CH(CH3)CH2OH)COOH";
    QTest::newRow("acid end first") << "HOOCCH(OH)CH(OH)COOH";
    QTest::newRow("spelled-out methyl and ethyl") << "MeCH(Et)OH";
    QTest::newRow("ethyl counted") << "CH3CH(C2H5)CH2CN";
    QTest::newRow("nitro first") << "O2NCH2CH(Br)Cl";
    QTest::newRow("carboxyl written CO2H") << "CH3CH2CO2H";
    QTest::newRow("a sulfone") << "CH3SO2CH3";
    QTest::newRow("a counted group in front") << "(CH3)3COH";
    QTest::newRow("two groups in front joined") << "(CH2OH)2";
    QTest::newRow("counted methyls in front") << "Me2CHOH";
    QTest::newRow("counted ethyls") << "CH3CEt2OH";
}

void TestRyCondensedFormula::atomsNumberedAsWrittenOut()
{
    QFETCH(QString, formula);
    RyCondensedReading reading;
    // A false return means the formula was refused, and the row fails before its symbols are
    // compared.
    QVERIFY(readCondensedFormula(formula, &reading));
    QString written;
    for (const QString &symbol : qAsConst(reading.symbols))
        written += symbol;
    // Only formulas that open with a bracketed group or with Me2 get the fourth argument set: here
    // "(CH3)3COH", "(CH2OH)2" and "Me2CHOH". Every other row expands with it false.
    const bool front = formula.startsWith(QLatin1Char('(')) || formula.startsWith(QLatin1String("Me2"));
    QCOMPARE(written, expandFormula(formula, nullptr, nullptr, front));
    // A tree of n atoms has n − 1 bonds. For example, CH3CH2CO2H expands to C H H H C H H C O O H,
    // which is 11 symbols, so the reading must hold 10 bonds.
    QCOMPARE(reading.bonds.size(), reading.symbols.size() - 1);
}

// What the reading is not sure of is left to the chain and its checks.
void TestRyCondensedFormula::notReadWhereNotSure_data()
{
    QTest::addColumn<QString>("formula");
    QTest::newRow("no carbon") << "HNO2";
    QTest::newRow("an ortho acid") << "C(OH)4";
    QTest::newRow("a peroxide") << "CH3OOCH3";
    QTest::newRow("sulfur bonded to oxygen") << "CH3OSCH3";
    QTest::newRow("a sulfinic acid") << "CH3SO2H";
    QTest::newRow("a ring") << "{CHCHCHCHCHCH}";
    QTest::newRow("counted carbons") << "C3H7COOH";
    QTest::newRow("a free valence left") << "CH3CH2";
    QTest::newRow("an ion") << "CH3COO";
    QTest::newRow("a group at the front with nothing to hang on") << "(CH3)3";
    QTest::newRow("a group at the front of a salt") << "(NH4)2CO3";
    QTest::newRow("a metal") << "CH3COONa";
    QTest::newRow("brackets too deep") << "CH3C(C(C(C(C(CH3)3)3)3)3)3";
    QTest::newRow("a count beyond 20") << "CH3(CH2)25CH3";
    QTest::newRow("a dash") << "CH3-CH3";
    QTest::newRow("nested empty groups") << "C((((()20)20)20)20)";
    // ryMaxFormulaLength / 3 + 1 copies of the three-character CH2 already run past
    // ryMaxFormulaLength, so the formula is refused for its length alone.
    const QString over = QStringLiteral("CH2").repeated(ryMaxFormulaLength / 3 + 1);
    QTest::newRow("beyond the cap") << QStringLiteral("CH3%1CH3").arg(over);
}

void TestRyCondensedFormula::notReadWhereNotSure()
{
    QFETCH(QString, formula);
    RyCondensedReading reading;
    QVERIFY(!readCondensedFormula(formula, &reading));
    // On a refusal the reading must stay empty as well, so a caller never sees a half-read
    // structure.
    QVERIFY(reading.symbols.isEmpty());
}

PM_TEST_MAIN(TestRyCondensedFormula)
#include "tst_rycondensedformula.moc"
