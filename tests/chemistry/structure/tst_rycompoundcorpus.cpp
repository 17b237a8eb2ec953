// Every formula species of the school-chemistry corpus, built as the drawing builds it: its
// structure in one line, or "drawn as text", and the chemistry each drawn structure must obey.

#include "corpusformulas.h"
#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "testmain.h"

#include <QtTest>

using namespace corpusformulas;

namespace {

// The structure of each species with the default options, from school-structures.txt.
QList<QPair<QString, QString>> expectedRows()
{
    // If the file cannot be opened, the list comes back empty, and species_data then fails its
    // row-count check.
    QList<QPair<QString, QString>> rows;
    QFile file(QStringLiteral(PM_TEST_DATA "/chemistry/school-structures.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // A row is "key -> structure"; the 4 skips the separator's four characters. Comment lines
        // and lines without the separator, blank ones included, are skipped.
        const int arrow = line.indexOf(QLatin1String(" -> "));
        if (line.startsWith(QLatin1Char('#')) || arrow < 0)
            continue;
        rows << qMakePair(line.left(arrow), line.mid(arrow + 4));
    }
    return rows;
}

// The largest total bond order an atom may carry: its element's, or what its group template gave it.
int allowedOrder(const RyChemicalAtom *atom)
{
    // Scans entries 1 to 8 and keeps the highest index that is set. If entries 2 and 4 are set,
    // the result is 4. An atom with a template key may exceed that by its templateBondOrder.
    int allowed = 0;
    for (int k = 1; k <= 8; ++k) {
        if (atom->covalentBonds[size_t(k)])
            allowed = k;
    }
    return atom->templateKey.isEmpty() ? allowed : std::max(allowed, atom->templateBondOrder);
}

QList<const RyChemicalCompound *> partsOf(const RyChemicalCompound &c)
{
    QList<const RyChemicalCompound *> parts;
    // A compound without ions is checked as a whole. A salt is checked only through its ions, not
    // the whole.
    if (c.ions.empty())
        parts << &c;
    for (const auto &ion : c.ions)
        parts << ion.get();
    return parts;
}

} // namespace

class TestRyCompoundCorpus : public QObject
{
    Q_OBJECT

private slots:
    void species_data();
    void species();
    void everySpeciesHasARow();
    void drawnStructuresAreChemistry_data();
    void drawnStructuresAreChemistry();
};

void TestRyCompoundCorpus::species_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("structure");
    const auto rows = expectedRows();
    // A lower bound catches a missing or cut-short structures file, which would otherwise give few
    // or no rows.
    QVERIFY(rows.size() >= 80);
    for (const auto &row : rows)
        QTest::newRow(qPrintable(row.first)) << row.first << row.second;
}

void TestRyCompoundCorpus::species()
{
    QFETCH(QString, key);
    QFETCH(QString, structure);
    const MvOptions options;
    // The species is found by its key in a corpus built freshly with the default options. Its
    // first match decides the row, and a key with no match fails.
    for (const Species &s : corpusSpecies(options)) {
        if (s.key != key)
            continue;
        RyChemicalStructureData data;
        RyChemicalCompound compound;
        compound.build(s.segment, &data, &options);
        QCOMPARE(notation(compound, options), structure);
        return;
    }
    QFAIL("the species is no longer in the corpus");
}

void TestRyCompoundCorpus::everySpeciesHasARow()
{
    const MvOptions options;
    QStringList keys;
    for (const auto &row : expectedRows())
        keys << row.first;
    QStringList missing;
    // Species with no row are built anyway, so the failure message and the optional file give a
    // ready-made row.
    for (const Species &s : corpusSpecies(options)) {
        if (!keys.contains(s.key)) {
            RyChemicalStructureData data;
            RyChemicalCompound compound;
            compound.build(s.segment, &data, &options);
            missing << s.key + QStringLiteral(" -> ") + notation(compound, options);
        }
    }
    // MV_SPECIES_ROWS=file writes the missing rows there, to be read and pasted in.
    const QString rowsFile = qEnvironmentVariable("MV_SPECIES_ROWS");
    if (!rowsFile.isEmpty()) {
        QFile file(rowsFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text))
            file.write((missing.join('\n') + '\n').toUtf8());
    }
    // value(0) gives an empty string when nothing is missing, so the message is only non-empty on
    // failure.
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 species without a row, the first:\n").arg(missing.size())
                                           + missing.value(0)));
}

void TestRyCompoundCorpus::drawnStructuresAreChemistry_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("pairs");
    QTest::addColumn<bool>("coordinateCharges");
    const MvOptions options;
    for (const Species &s : corpusSpecies(options)) {
        // Bit 0 shows pairs and bit 1 shows coordinate charges; the row name marks what is off.
        // For example, combination 0 gives "key no pairs dative".
        for (int combination = 0; combination < 4; ++combination) {
            QTest::addRow("%s%s%s", qPrintable(s.key), combination & 1 ? "" : " no pairs",
                          combination & 2 ? "" : " dative")
                << s.key << bool(combination & 1) << bool(combination & 2);
        }
    }
}

// Whatever is drawn as a structure holds no atom over its valence, no order-0 bond, no leftover
// letters; its formal charges add up to the species' charge and each atom's dots are its valence
// electrons less those in bonds less its charge.
void TestRyCompoundCorpus::drawnStructuresAreChemistry()
{
    QFETCH(QString, key);
    QFETCH(bool, pairs);
    QFETCH(bool, coordinateCharges);
    MvOptions options;
    options.UseUnbondedPairs = pairs;
    options.ShowCoordinateBondCharge = coordinateCharges;
    for (const Species &s : corpusSpecies(options)) {
        if (s.key != key)
            continue;
        RyChemicalStructureData data;
        RyChemicalCompound compound;
        compound.build(s.segment, &data, &options);
        QCOMPARE(compoundFault(compound), QString());
        int total = 0;
        for (const RyChemicalCompound *part : partsOf(compound)) {
            if (part->drawnAsText)
                continue;
            QVERIFY2(part->unbondedText.isEmpty(), qPrintable(part->unbondedText));
            int charges = 0;
            for (const RyChemicalAtom *atom : part->atoms) {
                int order = 0;
                int dots = 0;
                int shared = 0;
                // Electron-pair entries in the bond list add their order to the atom's dots and
                // take no part in the bond order.
                for (int i = 0; i < atom->bondCount; ++i) {
                    const RyChemicalBond *bond = atom->bondList[size_t(i)];
                    if (bond->bondKind == BondKindElectronPair) {
                        dots += bond->order;
                        continue;
                    }
                    // Only non-coordinate bonds are held to orders 1 to 3.
                    if (bond->bondKind != BondKindCoordinate)
                        QVERIFY2(bond->order >= 1 && bond->order <= 3, qPrintable(atomName(atom)));
                    order += bond->order;
                    // With coordinate charges hidden, a coordinate bond counts 2 shared electrons
                    // for its atom1 and none for the other atom. Otherwise any bond counts its
                    // order. A single coordinate bond thus gives atom1 a shared count of 2.
                    shared += bond->bondKind == BondKindCoordinate && !coordinateCharges
                                  ? (bond->atom1 == atom ? 2 : 0)
                                  : bond->order;
                }
                // The bond-order total must fit the element's or template's largest order, as
                // allowedOrder works it out.
                QVERIFY2(order <= allowedOrder(atom), qPrintable(atomName(atom)));
                const int charge = atom->formalCharge(&options);
                charges += charge;
                // The dot rule is checked only when pairs are drawn, for covalent atoms other than
                // Bz. An uncharged O with two single bonds has 6 - 2 - 0 = 4 dots.
                if (pairs && atom->bondClass == RyBondClass::Covalent && atom->symbol != QLatin1String("Bz"))
                    QVERIFY2(dots == atom->valenceElectrons - shared - charge, qPrintable(atomName(atom)));
            }
            int typed = 0;
            // The typed charge must parse; it is both the target for the formal charges and the
            // ion's share of the balance.
            QVERIFY(RyChemicalCompound::readTypedCharge(part->chargeText, &typed));
            // Atoms' formal charges must add up to the typed charge only in parts of more than one
            // atom.
            if (part->atoms.size() > 1)
                QCOMPARE(charges, typed);
            // The whole compound counts once; an ion counts as many times as its coefficient, so
            // "2" with charge +1 adds 2.
            const int count = part->coefficientText.isEmpty() || part == &compound ? 1 : part->coefficientText.toInt();
            total += count * typed;
        }
        // A salt's ions balance.
        if (!compound.ions.empty())
            QCOMPARE(total, 0);
        return;
    }
    QFAIL("the species is no longer in the corpus");
}

PM_TEST_MAIN(TestRyCompoundCorpus)
#include "tst_rycompoundcorpus.moc"
