/*
 * Holds the fixed group and molecule templates, the whole-formula rewrites and the salt anion
 * list, and turns typed formulas into one symbol per atom. expandFormula spells out Me and Et,
 * multiplies bracketed groups and then element counts, and checks every replacement against
 * ryMaxFormulaLength before making it, so the text never grows past the cap. readSalt reads a
 * leading metal or ammonium, then known anions with their counts, and balances the charges. It
 * then refuses any formula that one template covers whole, found by expanding the formula and
 * comparing its comma-joined symbols with each template's atom list.
 */
#include "rygrouptemplates.h"

#include "ryelementtable.h"
#include "rynumbers.h"

#include <algorithm>

namespace {

// A template atom number is one digit; anything else reads as no atom.
int templateAtomNumber(const QString &bondList, int position)
{
    if (position < 0 || position >= bondList.size())
        return -1;
    // One character at a time, so "12" in a bond list is never read as atom twelve.
    const double value = parseNumber(bondList.mid(position, 1));
    if (!(value >= 0 && value <= 9))
        return -1;
    return roundHalfUp(value);
}

bool hasBond(const QString &bondList, int k)
{
    // Bond k is three characters from 4k on; all three must be there.
    return k >= 0 && bondList.size() >= 4 * k + 3;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The count of a digit run, at most 20. The cap is taken before the conversion, as a long run
// ("99999999999") is beyond int.
int repeatCount(const QString &digits)
{
    const double value = parseNumber(digits);
    const double capped = value < 20 ? value : 20;
    // "3" gives 3, "25" gives 20 and "0" gives 0, so a zero count removes its unit from the
    // expanded text.
    if (!(capped > 0))
        return 0;
    return int(capped);
}

bool isUpperCaseLetter(QChar c)
{
    // True for any character with a lower-case form; digits, brackets and lower-case letters give
    // false.
    return c != c.toLower();
}

} // namespace

int RyGroupTemplate::atomCount() const
{
    // Atoms are comma-separated, so "C,O,H" has two commas and three atoms; an empty list has
    // none.
    return atomList.isEmpty() ? 0 : atomList.count(QLatin1Char(',')) + 1;
}

QString RyGroupTemplate::atomSymbol(int i) const
{
    // Field i of the comma list, empty when i is past the last atom.
    return atomList.section(QLatin1Char(','), i, i);
}

int RyGroupTemplate::bondCount() const
{
    return bondList.isEmpty() ? 0 : bondList.count(QLatin1Char(',')) + 1;
}

int RyGroupTemplate::bondFirstAtom(int k) const
{
    // In "1S0,0D2,0D3,0S4" bond 2 starts at 8: "0D3" gives first atom 0, type D at 9 and second
    // atom 3 at 10; bond 3 needs 15 characters, which this list has, bond 4 needs 19.
    return hasBond(bondList, k) ? templateAtomNumber(bondList, 4 * k) : -1;
}

int RyGroupTemplate::bondSecondAtom(int k) const
{
    return hasBond(bondList, k) ? templateAtomNumber(bondList, 4 * k + 2) : -1;
}

QString RyGroupTemplate::bondType(int k) const
{
    // The middle character of the bond: S, D, T or C.
    return hasBond(bondList, k) ? bondList.mid(4 * k + 1, 1) : QString();
}

const QList<RyGroupTemplate> &groupTemplates()
{
    static const QList<RyGroupTemplate> table = {
        {"Cr,Cr,O,O,O,O,O,O,O", 2, "2S0,0D3,0D4,0S5,5S1,1D6,1D7,1S8", "cr2o7"},
        // The ethyl group, keyed like the methyl group below.
        {"C,H,H,C,H,H,H", 0, "0S1,0S2,0S3,3S4,3S5,3S6", "ch3"},
        {"Cr,O,O,O,O", 1, "1S0,0D2,0D3,0S4", "cro4"},
        {"Cl,O,O,O,O", 1, "1S0,0D2,0D3,0D4", "clo4"},
        {"P,O,O,O,O", 1, "1S0,0D2,0S3,0S4", "po4"},
        {"S,S,O,O,O", 2, "2S1,1D0,1D3,1S4", "s2o3"},
        {"S,O,O,O,O", 1, "1S0,0D2,0D3,0S4", "so4"},
        {"Si,O,O,O,O", 1, "1S0,0S2,0S3,0S4", "sio4"},
        {"Mn,O,O,O,O", 1, "1S0,0D2,0D3,0D4", "mno4"},
        {"N,H,H,H,H", 0, "0C1,0S2,0S3,0S4", "nh4"},
        {"C,O,O,H", 0, "0D1,0S2,2S3", "cooh"},
        {"P,O,O,O", 1, "1S0,0S2,0S3", "po3"},
        {"C,O,O,O", 1, "1S0,0S2,0D3", "co3"},
        {"Cl,O,O,O", 1, "1S0,0D2,0D3", "clo3"},
        {"C,H,H,H", 0, "0S1,0S2,0S3", "ch3"},
        {"N,O,O,O", 1, "1S0,0D2,0C3", "no3"},
        {"S,O,O,O", 1, "1S0,0D2,0S3", "so3"},
        {"H,H,H,O", 3, "3C0,3S1,3S2", "h3o"},
        {"N,O,O", 0, "0D1,0C2", "no2"},
        // Same atoms as the one above, so it never matches here.
        {"N,O,O", 0, "0D1,0D2", "no2+"},
        {"N,H,H", 0, "0S1,0S2", "nh2"},
        {"N,N,N", 0, "0D1,1D2", "n3"},
        {"C,O,H", 0, "0D1,0S2", "coh"},
        {"S,O,O", 0, "0D1,0D2", "so2"},
        {"Cl,O,O", 1, "1S0,0D2", "clo2"},
        {"Be,Cl,Cl", 0, "0S1,0S2", "becl2"},
        {"O,H", 0, "0S1", "oh"},
        {"O,K", 0, "0S1", "ok"},
    };
    return table;
}

const QList<RyGroupTemplate> &moleculeTemplates()
{
    static const QList<RyGroupTemplate> table = {
        {"N,O,O,O", 1, "1S0,0D2,0C3", "no3"},
        {"O,N,O", 0, "0D1,1D2", "no2+"},
        {"N,O,O", 0, "0D1,0C2", "no2"},
        {"B,F,F,F,N,H,H,H", 4, "4C0,4S5,4S6,4S7,0S1,0S2,0S3", "bf3nh3"},
        {"P,O,O,O,O", 0, "0S1,0S2,0S3,0C4", "po4"},
        {"Cl,O,O,O", 0, "0S1,0C2,0C3", "clo3"},
        {"N,N,O", 0, "0T1,1C2", "n2o"},
        {"S,O,O", 0, "0D1,0C2", "so2"},
        {"S,O,O,O", 0, "0C1,0C2,0C3", "so3"},
        {"O,O,O", 0, "0D1,0C2", "o3"},
        {"C,O", 0, "0T1", "co"},
    };
    return table;
}

const QList<RyFormulaRewrite> &formulaRewrites()
{
    static const QList<RyFormulaRewrite> table = {
        {"H2O2", "OHOH"},
        {"H2O", "OHH"},
        {"C2H2", "CHCH"},
        {"C2H4", "CH2CH2"},
    };
    return table;
}

void rewriteFormula(QString &formula)
{
    // Stops at the first exact match, so a replacement is never rewritten in turn; a formula
    // matching none is left as it is.
    for (const RyFormulaRewrite &rewrite : formulaRewrites()) {
        if (formula == rewrite.formula) {
            formula = rewrite.replacement;
            return;
        }
    }
}

QString expandFormula(QString formula, bool *withinCap, QVector<int> *countRuns, bool frontGroup)
{
    // The text as passed, before Me and Et are spelt out: overCap hands this back, so a formula
    // over the cap returns exactly as given.
    const QString given = formula;
    const auto overCap = [&] {
        if (withinCap)
            *withinCap = false;
        if (countRuns)
            countRuns->clear();
        return given;
    };
    // Stays true unless some step below calls overCap.
    if (withinCap)
        *withinCap = true;
    if (formula.size() > ryMaxFormulaLength)
        return overCap();

    // Each search goes on from the last replacement: the text before it holds no match, and no
    // spelling makes one across its start.
    const auto spellOut = [&](const QString &abbreviation, const QString &spelling) {
        for (int at = formula.indexOf(abbreviation); at >= 0; at = formula.indexOf(abbreviation, at)) {
            if (formula.size() - abbreviation.size() + spelling.size() > ryMaxFormulaLength)
                return false;
            formula.replace(at, abbreviation.size(), spelling);
        }
        return true;
    };
    // A counted one is a group: "Me2O" is (CH3)2O, not CH32O.
    const auto spellOutCounted = [&](const QString &abbreviation, const QString &spelling) {
        for (int at = formula.indexOf(abbreviation); at >= 0; at = formula.indexOf(abbreviation, at)) {
            const int end = at + int(abbreviation.size());
            // An abbreviation with no digit straight after it is stepped over; the plain pass
            // below spells it out.
            if (end >= formula.size() || !isDigit(formula.at(end))) {
                at = end;
                continue;
            }
            // Two more characters for the brackets the group gets.
            if (formula.size() - abbreviation.size() + spelling.size() + 2 > ryMaxFormulaLength)
                return false;
            formula.replace(at, abbreviation.size(), QLatin1Char('(') + spelling + QLatin1Char(')'));
        }
        return true;
    };
    // Counted forms go first: spelt out plainly, "Me2O" would become "CH32O", where the 2 reads as
    // part of a count on H.
    if (!spellOutCounted(QStringLiteral("Me"), QStringLiteral("CH3"))
        || !spellOutCounted(QStringLiteral("Et"), QStringLiteral("CH2CH3"))
        || !spellOut(QStringLiteral("Me"), QStringLiteral("CH3"))
        || !spellOut(QStringLiteral("Et"), QStringLiteral("CH2CH3")))
        return overCap();

    // Groups; one at the very front is left alone unless asked for. No "(" stands before the one
    // replaced last.
    for (int p = formula.indexOf(QLatin1Char('(')); p > 0 || (p == 0 && frontGroup);
         p = formula.indexOf(QLatin1Char('('), p)) {
        int depth = 1;
        int close = p + 1;
        // Finds the matching ")" by depth; with none, close reaches the end, inner is the rest of
        // the text and, counted once, the replacement only drops the "(".
        for (; close < formula.size(); ++close) {
            if (formula.at(close) == QLatin1Char('('))
                ++depth;
            else if (formula.at(close) == QLatin1Char(')') && --depth == 0)
                break;
        }
        const QString inner = formula.mid(p + 1, close - p - 1);
        const int digitsStart = std::min(close + 1, int(formula.size()));
        int digitsEnd = digitsStart;
        while (digitsEnd < formula.size() && isDigit(formula.at(digitsEnd)))
            ++digitsEnd;
        // A group without a count stands once.
        const int n = digitsEnd > digitsStart ? repeatCount(formula.mid(digitsStart, digitsEnd - digitsStart)) : 1;
        if (formula.size() - (digitsEnd - p) + qint64(n) * inner.size() > ryMaxFormulaLength)
            return overCap();
        // "Ca(OH)2": p is 2, close 5, inner "OH" and n 2, so the text becomes "CaOHOH". A nested
        // group comes out in each copy, and the next search from p finds it.
        formula.replace(p, digitsEnd - p, inner.repeated(n));
    }

    // Counts; a digit at the very front is a coefficient and ends the expansion. Nothing before
    // the end of the last replacement is a digit.
    QVector<int> runs;
    // One entry per character of the text as it stands; each replacement edits it alongside, so
    // the two stay aligned.
    if (countRuns)
        runs.fill(0, formula.size());
    for (int from = 0;;) {
        int i = from;
        while (i < formula.size() && !isDigit(formula.at(i)))
            ++i;
        // i of 0 means the text starts with a digit, a coefficient; i at the end means no digits
        // are left.
        if (i == 0 || i >= formula.size())
            break;
        int digitsEnd = i;
        while (digitsEnd < formula.size() && isDigit(formula.at(digitsEnd)))
            ++digitsEnd;
        const int n = repeatCount(formula.mid(i, digitsEnd - i));
        // A digit after a lower-case letter counts a two-letter symbol: in "Cl2" the unit is "Cl",
        // giving "ClCl". In "CH4" the letter before is upper-case, so the unit is "H" and the text
        // becomes "CHHHH".
        const int unitStart = !isUpperCaseLetter(formula.at(i - 1)) && i - 1 > 0 ? i - 2 : i - 1;
        const QString unit = formula.mid(unitStart, i - unitStart);
        if (formula.size() - (digitsEnd - unitStart) + qint64(n) * unit.size() > ryMaxFormulaLength)
            return overCap();
        formula.replace(unitStart, digitsEnd - unitStart, unit.repeated(n));
        if (countRuns) {
            // Nothing before from changes again, so unitStart is where the run stays.
            runs.remove(unitStart, digitsEnd - unitStart);
            // Every character of the copies gets unitStart + 1. "C6H6" gives 1 for the six Cs and
            // 7 for the six Hs, whose unit stands at 6 once the Cs fill 0 to 5. The + 1 keeps a
            // run at 0 apart from uncounted characters, and a count of 1 writes 0.
            runs.insert(unitStart, n * int(unit.size()), n >= 2 ? unitStart + 1 : 0);
        }
        from = unitStart + n * unit.size();
    }
    if (countRuns)
        *countRuns = runs;
    return formula;
}

const QList<RySaltIon> &saltAnions()
{
    // Each entry carries count 1; readSalt takes the real count from the formula.
    static const QList<RySaltIon> anions = {
        {QStringLiteral("Cr2O7"), 1, -2}, {QStringLiteral("CrO4"), 1, -2}, {QStringLiteral("MnO4"), 1, -1},
        {QStringLiteral("ClO4"), 1, -1}, {QStringLiteral("ClO3"), 1, -1}, {QStringLiteral("ClO2"), 1, -1},
        {QStringLiteral("PO4"), 1, -3}, {QStringLiteral("S2O3"), 1, -2}, {QStringLiteral("SO4"), 1, -2},
        {QStringLiteral("SO3"), 1, -2}, {QStringLiteral("SiO4"), 1, -4}, {QStringLiteral("HCO3"), 1, -1},
        {QStringLiteral("H2PO4"), 1, -1}, {QStringLiteral("HPO4"), 1, -2}, {QStringLiteral("HSO4"), 1, -1},
        {QStringLiteral("HSO3"), 1, -1},
        {QStringLiteral("CO3"), 1, -2}, {QStringLiteral("NO3"), 1, -1}, {QStringLiteral("NO2"), 1, -1},
        {QStringLiteral("OH"), 1, -1}, {QStringLiteral("CN"), 1, -1}, {QStringLiteral("F"), 1, -1},
        {QStringLiteral("Cl"), 1, -1}, {QStringLiteral("Br"), 1, -1}, {QStringLiteral("I"), 1, -1},
        {QStringLiteral("O"), 1, -2}, {QStringLiteral("S"), 1, -2}, {QStringLiteral("Se"), 1, -2},
        {QStringLiteral("N"), 1, -3}, {QStringLiteral("P"), 1, -3}};
    return anions;
}

namespace {

// A count after position pos, moved past it: 1 when there is none, 0 when it is out of 1..20.
int readSaltCount(const QString &formula, int &pos)
{
    const int start = pos;
    // Reads at most three digits; a digit still after them makes the count 0.
    while (pos < formula.size() && isDigit(formula.at(pos)) && pos - start < 3)
        ++pos;
    if (pos < formula.size() && isDigit(formula.at(pos)))
        return 0;
    if (pos == start)
        return 1;
    const int n = formula.mid(start, pos - start).toInt();
    // "3" gives 3, while "25" and "0" give 0.
    return n >= 1 && n <= 20 ? n : 0;
}

// The longest anion that stands at pos and ends where a symbol ends.
const RySaltIon *anionAt(const QString &formula, int pos)
{
    const RySaltIon *best = nullptr;
    for (const RySaltIon &anion : saltAnions()) {
        const int end = pos + anion.formula.size();
        // The anion's text must stand exactly at pos, and a lower-case letter after it means a
        // longer symbol, so "S" is refused in "Se".
        if (formula.midRef(pos, anion.formula.size()) != anion.formula)
            continue;
        if (end < formula.size() && formula.at(end).isLower())
            continue;
        // Of several matches the longest wins: at "OH" both "O" and "OH" match and "OH" is kept.
        if (!best || anion.formula.size() > best->formula.size())
            best = &anion;
    }
    return best;
}

// The atom symbols of an expanded formula, one upper-case letter and its lower-case ones each.
QStringList symbolsOf(const QString &expanded)
{
    QStringList symbols;
    for (QChar c : expanded) {
        // Each upper-case letter opens a symbol, and anything else, digits included, joins the one
        // before; the first character opens one whatever it is. "SO4" gives "S" and "O4".
        if (isUpperCaseLetter(c) || symbols.isEmpty())
            symbols << QString(c);
        else
            symbols.last() += c;
    }
    return symbols;
}

bool coveredByOneTemplate(const QString &formula)
{
    bool withinCap = true;
    // "BeCl2" expands to "BeClCl", joins as "Be,Cl,Cl" and equals the becl2 atom list.
    const QString symbols = symbolsOf(expandFormula(formula, &withinCap)).join(QLatin1Char(','));
    for (const QList<RyGroupTemplate> *list : {&groupTemplates(), &moleculeTemplates()}) {
        for (const RyGroupTemplate &t : *list) {
            if (t.atomList == symbols)
                return true;
        }
    }
    return false;
}

} // namespace

QList<RySaltIon> readSalt(const QString &formula)
{
    // A salt formula is short; a long text is no salt and costs nothing here.
    if (formula.size() > 40)
        return {};
    RySaltIon cation;
    int pos = 0;
    bool ammonium = false;
    const RyElementRecord *metal = nullptr;
    // The bracketed ammonium may carry a count, as in "(NH4)2SO4"; the bare form keeps count 1.
    if (formula.startsWith(QLatin1String("(NH4)"))) {
        cation.formula = QStringLiteral("NH4");
        pos = 5;
        cation.count = readSaltCount(formula, pos);
        ammonium = true;
    } else if (formula.startsWith(QLatin1String("NH4"))) {
        cation.formula = QStringLiteral("NH4");
        pos = 3;
        ammonium = true;
    } else {
        if (formula.isEmpty() || !isUpperCaseLetter(formula.at(0)))
            return {};
        // One upper-case letter and an optional lower-case one; an unknown symbol makes
        // findElement give -1 and elementRecord null.
        pos = 1;
        if (pos < formula.size() && formula.at(pos).isLower())
            ++pos;
        cation.formula = formula.left(pos);
        metal = elementRecord(findElement(cation.formula));
        // Only an ionic element stands as a cation; hydrogen and the non-metals bond covalently.
        if (!metal || metal->bondClass != RyBondClass::Ionic)
            return {};
        cation.count = readSaltCount(formula, pos);
    }
    // A zero count, or nothing after the cation, is no salt.
    if (cation.count == 0 || pos >= formula.size())
        return {};

    QList<RySaltIon> ions;
    int anionCharge = 0;
    while (pos < formula.size()) {
        // A bracketed anion must close straight after its formula, so "(SO4X)" is refused.
        const bool bracketed = formula.at(pos) == QLatin1Char('(');
        int p = pos + (bracketed ? 1 : 0);
        const RySaltIon *anion = anionAt(formula, p);
        if (!anion)
            return {};
        p += anion->formula.size();
        if (bracketed) {
            if (p >= formula.size() || formula.at(p) != QLatin1Char(')'))
                return {};
            ++p;
        }
        const int countStart = p;
        RySaltIon ion = *anion;
        ion.count = readSaltCount(formula, p);
        // "SO42" or "OH2" could be read more than one way: a group is counted only in brackets.
        if (ion.count == 0 || (p > countStart && !bracketed && symbolsOf(anion->formula).size() > 1))
            return {};
        // Charges add over the anions: "Fe2O3" gives 3 × -2 = -6.
        anionCharge += ion.count * ion.charge;
        ions << ion;
        pos = p;
    }
    const int total = -anionCharge;
    // The anions must carry negative charge in total, split evenly over the cations: for "Fe2O3" a
    // total of 6 over 2 Fe gives 3 each.
    if (total <= 0 || total % cation.count != 0)
        return {};
    cation.charge = total / cation.count;
    // The charge is at least 1 here, and the test for 8 keeps the index inside the nine entries of
    // ionicCharges. Ammonium must come out at 1, as in "(NH4)2SO4".
    if (ammonium ? cation.charge != 1
                 : cation.charge > 8 || !metal->ionicCharges[size_t(cation.charge)])
        return {};
    if (coveredByOneTemplate(formula))
        return {};
    // The cation leads, then the anions in formula order.
    ions.prepend(cation);
    return ions;
}
