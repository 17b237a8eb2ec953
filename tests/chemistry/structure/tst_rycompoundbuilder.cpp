#include "compoundnotation.h"
#include "cvtokenlist.h"
#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "rycompoundcheck.h"
#include "rycompoundlayout.h"
#include "rychemtext.h"
#include "rygrouptemplates.h"
#include "testmain.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace compoundnotation;

namespace {

enum Flags { NoAutoRing = 1, NoPairs = 2, ShowingAllElectrons = 4 };

// One formula segment built as a drawing builds it, with its options and edit data.
struct Built
{
    MvOptions options;
    RyChemicalStructureData data;
    RyChemicalCompound compound;
};

std::unique_ptr<Built> build(const QString &formula, int flags = 0, const QString &coefficient = QString(),
                             const QList<RyClickRecord> &clicks = {})
{
    auto b = std::make_unique<Built>();
    b->options.AutoRing = !(flags & NoAutoRing);
    b->options.UseUnbondedPairs = !(flags & NoPairs);
    b->options.UsePh = true;
    b->options.ShowAllElectrons = flags & ShowingAllElectrons;
    for (const RyClickRecord &click : clicks)
        b->data.clicks[b->data.clickCount++] = click;
    // A charge follows the formula after a space: "CO3 2-".
    CvSegment segment;
    segment.text = formula.section(QLatin1Char(' '), 0, 0);
    segment.charge = formula.section(QLatin1Char(' '), 1);
    segment.coefficient = coefficient;
    b->compound.build(segment, &b->data, &b->options);
    return b;
}

RyChemicalAtom *atomWithId(const RyChemicalCompound &c, int id)
{
    for (RyChemicalAtom *atom : c.atoms) {
        if (atom->atomId == id)
            return atom;
    }
    return nullptr;
}

// Angle in whole degrees, 360 read as 0.
int wholeDegrees(const RyVector3 &v)
{
    const int a = int(std::lround(angleDegrees(v)));
    return a == 360 ? 0 : a;
}

} // namespace

class TestRyCompoundBuilder : public QObject
{
    Q_OBJECT

private slots:
    void structures_data();
    void structures();
    void templateKeys();
    void blankAtom_data();
    void blankAtom();
    void hydrates_data();
    void hydrates();
    void saltAtomsNumberedAsWrittenOut_data();
    void saltAtomsNumberedAsWrittenOut();
    void closingGroupIsPartOfTheFormula_data();
    void closingGroupIsPartOfTheFormula();
    void closingGroupIsNoPhase_data();
    void closingGroupIsNoPhase();
    void dashBetweenAtomsIsABond_data();
    void dashBetweenAtomsIsABond();
    void dashBesideAChargeIsDrawnAsTyped_data();
    void dashBesideAChargeIsDrawnAsTyped();
    void ringClosedByMarkers();
    void ringFoundAutomatically();
    void longChainStaysOpen();
    void aldehydeRepairRunsOnce();
    void fullAtomTakesNoNinthEntry();
    void phosphorousAcidKeepsAHydrogenOnThePhosphorus();
    void countOfCarbons_data();
    void countOfCarbons();
    void condensedFormulaReadAsWritten_data();
    void condensedFormulaReadAsWritten();
    void noBondsBeyondTheChemistry_data();
    void noBondsBeyondTheChemistry();
    void saltsOfCationsThatExist_data();
    void saltsOfCationsThatExist();
    void ringTurnedAsAWhole();
    void methaneOnTablePositions();
    void benzeneRingClicks();
    void sevenNeighboursEvenlySpread();
    void alternateMarkers();
    void twentyRingsRecorded();
    void benzeneRingAngles();
    void everyBondHasADirection_data();
    void everyBondHasADirection();
};

void TestRyCompoundBuilder::structures_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("bonds");
    QTest::addColumn<QString>("pairs");
    QTest::addColumn<QString>("unbonded");

    QTest::newRow("methane") << "CH4" << 0 << "C0-H1 C0-H2 C0-H3 C0-H4" << "" << "";
    QTest::newRow("carbon dioxide") << "CO2" << 0 << "C0=O1 C0=O2" << "O1:2,2 O2:2,2" << "";
    QTest::newRow("ammonia: one pair") << "NH3" << 0 << "N0-H1 N0-H2 N0-H3" << "N0:2" << "";
    QTest::newRow("water is rewritten") << "H2O" << 0 << "O0-H1 O0-H2" << "O0:2,2" << "";
    QTest::newRow("hydrogen chloride") << "HCl" << 0 << "H0-Cl1" << "Cl1:2,2,2" << "";
    QTest::newRow("acetic acid")
        << "CH3COOH" << 0 << "C0-C4 C0-H1 C0-H2 C0-H3 C4-O6 C4=O5 O6-H7" << "O5:2,2 O6:2,2" << "";
    QTest::newRow("ethanol") << "CH3CH2OH" << 0 << "C0-C4 C0-H1 C0-H2 C0-H3 C4-H5 C4-H6 C4-O7 O7-H8"
                             << "O7:2,2" << "";
    QTest::newRow("two rings") << "BzBz" << 0 << "Bz0=Bz1(bz)" << "" << "";
    // A salt is its ions: the chloride ion carries eight electrons.
    QTest::newRow("salt: sodium and chloride ions") << "NaCl" << 0 << "" << "Cl1:2,2,2,2" << "";
    QTest::newRow("marker bond") << "CH3*" << 0 << "C0-*4(*) C0-H1 C0-H2 C0-H3" << "" << "";
    // The aldehyde group becomes C-O-H and the last carbon takes the hydrogen's place.
    QTest::newRow("aldehyde repair")
        << "CH3COHCH3" << 0 << "C0-C4 C0-H1 C0-H2 C0-H3 C4-C7 C4-O5 C7-H10 C7-H8 C7-H9 O5-H6"
        << "C4:1 O5:2,2" << "";
    QTest::newRow("no pairs when switched off") << "NH3" << int(NoPairs) << "N0-H1 N0-H2 N0-H3" << "" << "";
    // Molecule templates: whole formulas and suffixes that no group covers.
    QTest::newRow("nitrate molecule") << "NO3" << 0 << "N0->O3 N0=O2 O1-N0" << "O1:2,2,1 O2:2,2 O3:2,2,2" << "";
    // A lone atom is its Lewis symbol: electrons one to a side before any pair up.
    QTest::newRow("carbon atom") << "C" << 0 << "" << "C0:1,1,1,1" << "";
    QTest::newRow("nitrogen atom") << "N" << 0 << "" << "N0:2,1,1,1" << "";
    QTest::newRow("oxygen atom") << "O" << 0 << "" << "O0:2,2,1,1" << "";
    QTest::newRow("oxide ion") << "O 2-" << 0 << "" << "O0:2,2,2,2" << "";
    QTest::newRow("neon atom") << "Ne" << 0 << "" << "Ne0:2,2,2,2" << "";
    QTest::newRow("hydride ion: one pair") << "H -" << 0 << "" << "H0:2" << "";
    QTest::newRow("stibine: a lone pair on Sb") << "SbH3" << 0 << "Sb0-H1 Sb0-H2 Sb0-H3" << "Sb0:2" << "";
    // Oxygens typed side by side, or from a template, may be bonded.
    QTest::newRow("dimethyl peroxide") << "CH3OOCH3" << 0
        << "C0-H1 C0-H2 C0-H3 C0-O4 C6-H7 C6-H8 C6-H9 O4-O5 O5-C6" << "O4:2,2 O5:2,2" << "";
    // A counted pair whose partners split evenly is drawn.
    QTest::newRow("dioxygen difluoride") << "O2F2" << 0 << "O0-F2 O0-O1 O1-F3" << "O0:2,2 O1:2,2 F2:2,2,2 F3:2,2,2"
                                         << "";
    QTest::newRow("ozone") << "O3" << 0 << "O0->O2 O0=O1" << "O0:2 O1:2,2 O2:2,2,2" << "";
    // The nitronium ion: both oxygens doubly bonded, not the nitrite's O=N(2+)-O(-).
    QTest::newRow("nitronium") << "NO2 +" << 0 << "N0=O2 O1=N0" << "O1:2,2 O2:2,2" << "";
    QTest::newRow("nitric acid") << "HNO3" << 0 << "N1->O4 N1=O3 O2-H0 O2-N1" << "O2:2,2 O3:2,2 O4:2,2,2" << "";
    // Its template leaves the sulfur S3+ with six electrons, so sulfur trioxide is drawn as text;
    // on a sulfonate the same template gives the sulfur its octet.
    QTest::newRow("sulfur trioxide") << "SO3" << 0 << "" << "" << "";
    QTest::newRow("methanesulfonate") << "CH3SO3 -" << 0 << "C0-H1 C0-H2 C0-H3 C0-S4 S4->O5 S4->O6 S4->O7"
                                      << "O5:2,2,2 O6:2,2,2 O7:2,2,2" << "";
    // Dots counted with the charges C-1 and O+1: one pair on each atom.
    QTest::newRow("carbon monoxide") << "CO" << 0 << "C0#O1" << "C0:2 O1:2" << "";
    // Group templates win over a molecule template in their tail. Each singly bonded O- keeps
    // three pairs.
    QTest::newRow("carbonate") << "CO3 2-" << 0 << "C0-O2 C0=O3 O1-C0" << "O1:2,2,2 O2:2,2,2 O3:2,2" << "";
    QTest::newRow("sulfuric acid") << "H2SO4" << 0 << "O3-H0 O3-S2 O6-H1 S2-O6 S2=O4 S2=O5"
                                   << "O3:2,2 O4:2,2 O5:2,2 O6:2,2" << "";
    // Potassium and permanganate ions; the singly bonded O- keeps three pairs.
    QTest::newRow("permanganate") << "KMnO4" << 0 << "Mn1=O3 Mn1=O4 Mn1=O5 O2-Mn1" << "O2:2,2,2 O3:2,2 O4:2,2 O5:2,2"
                                  << "";
}

void TestRyCompoundBuilder::structures()
{
    QFETCH(QString, formula);
    QFETCH(int, flags);
    QFETCH(QString, bonds);
    QFETCH(QString, pairs);
    QFETCH(QString, unbonded);
    const auto b = build(formula, flags);
    QCOMPARE(bondsOf(b->compound), bonds);
    QCOMPARE(pairsOf(b->compound), pairs);
    QCOMPARE(b->compound.unbondedText, unbonded);
    QCOMPARE(compoundFault(b->compound), QString());
}

void TestRyCompoundBuilder::templateKeys()
{
    const auto no3 = build("NO3");
    QCOMPARE(no3->compound.root, atomWithId(no3->compound, 1));
    QCOMPARE(no3->compound.root->templateKey, QStringLiteral("no3"));
    QCOMPARE(no3->compound.workAtoms.size(), 1);

    // O=C=O keeps the carbon as the attach atom; of two rings the second takes over.
    const auto co2 = build("CO2");
    QCOMPARE(co2->compound.attachAtom, atomWithId(co2->compound, 0));
    const auto rings = build("BzBz");
    QCOMPARE(rings->compound.attachAtom, atomWithId(rings->compound, 1));

    const auto hno3 = build("HNO3");
    QVERIFY(atomWithId(hno3->compound, 0)->templateKey.isEmpty());
    QCOMPARE(atomWithId(hno3->compound, 1)->templateKey, QStringLiteral("no3"));

    const auto co3 = build("CO3 2-");
    for (int id = 0; id < 4; ++id)
        QCOMPARE(atomWithId(co3->compound, id)->templateKey, QStringLiteral("co3"));
    QCOMPARE(co3->compound.root, atomWithId(co3->compound, 1));

    for (const QString &formula : {QStringLiteral("ClO4 -"), QStringLiteral("CrO4 2-"), QStringLiteral("CaCO3")}) {
        const auto b = build(formula);
        const RyChemicalAtom *last = allAtoms(b->compound).last();
        QCOMPARE(last->symbol, QStringLiteral("O"));
        QVERIFY2(QStringList({"clo4", "cro4", "co3"}).contains(last->templateKey), qPrintable(formula));
    }
    const auto dichromate = build("K2Cr2O7");
    QCOMPARE(allAtoms(dichromate->compound).last()->templateKey, QStringLiteral("cr2o7"));
    const auto ozone = build("O3");
    QCOMPARE(ozone->compound.atoms.first()->templateKey, QStringLiteral("o3"));
    const auto adduct = build("BF3NH3");
    QCOMPARE(adduct->compound.atoms.first()->templateKey, QStringLiteral("bf3nh3"));
    const auto chlorate = build("KClO3");
    QCOMPARE(allAtoms(chlorate->compound).last()->templateKey, QStringLiteral("clo3"));
    // The phosphate ion.
    const auto phosphate = build("PO4 3-");
    QCOMPARE(phosphate->compound.atoms.last()->templateKey, QStringLiteral("po4"));
    QCOMPARE(bondsOf(phosphate->compound).count(QStringLiteral("->")), 1);
}

void TestRyCompoundBuilder::blankAtom_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("coefficient");
    QTest::addColumn<bool>("overCap");

    QTest::newRow("coefficient alone") << "" << "2" << false;
    // Too long to expand: the segment is drawn as its text.
    QTest::newRow("nested groups") << "C((((((H)20)20)20)20)20)20" << "" << true;
    QTest::newRow("open brackets") << QString(10000, QLatin1Char('(')) + "C" << "" << true;
    QTest::newRow("methyls") << QStringLiteral("Me").repeated(5000) << "" << true;
    QTest::newRow("entry line's limit") << QStringLiteral("CH4").repeated(10922) + "C" << "" << true;
}

void TestRyCompoundBuilder::blankAtom()
{
    QFETCH(QString, formula);
    QFETCH(QString, coefficient);
    QFETCH(bool, overCap);
    const auto b = build(formula, 0, coefficient);
    const RyChemicalCompound &c = b->compound;
    QCOMPARE(compoundFault(c), QString());
    QCOMPARE(c.unbondedText, QString());
    QVERIFY(c.bonds.isEmpty());
    QCOMPARE(c.drawnAsText, overCap);
    if (overCap) {
        QVERIFY(c.atoms.isEmpty());
        QVERIFY(!c.root);
        QVERIFY(!c.chemistryFault.isEmpty());
        return;
    }
    QCOMPARE(c.atoms.size(), 1);
    QVERIFY(c.root);
    QCOMPARE(c.root->symbol, QStringLiteral("  "));
    QCOMPARE(c.root->atomId, 0);
    QCOMPARE(c.root->bondCount, 0);

    const auto empty = build("", 0, "");
    QVERIFY(empty->compound.atoms.isEmpty());
    QVERIFY(!empty->compound.root);
}

void TestRyCompoundBuilder::hydrates_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("parts");
    QTest::addColumn<QString>("around");

    // Each part as "count formula charge", a dot before the water; around it the species' own
    // coefficient and phase.
    QTest::newRow("copper sulfate") << "CuSO4.5H2O" << "1 Cu 2+ | 1 SO4 2- | . 5 H2O" << "|";
    QTest::newRow("in a reaction") << "CuSO4.5H2O(s) => CuSO4(s) + 5H2O(l)" << "1 Cu 2+ | 1 SO4 2- | . 5 H2O"
                                   << "|(s)";
    QTest::newRow("own coefficient") << "2CuSO4.5H2O" << "1 Cu 2+ | 1 SO4 2- | . 5 H2O" << "2|";
    QTest::newRow("one water") << "CuSO4.H2O" << "1 Cu 2+ | 1 SO4 2- | . 1 H2O" << "|";
    QTest::newRow("two-digit count") << "Na2CO3.10H2O" << "2 Na + | 1 CO3 2- | . 10 H2O" << "|";
    QTest::newRow("salt in brackets") << "Al2(SO4)3.18H2O" << "2 Al 3+ | 3 SO4 2- | . 18 H2O" << "|";
    QTest::newRow("molecule and water") << "NH3.H2O" << "1 NH3 | . 1 H2O" << "|";
    // Drawn as text: a count that is no whole number, an empty part, a part that is no structure,
    // a salt after the dot, a charged hydrate.
    QTest::newRow("half a water") << "CaSO4.0.5H2O" << "" << "";
    QTest::newRow("trailing dot") << "CH3." << "" << "";
    QTest::newRow("leading dot") << ".H2O" << "" << "";
    QTest::newRow("glucose part") << "NaCl.C6H12O6" << "" << "";
    QTest::newRow("salt after the dot") << "H2O.CuSO4" << "" << "";
    QTest::newRow("count over 99") << "CuSO4.100H2O" << "" << "";
    QTest::newRow("charged") << "CuSO4.5H2O2+" << "" << "";
}

// A hydrate is drawn as its salt's ions and its water molecules with their count; the counts are
// read back from the typed text, which the text engine moved into the coefficient.
void TestRyCompoundBuilder::hydrates()
{
    QFETCH(QString, line);
    QFETCH(QString, parts);
    QFETCH(QString, around);
    MvOptions options;
    RyChemicalStructureData data;
    const CvSegment segment = formulaSegments(line, options).value(0);
    RyChemicalCompound c;
    c.build(segment, &data, &options);
    QCOMPARE(compoundFault(c), QString());
    if (parts.isEmpty()) {
        QVERIFY(c.drawnAsText);
        return;
    }
    QCOMPARE(structureFault(c, &options), QString());
    QStringList words;
    for (const auto &ion : c.ions) {
        words << QStringLiteral("%1%2 %3 %4")
                     .arg(ion->dotBefore ? QStringLiteral(". ") : QString())
                     .arg(ion->coefficientText.isEmpty() ? QStringLiteral("1") : ion->coefficientText)
                     .arg(ion->segment.text, ion->chargeText)
                     .trimmed();
    }
    QCOMPARE(words.join(QStringLiteral(" | ")), parts);
    QCOMPARE(c.coefficientText + QLatin1Char('|') + c.extraText, around);
}

void TestRyCompoundBuilder::saltAtomsNumberedAsWrittenOut_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("firstAtoms");
    QTest::newRow("one of each") << "CuSO4" << "Cu0 S1";
    QTest::newRow("two cations") << "Na2SO4" << "Na0 S2";
    QTest::newRow("counts on both") << "Al2(SO4)3" << "Al0 S2";
    QTest::newRow("oxide") << "Fe2O3" << "Fe0 O2";
    QTest::newRow("ammonium") << "(NH4)2SO4" << "N0 S10";
    QTest::newRow("hydroxide") << "Ca(OH)2" << "Ca0 O1";
    QTest::newRow("hydrate") << "Na2CO3.10H2O" << "Na0 C2 O6";
}

// The atoms of a salt's ions keep the numbers they have in the written-out formula, as drawings
// saved before salts were drawn as ions numbered them: a click record names the same atom.
void TestRyCompoundBuilder::saltAtomsNumberedAsWrittenOut()
{
    QFETCH(QString, line);
    QFETCH(QString, firstAtoms);
    MvOptions options;
    RyChemicalStructureData data;
    RyChemicalCompound c;
    c.build(formulaSegments(line, options).value(0), &data, &options);
    QStringList words;
    for (const auto &ion : c.ions)
        words << atomName(ion->atoms.first());
    QCOMPARE(words.join(QLatin1Char(' ')), firstAtoms);
}

void TestRyCompoundBuilder::closingGroupIsPartOfTheFormula_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("atoms");
    QTest::addColumn<QString>("fault");

    // The segment text of "Fe(SCN)2+", whose "2+" is the charge: the group is read but cannot
    // be bonded, so the species is drawn as text.
    QTest::newRow("thiocyanatoiron") << "Fe(SCN) 2+" << "" << "\"SCN\" left unbonded";
    // The others are salts: each ion once, its count its coefficient.
    QTest::newRow("copper hydroxide") << "Cu(OH)" << "Cu O H" << "";
    QTest::newRow("group with a count") << "Ca(OH)2" << "Ca O H" << "";
    QTest::newRow("group inside") << "Hg(CN)Cl" << "Hg C N Cl" << "";
}

// A segment's text holds no phase label (the line has taken it into the extra text), so a group
// at its end is part of the formula and is built, standing once.
void TestRyCompoundBuilder::closingGroupIsPartOfTheFormula()
{
    QFETCH(QString, formula);
    QFETCH(QString, atoms);
    QFETCH(QString, fault);
    const auto b = build(formula);
    QStringList symbols;
    for (const RyChemicalAtom *atom : allAtoms(b->compound))
        symbols << atom->symbol;
    QCOMPARE(symbols.join(QLatin1Char(' ')), atoms);
    QCOMPARE(b->compound.chemistryFault, fault);
    QCOMPARE(compoundFault(b->compound), QString());
}

// The line reads a bracket that closes a species as its phase; one that holds a group of the
// formula is built with it, and a real phase label stays beside the species.
void TestRyCompoundBuilder::closingGroupIsNoPhase_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("bonds");
    QTest::addColumn<QString>("phase");

    QTest::newRow("ethanol, not an ethyl radical")
        << "CH3CH2(OH)" << "C0-C4 C0-H1 C0-H2 C0-H3 C4-H5 C4-H6 C4-O7 O7-H8" << "";
    QTest::newRow("ethane-1,2-diol")
        << "CH2(OH)CH2(OH)" << "C0-C5 C0-H1 C0-H2 C0-O3 C5-H6 C5-H7 C5-O8 O3-H4 O8-H9" << "";
    QTest::newRow("a phase") << "H2O(l)" << "O0-H1 O0-H2" << "(l)";
    QTest::newRow("a phase in capitals") << "H2O(AQ)" << "O0-H1 O0-H2" << "(AQ)";
}

void TestRyCompoundBuilder::closingGroupIsNoPhase()
{
    QFETCH(QString, line);
    QFETCH(QString, bonds);
    QFETCH(QString, phase);
    MvOptions options;
    RyChemicalStructureData data;
    RyChemicalCompound c;
    c.build(formulaSegments(line, options).value(0), &data, &options);
    QCOMPARE(compoundFault(c), QString());
    QCOMPARE(bondsOf(c), bonds);
    QCOMPARE(c.extraText, phase);
}

// A dash typed between two atoms is a single bond: each species of the line is drawn as the
// formula without the dash draws, with every atom, bond, hydrogen and pair of it.
void TestRyCompoundBuilder::dashBetweenAtomsIsABond_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("bonds");
    QTest::newRow("hydrogen chloride") << "H-Cl" << "HCl" << "H0-Cl1";
    QTest::newRow("ethane") << "CH3-CH3" << "CH3CH3" << "C0-C4 C0-H1 C0-H2 C0-H3 C4-H5 C4-H6 C4-H7";
    QTest::newRow("ethanol") << "CH3-CH2-OH" << "CH3CH2OH" << "C0-C4 C0-H1 C0-H2 C0-H3 C4-H5 C4-H6 C4-O7 O7-H8";
    QTest::newRow("water") << "H-O-H" << "HOH" << "H0-O1 O1-H2";
    QTest::newRow("in lower case") << "h-o-h" << "HOH" << "H0-O1 O1-H2";
    QTest::newRow("after a count of carbons") << "C2H5-OH" << "C2H5OH" << "C0-C1 C0-H5 C0-H6 C0-O7 C1-H2 C1-H3 C1-H4 O7-H8";
    QTest::newRow("in a reaction") << "2H-Cl + Zn" << "HCl" << "H0-Cl1";
    // An anion's charge is the whole species'.
    QTest::newRow("acetate") << "CH3-COO-" << "CH3COO -" << "C0-C4 C0-H1 C0-H2 C0-H3 C4-O6 C4=O5";
    QTest::newRow("glycinate") << "H2N-CH2-COO-" << "H2NCH2COO -" << "C3-C6 C3-H4 C3-H5 C6-O8 C6=O7 N2-C3 N2-H0 N2-H1";
    // A salt typed with a dash is still its ions.
    QTest::newRow("salt") << "Na-Cl" << "NaCl" << "";
}

void TestRyCompoundBuilder::dashBetweenAtomsIsABond()
{
    QFETCH(QString, line);
    QFETCH(QString, formula);
    QFETCH(QString, bonds);
    MvOptions options;
    RyChemicalStructureData data;
    RyChemicalCompound dashed;
    const CvSegment segment = formulaSegments(line, options).value(0);
    QVERIFY(segment.text.contains(QLatin1Char('-')));
    dashed.build(segment, &data, &options);
    // The formula without its dashes, with the charge after a space.
    RyChemicalCompound plain;
    CvSegment typed;
    typed.text = formula.section(QLatin1Char(' '), 0, 0);
    typed.charge = formula.section(QLatin1Char(' '), 1);
    QCOMPARE(segment.charge, typed.charge);
    plain.build(typed, &data, &options);
    QVERIFY(!dashed.drawnAsText);
    QCOMPARE(compoundFault(dashed), QString());
    QCOMPARE(structureFault(dashed, &options), QString());
    QCOMPARE(notation(dashed, options), notation(plain, options));
    QCOMPARE(bondsOf(dashed), bonds);
}

// Before a cation's charge a dash may be a bond or an anion's charge typed without a space: the
// species is drawn as typed, every character, never as one reading's structure.
void TestRyCompoundBuilder::dashBesideAChargeIsDrawnAsTyped_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("sodium acetate") << "CH3COO-Na+";
    // Read with a bond, the ions of hydrogen iodide would be drawn as a radical cation.
    QTest::newRow("hydrogen iodide") << "I-H+";
    QTest::newRow("charge after a count of two digits") << "SO42-Na+";
}

void TestRyCompoundBuilder::dashBesideAChargeIsDrawnAsTyped()
{
    QFETCH(QString, line);
    MvOptions options;
    RyChemicalStructureData data;
    RyChemicalCompound c;
    const QList<CvSegment> segments = formulaSegments(line, options);
    QCOMPARE(segments.size(), 1);
    QCOMPARE(segments.first().source, line);
    c.build(segments.first(), &data, &options);
    QVERIFY(c.drawnAsText);
    QVERIFY(!c.root);
    QCOMPARE(compoundFault(c), QString());
    // Typeset as it stands: every character shows, the dash on the baseline between its atoms.
    CvTokenList text(options.elementMode());
    QVERIFY(text.setText(c.segment.source, &options.cvOptions));
    QString shown;
    for (const CvToken *t : text.tokens) {
        if (t->level != CvHidden)
            shown += t->text;
    }
    QCOMPARE(shown.trimmed().toUpper(), line.toUpper());
}

void TestRyCompoundBuilder::ringClosedByMarkers()
{
    const auto b = build("{CH2CH2CH2CH2CH2CH2}", NoAutoRing);
    const RyChemicalCompound &c = b->compound;
    QCOMPARE(c.ringCount, 1);
    QCOMPARE(c.rings[0].size, 5);
    QCOMPARE(c.rings[0].first, atomWithId(c, 0));
    QCOMPARE(c.rings[0].last, atomWithId(c, 15));
    QVERIFY(c.unbondedText.isEmpty());
    int ringBonds = 0;
    for (const RyChemicalBond *bond : c.bonds) {
        if (bond->atom1->symbol != QLatin1String("C") || bond->atom2->symbol != QLatin1String("C"))
            continue;
        ++ringBonds;
        QVERIFY(bond->direction.valid);
        QCOMPARE(wholeDegrees(bond->direction) % 60, 0);
        QCOMPARE(std::abs(angleDegrees(bond->direction) - std::round(angleDegrees(bond->direction))) < 1e-6, true);
    }
    QCOMPARE(ringBonds, 6);
    QCOMPARE(compoundFault(c), QString());
}

void TestRyCompoundBuilder::ringFoundAutomatically()
{
    const auto marked = build("{CH2CH2CH2CH2CH2CH2}", NoAutoRing);
    const auto found = build("CH2CH2CH2CH2CH2CH2");
    QCOMPARE(found->compound.ringCount, 1);
    QCOMPARE(found->compound.rings[0].size, 5);
    QCOMPARE(found->compound.rings[0].first, atomWithId(found->compound, 0));
    QCOMPARE(found->compound.rings[0].last, atomWithId(found->compound, 15));
    QCOMPARE(bondsOf(found->compound), bondsOf(marked->compound));
    QCOMPARE(compoundFault(found->compound), QString());
}

void TestRyCompoundBuilder::longChainStaysOpen()
{
    // Nine carbons: the free ends are 8 bonds apart.
    const auto b = build(QStringLiteral("CH2").repeated(9));
    QCOMPARE(b->compound.ringCount, 0);
    QVERIFY(!bondsOf(b->compound).contains(QStringLiteral("(ring)")));
    // Ends that are no carbon stay open too.
    const auto n = build("NH2NH2NH2NH2NH2NH2");
    QCOMPARE(n->compound.ringCount, 0);
    QCOMPARE(compoundFault(b->compound), QString());
    QCOMPARE(compoundFault(n->compound), QString());
}

// A second repair would make the reused bond join an atom to itself.
void TestRyCompoundBuilder::aldehydeRepairRunsOnce()
{
    const auto b = build("HCOHCOH");
    QCOMPARE(compoundFault(b->compound), QString());
    QCOMPARE(bondsOf(b->compound), QStringLiteral("C1-C4 C1-O2 C4-H6 C4=O5 H0-C1 O2-H3"));
    for (const RyChemicalAtom *atom : b->compound.atoms)
        QVERIFY(atom->parent != atom);
}

// Typed as H3PO3 (or one of its anions, or the hypophosphite) the chaining could only put every
// hydrogen on an oxygen, the wrong tautomer, so it stays text; written out as HPO(OH)2 it is drawn
// with the hydrogen on the phosphorus.
void TestRyCompoundBuilder::phosphorousAcidKeepsAHydrogenOnThePhosphorus()
{
    for (const QString &formula : {QStringLiteral("H3PO3"), QStringLiteral("H2PO3 -"),
                                   QStringLiteral("HPO3 2-"), QStringLiteral("H2PO2 -")}) {
        const auto typed = build(formula);
        QVERIFY2(typed->compound.drawnAsText, qPrintable(formula));
        QCOMPARE(compoundFault(typed->compound), QString());
    }
    // The phosphate family keeps its hydrogens on oxygens.
    QVERIFY(!build("H2PO4 -")->compound.drawnAsText);
    const auto written = build("HPO(OH)2");
    QVERIFY(!written->compound.drawnAsText);
    QCOMPARE(bondsOf(written->compound), QStringLiteral("H0-P1 O3-H4 O5-H6 P1-O3 P1-O5 P1=O2"));
    QCOMPARE(compoundFault(written->compound), QString());
}

// A count of carbons is drawn as a chain only where the chain is what the formula means: no
// multiple bond within a count of three or more or out of a count, no two groups on one of its
// carbons unless they are all it holds and all alike. An empty row is drawn as text.
void TestRyCompoundBuilder::countOfCarbons_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("bonds");

    QTest::newRow("benzene, not a diyne") << "C6H6" << "";
    QTest::newRow("phenol") << "C6H5OH" << "";
    QTest::newRow("toluene") << "C6H5CH3" << "";
    QTest::newRow("butyne or butadiene") << "C4H6" << "";
    QTest::newRow("glycerol, not a triol on one carbon") << "C3H5(OH)3" << "";
    QTest::newRow("ethane-1,2-diol") << "C2H4(OH)2" << "";
    QTest::newRow("which dichloroethane") << "C2H4Cl2" << "";
    QTest::newRow("ethanol") << "C2H5OH" << "C0-C1 C0-H5 C0-H6 C0-O7 C1-H2 C1-H3 C1-H4 O7-H8";
    QTest::newRow("propane") << "C3H8" << "C0-C1 C0-C2 C0-H6 C0-H7 C1-H10 C1-H8 C1-H9 C2-H3 C2-H4 C2-H5";
    QTest::newRow("butanoic acid")
        << "C3H7COOH"
        << "C0-C1 C0-C2 C0-H6 C0-H7 C1-C10 C1-H8 C1-H9 C10-O12 C10=O11 C2-H3 C2-H4 C2-H5 O12-H13";
    QTest::newRow("propanenitrile") << "C2H5CN" << "C0-C1 C0-C7 C0-H5 C0-H6 C1-H2 C1-H3 C1-H4 C7#N8";
    QTest::newRow("ethyne") << "C2H2" << "C0#C2 C0-H1 C2-H3";
    QTest::newRow("ethyne, counted") << "HC2H" << "C1#C2 C2-H3 H0-C1";
    QTest::newRow("but-1-yne") << "C2H5C2H" << "C0-C1 C0-C7 C0-H5 C0-H6 C1-H2 C1-H3 C1-H4 C7#C8 C8-H9";
    QTest::newRow("butadiene or but-2-yne") << "C2H3C2H3" << "";
    QTest::newRow("hexafluoroethane")
        << "C2F6" << "C0-C1 C0-F2 C0-F3 C0-F4 C1-F5 C1-F6 C1-F7";
    QTest::newRow("which trichlorotrifluoroethane") << "C2F3Cl3" << "";
    QTest::newRow("a branch where two counts meet") << "C2H5C2H4OH" << "";
    QTest::newRow("a ring typed with its markers") << "{CHCHCHCHCHCH}"
        << "C0-C2 C0-H1 C0=C10(ring) C10-H11 C2-H3 C2=C4 C4-C6 C4-H5 C6-H7 C6=C8 C8-C10 C8-H9";
}

void TestRyCompoundBuilder::countOfCarbons()
{
    QFETCH(QString, formula);
    QFETCH(QString, bonds);
    const auto b = build(formula);
    QCOMPARE(compoundFault(b->compound), QString());
    QCOMPARE(b->compound.drawnAsText, bonds.isEmpty());
    QCOMPARE(bondsOf(b->compound), bonds);
}

// A condensed formula is drawn as the species a chemist reads in it: a bracketed group is a branch
// on the atom before it and the chain goes on from that atom, and a group written first in reverse
// is that group. The chain alone drew CH3CH(CN)CH3 as CH3-CH=C=N-CH3, lactic acid written from the
// acid end as a peroxide with an enol, and oxalic acid as text.
void TestRyCompoundBuilder::condensedFormulaReadAsWritten_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("bonds");

    QTest::newRow("a nitrile branch keeps its triple bond")
        << "CH3CH(CN)CH3"
        << "C0-C4 C0-H1 C0-H2 C0-H3 C4-C6 C4-C8 C4-H5 C6#N7 C8-H10 C8-H11 C8-H9";
    QTest::newRow("an aldehyde branch, no C=C-O-C")
        << "CH3CH(CHO)CH3"
        << "C0-C4 C0-H1 C0-H2 C0-H3 C4-C6 C4-C9 C4-H5 C6-H7 C6=O8 C9-H10 C9-H11 C9-H12";
    QTest::newRow("a nitro branch")
        << "CH3CH(NO2)CH3"
        << "C0-C4 C0-H1 C0-H2 C0-H3 C4-C9 C4-H5 C4-N6 C9-H10 C9-H11 C9-H12 N6->O8 N6=O7";
    QTest::newRow("lactic acid from the acid end")
        << "HOOCCH(OH)CH3"
        << "C3-C4 C3-O1 C3=O2 C4-C8 C4-H5 C4-O6 C8-H10 C8-H11 C8-H9 O1-H0 O6-H7";
    QTest::newRow("tartaric acid from the acid end")
        << "HOOCCH(OH)CH(OH)COOH"
        << "C12-O14 C12=O13 C3-C4 C3-O1 C3=O2 C4-C8 C4-H5 C4-O6 C8-C12 C8-H9 C8-O10 O1-H0 O10-H11 "
           "O14-H15 O6-H7";
    QTest::newRow("oxalic acid")
        << "HOOCCOOH"
        << "C3-C4 C3-O1 C3=O2 C4-O6 C4=O5 O1-H0 O6-H7";
    QTest::newRow("malonic acid")
        << "HOOCCH2COOH"
        << "C3-C4 C3-O1 C3=O2 C4-C7 C4-H5 C4-H6 C7-O9 C7=O8 O1-H0 O9-H10";
    QTest::newRow("succinic acid")
        << "HOOCCH2CH2COOH"
        << "C10-O12 C10=O11 C3-C4 C3-O1 C3=O2 C4-C7 C4-H5 C4-H6 C7-C10 C7-H8 C7-H9 O1-H0 O12-H13";
    QTest::newRow("alanine from the acid end")
        << "HOOCCH(NH2)CH3"
        << "C3-C4 C3-O1 C3=O2 C4-C9 C4-H5 C4-N6 C9-H10 C9-H11 C9-H12 N6-H7 N6-H8 O1-H0";
    QTest::newRow("glyceraldehyde from the aldehyde end")
        << "OHCCH(OH)CH2OH"
        << "C2-C3 C2-H1 C2=O0 C3-C7 C3-H4 C3-O5 C7-H8 C7-H9 C7-O10 O10-H11 O5-H6";
    QTest::newRow("methyl acetate from the methoxy end")
        << "CH3OOCCH3"
        << "C0-H1 C0-H2 C0-H3 C0-O4 C6-C7 C6=O5 C7-H10 C7-H8 C7-H9 O4-C6";
    QTest::newRow("nitromethane from the nitro end")
        << "O2NCH3"
        << "C3-H4 C3-H5 C3-H6 C3-N2 N2->O1 N2=O0";
    QTest::newRow("di-tert-butyl ketone")
        << "CH3C(CH3)2COC(CH3)2CH3"
        << "C0-C4 C0-H1 C0-H2 C0-H3 C13-C15 C13=O14 C15-C16 C15-C20 C15-C24 C16-H17 C16-H18 C16-H19 "
           "C20-H21 C20-H22 C20-H23 C24-H25 C24-H26 C24-H27 C4-C13 C4-C5 C4-C9 C5-H6 C5-H7 C5-H8 "
           "C9-H10 C9-H11 C9-H12";
    QTest::newRow("a run of chain units")
        << "CH3(CH2)4CH3"
        << "C0-C4 C0-H1 C0-H2 C0-H3 C10-C13 C10-H11 C10-H12 C13-C16 C13-H14 C13-H15 C16-H17 C16-H18 "
           "C16-H19 C4-C7 C4-H5 C4-H6 C7-C10 C7-H8 C7-H9";
    QTest::newRow("drawn right before: a nitrile at the end")
        << "CH3CH(OH)CN"
        << "C0-C4 C0-H1 C0-H2 C0-H3 C4-C8 C4-H5 C4-O6 C8#N9 O6-H7";
    QTest::newRow("drawn right before: a nitrile first")
        << "NCCH(CH3)CH3"
        << "C1-C2 C2-C4 C2-C8 C2-H3 C4-H5 C4-H6 C4-H7 C8-H10 C8-H11 C8-H9 N0#C1";
    QTest::newRow("drawn right before: tartaric acid's other end")
        << "CH3CH(OH)CH(OH)COOH"
        << "C0-C4 C0-H1 C0-H2 C0-H3 C12-O14 C12=O13 C4-C8 C4-H5 C4-O6 C8-C12 C8-H9 C8-O10 O10-H11 "
           "O14-H15 O6-H7";
    QTest::newRow("dimethyl sulfoxide")
        << "CH3SOCH3" << "C0-H1 C0-H2 C0-H3 C0-S4 C6-H7 C6-H8 C6-H9 S4-C6 S4=O5";
    QTest::newRow("methanesulfonic acid")
        << "CH3SO3H" << "C0-H1 C0-H2 C0-H3 C0-S4 O7-H8 S4-O7 S4=O5 S4=O6";
    QTest::newRow("peracetic acid")
        << "CH3COOOH" << "C0-C4 C0-H1 C0-H2 C0-H3 C4-O6 C4=O5 O6-O7 O7-H8";
    QTest::newRow("a counted group in front")
        << "(CH3)2CHOH" << "C0-C8 C0-H1 C0-H2 C0-H3 C4-H5 C4-H6 C4-H7 C8-C4 C8-H9 C8-O10 O10-H11";
    QTest::newRow("two groups closing the formula")
        << "CH3CH(CH3)(C2H5)"
        << "C0-C4 C0-H1 C0-H2 C0-H3 C10-C11 C10-H15 C10-H16 C11-H12 C11-H13 C11-H14 C4-C10 C4-C6 C4-H5 C6-H7 "
           "C6-H8 C6-H9";
    QTest::newRow("drawn right before: methyl hydroperoxide from the HOO end")
        << "HOOCH3" << "C3-H4 C3-H5 C3-H6 H0-O1 O1-O2 O2-C3";
    QTest::newRow("drawn right before: performic acid from the HOO end")
        << "HOOCHO" << "C3-H4 C3=O5 H0-O1 O1-O2 O2-C3";
    QTest::newRow("drawn right before: tert-butyl hydroperoxide from the HOO end")
        << "HOOC(CH3)3"
        << "C12-H13 C12-H14 C12-H15 C3-C12 C3-C4 C3-C8 C4-H5 C4-H6 C4-H7 C8-H10 C8-H11 C8-H9 H0-O1 "
           "O1-O2 O2-C3";
    QTest::newRow("dimethyl sulfoxide, S(O)") << "CH3S(O)CH3" << "C0-H1 C0-H2 C0-H3 C0-S4 C6-H7 C6-H8 C6-H9 S4-C6 S4=O5";
    QTest::newRow("ethyl methyl sulfoxide, S(O)") << "CH3CH2S(O)CH3"
        << "C0-C4 C0-H1 C0-H2 C0-H3 C4-H5 C4-H6 C4-S7 C9-H10 C9-H11 C9-H12 S7-C9 S7=O8";
    QTest::newRow("dimethyl sulfoxide, counted in front") << "(CH3)2S(O)" << "C0-H1 C0-H2 C0-H3 C0-S8 C4-H5 C4-H6 C4-H7 S8-C4 S8=O9";
    QTest::newRow("dimethyl sulfoxide, two closing groups") << "CH3S(O)(CH3)"
        << "C0-H1 C0-H2 C0-H3 C0-S4 C6-H7 C6-H8 C6-H9 S4-C6 S4=O5";
    QTest::newRow("drawn right before: ethanol counted")
        << "C2H5OH"
        << "C0-C1 C0-H5 C0-H6 C0-O7 C1-H2 C1-H3 C1-H4 O7-H8";
}

void TestRyCompoundBuilder::condensedFormulaReadAsWritten()
{
    QFETCH(QString, formula);
    QFETCH(QString, bonds);
    const auto b = build(formula);
    QCOMPARE(b->compound.chemistryFault, QString());
    QVERIFY(!b->compound.drawnAsText);
    QCOMPARE(bondsOf(b->compound), bonds);
    QCOMPARE(compoundFault(b->compound), QString());
}

// Species the element table would let the chain draw but chemistry does not are drawn as text.
void TestRyCompoundBuilder::noBondsBeyondTheChemistry_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("fault");

    QTest::newRow("ammonium acetate: a five-bonded nitrogen")
        << "CH3COONH4" << "atom 7 \"N\" shares 5 electron pairs, more than an octet holds";
    QTest::newRow("potassium acetate: an O-K bond")
        << "CH3COOK" << "atom 7 \"K\" is bonded, an alkali metal is an ion";
    QTest::newRow("trimethyl phosphite: no O-O") << "P(OCH3)3" << "a bond between two oxygens typed apart";
    QTest::newRow("orthocarbonic acid: no O-O") << "C(OH)4" << "a bond between two oxygens typed apart";
    QTest::newRow("benzenesulfonic acid") << "BzSO3H" << "a sulfonyl group joined by an oxygen";
    QTest::newRow("propanesulfonic acid, counted") << "C3H7SO3H" << "a sulfonyl group joined by an oxygen";
    QTest::newRow("hydrogen oxalate from the acid end")
        << "HOOCCOO -" << "a carboxyl group written first drawn as a peroxide";
    QTest::newRow("disulfur dichloride, not Cl2S=S")
        << "S2Cl2" << "the partners of a pair of S atoms hang on one of them";
    QTest::newRow("disulfane, not H2S=S") << "H2S2" << "the partners of a pair of S atoms hang on one of them";
    QTest::newRow("silica") << "SiO2" << "a giant covalent structure has no molecule to draw";
    QTest::newRow("boron nitride") << "BN" << "a giant covalent structure has no molecule to draw";
    QTest::newRow("an oxygen in brackets on a nitrogen")
        << "CH3N(O)CH3" << "an oxygen in brackets after N or S";
    QTest::newRow("potassium methoxide") << "CH3OK" << "atom 5 \"K\" is bonded, an alkali metal is an ion";
}

void TestRyCompoundBuilder::noBondsBeyondTheChemistry()
{
    QFETCH(QString, formula);
    QFETCH(QString, fault);
    const auto b = build(formula);
    QVERIFY(b->compound.drawnAsText);
    QCOMPARE(b->compound.chemistryFault, fault);
    QCOMPARE(compoundFault(b->compound), QString());
}

// A salt is drawn as ions only when its cation could stand alone; OsO4 and TiCl4 are molecules,
// and mercury(I) is no Hg+.
void TestRyCompoundBuilder::saltsOfCationsThatExist_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("ions");

    QTest::newRow("iron(III) oxide") << "Fe2O3" << true;
    QTest::newRow("aluminium chloride") << "AlCl3" << true;
    QTest::newRow("osmium tetroxide") << "OsO4" << false;
    QTest::newRow("titanium tetrachloride") << "TiCl4" << false;
    QTest::newRow("manganese heptoxide") << "Mn2O7" << false;
    QTest::newRow("mercury(I) chloride: no Hg+") << "Hg2Cl2" << false;
    QTest::newRow("mercury(II) chloride") << "HgCl2" << true;
}

void TestRyCompoundBuilder::saltsOfCationsThatExist()
{
    QFETCH(QString, formula);
    QFETCH(bool, ions);
    const auto b = build(formula);
    QCOMPARE(!b->compound.ions.empty(), ions);
    QCOMPARE(compoundFault(b->compound), QString());
}

void TestRyCompoundBuilder::fullAtomTakesNoNinthEntry()
{
    // The ninth group finds no entry and stays unbonded, so the species is drawn as text.
    const auto b = build("Cl(H3O)9");
    const RyChemicalCompound &c = b->compound;
    QVERIFY(c.drawnAsText);
    QCOMPARE(c.chemistryFault, QStringLiteral("\"OHHH\" left unbonded"));
    QCOMPARE(compoundFault(c), QString());

    // Stray electrons: the closing bond and the lowered bonds count in bondElectrons.
    const auto ring = build("{CH2CH2CH2CH2O}", NoAutoRing);
    QCOMPARE(ring->compound.ringCount, 1);
    QCOMPARE(pairsOf(ring->compound), QStringLiteral("O12:2,2"));
    QCOMPARE(compoundFault(ring->compound), QString());
}

// A ring hung from a chain is turned as a whole: its bonds keep their 60-degree steps.
void TestRyCompoundBuilder::ringTurnedAsAWhole()
{
    const auto b = build("CH3{CH2CH2CH2CH2CH2CH}", NoAutoRing);
    // The ring's last carbon keeps a free valence: a radical drawn as text, its build kept.
    QVERIFY(b->compound.drawnAsText);
    const RyChemicalCompound &c = *b->compound.refused;
    QCOMPARE(compoundFault(c), QString());
    QCOMPARE(c.ringCount, 1);
    const RyRingRecord &ring = c.rings[0];
    QVERIFY(ring.first->parent);
    QList<double> angles;
    angles << angleDegrees(directionSeenFrom(ring.last->ringClosureBond(), ring.last));
    for (const RyChemicalAtom *atom = ring.last; atom != ring.first; atom = atom->parent)
        angles << angleDegrees(directionSeenFrom(atom->parentBond(), atom));
    QCOMPARE(angles.size(), ring.size + 1);
    for (double a : qAsConst(angles)) {
        const double steps = (a - angles.first()) / 60;
        QVERIFY2(std::abs(steps - std::round(steps)) < 1e-6, qPrintable(QString::number(a)));
    }
    for (const RyChemicalBond *bond : c.bonds)
        QVERIFY(bond->direction.valid);
}

// The root of methane places its hydrogens on the plain four-position table.
void TestRyCompoundBuilder::methaneOnTablePositions()
{
    const auto b = build("CH4");
    QStringList angles;
    for (int i = 0; i < b->compound.root->bondCount; ++i)
        angles << QString::number(wholeDegrees(directionSeenFrom(b->compound.root->bondList[i], b->compound.root)));
    // Placed from the last bond backwards by the variant (2, 3, 1).
    QCOMPARE(angles.join(QLatin1Char(' ')), QStringLiteral("90 270 180 0"));
}

void TestRyCompoundBuilder::benzeneRingClicks()
{
    // The ring hangs from the methyl carbon and carries one more methyl group.
    const int expected[] = {180, 240, 300, 120, 60, 180};
    for (int clicks = 0; clicks < 6; ++clicks) {
        QList<RyClickRecord> records;
        for (int i = 0; i < clicks; ++i)
            records << RyClickRecord{4, 0, 0};
        const auto b = build("CH3BzCH3", 0, QString(), records);
        const RyChemicalAtom *ring = atomWithId(b->compound, 4);
        QCOMPARE(ring->symbol, QStringLiteral("Bz"));
        QCOMPARE(ring->bondCount, 2);
        QCOMPARE(ring->clickCount, clicks);
        const RyChemicalBond *up = ring->parentBond();
        const RyChemicalBond *down = ring->bondList[0] == up ? ring->bondList[1] : ring->bondList[0];
        int turn = wholeDegrees(directionSeenFrom(down, ring)) - wholeDegrees(directionSeenFrom(up, ring));
        if (turn < 0)
            turn += 360;
        QCOMPARE(turn, expected[clicks]);
    }
}

void TestRyCompoundBuilder::sevenNeighboursEvenlySpread()
{
    const auto b = build("IF7");
    const RyChemicalAtom *iodine = b->compound.root;
    QCOMPARE(iodine->symbol, QStringLiteral("I"));
    QCOMPARE(iodine->bondCount, 7);
    QList<double> angles;
    for (int i = 0; i < iodine->bondCount; ++i)
        angles << angleDegrees(directionSeenFrom(iodine->bondList[i], iodine));
    std::sort(angles.begin(), angles.end());
    for (int i = 0; i < angles.size(); ++i)
        QVERIFY(std::abs(angles.at(i) - i * 360.0 / 7) < 1e-6);
}

void TestRyCompoundBuilder::alternateMarkers()
{
    const auto b = build("CH3CH2OH", ShowingAllElectrons);
    const RyChemicalCompound &c = b->compound;
    for (const RyChemicalBond *bond : c.bonds) {
        if (bond->bondKind == BondKindElectronPair)
            QCOMPARE(bond->crossMarker, bond->atom1->crossMarker);
        else
            QVERIFY(bond->atom1->crossMarker != bond->atom2->crossMarker);
    }
}

// A ring closed while 20 are recorded is bonded but not recorded. (The saturated ring roots find
// no place in the main chain, so all but the first ring stand apart in unbondedText.)
void TestRyCompoundBuilder::twentyRingsRecorded()
{
    const auto b = build(QStringLiteral("{CH2CH2CH2}").repeated(25), NoAutoRing);
    // Drawn as text for the unbonded rings; the build is kept.
    QVERIFY(b->compound.drawnAsText);
    const RyChemicalCompound &c = *b->compound.refused;
    QCOMPARE(compoundFault(c), QString());
    QCOMPARE(c.ringCount, RyChemicalCompound::maxRings);
    int closing = 0;
    for (const RyChemicalBond *bond : c.bonds) {
        if (bond->ringClosure && bond->bondKind != BondKindElectronPair)
            ++closing;
    }
    QCOMPARE(closing, 25);
    QCOMPARE(c.unbondedText, QStringLiteral("CHHCHHCHH").repeated(24));
}

// A ring below a ring takes the direction of the bond between them, in steps of 5 degrees.
void TestRyCompoundBuilder::benzeneRingAngles()
{
    const auto plain = build("BzBzBz");
    QCOMPARE(bondsOf(plain->compound), QStringLiteral("Bz0=Bz1(bz) Bz1=Bz2(bz)"));
    const RyChemicalAtom *middle = atomWithId(plain->compound, 1);
    const RyChemicalAtom *last = atomWithId(plain->compound, 2);
    QCOMPARE(middle->ringAngle, 0);
    QCOMPARE(middle->parentRingAngle, -1);
    // Opposite the parent: 180 from the bond that points at 180.
    QCOMPARE(last->ringAngle, 0);
    QCOMPARE(last->parentRingAngle, 0);

    const auto clicked = build("BzBzBz", 0, QString(), {RyClickRecord{1, 0, 0}});
    QCOMPARE(atomWithId(clicked->compound, 2)->ringAngle, 60);
    QCOMPARE(atomWithId(clicked->compound, 2)->parentRingAngle, 0);
    // Clicks of another compound of the line do not count here.
    const auto other = build("BzBzBz", 0, QString(), {RyClickRecord{1, 0, 1}});
    QCOMPARE(atomWithId(other->compound, 2)->ringAngle, 0);
}

void TestRyCompoundBuilder::everyBondHasADirection_data()
{
    QTest::addColumn<QString>("formula");
    QTest::newRow("acetic acid") << "CH3COOH";
    QTest::newRow("sulfuric acid") << "H2SO4";
    QTest::newRow("cyclohexane") << "CH2CH2CH2CH2CH2CH2";
    QTest::newRow("phenol") << "PhOH";
    QTest::newRow("ammonium") << "NH4";
}

// The layout reaches every tree bond and every electron pair.
void TestRyCompoundBuilder::everyBondHasADirection()
{
    QFETCH(QString, formula);
    const auto b = build(formula);
    QCOMPARE(compoundFault(b->compound), QString());
    for (const RyChemicalBond *bond : b->compound.bonds) {
        QVERIFY2(bond->direction.valid, qPrintable(atomName(bond->atom1) + " " + atomName(bond->atom2)));
        QVERIFY(std::abs(bond->direction.length() - 1) < 1e-9);
    }
}

PM_TEST_MAIN(TestRyCompoundBuilder)
#include "tst_rycompoundbuilder.moc"
