#ifndef RYGROUPTEMPLATES_H
#define RYGROUPTEMPLATES_H

#include <QList>
#include <QString>

// A run of atoms that the builder bonds as one unit before chaining: atom symbols in formula
// order, the atom that stays in the chain, the bonds ("aTb" with single-digit atom numbers and
// T one of S, D, T, or C for a coordinate bond donated by a), and a lower-case name.
struct RyGroupTemplate
{
    QString atomList;
    int attachIndex = 0;
    QString bondList;
    QString key;

    int atomCount() const;
    QString atomSymbol(int i) const;
    int bondCount() const;
    // -1 or an empty type when the bond list holds no bond k.
    int bondFirstAtom(int k) const;
    int bondSecondAtom(int k) const;
    QString bondType(int k) const;
};

// A whole formula that chains badly as typed, and the atom order that chains well.
struct RyFormulaRewrite
{
    QString formula;
    QString replacement;
};

// The fixed tables, built on first use.
const QList<RyGroupTemplate> &groupTemplates();    // matched anywhere
const QList<RyGroupTemplate> &moleculeTemplates(); // matched only to the end of the atoms
const QList<RyFormulaRewrite> &formulaRewrites();

// Longest expanded formula, so at most this many atoms in a compound: every formula is built at
// every paint, and groups multiply ("C((((((H)20)20)20)20)20)20").
constexpr int ryMaxFormulaLength = 500;

// Replaces a formula that equals a rewrite's formula exactly (case-sensitive).
void rewriteFormula(QString &formula);

// Spells out "Me" and "Et", multiplies parenthesised groups and expands element counts (each at
// most 20), so that the text holds one symbol per atom. When the formula or one replacement would
// be longer than ryMaxFormulaLength, expansion stops: the formula comes back unchanged and
// *withinCap is set false.
QString expandFormula(QString formula, bool *withinCap = nullptr);

#endif
