#include "rygrouptemplates.h"

#include "rynumbers.h"

#include <algorithm>

namespace {

// A template atom number is one digit; anything else reads as no atom.
int templateAtomNumber(const QString &bondList, int position)
{
    if (position < 0 || position >= bondList.size())
        return -1;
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
    if (!(capped > 0))
        return 0;
    return int(capped);
}

bool isUpperCaseLetter(QChar c)
{
    return c != c.toLower();
}

} // namespace

int RyGroupTemplate::atomCount() const
{
    return atomList.isEmpty() ? 0 : atomList.count(QLatin1Char(',')) + 1;
}

QString RyGroupTemplate::atomSymbol(int i) const
{
    return atomList.section(QLatin1Char(','), i, i);
}

int RyGroupTemplate::bondCount() const
{
    return bondList.isEmpty() ? 0 : bondList.count(QLatin1Char(',')) + 1;
}

int RyGroupTemplate::bondFirstAtom(int k) const
{
    return hasBond(bondList, k) ? templateAtomNumber(bondList, 4 * k) : -1;
}

int RyGroupTemplate::bondSecondAtom(int k) const
{
    return hasBond(bondList, k) ? templateAtomNumber(bondList, 4 * k + 2) : -1;
}

QString RyGroupTemplate::bondType(int k) const
{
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
    for (const RyFormulaRewrite &rewrite : formulaRewrites()) {
        if (formula == rewrite.formula) {
            formula = rewrite.replacement;
            return;
        }
    }
}

QString expandFormula(QString formula, bool *withinCap)
{
    const QString given = formula;
    const auto overCap = [&] {
        if (withinCap)
            *withinCap = false;
        return given;
    };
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
    if (!spellOut(QStringLiteral("Me"), QStringLiteral("CH3"))
        || !spellOut(QStringLiteral("Et"), QStringLiteral("CH2CH3")))
        return overCap();

    // Groups; one at the very front is left alone. No "(" stands before the one replaced last.
    for (int p = formula.indexOf(QLatin1Char('(')); p > 0; p = formula.indexOf(QLatin1Char('('), p)) {
        int depth = 1;
        int close = p + 1;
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
        formula.replace(p, digitsEnd - p, inner.repeated(n));
    }

    // Counts; a digit at the very front is a coefficient and ends the expansion. Nothing before
    // the end of the last replacement is a digit.
    for (int from = 0;;) {
        int i = from;
        while (i < formula.size() && !isDigit(formula.at(i)))
            ++i;
        if (i == 0 || i >= formula.size())
            break;
        int digitsEnd = i;
        while (digitsEnd < formula.size() && isDigit(formula.at(digitsEnd)))
            ++digitsEnd;
        const int n = repeatCount(formula.mid(i, digitsEnd - i));
        const int unitStart = !isUpperCaseLetter(formula.at(i - 1)) && i - 1 > 0 ? i - 2 : i - 1;
        const QString unit = formula.mid(unitStart, i - unitStart);
        if (formula.size() - (digitsEnd - unitStart) + qint64(n) * unit.size() > ryMaxFormulaLength)
            return overCap();
        formula.replace(unitStart, digitsEnd - unitStart, unit.repeated(n));
        from = unitStart + n * unit.size();
    }
    return formula;
}
