#ifndef RYGROUPTEMPLATES_H
#define RYGROUPTEMPLATES_H

#include <QList>
#include <QString>
#include <QVector>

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

// Spells out "Me" and "Et" (a counted one as a group: "Me2O" as "(CH3)2O"), multiplies
// parenthesised groups and expands element counts (each at most 20), so that the text holds one
// symbol per atom. When the formula or one replacement would
// be longer than ryMaxFormulaLength, expansion stops: the formula comes back unchanged and
// *withinCap is set false. countRuns, when given, receives a number per character of the result:
// for an element expanded from a count of two or more, the position of that count's first
// character plus one, the same for every atom of the count ("C6H6" gives 1 six times, then 7
// six times); 0 for every other character. Beyond the cap it comes back empty. A group at the
// very front is left as typed unless frontGroup is set (a condensed formula read as
// "(CH3)2CHOH").
QString expandFormula(QString formula, bool *withinCap = nullptr,
                      QVector<int> *countRuns = nullptr, bool frontGroup = false);

// One kind of ion of a salt: its formula as it would be typed alone, how many of it the salt
// holds, and its charge.
struct RySaltIon
{
    QString formula;
    int count = 1;
    int charge = 0;
};

// The anions a salt is read into: groups the templates bond (sulfate, nitrate, hydroxide ...) and
// single non-metal atoms, each with its charge.
const QList<RySaltIon> &saltAnions();

// The ions of a neutral formula that is a metal (or ammonium) followed by anions, the cation
// first, with charges that balance: "CuSO4" gives Cu 2+ and SO4 2-, "Fe2O3" 2 Fe 3+ and 3 O 2-.
// Empty when the formula is no such salt: no leading metal or ammonium, a part that is no known
// anion, a cation charge the metal does not form, or a formula that one template covers whole
// ("BeCl2").
QList<RySaltIon> readSalt(const QString &formula);

#endif
