#ifndef COMPOUNDNOTATION_H
#define COMPOUNDNOTATION_H

// One line for what the builder made of a formula, shared by the builder, corpus and checker
// tests and the build fuzz target: "CH3COOH -> C0-C4 C0-H1 C0-H2 C0-H3 C4-O6 C4=O5 O6-H7".
// Atoms are named by symbol and id ("C0"); a salt counts as all of its ions.

#include "mvoptions.h"
#include "rychemicalatom.h"
#include "rychemicalbond.h"
#include "rychemicalcompound.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace compoundnotation {

inline QString atomName(const RyChemicalAtom *atom)
{
    return atom->symbol + QString::number(atom->atomId);
}

// The bonds of a compound, or of every ion of a salt.
inline QList<const RyChemicalBond *> allBonds(const RyChemicalCompound &c)
{
    QList<const RyChemicalBond *> bonds(c.bonds.cbegin(), c.bonds.cend());
    for (const auto &ion : c.ions)
        bonds << allBonds(*ion);
    return bonds;
}

inline QList<const RyChemicalAtom *> allAtoms(const RyChemicalCompound &c)
{
    QList<const RyChemicalAtom *> atoms(c.atoms.cbegin(), c.atoms.cend());
    for (const auto &ion : c.ions)
        atoms << allAtoms(*ion);
    return atoms;
}

// Every bond but the electron pairs, one word each, sorted: "C0-H1" single, "=" double, "#"
// triple, "." order 0, "->" coordinate from the donor; "(ring)", "(bz)" and "(*)" mark ring
// closures, benzene links and bonds to the marker.
inline QString bondsOf(const RyChemicalCompound &c)
{
    QStringList words;
    for (const RyChemicalBond *bond : allBonds(c)) {
        if (bond->bondKind == BondKindElectronPair)
            continue;
        const QString op = bond->bondKind == BondKindCoordinate
                               ? QStringLiteral("->")
                               : QStringList{".", "-", "=", "#"}.value(bond->order, QStringLiteral("?"));
        QString word = atomName(bond->atom1) + op + atomName(bond->atom2);
        if (bond->ringClosure)
            word += QStringLiteral("(ring)");
        if (bond->benzeneLink)
            word += QStringLiteral("(bz)");
        if (bond->bondKind == BondKindMarker)
            word += QStringLiteral("(*)");
        words << word;
    }
    std::sort(words.begin(), words.end());
    return words.join(QLatin1Char(' '));
}

// The electron pairs and single electrons of each atom that has any: "N0:2", "O3:2,2,1".
inline QString pairsOf(const RyChemicalCompound &c)
{
    QStringList words;
    for (const RyChemicalAtom *atom : allAtoms(c)) {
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
    for (const RyChemicalAtom *atom : allAtoms(c)) {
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

} // namespace compoundnotation

#endif
