#ifndef PMKEYWORDTABLE_H
#define PMKEYWORDTABLE_H

#include <QChar>
#include <QString>
#include <QVector>
#include <QStringView>

#include <array>

class PmOptions;

// One keyword: what is typed, what it stands for ("" = itself) and the token kind it gets.
struct PmKeyword
{
    QString match;
    QString replacement;
    int kind = 0;
};

// At most this many characters of text are added by keyword replacements in one parse
// (in the keyword cut and in expandMacros together); later occurrences stay as typed. A
// document carries its own macros, so without a cap one macro could grow a line to gigabytes.
constexpr int pmExpansionCap = 100000;

// The characters that putting the keyword's replacement in place of its match adds to a text:
// 0 when the replacement is not longer than the match, or when there is none. The keyword cut
// of a parse charges this against the same cap.
int expansionGrowth(const PmKeyword &keyword);

// A fixed-capacity keyword table. Only the first count() slots take part in lookups. A table
// holds at most 199 entries: every entry beyond them overwrites the last, uncounted slot.
class PmKeywordTable
{
public:
    static constexpr int Capacity = 200;

    int count() const { return m_count; }
    int capacity() const { return m_capacity; }
    // The entry in slot i (0..capacity()-1); an empty entry outside that range.
    const PmKeyword &entry(int i) const;

    // Forgets every entry (count 0); the slots are overwritten by the next additions.
    void clear();

    // Adds one entry in slot count() and counts it unless the table is full.
    void addKeyword(const PmKeyword &keyword);

    // Reads a list and adds its entries at the end. Names ("sin,cos"): every item, the text
    // after the last separator included, becomes an entry without replacement. Pairs
    // ("pi,960,th,952"): items two by two; a value of digits only whose number lies in
    // 1..65499 (and is no surrogate) becomes that one character, any other value stays text;
    // text after the last complete pair is ignored. Returns count() - 1.
    int addKeywordList(const QString &list, int kind, bool pairs, QChar separator = QLatin1Char(','));

    // Longest match first; among matches of equal length the entry added later comes first.
    void sortKeywordTable();

    // Index of the last character of the first entry (in table order) whose non-empty match
    // begins text; -1 when none does. On a sorted table this is the longest keyword.
    int matchKeyword(QStringView text) const;
    // The slot of that entry; -1 when none matches.
    int matchIndex(QStringView text) const;

    // Shortens text to the first (non-empty) match that begins it and returns a copy of that
    // entry; an entry with empty texts and kind 0 when none matches (text is then unchanged).
    PmKeyword takeKeyword(QString &text) const;

    // Replaces, entry by entry in table order, every occurrence of each non-empty match in text
    // by its replacement, or by protectText(match) when it has none. An occurrence whose growth
    // (guards included) exceeds what is left of budget stays as typed; the growth made is taken
    // from budget. Does nothing when the table is empty.
    void expandMacros(QString &text, int &budget) const;
    // The same with a budget of its own of pmExpansionCap.
    void expandMacros(QString &text) const;

private:
    void indexEntry(int i);
    void rebuildIndex();

    std::array<PmKeyword, Capacity> m_slots;
    int m_count = 0;
    int m_capacity = Capacity;
    // The counted entries with a match, by the first character of the match, in table order:
    // a match is looked for at every position of a text, and only these can begin there.
    std::array<QVector<int>, 128> m_byFirstAscii;
    QVector<int> m_byFirstOther;
};

// The six keyword tables of one engine, filled from an options record by fillKeywordTables.
struct PmKeywordTables
{
    PmKeywordTable macroTable;          // MacroList, "%" pairs, TK_RAW
    PmKeywordTable abbreviationTable;   // abbreviationList, pairs, TK_RAW
    PmKeywordTable arrowTable;          // "-->", "<--", "<->"
    PmKeywordTable mainTable;           // every other keyword
    PmKeywordTable equationNumberTable; // circled digits "(0)".."(9)"
    PmKeywordTable extraTable;          // never filled; applied like the others
};

// Refills the tables from the options (steps after the engine's "already built" test): outside
// plain mode every table is emptied and refilled; in plain mode only the Greek list is added to
// the main table, which is not emptied first. Ends with the main, equation-number and extra
// tables sorted.
void fillKeywordTables(PmKeywordTables &tables, const PmOptions &options);

// Everything of an options record that fillKeywordTables reads outside plain mode: two records
// with equal sources fill equal tables, so an engine can keep its tables while they agree.
struct PmKeywordSource
{
    static constexpr int ListCount = 22;
    std::array<QString, ListCount> lists;
    bool useArcKeyword = false;
    bool useLongDivision = false;
    bool usePlusMinusKeyword = false;

    static PmKeywordSource from(const PmOptions &options);
    // True when options would fill the same tables as the record this source came from.
    bool matches(const PmOptions &options) const;
};

// The guard character U+07AC before every character of text: no keyword can match inside it.
QString protectText(const QString &text);

// The guard character that protectText puts in.
constexpr char16_t pmGuardChar = 0x07AC;

// "_and," logicAnd ",_or," logicOr ",_imp," logicImplies ",_not," logicNot ",_qed," logicQed
// ",_iff," logicIff ",_nor," logicNor: the logic keywords as a pairs list.
QString logicKeywordList(const PmOptions &options);

#endif
