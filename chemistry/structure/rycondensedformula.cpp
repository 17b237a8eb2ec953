#include "rycondensedformula.h"

#include "rygrouptemplates.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// One atom of the written-out formula, or a bracketed group as often as its count says.
struct CondensedToken
{
    QString symbol; // empty for a group
    int id = -1;
    int run = 0;    // the count the atom came from, 0 for none
    int runLength = 1;
    int count = 0; // a group's typed count, 0 when none is typed
    QVector<QVector<CondensedToken>> copies;
    bool isGroup() const { return symbol.isEmpty(); }
};

using CondensedTokens = QVector<CondensedToken>;

bool condensedDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Splits the formula into atoms and groups, numbering the atoms as expandFormula writes them out.
class CondensedSplitter
{
public:
    explicit CondensedSplitter(const QString &text) : m_text(text) {}

    bool split(CondensedTokens *tokens)
    {
        int at = 0;
        if (m_text.isEmpty())
            return false;
        return sequence(at, 0, tokens) && at == m_text.size();
    }

    int atoms() const { return m_nextId; }

private:
    // A count of 1 to 20 at `at`, moved past; 0 for none, -1 for one out of range.
    int countAt(int &at)
    {
        const int start = at;
        while (at < m_text.size() && condensedDigit(m_text.at(at)) && at - start < 3)
            ++at;
        if (at == start)
            return 0;
        if (at < m_text.size() && condensedDigit(m_text.at(at)))
            return -1;
        const int n = m_text.mid(start, at - start).toInt();
        return n >= 1 && n <= 20 ? n : -1;
    }

    bool sequence(int &at, int depth, CondensedTokens *tokens)
    {
        static const QStringList elements{QStringLiteral("C"), QStringLiteral("H"), QStringLiteral("O"),
                                          QStringLiteral("N"), QStringLiteral("S"), QStringLiteral("F"),
                                          QStringLiteral("Cl"), QStringLiteral("Br"), QStringLiteral("I")};
        while (at < m_text.size()) {
            // Every character is looked at once a copy; nested empty groups cannot multiply that.
            if (++m_work > 8 * ryMaxFormulaLength)
                return false;
            const QChar c = m_text.at(at);
            if (c == QLatin1Char(')'))
                return depth > 0;
            if (c == QLatin1Char('(')) {
                if (depth >= 4)
                    return false;
                const int open = at + 1;
                int end = open;
                CondensedToken group;
                CondensedTokens copy;
                if (!sequence(end, depth + 1, &copy) || end >= m_text.size() || copy.isEmpty())
                    return false;
                at = end + 1;
                group.count = countAt(at);
                if (group.count < 0)
                    return false;
                group.copies << copy;
                for (int k = 1; k < group.count; ++k) {
                    int again = open;
                    copy.clear();
                    if (!sequence(again, depth + 1, &copy))
                        return false;
                    group.copies << copy;
                }
                tokens->append(group);
                continue;
            }
            if (c.isUpper()) {
                int end = at + 1;
                if (end < m_text.size() && m_text.at(end).isLower())
                    ++end;
                const QString symbol = m_text.mid(at, end - at);
                if (!elements.contains(symbol))
                    return false;
                at = end;
                const int n = countAt(at);
                if (n < 0)
                    return false;
                const int run = n >= 2 ? ++m_runs : 0;
                for (int k = 0; k < std::max(n, 1); ++k) {
                    CondensedToken atom;
                    atom.symbol = symbol;
                    atom.id = m_nextId++;
                    atom.run = run;
                    atom.runLength = std::max(n, 1);
                    tokens->append(atom);
                }
                if (m_nextId > ryMaxFormulaLength)
                    return false;
                continue;
            }
            return false;
        }
        return depth == 0;
    }

    const QString &m_text;
    int m_nextId = 0;
    int m_runs = 0;
    int m_work = 0;
};

bool isHalogenSymbol(const QString &symbol)
{
    return symbol == QLatin1String("F") || symbol == QLatin1String("Cl") || symbol == QLatin1String("Br")
           || symbol == QLatin1String("I");
}

int valenceOf(const QString &symbol)
{
    if (symbol == QLatin1String("C"))
        return 4;
    if (symbol == QLatin1String("N"))
        return 3;
    if (symbol == QLatin1String("O") || symbol == QLatin1String("S"))
        return 2;
    return 1;
}

// Reads the split formula unit by unit. Each reading function takes the position of its first
// token and the atom the unit hangs on (-1 at the front), moves past what it read, and returns
// the atom the next unit hangs on: -1 when the unit ends the chain, -2 when it cannot be read.
class CondensedReader
{
public:
    explicit CondensedReader(int atoms) : m_used(atoms, 0), m_valence(atoms, 0), m_hydrogens(atoms, 0)
    {
        for (int i = 0; i < atoms; ++i)
            m_symbols << QString();
    }

    bool read(const CondensedTokens &tokens, RyCondensedReading *reading)
    {
        int at = 0;
        const int end = chain(tokens, at, -1, true);
        if (end == -2 || at != tokens.size())
            return false;
        for (const QString &symbol : m_symbols) {
            if (symbol.isEmpty())
                return false;
        }
        // Neighbours that both keep a free valence share it: CH2CHCH3, HCCH, CH3CN written out.
        for (RyCondensedBond &bond : m_bonds) {
            if (bond.coordinate)
                continue;
            const int more = std::min({free(bond.first), free(bond.second), 3 - bond.order});
            if (more <= 0)
                continue;
            bond.order += more;
            m_used[bond.first] += more;
            m_used[bond.second] += more;
        }
        for (int i = 0; i < m_used.size(); ++i) {
            if (free(i) != 0)
                return false;
        }
        // Oxygen takes a double bond only from carbon or a nitro nitrogen, and bonds to no other
        // oxygen, nitrogen or sulfur but in a nitro group: anything else is a guess.
        for (const RyCondensedBond &bond : qAsConst(m_bonds)) {
            const QString &a = m_symbols.at(bond.first);
            const QString &b = m_symbols.at(bond.second);
            const bool oxygenA = a == QLatin1String("O");
            const bool oxygenB = b == QLatin1String("O");
            if (!oxygenA && !oxygenB)
                continue;
            const QString &other = oxygenA ? b : a;
            const int o = oxygenA ? bond.first : bond.second;
            const bool peroxy = m_peroxyOxygens.contains(bond.first) && m_peroxyOxygens.contains(bond.second);
            if (other == QLatin1String("O") && !peroxy)
                return false;
            if (other == QLatin1String("S") && !m_sulfurOxygens.contains(o))
                return false;
            if (other == QLatin1String("N") && !m_nitroOxygens.contains(o))
                return false;
        }
        // Inorganic formulas (HNO2, H2SO4) are the chain's and its templates'. A carbon may carry
        // two hydroxyl groups (chloral hydrate), but an ortho acid (C(OH)4) is no species.
        if (!m_symbols.contains(QStringLiteral("C")))
            return false;
        QVector<int> hydroxyls(m_symbols.size(), 0);
        for (const RyCondensedBond &bond : qAsConst(m_bonds)) {
            for (const int o : {bond.first, bond.second}) {
                const int x = o == bond.first ? bond.second : bond.first;
                if (m_symbols.at(o) == QLatin1String("O") && m_symbols.at(x) == QLatin1String("C")
                    && hydrogenOn(o) && ++hydroxyls[x] >= 3)
                    return false;
            }
        }
        reading->symbols = m_symbols;
        reading->bonds = m_bonds;
        return true;
    }

private:
    static bool isAtom(const CondensedTokens &t, int at, const char *symbol)
    {
        return at < t.size() && !t.at(at).isGroup() && t.at(at).symbol == QLatin1String(symbol);
    }

    static bool isHydrogen(const CondensedTokens &t, int at) { return isAtom(t, at, "H"); }

    int free(int atom) const { return m_valence.at(atom) - m_used.at(atom); }

    bool hydrogenOn(int atom) const { return m_hydrogens.at(atom) > 0; }

    // Adds the atom of the token, with its valence.
    int take(const CondensedToken &token)
    {
        m_symbols[token.id] = token.symbol;
        m_valence[token.id] = valenceOf(token.symbol);
        m_taken << token.id;
        return token.id;
    }

    bool bond(int a, int b, int order, bool coordinate = false)
    {
        if (a < 0 || b < 0)
            return true;
        // A coordinate bond costs its donor one bond and its acceptor none of its own.
        const int forA = order;
        const int forB = coordinate ? 0 : order;
        if (free(a) < forA || free(b) < forB)
            return false;
        m_used[a] += forA;
        m_used[b] += forB;
        if (m_symbols.at(a) == QLatin1String("H"))
            ++m_hydrogens[b];
        if (m_symbols.at(b) == QLatin1String("H"))
            ++m_hydrogens[a];
        // The acceptor's electrons are its own; it takes nothing more (the O- of a nitro group).
        if (coordinate)
            m_valence[b] = m_used[b];
        RyCondensedBond made;
        made.first = a;
        made.second = b;
        made.order = order;
        made.coordinate = coordinate;
        m_bonds << made;
        return true;
    }

    // Hydrogens written after the atom are its own.
    bool ownHydrogens(const CondensedTokens &t, int &at, int atom)
    {
        while (isHydrogen(t, at)) {
            if (!bond(atom, take(t.at(at)), 1))
                return false;
            ++at;
        }
        return true;
    }

    bool ownHalogens(const CondensedTokens &t, int &at, int atom)
    {
        while (at < t.size() && !t.at(at).isGroup() && isHalogenSymbol(t.at(at).symbol)) {
            if (!bond(atom, take(t.at(at)), 1))
                return false;
            ++at;
        }
        return true;
    }

    // Groups written after the atom: without a count or with a count and a closed reading each a
    // branch on it ("CH(OH)", "C(CH3)3"); with a count and a reading left open a run of chain
    // units ("(CH2)4"), after which the chain goes on from the last of them (returned; else the
    // atom itself, or -2).
    int groups(const CondensedTokens &t, int &at, int atom)
    {
        while (at < t.size() && t.at(at).isGroup()) {
            const CondensedToken &group = t.at(at);
            ++at;
            // "C(O)" is a carbonyl written as a branch.
            const CondensedTokens &first = group.copies.first();
            if (group.count == 0 && first.size() == 1 && first.first().symbol == QLatin1String("O")
                && m_symbols.at(atom) == QLatin1String("C")) {
                if (!bond(atom, take(first.first()), 2))
                    return -2;
                continue;
            }
            // "S(O)" after a chain sulfur is its sulfoxide oxygen, as "SO" is (a count of one, the
            // line's for a closing group, stands for itself).
            if (group.count <= 1 && first.size() == 1 && first.first().symbol == QLatin1String("O")
                && m_symbols.at(atom) == QLatin1String("S") && !hydrogenOn(atom) && m_used.at(atom) >= 1
                && m_valence.at(atom) == 2) {
                const int o = take(first.first());
                m_valence[atom] = 4;
                m_sulfurOxygens << o;
                if (!bond(atom, o, 2))
                    return -2;
                continue;
            }
            int from = atom;
            bool run = false;
            for (int k = 0; k < group.copies.size(); ++k) {
                const CondensedTokens &copy = group.copies.at(k);
                int inner = 0;
                const int end = chain(copy, inner, run ? from : atom, false);
                if (end == -2 || inner != copy.size())
                    return -2;
                if (group.count >= 2 && end >= 0) {
                    if (k > 0 && !run)
                        return -2;
                    run = true;
                    from = end;
                } else if (run) {
                    return -2;
                }
            }
            if (run)
                return from;
        }
        return atom;
    }

    int chain(const CondensedTokens &t, int &at, int prev, bool front)
    {
        int hangOn = prev;
        bool first = true;
        while (at < t.size()) {
            if (hangOn == -1 && !(front && first))
                return -2;
            hangOn = unit(t, at, hangOn, front && first);
            if (hangOn == -2)
                return -2;
            first = false;
        }
        return hangOn;
    }

    int unit(const CondensedTokens &t, int &at, int prev, bool front)
    {
        const CondensedToken &token = t.at(at);
        if (token.isGroup())
            return front ? frontGroup(t, at) : -2;
        // Groups written first in reverse.
        if (front) {
            // OHC-: an aldehyde.
            if (isAtom(t, at, "O") && isHydrogen(t, at + 1) && isAtom(t, at + 2, "C") && !isHydrogen(t, at + 3)
                && t.at(at).run == 0 && t.at(at + 2).run == 0) {
                const int o = take(t.at(at));
                const int h = take(t.at(at + 1));
                const int c = take(t.at(at + 2));
                at += 3;
                if (!bond(c, o, 2) || !bond(c, h, 1))
                    return -2;
                return carbonRest(t, at, c);
            }
            // NC-: a nitrile.
            if (isAtom(t, at, "N") && isAtom(t, at + 1, "C") && !isHydrogen(t, at + 2) && t.at(at).run == 0
                && t.at(at + 1).run == 0) {
                const int n = take(t.at(at));
                const int c = take(t.at(at + 1));
                at += 2;
                if (!bond(c, n, 3))
                    return -2;
                return carbonRest(t, at, c);
            }
            // O2N-: a nitro group.
            if (isAtom(t, at, "O") && isAtom(t, at + 1, "O") && isAtom(t, at + 2, "N") && !isHydrogen(t, at + 3)) {
                const int o1 = take(t.at(at));
                const int o2 = take(t.at(at + 1));
                const int n = take(t.at(at + 2));
                at += 3;
                m_valence[n] = 4;
                m_nitroOxygens << o1 << o2;
                if (!bond(n, o1, 2) || !bond(n, o2, 1, true))
                    return -2;
                return heteroRest(t, at, n);
            }
            // Hydrogens written first are the next atom's own (HO-, H2N-, HCOOH).
            int h = at;
            while (isHydrogen(t, h))
                ++h;
            if (h > at) {
                // HO2C- is HOOC- with its oxygens counted.
                const bool carboxyl = h + 2 < t.size() && isAtom(t, h, "O") && t.at(h).runLength == 2
                                      && isAtom(t, h + 2, "C") && t.at(h + 2).run == 0;
                if (h >= t.size() || t.at(h).isGroup() || (t.at(h).run != 0 && !carboxyl)
                    || isHalogenSymbol(t.at(h).symbol))
                    return -2;
                const int heavy = take(t.at(h));
                for (int k = at; k < h; ++k) {
                    if (!bond(heavy, take(t.at(k)), 1))
                        return -2;
                }
                at = h + 1;
                return afterAtom(t, at, heavy);
            }
        }
        if (token.symbol == QLatin1String("H"))
            return -2;
        if (token.symbol == QLatin1String("C") && token.run != 0)
            return ethyl(t, at, prev);
        if (token.run != 0)
            return -2;
        const int atom = take(token);
        ++at;
        if (!bond(prev, atom, 1))
            return -2;
        if (isHalogenSymbol(token.symbol))
            return prev < 0 ? atom : -1;
        return afterAtom(t, at, atom);
    }

    // What follows a heavy atom of the chain.
    int afterAtom(const CondensedTokens &t, int &at, int atom)
    {
        if (!ownHydrogens(t, at, atom))
            return -2;
        if (m_symbols.at(atom) == QLatin1String("C"))
            return carbonRest(t, at, atom);
        return heteroRest(t, at, atom);
    }

    // A counted group written first ("(CH3)2CHOH", "(C2H5)2O", "(CH3CO)2O"): each copy, read as
    // a front of its own, hangs by its one free valence on the atom after the group; two copies
    // with nothing after them are bonded to each other ("(COOH)2", "(CH2OH)2").
    int frontGroup(const CondensedTokens &t, int &at)
    {
        const CondensedToken &group = t.at(at);
        QVector<int> ends;
        for (const CondensedTokens &copy : group.copies) {
            // The copy hangs by its one atom left with a free valence, wherever it stands
            // ("(CH3CO)2O" by its last, "Et2O" spelled (CH2CH3)2O by its first).
            const int from = m_taken.size();
            int inner = 0;
            if (chain(copy, inner, -1, true) == -2 || inner != copy.size())
                return -2;
            int end = -1;
            for (int k = from; k < m_taken.size(); ++k) {
                const int atom = m_taken.at(k);
                if (free(atom) == 0)
                    continue;
                if (end >= 0 || free(atom) != 1)
                    return -2;
                end = atom;
            }
            if (end < 0)
                return -2;
            ends << end;
        }
        ++at;
        if (at == t.size()) {
            if (ends.size() != 2 || !bond(ends.at(0), ends.at(1), 1))
                return -2;
            return -1;
        }
        const CondensedToken &next = t.at(at);
        if (next.isGroup() || next.run != 0 || next.symbol == QLatin1String("H") || isHalogenSymbol(next.symbol))
            return -2;
        const int x = take(next);
        ++at;
        for (const int end : qAsConst(ends)) {
            if (!bond(end, x, 1))
                return -2;
        }
        return afterAtom(t, at, x);
    }

    // The oxygens after a sulfur bonded once: "SO" and "SO2" with the chain going on from the
    // sulfur, "SO3H" closing it.
    int sulfurOxides(const CondensedTokens &t, int &at, int s)
    {
        const int n = t.at(at).runLength;
        if (n > 3 || (n == 3) != isHydrogen(t, at + n))
            return -2;
        m_valence[s] = n == 1 ? 4 : 6;
        for (int k = 0; k < n; ++k) {
            const int o = take(t.at(at + k));
            m_sulfurOxygens << o;
            if (!bond(s, o, k < 2 ? 2 : 1))
                return -2;
        }
        at += n;
        if (n == 3) {
            const int o = t.at(at - 1).id;
            if (!bond(o, take(t.at(at)), 1))
                return -2;
            ++at;
            return -1;
        }
        return s;
    }

    // "C2H5": an ethyl group, or the ethyl end of a chain.
    int ethyl(const CondensedTokens &t, int &at, int prev)
    {
        if (at + 6 >= t.size() || t.at(at).runLength != 2 || t.at(at + 1).run != t.at(at).run)
            return -2;
        for (int k = 2; k < 7; ++k) {
            if (!isHydrogen(t, at + k) || t.at(at + k).runLength != 5)
                return -2;
        }
        const int c1 = take(t.at(at));
        const int c2 = take(t.at(at + 1));
        if (!bond(prev, c1, 1) || !bond(c1, c2, 1))
            return -2;
        for (int k = 2; k < 7; ++k) {
            if (!bond(k < 4 ? c1 : c2, take(t.at(at + k)), 1))
                return -2;
        }
        at += 7;
        return free(c1) > 0 ? c1 : -1;
    }

    // A carbon once its own hydrogens are bonded: halogens, branches, then the oxygen or
    // nitrogen that closes a carbonyl, carboxyl, ester or nitrile on it.
    int carbonRest(const CondensedTokens &t, int &at, int c)
    {
        if (!ownHalogens(t, at, c))
            return -2;
        const int from = groups(t, at, c);
        if (from != c)
            return from;
        const int f = free(c);
        const auto plain = [&](int k) { return k < t.size() && !t.at(k).isGroup(); };
        if (isAtom(t, at, "O")) {
            // COOH, CO2H.
            if (f == 3 && isAtom(t, at + 1, "O") && isHydrogen(t, at + 2) && !isHydrogen(t, at + 3)) {
                const int o1 = take(t.at(at));
                const int o2 = take(t.at(at + 1));
                const int h = take(t.at(at + 2));
                at += 3;
                if (!bond(c, o1, 2) || !bond(c, o2, 1) || !bond(o2, h, 1))
                    return -2;
                return -1;
            }
            // COOOH: a peroxy acid (the chain would draw a carbonate ester).
            if (f == 3 && isAtom(t, at + 1, "O") && isAtom(t, at + 2, "O") && isHydrogen(t, at + 3)
                && !isHydrogen(t, at + 4) && t.at(at).run == 0) {
                const int o1 = take(t.at(at));
                const int o2 = take(t.at(at + 1));
                const int o3 = take(t.at(at + 2));
                const int h = take(t.at(at + 3));
                at += 4;
                m_peroxyOxygens << o2 << o3;
                if (!bond(c, o1, 2) || !bond(c, o2, 1) || !bond(o2, o3, 1) || !bond(o3, h, 1))
                    return -2;
                return -1;
            }
            // COO-: an ester; the chain goes on from the second oxygen.
            if (f == 3 && isAtom(t, at + 1, "O") && plain(at + 2)) {
                const int o1 = take(t.at(at));
                const int o2 = take(t.at(at + 1));
                at += 2;
                if (!bond(c, o1, 2) || !bond(c, o2, 1))
                    return -2;
                return o2;
            }
            if (t.at(at).run != 0)
                return -2;
            // CHOH: a hydroxyl on a carbon that goes on.
            if (f >= 2 && isHydrogen(t, at + 1) && !isHydrogen(t, at + 2)) {
                const int o = take(t.at(at));
                const int h = take(t.at(at + 1));
                at += 2;
                if (!bond(c, o, 1) || !bond(o, h, 1))
                    return -2;
                return c;
            }
            // CO, CHO: a carbonyl, and the halogens of an acyl halide (COCl).
            if (f >= 2 && !isHydrogen(t, at + 1)) {
                const int o = take(t.at(at));
                ++at;
                if (!bond(c, o, 2) || !ownHalogens(t, at, c))
                    return -2;
                return free(c) > 0 ? c : -1;
            }
        }
        // CN: a nitrile.
        if (f == 3 && isAtom(t, at, "N") && t.at(at).run == 0 && !isHydrogen(t, at + 1) && !isAtom(t, at + 1, "O")) {
            const int n = take(t.at(at));
            ++at;
            if (!bond(c, n, 3))
                return -2;
            return -1;
        }
        return f > 0 ? c : -1;
    }

    // An O, N or S of the chain once its own hydrogens are bonded.
    int heteroRest(const CondensedTokens &t, int &at, int x)
    {
        const QString &symbol = m_symbols.at(x);
        if (symbol == QLatin1String("N") && m_used.at(x) == 1 && !hydrogenOn(x) && isAtom(t, at, "O") && isAtom(t, at + 1, "O")
            && !isHydrogen(t, at + 2) && m_valence.at(x) == 3) {
            // NO2: a nitro group.
            const int o1 = take(t.at(at));
            const int o2 = take(t.at(at + 1));
            at += 2;
            m_valence[x] = 4;
            m_nitroOxygens << o1 << o2;
            if (!bond(x, o1, 2) || !bond(x, o2, 1, true))
                return -2;
            return -1;
        }
        // SO, SO2 and SO3H on a chain sulfur: a sulfoxide, a sulfone and a sulfonic acid.
        if (symbol == QLatin1String("S") && !hydrogenOn(x) && m_used.at(x) >= 1 && isAtom(t, at, "O"))
            return sulfurOxides(t, at, x);
        // -OOC-: an ester written from its alkoxy side (and HOOC- first).
        if (symbol == QLatin1String("O") && free(x) == 1 && isAtom(t, at, "O") && isAtom(t, at + 1, "C")
            && t.at(at + 1).run == 0 && !isHydrogen(t, at + 2)) {
            const int o = take(t.at(at));
            const int c = take(t.at(at + 1));
            at += 2;
            if (!bond(x, c, 1) || !bond(c, o, 2))
                return -2;
            return carbonRest(t, at, c);
        }
        const int from = groups(t, at, x);
        if (from != x)
            return from;
        return free(x) > 0 ? x : -1;
    }

    QVector<int> m_used;
    QVector<int> m_valence;
    QVector<int> m_hydrogens;
    QStringList m_symbols;
    QVector<RyCondensedBond> m_bonds;
    QVector<int> m_nitroOxygens;
    QVector<int> m_sulfurOxygens;
    QVector<int> m_peroxyOxygens;
    QVector<int> m_taken;
};

} // namespace

bool readCondensedFormula(const QString &formula, RyCondensedReading *reading)
{
    if (formula.size() > ryMaxFormulaLength)
        return false;
    // Spelled out as expandFormula spells them, so that the atoms are numbered alike.
    QString text = formula;
    static const QRegularExpression countedMethyl(QStringLiteral("Me(?=\\d)"));
    static const QRegularExpression countedEthyl(QStringLiteral("Et(?=\\d)"));
    text.replace(countedMethyl, QStringLiteral("(CH3)"));
    text.replace(countedEthyl, QStringLiteral("(CH2CH3)"));
    text.replace(QLatin1String("Me"), QLatin1String("CH3"));
    text.replace(QLatin1String("Et"), QLatin1String("CH2CH3"));
    if (text.size() > ryMaxFormulaLength)
        return false;
    CondensedSplitter splitter(text);
    CondensedTokens tokens;
    if (!splitter.split(&tokens))
        return false;
    CondensedReader reader(splitter.atoms());
    return reader.read(tokens, reading);
}
