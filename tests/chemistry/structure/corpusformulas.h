#ifndef CORPUSFORMULAS_H
#define CORPUSFORMULAS_H

// The formula species of the school-chemistry corpus, each once, and one notation for what the
// builder made of them, shared by the species table and the toolkit check.

#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"
#include "rycompoundcheck.h"

#include <QFile>
#include <QStringList>

#include <algorithm>

namespace corpusformulas {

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

inline QString atomName(const RyChemicalAtom *atom)
{
    return atom->symbol + QString::number(atom->atomId);
}

// Every bond but the electron pairs, sorted: "C0-H1" single, "=" double, "#" triple, "."
// order 0, "->" coordinate from the donor.
inline QString bondsOf(const RyChemicalCompound &c)
{
    QStringList words;
    for (const RyChemicalBond *bond : c.bonds) {
        if (bond->bondKind == BondKindElectronPair)
            continue;
        const QString op = bond->bondKind == BondKindCoordinate
                               ? QStringLiteral("->")
                               : QStringList{".", "-", "=", "#"}.value(bond->order, QStringLiteral("?"));
        words << atomName(bond->atom1) + op + atomName(bond->atom2);
    }
    std::sort(words.begin(), words.end());
    return words.join(QLatin1Char(' '));
}

// The dots of each atom that has any, pairs and single electrons: "N0:2", "O3:2,2,1".
inline QString pairsOf(const RyChemicalCompound &c)
{
    QStringList words;
    for (const RyChemicalAtom *atom : c.atoms) {
        QStringList counts;
        for (int i = 0; i < atom->bondCount; ++i) {
            if (atom->bondList[size_t(i)]->bondKind == BondKindElectronPair)
                counts << QString::number(atom->bondList[size_t(i)]->order);
        }
        if (!counts.isEmpty())
            words << atomName(atom) + QLatin1Char(':') + counts.join(QLatin1Char(','));
    }
    return words.join(QLatin1Char(' '));
}

// The atoms with a formal charge: "N1+1 O4-1".
inline QString chargesOf(const RyChemicalCompound &c, const MvOptions &options)
{
    QStringList words;
    for (const RyChemicalAtom *atom : c.atoms) {
        const int q = atom->formalCharge(&options);
        if (q != 0)
            words << atomName(atom) + (q > 0 ? QStringLiteral("+") : QString()) + QString::number(q);
    }
    return words.join(QLatin1Char(' '));
}

// One species in one line: "drawn as text"; a structure as its atoms (when there is no bond),
// bonds, dots and charges; a salt as its ions, each as "count x formula charge: structure",
// joined by " | ".
inline QString notation(const RyChemicalCompound &c, const MvOptions &options)
{
    if (c.drawnAsText)
        return QStringLiteral("drawn as text");
    if (!c.ions.empty()) {
        QStringList ions;
        for (const auto &ion : c.ions) {
            const QString count = ion->coefficientText.isEmpty() ? QStringLiteral("1") : ion->coefficientText;
            ions << count + QStringLiteral(" x ") + ion->segment.text + ion->chargeText + QStringLiteral(": ")
                        + notation(*ion, options);
        }
        return ions.join(QStringLiteral(" | "));
    }
    QStringList parts;
    const QString bonds = bondsOf(c);
    if (bonds.isEmpty()) {
        QStringList atoms;
        for (const RyChemicalAtom *atom : c.atoms)
            atoms << atomName(atom);
        parts << atoms.join(QLatin1Char(' '));
    } else {
        parts << bonds;
    }
    parts << QStringLiteral("dots ") + pairsOf(c);
    parts << QStringLiteral("charges ") + chargesOf(c, options);
    return parts.join(QStringLiteral("; "));
}

} // namespace corpusformulas

#endif
