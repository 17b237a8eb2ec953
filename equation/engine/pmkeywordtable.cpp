#include "pmkeywordtable.h"

#include "pmoptions.h"
#include "pmtokenkind.h"
#include "rynumbers.h"

#include <QVector>

#include <algorithm>

namespace {

// A pair's value stands for one character when it is a plain decimal code of a character that
// can stand alone: "960" is U+03C0, while "0", "65500", "3.14" or "1e3" stay text. Surrogate
// halves stay text too, since a lone one corrupts every text export.
QString pairValue(const QString &value)
{
    if (value.isEmpty())
        return value;
    for (const QChar c : value) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return value;
    }
    const double code = parseNumber(value);
    if (!(code >= 1 && code <= 65499) || (code >= 0xD800 && code <= 0xDFFF))
        return value;
    return QString(QChar(static_cast<ushort>(code)));
}

const PmKeyword &emptyKeyword()
{
    static const PmKeyword keyword;
    return keyword;
}

} // namespace

int expansionGrowth(const PmKeyword &keyword)
{
    return std::max(0, int(keyword.replacement.size()) - int(keyword.match.size()));
}

const PmKeyword &PmKeywordTable::entry(int i) const
{
    if (i < 0 || i >= m_capacity)
        return emptyKeyword();
    return m_slots[size_t(i)];
}

void PmKeywordTable::clear()
{
    m_count = 0;
    rebuildIndex();
}

void PmKeywordTable::addKeyword(const PmKeyword &keyword)
{
    m_slots[size_t(m_count)] = keyword;
    // The last slot takes every entry beyond the 199th without counting it.
    if (m_count + 1 < m_capacity) {
        ++m_count;
        indexEntry(m_count - 1);
    }
}

void PmKeywordTable::indexEntry(int i)
{
    const QString &match = m_slots[size_t(i)].match;
    if (match.isEmpty())
        return;
    const char16_t first = match.front().unicode();
    (size_t(first) < m_byFirstAscii.size() ? m_byFirstAscii[first] : m_byFirstOther).append(i);
}

void PmKeywordTable::rebuildIndex()
{
    for (QVector<int> &entries : m_byFirstAscii)
        entries.clear();
    m_byFirstOther.clear();
    for (int i = 0; i < m_count; ++i)
        indexEntry(i);
}

int PmKeywordTable::addKeywordList(const QString &list, int kind, bool pairs, QChar separator)
{
    const QVector<QStringRef> items = list.splitRef(separator, Qt::KeepEmptyParts);
    if (pairs) {
        // A value without a partner is dropped.
        for (int i = 0; i + 1 < items.size(); i += 2)
            addKeyword({items[i].toString(), pairValue(items[i + 1].toString()), kind});
    } else {
        for (const QStringRef &item : items)
            addKeyword({item.toString(), QString(), kind});
    }
    return m_count - 1;
}

void PmKeywordTable::sortKeywordTable()
{
    // Longest first; among equal lengths the later entry first, so that a keyword in a list
    // added later overrides the same keyword in an earlier list.
    const auto end = m_slots.begin() + m_count;
    std::reverse(m_slots.begin(), end);
    std::stable_sort(m_slots.begin(), end, [](const PmKeyword &a, const PmKeyword &b) {
        return a.match.size() > b.match.size();
    });
    rebuildIndex();
}

int PmKeywordTable::matchKeyword(QStringView text) const
{
    const int i = matchIndex(text);
    return i < 0 ? -1 : int(m_slots[size_t(i)].match.size()) - 1;
}

int PmKeywordTable::matchIndex(QStringView text) const
{
    if (text.isEmpty())
        return -1;
    // Only the entries whose match begins with the text's first character, in table order.
    const char16_t first = text.front().unicode();
    const QVector<int> &entries =
        size_t(first) < m_byFirstAscii.size() ? m_byFirstAscii[first] : m_byFirstOther;
    // Compared from the first character: the entries of characters beyond ASCII share one
    // list, so their first characters may differ from the text's.
    for (const int i : entries) {
        const QString &match = m_slots[size_t(i)].match;
        const int n = int(match.size());
        if (n <= text.size() && std::equal(match.constData(), match.constData() + n, text.data()))
            return i;
    }
    return -1;
}

PmKeyword PmKeywordTable::takeKeyword(QString &text) const
{
    for (int i = 0; i < m_count; ++i) {
        const PmKeyword &keyword = m_slots[size_t(i)];
        // An empty match would cut nothing, and a cut that makes no progress never ends.
        if (!keyword.match.isEmpty() && text.startsWith(keyword.match)) {
            text.truncate(keyword.match.size());
            return keyword;
        }
    }
    return PmKeyword();
}

namespace {

// Every character a text may hold, and perhaps more: a keyword whose first character is not in
// the set cannot be found in the text. Latin-1 one by one, everything beyond by one flag.
class CharacterSet
{
public:
    explicit CharacterSet(QStringView text) { add(text); }

    void add(QStringView text)
    {
        for (const QChar c : text) {
            const ushort u = c.unicode();
            if (u < 256)
                m_latin1[u >> 6] |= quint64(1) << (u & 63);
            else
                m_beyond = true;
        }
    }

    bool mayHold(QChar c) const
    {
        const ushort u = c.unicode();
        return u < 256 ? ((m_latin1[u >> 6] >> (u & 63)) & 1) != 0 : m_beyond;
    }

private:
    quint64 m_latin1[4] = {};
    bool m_beyond = false;
};

} // namespace

void PmKeywordTable::expandMacros(QString &text, int &budget) const
{
    // Most keywords cannot be in a short text: those are passed over without a search.
    CharacterSet present(text);
    for (int i = 0; i < m_count; ++i) {
        const PmKeyword &keyword = m_slots[size_t(i)];
        const QString &match = keyword.match;
        // An empty match would be found at every position.
        if (match.isEmpty() || !present.mayHold(match.at(0)))
            continue;
        const QString to = keyword.replacement.isEmpty() ? protectText(match) : keyword.replacement;
        const int growth = std::max(0, int(to.size()) - int(match.size()));
        if (growth == 0) {
            text.replace(match, to);
            present.add(to);
            continue;
        }
        int found = text.indexOf(match);
        if (found < 0 || growth > budget)
            continue;
        QString result;
        int from = 0;
        for (; found >= 0 && growth <= budget; found = text.indexOf(match, from)) {
            result += QStringView(text).mid(from, found - from);
            result += to;
            budget -= growth;
            from = found + int(match.size());
        }
        result += QStringView(text).mid(from);
        text = result;
        present.add(to);
    }
}

void PmKeywordTable::expandMacros(QString &text) const
{
    int budget = pmExpansionCap;
    expandMacros(text, budget);
}

void fillKeywordTables(PmKeywordTables &tables, const PmOptions &options)
{
    const QChar comma = QLatin1Char(',');
    PmKeywordTable &main = tables.mainTable;
    if (!options.plainMode) {
        tables.macroTable.clear();
        tables.macroTable.addKeywordList(options.MacroList, TK_RAW, true, QLatin1Char('%'));
        tables.macroTable.sortKeywordTable();

        tables.abbreviationTable.clear();
        tables.abbreviationTable.addKeywordList(options.abbreviationList, TK_RAW, true, comma);
        tables.abbreviationTable.sortKeywordTable();

        tables.arrowTable.clear();
        tables.arrowTable.addKeywordList(QStringLiteral("-->"), TK_IVRIGHT, false, comma);
        tables.arrowTable.addKeywordList(QStringLiteral("<--"), TK_IVLEFT, false, comma);
        tables.arrowTable.addKeywordList(QStringLiteral("<->"), TK_IVBOTH, false, comma);
        tables.arrowTable.sortKeywordTable();

        main.clear();
        main.addKeywordList(options.relationList, TK_SPACEDSYMBOL, true, comma);
        main.addKeywordList(options.symbolList, TK_SYMBOL, true, comma);
        main.addKeywordList(options.doubleStruckList, TK_DOUBLESTRUCK, true, comma);
        main.addKeywordList(options.extraSymbolList, TK_MTEXTRASYMBOL, true, comma);
        main.addKeywordList(options.unboldSymbolList, TK_UNBOLDSYMBOL, true, comma);
        main.addKeywordList(logicKeywordList(options), TK_UNBOLDSYMBOL, true, comma);

        tables.equationNumberTable.clear();
        tables.equationNumberTable.addKeywordList(options.equationNumberList, TK_EQUATIONNUMBER,
                                                  true, comma);

        main.addKeywordList(options.dingbatList, TK_WDSYMBOL, true, comma);
    }

    // Plain mode keeps whatever the main table held and adds the Greek letters only.
    main.addKeywordList(options.greekList, TK_GREEK, true, comma);

    if (!options.plainMode) {
        main.addKeywordList(options.UnitsList, TK_UNIT, false, comma);
        main.addKeywordList(options.functionList, TK_FUNCTION, false, comma);
        main.addKeywordList(options.inverseFunctionList, TK_ARCSINCOSTAN, false, comma);
        main.addKeywordList(QStringLiteral("sqrt,sr"), TK_SQRT, false, comma);
        main.addKeywordList(QStringLiteral("root"), TK_ROOT, false, comma);
        if (options.useArcKeyword)
            main.addKeywordList(QStringLiteral("arc"), TK_ARC, false, comma);
        if (options.useLongDivision)
            main.addKeywordList(QStringLiteral("div"), TK_LONGDIV, false, comma);
        main.addKeywordList(options.bigOperatorList, TK_CODEDRAW2, false, comma);
        main.addKeywordList(options.modifierList, TK_MODIFIER, false, comma);
        if (options.usePlusMinusKeyword)
            main.addKeywordList(QStringLiteral("+-,177"), TK_RAW, true, comma);
        main.addKeywordList(QStringLiteral("|[,[|"), TK_OPEN, false, comma);
        main.addKeywordList(QStringLiteral("]|,|]"), TK_CLOSE, false, comma);
        main.addKeywordList(QStringLiteral("!!"), TK_NOSPACE, false, comma);
        main.addKeywordList(QStringLiteral(" :, :"), TK_SPACEDCOLON, true, comma);
    }

    main.sortKeywordTable();
    tables.equationNumberTable.sortKeywordTable();
    tables.extraTable.sortKeywordTable();
}

namespace {

template <typename Visit>
void visitKeywordSource(const PmOptions &o, Visit visit)
{
    const QString *lists[] = {&o.MacroList, &o.abbreviationList, &o.relationList, &o.symbolList,
                              &o.doubleStruckList, &o.extraSymbolList, &o.unboldSymbolList,
                              &o.equationNumberList, &o.dingbatList, &o.greekList, &o.UnitsList,
                              &o.functionList, &o.inverseFunctionList, &o.bigOperatorList,
                              &o.modifierList, &o.logicAnd, &o.logicOr, &o.logicImplies,
                              &o.logicNot, &o.logicQed, &o.logicIff, &o.logicNor};
    static_assert(sizeof(lists) / sizeof(lists[0]) == PmKeywordSource::ListCount,
                  "every list the tables are filled from");
    int i = 0;
    for (const QString *list : lists)
        visit(i++, *list);
}

} // namespace

PmKeywordSource PmKeywordSource::from(const PmOptions &options)
{
    PmKeywordSource source;
    visitKeywordSource(options, [&source](int i, const QString &list) { source.lists[i] = list; });
    source.useArcKeyword = options.useArcKeyword;
    source.useLongDivision = options.useLongDivision;
    source.usePlusMinusKeyword = options.usePlusMinusKeyword;
    return source;
}

bool PmKeywordSource::matches(const PmOptions &options) const
{
    if (useArcKeyword != options.useArcKeyword || useLongDivision != options.useLongDivision
        || usePlusMinusKeyword != options.usePlusMinusKeyword)
        return false;
    bool same = true;
    visitKeywordSource(options, [&](int i, const QString &list) {
        // Lists kept from the options they came from share their text with them.
        same = same && (lists[i].isSharedWith(list) || lists[i] == list);
    });
    return same;
}

QString protectText(const QString &text)
{
    QString guarded;
    guarded.reserve(text.size() * 2);
    for (const QChar c : text) {
        guarded += QChar(pmGuardChar);
        guarded += c;
    }
    return guarded;
}

QString logicKeywordList(const PmOptions &options)
{
    return QStringLiteral("_and,") + options.logicAnd + QStringLiteral(",_or,") + options.logicOr
           + QStringLiteral(",_imp,") + options.logicImplies + QStringLiteral(",_not,")
           + options.logicNot + QStringLiteral(",_qed,") + options.logicQed
           + QStringLiteral(",_iff,") + options.logicIff + QStringLiteral(",_nor,")
           + options.logicNor;
}
