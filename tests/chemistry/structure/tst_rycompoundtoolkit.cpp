// Every formula species of the school-chemistry corpus against an independent chemistry toolkit:
// the structures are written as JSON and tools/consumers/rdkit-check.py compares them with RDKit's
// reading of the SMILES in tests/data/chemistry/school-smiles.txt (Debian's python3-rdkit, which
// tools/setup.sh installs). The same for thousands of condensed formulas written as teachers write
// them, from tools/consumers/condensed-formulas.py, each formula with the SMILES of the species it
// names.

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
#include <QRegularExpression>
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

// The structures against the table by rdkit-check.py (with its arguments before the two files):
// its whole output, empty when it did not run.
QString toolkitCheckOutput(const QJsonArray &all, const QByteArray &table, const QStringList &arguments)
{
    QTemporaryDir folder;
    QFile json(folder.filePath(QStringLiteral("structures.json")));
    QFile smiles(folder.filePath(QStringLiteral("smiles.txt")));
    if (!folder.isValid() || !json.open(QIODevice::WriteOnly) || !smiles.open(QIODevice::WriteOnly))
        return {};
    json.write(QJsonDocument(all).toJson(QJsonDocument::Compact));
    json.close();
    smiles.write(table);
    smiles.close();
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(python, QStringList{QStringLiteral(PM_TEST_DATA "/../../tools/consumers/rdkit-check.py")}
                              + arguments + QStringList{json.fileName(), smiles.fileName()});
    if (!process.waitForFinished(120000))
        return {};
    return QString::fromUtf8(process.readAll());
}

// A control the toolkit must reject: carbon monoxide's structure against a plain C=O, or a check
// that compares nothing would pass.
QJsonObject controlJson(const MvOptions &options)
{
    CvSegment co;
    co.text = QStringLiteral("CO");
    RyChemicalStructureData data;
    RyChemicalCompound control;
    control.build(co, &data, &options);
    return speciesJson(QStringLiteral("CONTROL"), control, options);
}

// Each "formula -> SMILES tags" line built as the line reads the formula and classified by the
// toolkit: the counts per tag (and PM_TOOLKIT_LIST=1 the formulas drawn as text) are printed, and
// a formula drawn as another species, or cut by the line into more than itself, fails.
void checkClassified(const QByteArray &lines, int atLeast, bool nineInTen)
{
    QVERIFY2(QFileInfo::exists(python), "/usr/bin/python3 is missing (tools/setup.sh installs python3-rdkit)");
    const MvOptions options;
    QJsonArray all;
    QStringList cut;
    int count = 0;
    for (const QByteArray &line : lines.split('\n')) {
        const int arrow = line.indexOf(" -> ");
        if (arrow < 0 || line.startsWith('#'))
            continue;
        const QString formula = QString::fromUtf8(line.left(arrow));
        const QList<CvSegment> segments = formulaSegments(formula, options);
        RyChemicalStructureData data;
        RyChemicalCompound compound;
        if (!segments.isEmpty())
            compound.build(segments.first(), &data, &options);
        // A line cut into more than the one species, or with a phase or charge taken off it that
        // the species does not take back ("(OH)" of "CH3CH2(OH)"), is drawn as less than the
        // formula: its first species goes to the toolkit, which finds it another species.
        if (segments.size() != 1 || segments.first().text + segments.first().extra != formula
            || !compound.extraText.isEmpty() || !compound.chargeText.isEmpty()) {
            QStringList read;
            for (const CvSegment &segment : segments)
                read << segment.text + segment.charge + QLatin1Char('|') + segment.extra;
            cut << QStringLiteral("CUT %1 is read as %2").arg(formula, read.join(QLatin1Char(' ')));
        }
        all.append(speciesJson(formula, compound, options));
        ++count;
    }
    QVERIFY(count >= atLeast);
    all.append(controlJson(options));

    const QString output = toolkitCheckOutput(all, lines + "CONTROL -> C=O control\n", {QStringLiteral("--classify")});
    QVERIFY2(!output.isEmpty(), "the toolkit check did not run");
    // One message a list: the table, then what is wrong, then (PM_TOOLKIT_LIST=1) what is text.
    QStringList tableRows;
    QStringList wrongRows;
    QStringList textRows;
    for (const QString &row : output.split(QLatin1Char('\n'))) {
        if (row.startsWith(QLatin1String("TAG ")) || row.startsWith(QLatin1String("ALL ")))
            tableRows << row;
        else if (row.startsWith(QLatin1String("WRONG ")))
            wrongRows << row;
        else if (row.startsWith(QLatin1String("TEXT ")))
            textRows << row;
    }
    qInfo().noquote() << "\n" + tableRows.join(QLatin1Char('\n'));
    if (!cut.isEmpty() || wrongRows.size() > 1)
        qInfo().noquote() << "\n" + (cut + wrongRows).join(QLatin1Char('\n'));
    if (qEnvironmentVariableIsSet("PM_TOOLKIT_LIST") && !textRows.isEmpty())
        qInfo().noquote() << "\n" + textRows.join(QLatin1Char('\n'));
    const QRegularExpression total(QStringLiteral("(\\d+) compared: (\\d+) right, (\\d+) text, (\\d+) wrong"));
    const QRegularExpressionMatch counts = total.match(output);
    QVERIFY2(counts.hasMatch(), qPrintable(output.right(2000)));
    QVERIFY2(output.contains(QStringLiteral("WRONG CONTROL:")), "the control was not rejected");
    QCOMPARE(counts.captured(1).toInt(), count + 1);
    const int wrong = counts.captured(4).toInt() - 1;
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 formulas drawn as another species").arg(wrong)));
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 formulas cut by the line").arg(cut.size())));
    QVERIFY2(!nineInTen || counts.captured(2).toInt() * 10 >= count * 9,
             qPrintable(QStringLiteral("%1 of %2 drawn right").arg(counts.captured(2)).arg(count)));
}

} // namespace

class TestRyCompoundToolkit : public QObject
{
    Q_OBJECT

private slots:
    void corpusMatchesTheToolkit();
    void condensedFormulasNameTheirSpecies();
    void schoolFormulasNameTheirSpecies();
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

    all.append(controlJson(options));

    QFile table(QStringLiteral(PM_TEST_DATA "/chemistry/school-smiles.txt"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QString output = toolkitCheckOutput(all, table.readAll() + "CONTROL -> C=O\n", {});
    QVERIFY2(!output.isEmpty(), "the toolkit check did not run");
    QVERIFY2(output.contains(QStringLiteral("FAILED CONTROL:")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("%1 compared, 1 failed").arg(count + 1)), qPrintable(output));
}

// Condensed formulas of up to six carbons with one or two groups, written from either end, with
// bracketed branches and groups and a group written first in reverse: each must be drawn as the
// species it names (RIGHT) or as its text (TEXT), never as another species (WRONG), and nine in
// ten right. The counts per group and per way of writing are printed.
void TestRyCompoundToolkit::condensedFormulasNameTheirSpecies()
{
    QVERIFY2(QFileInfo::exists(python), "/usr/bin/python3 is missing (tools/setup.sh installs python3-rdkit)");
    QProcess generator;
    generator.start(python, {QStringLiteral(PM_TEST_DATA "/../../tools/consumers/condensed-formulas.py")});
    QVERIFY2(generator.waitForFinished(120000) && generator.exitCode() == 0, generator.readAllStandardError());
    checkClassified(generator.readAllStandardOutput(), 2000, true);
}

// The formulas school teachers write beyond that set (esters, ethers, amides, amines, plain
// alkenes and alkynes, halides, sulfur compounds, a group in front or a bracket at the end, Me
// and Et): never another species.
void TestRyCompoundToolkit::schoolFormulasNameTheirSpecies()
{
    QFile table(QStringLiteral(PM_TEST_DATA "/chemistry/school-condensed.txt"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    checkClassified(table.readAll(), 400, false);
}

PM_TEST_MAIN(TestRyCompoundToolkit)
#include "tst_rycompoundtoolkit.moc"
