#ifndef RYELEMENTTABLE_H
#define RYELEMENTTABLE_H

// The chemical facts behind every atom symbol: allowed covalent bond totals, ionic charges,
// valence electrons, bonding class and whether the element may be a central atom. The table is
// built on first use and never changes afterwards.

#include <QString>

#include <array>

// Which branch of the formal-charge rule an element takes; an inert one never carries a charge.
enum class RyBondClass : int {
    Covalent = 0,
    Ionic = 1,
    Both = 2,
    Inert = 3,
};

// Where an element stands in a chain: at an end, limited (the halogens Cl, Br and I), or as a
// candidate for the compound's central atom.
enum class RyCentreKind : int {
    Terminal = 0,
    Limited = 1,
    Central = 2,
};

struct RyElementRecord
{
    // Patterns are eight characters, "0" or "1"; character i gives entry i + 1.
    RyElementRecord(const QString &symbol, const char *covalentPattern, const char *ionicPattern,
                    int valenceElectrons, RyBondClass bondClass, RyCentreKind centreKind);

    QString symbol;
    // Entry k is 1 when a total covalent bond order of exactly k is allowed; entry 0 is always 0.
    std::array<int, 9> covalentBonds{};
    int valenceElectrons = 0;
    RyCentreKind centreKind = RyCentreKind::Terminal;
    RyBondClass bondClass = RyBondClass::Inert;
    // Entry k is 1 when the element forms an ion of charge k; entry 0 is always 0.
    std::array<int, 9> ionicCharges{};
};

// Slots 0 ("Bz"), 1-103 (H to Lr), 104 "R", 105 "R'", 106 "Ph", 107 "*", 108 the blank "  ";
// slot 109 is empty.
constexpr int elementTableSize = 110;

// The record in a slot, or null for an empty or out-of-range slot.
const RyElementRecord *elementRecord(int slot);

// The first slot whose symbol equals the argument exactly (case-sensitive), or -1.
int findElement(const QString &symbol);

// Pauling electronegativity of the non-metals that carry electron dots, 0 for every other
// symbol. An electron short of the octets is taken from the atom that holds electrons least
// tightly.
double electronegativity(const QString &symbol);

#endif
