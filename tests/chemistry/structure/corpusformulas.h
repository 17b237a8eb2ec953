#ifndef CORPUSFORMULAS_H
#define CORPUSFORMULAS_H

// The formula species of the school-chemistry corpus, each once, for the species table, the
// toolkit check and the checker test.

#include "compoundnotation.h"
#include "mvoptions.h"
#include "rychemicalstructuredata.h"
#include "rycompoundcheck.h"

#include <QFile>
#include <QStringList>

namespace corpusformulas {

using namespace compoundnotation;

struct Species
{
    // The formula as typed with its charge ("SO42-"): coefficients and phases do not change it.
    // A hydrate keeps its counts ("CuSO4.5H2O").
    QString key;
    CvSegment segment;
};

inline QStringList corpusLines()
{
    QFile file(QStringLiteral(PM_TEST_DATA "/chemistry/school-chemistry.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << QString::fromUtf8(line);
    }
    return lines;
}

inline QList<Species> corpusSpecies(const MvOptions &options)
{
    QList<Species> species;
    QStringList seen;
    for (const QString &line : corpusLines()) {
        for (const CvSegment &segment : formulaSegments(line, options)) {
            QString key = segment.text + segment.charge;
            // A hydrate's counts went into the coefficient: its key is its typed text without
            // the species' own coefficient and phase ("CuSO4.5H2O").
            if (segment.text.contains(QLatin1Char('.'))) {
                key = segment.source;
                while (!key.isEmpty() && key.at(0).isDigit())
                    key.remove(0, 1);
                key.chop(segment.extra.size());
            }
            if (seen.contains(key))
                continue;
            seen << key;
            species << Species{key, segment};
        }
    }
    return species;
}

// The salts the corpus's ions make with one another: every cation the corpus draws in a salt with
// every anion it draws alone or in a salt, written as a textbook writes them ("Na2SO4", "CaCl2",
// "(NH4)2SO4", "Ca(OH)2"), each once, those the corpus holds too; only what the builder draws as
// a salt.
inline QStringList corpusSalts(const MvOptions &options)
{
    struct Ion
    {
        QString formula;
        int charge;
    };
    QList<Ion> cations;
    QList<Ion> anions;
    const auto add = [](QList<Ion> &ions, const QString &formula, int charge) {
        for (const Ion &ion : ions) {
            if (ion.formula == formula)
                return;
        }
        ions << Ion{formula, charge};
    };
    for (const Species &s : corpusSpecies(options)) {
        RyChemicalStructureData data;
        RyChemicalCompound compound;
        compound.build(s.segment, &data, &options);
        int charge = 0;
        if (compound.ions.empty() && !compound.drawnAsText && compound.atoms.size() > 1
            && RyChemicalCompound::readTypedCharge(compound.chargeText, &charge) && charge < 0)
            add(anions, s.segment.text, charge);
        for (const auto &ion : compound.ions) {
            if (!RyChemicalCompound::readTypedCharge(ion->chargeText, &charge) || charge == 0)
                continue;
            add(charge > 0 ? cations : anions, ion->segment.text, charge);
        }
    }
    // A group of several atoms takes parentheses round its count.
    const auto counted = [](const QString &formula, int count) {
        if (count == 1)
            return formula;
        int capitals = 0;
        for (const QChar c : formula)
            capitals += c.isUpper() || c.isDigit() ? 1 : 0;
        return (capitals > 1 ? QLatin1Char('(') + formula + QLatin1Char(')') : formula)
               + QString::number(count);
    };
    QStringList salts;
    for (const Ion &cation : qAsConst(cations)) {
        for (const Ion &anion : qAsConst(anions)) {
            int a = cation.charge;
            int b = -anion.charge;
            while (b != 0) {
                const int rest = a % b;
                a = b;
                b = rest;
            }
            const QString salt = counted(cation.formula, -anion.charge / a)
                                 + counted(anion.formula, cation.charge / a);
            RyChemicalStructureData data;
            RyChemicalCompound compound;
            compound.build(formulaSegments(salt, options).value(0), &data, &options);
            if (!compound.ions.empty() && !salts.contains(salt))
                salts << salt;
        }
    }
    return salts;
}

} // namespace corpusformulas

#endif
