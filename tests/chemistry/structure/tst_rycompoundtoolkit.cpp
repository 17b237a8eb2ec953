// Every formula species of the school-chemistry corpus against an independent chemistry toolkit:
// the structures are written as JSON and tools/consumers/rdkit-check.py compares them with RDKit's
// reading of the SMILES in tests/data/chemistry/school-smiles.txt (Debian's python3-rdkit, which
// tools/setup.sh installs).

#include "corpusformulas.h"
#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rychemicalstructuredata.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace corpusformulas;

namespace {

const QString python = QStringLiteral("/usr/bin/python3");

QJsonObject partJson(const RyChemicalCompound &c, const MvOptions &options)
{
    QJsonArray atoms;
    for (const RyChemicalAtom *atom : c.atoms) {
        int dots = 0;
        for (int i = 0; i < atom->bondCount; ++i) {
            if (atom->bondList[size_t(i)]->bondKind == BondKindElectronPair)
                dots += atom->bondList[size_t(i)]->order;
        }
        const bool drawsDots = atom->bondClass == RyBondClass::Covalent && atom->symbol != QLatin1String("Bz");
        atoms.append(QJsonObject{{"id", atom->atomId},
                                 {"symbol", atom->symbol},
                                 {"charge", atom->formalCharge(&options)},
                                 {"dots", drawsDots ? QJsonValue(dots) : QJsonValue()}});
    }
    QJsonArray bonds;
    for (const RyChemicalBond *bond : c.bonds) {
        if (bond->bondKind == BondKindElectronPair)
            continue;
        bonds.append(QJsonObject{{"a", bond->atom1->atomId},
                                 {"b", bond->atom2->atomId},
                                 {"order", bond->order},
                                 {"coordinate", bond->bondKind == BondKindCoordinate}});
    }
    const int count = c.coefficientText.isEmpty() ? 1 : c.coefficientText.toInt();
    return QJsonObject{{"count", count}, {"atoms", atoms}, {"bonds", bonds}};
}

QJsonObject speciesJson(const QString &key, const RyChemicalCompound &c, const MvOptions &options)
{
    QJsonArray parts;
    if (c.ions.empty() && !c.drawnAsText) {
        QJsonObject part = partJson(c, options);
        part.insert("count", 1); // the species' own coefficient is no part of it
        parts.append(part);
    }
    for (const auto &ion : c.ions)
        parts.append(partJson(*ion, options));
    return QJsonObject{{"key", key}, {"text", c.drawnAsText}, {"parts", parts}};
}

} // namespace

class TestRyCompoundToolkit : public QObject
{
    Q_OBJECT

private slots:
    void corpusMatchesTheToolkit();
};

void TestRyCompoundToolkit::corpusMatchesTheToolkit()
{
    QVERIFY2(QFileInfo::exists(python), "/usr/bin/python3 is missing (tools/setup.sh installs python3-rdkit)");
    const MvOptions options;
    QJsonArray all;
    int count = 0;
    for (const Species &s : corpusSpecies(options)) {
        RyChemicalStructureData data;
        RyChemicalCompound compound;
        compound.build(s.segment, &data, &options);
        all.append(speciesJson(s.key, compound, options));
        ++count;
    }
    QVERIFY(count >= 80);

    // A control the toolkit must reject: carbon monoxide's structure against a plain C=O, or a
    // check that compares nothing would pass.
    CvSegment co;
    co.text = QStringLiteral("CO");
    RyChemicalStructureData data;
    RyChemicalCompound control;
    control.build(co, &data, &options);
    all.append(speciesJson(QStringLiteral("CONTROL"), control, options));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile json(folder.filePath(QStringLiteral("structures.json")));
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(QJsonDocument(all).toJson(QJsonDocument::Compact));
    json.close();
    QFile table(QStringLiteral(PM_TEST_DATA "/chemistry/school-smiles.txt"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    QFile smiles(folder.filePath(QStringLiteral("smiles.txt")));
    QVERIFY(smiles.open(QIODevice::WriteOnly));
    smiles.write(table.readAll() + "CONTROL -> C=O\n");
    smiles.close();

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(python, {QStringLiteral(PM_TEST_DATA "/../../tools/consumers/rdkit-check.py"), json.fileName(),
                           smiles.fileName()});
    QVERIFY2(process.waitForFinished(120000), "the toolkit check did not finish");
    const QString output = QString::fromUtf8(process.readAll());
    QVERIFY2(output.contains(QStringLiteral("FAILED CONTROL:")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("%1 compared, 1 failed").arg(count + 1)), qPrintable(output));
}

PM_TEST_MAIN(TestRyCompoundToolkit)
#include "tst_rycompoundtoolkit.moc"
