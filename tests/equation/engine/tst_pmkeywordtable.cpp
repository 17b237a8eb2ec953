/*
 * Tests a keyword table that reads comma- or percent-separated lists into entries of match,
 * replacement and kind. It covers the table's fixed capacity and uncounted last slot, its
 * longest-first exchange sort, prefix matching at the start of a text, and taking a matched
 * keyword off a text. It also covers macro expansion under a growth budget and the default table
 * set filled from options. No state is shared between test slots, and within a slot the order
 * matters: a table must be sorted before longest-match expectations hold, and the set is filled
 * before it is queried. The helpers render a table as "match=replacement" strings and give a
 * reference sort that the table's own sort is compared against.
 */
#include "pmkeywordtable.h"
#include "pmoptions.h"
#include "pmtokenkind.h"
#include "testmain.h"

#include <QtTest>

#include <utility>
#include <vector>

// Qt Test fixture: QtTest runs each private slot as one test function, and a slot with a _data
// partner is run once per row that partner adds.
class TestPmKeywordTable : public QObject
{
    Q_OBJECT
private slots:
    void readLists_data();
    void readLists();
    void capacity();
    void sortOrder_data();
    void sortOrder();
    void laterListWins();
    void defaultMainOrder();
    void matchKeyword_data();
    void matchKeyword();
    void takeKeyword_data();
    void takeKeyword();
    void protectText();
    void expandMacros_data();
    void expandMacros();
    void expansionCap();
    void logicKeywords();
    void defaultTables_data();
    void defaultTables();
    void optionSwitches_data();
    void optionSwitches();
    void plainMode();
};

namespace {

// Builds a one-character string from a UTF-16 code unit, so expectations can name code points such
// as 0xB0 instead of putting the characters in the source.
QString ch(char16_t code)
{
    return QString(QChar(code));
}

// "match=replacement" per counted entry.
QStringList entries(const PmKeywordTable &table)
{
    // Only indices below count() are visited, so the uncounted last slot that capacity() checks
    // never shows up here.
    QStringList out;
    for (int i = 0; i < table.count(); ++i)
        out << table.entry(i).match + QLatin1Char('=') + table.entry(i).replacement;
    return out;
}

// Fills a fresh table with one list, giving every entry the TK_RAW kind; the result is unsorted,
// so callers sort it when order matters.
PmKeywordTable tableOf(const QString &list, bool pairs, QChar separator = QLatin1Char(','))
{
    PmKeywordTable table;
    table.addKeywordList(list, TK_RAW, pairs, separator);
    return table;
}

// The exchange sort as first written for these tables; the table's own sort must order exactly
// like it.
void referenceSort(std::vector<QString> &matches)
{
    // Each new element is compared with every earlier one and swapped whenever it is at least as
    // long, which leaves the longest first: {"a","ab","abc"} becomes {"ab","a","abc"}, then
    // {"abc","a","ab"}, then {"abc","ab","a"}.
    for (size_t i = 1; i < matches.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            // Using >= rather than > makes equal lengths swap too, so ties come out reversed:
            // {"x1","x2"} becomes {"x2","x1"}.
            if (matches[i].size() >= matches[j].size())
                std::swap(matches[i], matches[j]);
        }
    }
}

} // namespace

// Rows show how items become entries. In pair lists, an item made only of digits with a value from
// 1 to 65499 becomes the single character with that code, so 65 gives "A". Any other item keeps
// its typed text. Name lists give every item an empty replacement.
void TestPmKeywordTable::readLists_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("pairs");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QStringList>("expected");
    const QChar comma(','), percent('%');

    QTest::newRow("code and text") << "a,65,b,abc" << true << comma << QStringList{"a=A", "b=abc"};
    QTest::newRow("0 and 65500 stay text")
        << "a,0,b,65500" << true << comma << QStringList{"a=0", "b=65500"};
    QTest::newRow("range ends") << "a,1,b,65499" << true << comma
                                << QStringList{"a=" + ch(1), "b=" + ch(65499)};
    // 55296 to 57343 is the UTF-16 surrogate range, 0xD800 to 0xDFFF, so those values stay text,
    // while 55295 and 57344, just outside it, become the characters 0xD7FF and 0xE000.
    QTest::newRow("surrogates stay text")
        << "a,55296,b,57343,c,55295,d,57344" << true << comma
        << QStringList{"a=55296", "b=57343", "c=" + ch(0xD7FF), "d=" + ch(0xE000)};
    // The value is too large to convert and stays text, while the pair after it is still read and
    // converted normally.
    QTest::newRow("huge number stays text")
        << "a,99999999999999999999999,b,66" << true << comma
        << QStringList{"a=99999999999999999999999", "b=B"};
    QTest::newRow("leading zeros") << "a,0065" << true << comma << QStringList{"a=A"};
    // A space, sign or exponent means the item is not only digits, so each of these replacements
    // is kept exactly as typed.
    QTest::newRow("not only digits")
        << "a,1e3,b, 65,c,6 5,d,-65" << true << comma
        << QStringList{"a=1e3", "b= 65", "c=6 5", "d=-65"};
    QTest::newRow("macro deg") << "deg%176" << true << percent << QStringList{"deg=" + ch(0xB0)};
    // The dot means the item is not only digits, so it is stored as text.
    QTest::newRow("last pair 3.5") << "x%3.5" << true << percent << QStringList{"x=3.5"};
    // Stored without the trailing "%", as the Shortcuts page keeps macros.
    QTest::newRow("last pair pi") << "pv20%3.14159265358979323846" << true << percent
                                  << QStringList{"pv20=3.14159265358979323846"};
    QTest::newRow("last pair g") << "g%9.81" << true << percent << QStringList{"g=9.81"};
    // Because '%' is the separator, the "=" inside the quadratic macro is ordinary replacement
    // text, not a split point.
    QTest::newRow("default macros")
        << PmOptions().MacroList << true << percent
        << QStringList{"qf=x=(-b+-sr(b2-4ac))/2a", "pv7=3.1415927",
                       "pv20=3.14159265358979323846"};
    // "ab%%cd%66%" splits into "ab", "", "cd", "66", "": the fifth item has no partner and is
    // dropped, and "ab" gets an empty replacement.
    QTest::newRow("empty expansion") << "ab%%cd%66%" << true << percent
                                     << QStringList{"ab=", "cd=B"};
    QTest::newRow("odd item dropped") << "a,65,b" << true << comma << QStringList{"a=A"};
    QTest::newRow("trailing separator") << "a,65," << true << comma << QStringList{"a=A"};
    QTest::newRow("empty pairs list") << "" << true << comma << QStringList{};
    QTest::newRow("names") << "sin,cos,tan" << false << comma
                           << QStringList{"sin=", "cos=", "tan="};
    // "a," splits into "a" and an empty item; in name mode nothing is paired, so the empty item
    // also becomes an entry.
    QTest::newRow("names keep the last empty item") << "a," << false << comma
                                                    << QStringList{"a=", "="};
    // Splitting an empty string yields one empty item, so an empty name list still adds one entry.
    QTest::newRow("empty names list") << "" << false << comma << QStringList{"="};
}

// The kind passed to addKeywordList goes to every entry, and the return value is the index of the
// last counted entry.
void TestPmKeywordTable::readLists()
{
    QFETCH(QString, list);
    QFETCH(bool, pairs);
    QFETCH(QChar, separator);
    QFETCH(QStringList, expected);
    PmKeywordTable table;
    const int last = table.addKeywordList(list, TK_SYMBOL, pairs, separator);
    QCOMPARE(entries(table), expected);
    QCOMPARE(last, table.count() - 1);
    for (int i = 0; i < table.count(); ++i)
        QCOMPARE(table.entry(i).kind, int(TK_SYMBOL));
}

// 250 names are added to a table of capacity 200. Only 199 entries are counted, at indices 0 to
// 198, and addKeywordList returns 198. Each later name lands in slot 199, which ends up holding
// k249.
void TestPmKeywordTable::capacity()
{
    QStringList names;
    // Zero-padding to three digits makes the names k000 to k249, all four characters long.
    for (int i = 0; i < 250; ++i)
        names << QStringLiteral("k%1").arg(i, 3, 10, QLatin1Char('0'));
    PmKeywordTable table;
    QCOMPARE(table.capacity(), 200);
    QCOMPARE(table.addKeywordList(names.join(QLatin1Char(',')), TK_UNIT, false), 198);
    QCOMPARE(table.count(), 199);
    QCOMPARE(table.entry(198).match, QStringLiteral("k198"));
    // The uncounted last slot holds the last entry added and takes part in no lookup.
    QCOMPARE(table.entry(199).match, QStringLiteral("k249"));
    QCOMPARE(table.matchKeyword(u"k249"), -1);
    // matchKeyword returns the index of the last matched character, so the four-character "k198"
    // gives 3.
    QCOMPARE(table.matchKeyword(u"k198"), 3);
    // Indices outside the table give an empty entry rather than failing.
    QCOMPARE(table.entry(200).match, QString());
    QCOMPARE(table.entry(-1).match, QString());

    // clear() resets the count, so earlier entries no longer match.
    table.clear();
    QCOMPARE(table.count(), 0);
    QCOMPARE(table.matchKeyword(u"k000"), -1);
}

// The rows cover mixed lengths, equal-length ties, input already in order, rising lengths with
// empty strings, and one or no entries.
void TestPmKeywordTable::sortOrder_data()
{
    QTest::addColumn<QStringList>("matches");
    QTest::newRow("lengths") << QStringList{"a", "abc", "ab", "abcd", "b"};
    QTest::newRow("ties") << QStringList{"x1", "x2", "x3", "y", "z", "x4"};
    QTest::newRow("already sorted") << QStringList{"abcd", "abc", "ab", "a"};
    QTest::newRow("rising") << QStringList{"", "a", "ab", "abc", "", "q"};
    QTest::newRow("one") << QStringList{"only"};
    QTest::newRow("none") << QStringList{};
}

// Entries are added one at a time with addKeyword. After each sort, the table's order is compared
// with referenceSort applied to the same sequence.
void TestPmKeywordTable::sortOrder()
{
    QFETCH(QStringList, matches);
    PmKeywordTable table;
    std::vector<QString> reference;
    for (const QString &m : matches) {
        table.addKeyword({m, QString(), TK_RAW});
        reference.push_back(m);
    }
    // Twice: a second sort reverses ties again, as the exchange sort does.
    for (int round = 0; round < 2; ++round) {
        table.sortKeywordTable();
        referenceSort(reference);
        QStringList sorted;
        for (int i = 0; i < table.count(); ++i)
            sorted << table.entry(i).match;
        QCOMPARE(sorted, QStringList(reference.begin(), reference.end()));
    }
}

// Both lists define "ab". The three entries are all two characters long, and the exchange sort
// leaves the second list's "ab" ahead of the first's, so it is the one taken: kind TK_GREEK and
// code 66, "B".
void TestPmKeywordTable::laterListWins()
{
    PmKeywordTable table;
    table.addKeywordList(QStringLiteral("ab,65"), TK_SYMBOL, true);
    table.addKeywordList(QStringLiteral("cd,67,ab,66"), TK_GREEK, true);
    table.sortKeywordTable();
    QString text = QStringLiteral("abx");
    const PmKeyword keyword = table.takeKeyword(text);
    QCOMPARE(keyword.kind, int(TK_GREEK));
    QCOMPARE(keyword.replacement, QStringLiteral("B"));

    // With the plus-minus keyword on, "+-" from the fixed pair wins over the symbol list.
    PmOptions options;
    // This puts a "+-" entry into the symbol list, which then competes with the fixed plus-minus
    // pair that fillKeywordTables adds.
    options.symbolList = QStringLiteral("+-,8723");
    PmKeywordTables tables;
    fillKeywordTables(tables, options);
    QString plusMinus = QStringLiteral("+-1");
    const PmKeyword fixed = tables.mainTable.takeKeyword(plusMinus);
    QCOMPARE(fixed.kind, int(TK_RAW));
    QCOMPARE(fixed.replacement, ch(0xB1));
}

// Checks that a default fill leaves the main table sorted by non-increasing length, so a longer
// keyword such as "sin-1" is tried before "sin".
void TestPmKeywordTable::defaultMainOrder()
{
    PmKeywordTables tables;
    fillKeywordTables(tables, PmOptions());
    QStringList order;
    for (int i = 0; i < tables.mainTable.count(); ++i)
        order << tables.mainTable.entry(i).match;
    QVERIFY(order.indexOf(QStringLiteral("sqrt")) >= 0);
    QVERIFY(order.indexOf(QStringLiteral("sqrt")) < order.indexOf(QStringLiteral("sr")));
    QVERIFY(order.indexOf(QStringLiteral("sin-1")) >= 0);
    QVERIFY(order.indexOf(QStringLiteral("sin-1")) < order.indexOf(QStringLiteral("sin")));
    for (int i = 1; i < order.size(); ++i)
        QVERIFY(order[i - 1].size() >= order[i].size());
}

// The last column is the index of the last matched character, or -1 when nothing matches. For
// "sinx" with sin and sinh sorted, sinh fails at 'x' and sin matches, giving 2.
void TestPmKeywordTable::matchKeyword_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("last");
    QTest::newRow("sin in sinx") << "sin,sinh" << true << "sinx" << 2;
    QTest::newRow("sinh in sinhx") << "sin,sinh" << true << "sinhx" << 3;
    // Unsorted, "sin" comes first in table order and already matches "sinhx", so the first match
    // wins, not the longest.
    QTest::newRow("table order when unsorted") << "sin,sinh" << false << "sinhx" << 2;
    QTest::newRow("only at the start") << "sin,sinh" << true << "xsin" << -1;
    QTest::newRow("case-sensitive") << "sin,sinh" << true << "Sin" << -1;
    QTest::newRow("empty text") << "sin,sinh" << true << "" << -1;
    QTest::newRow("text shorter than keyword") << "sinh" << true << "si" << -1;
    // "," gives two empty names, and an empty match is never reported as a match.
    QTest::newRow("empty match never matches") << "," << true << "abc" << -1;
    // ",ab," gives "", "ab" and "": the empty entries are passed over and "ab" matches "abc",
    // giving 1.
    QTest::newRow("empty match before a keyword") << ",ab," << false << "abc" << 1;
    // Keywords starting beyond ASCII share one list: the first character still counts.
    QTest::newRow("other first character") << ch(0x3B1) << true << ch(0x3B8) + "x" << -1;
    // The entries are "αbc" and "θb"; only "θb" starts the text "θbc", so the result is 1.
    QTest::newRow("other first characters")
        << ch(0x3B1) + "bc," + ch(0x3B8) + "b" << false << ch(0x3B8) + "bc" << 1;
}

void TestPmKeywordTable::matchKeyword()
{
    QFETCH(QString, list);
    QFETCH(bool, sorted);
    QFETCH(QString, text);
    QFETCH(int, last);
    // Name mode, so every entry has an empty replacement and only the match index is checked.
    PmKeywordTable table = tableOf(list, false);
    if (sorted)
        table.sortKeywordTable();
    QCOMPARE(table.matchKeyword(text), last);
    // The tokenizer asks about the rest of a text from each position.
    const QString padded = QStringLiteral("__") + text;
    QCOMPARE(table.matchKeyword(QStringView(padded).mid(2)), last);
}

// "matched" is what the text holds after takeKeyword: it is cut down to the matched keyword, or
// left whole when nothing matches.
void TestPmKeywordTable::takeKeyword_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("matched");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("pair") << "pi,960,pid,65" << "pix" << "pi" << ch(0x3C0);
    QTest::newRow("longest after sorting") << "pi,960,pid,65" << "pidx" << "pid" << "A";
    QTest::newRow("none") << "pi,960" << "xpi" << "xpi" << "";
    // The list gives the pairs ("", "B") and ("q", "C"); the empty match is skipped and "q" gives
    // "C".
    QTest::newRow("empty match skipped") << ",66,q,67" << "qq" << "q" << "C";
    QTest::newRow("only an empty match") << ",66" << "qq" << "qq" << "";
}

void TestPmKeywordTable::takeKeyword()
{
    QFETCH(QString, list);
    QFETCH(QString, text);
    QFETCH(QString, matched);
    QFETCH(QString, replacement);
    PmKeywordTable table;
    table.addKeywordList(list, TK_GREEK, true);
    table.sortKeywordTable();
    // Computed before takeKeyword, because that call rewrites the text.
    const bool found = table.matchKeyword(text) >= 0;
    const PmKeyword keyword = table.takeKeyword(text);
    QCOMPARE(text, matched);
    QCOMPARE(keyword.replacement, replacement);
    // When nothing matches, the returned keyword has kind 0 and an empty match and replacement.
    QCOMPARE(keyword.kind, found ? int(TK_GREEK) : 0);
    QCOMPARE(keyword.match, found ? matched : QString());
}

// The global function is called with "::" because this slot has the same name. Each character gets
// the guard character placed before it, and an empty string stays empty.
void TestPmKeywordTable::protectText()
{
    const QString guard = ch(pmGuardChar);
    QCOMPARE(::protectText(QStringLiteral("ab")), guard + "a" + guard + "b");
    QCOMPARE(::protectText(QString()), QString());
}

// Each macro list ends with '%', which leaves an empty trailing item; as an unpaired item it is
// dropped.
void TestPmKeywordTable::expandMacros_data()
{
    QTest::addColumn<QString>("macros");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString g = ch(pmGuardChar);
    QTest::newRow("code point") << "deg%176%" << "30deg" << "30" + ch(0xB0);
    QTest::newRow("every occurrence") << "qf%x=1%" << "qf+qf" << "x=1+x=1";
    // With an empty expansion, the name stays in the text in guarded form, as protectText would
    // write it.
    QTest::newRow("empty expansion guards the name") << "ab%%" << "xaby" << "x" + g + "a" + g + "by";
    // "a" expands to "aa" once: the inserted text is not searched again, so the expansion cannot
    // feed itself.
    QTest::newRow("no rescan of an expansion") << "a%aa%" << "a" << "aa";
    QTest::newRow("case-sensitive") << "qf%x%" << "QF" << "QF";
    // "%abc%q%r%" gives the pairs ("", "abc") and ("q", "r"); the pair with the empty name is
    // never applied.
    QTest::newRow("empty name is skipped") << "%abc%q%r%" << "xyq" << "xyr";
    QTest::newRow("empty table") << "" << "qf" << "qf";
    QTest::newRow("shrinking") << "long%s%" << "longlong" << "ss";
}

// The table is sorted before expanding, as in the other longest-match tests.
void TestPmKeywordTable::expandMacros()
{
    QFETCH(QString, macros);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    PmKeywordTable table = tableOf(macros, true, QLatin1Char('%'));
    table.sortKeywordTable();
    table.expandMacros(text);
    QCOMPARE(text, expected);
}

void TestPmKeywordTable::expansionCap()
{
    // A 10 000-character macro typed 1 000 times would grow the text to ten million characters.
    const QString expansion(10000, QLatin1Char('z'));
    PmKeywordTable table = tableOf(QStringLiteral("mac%") + expansion + QLatin1Char('%'), true,
                                   QLatin1Char('%'));
    // expansionGrowth is the replacement length minus the match length, here 10000 - 3 = 9997 for
    // the name "mac".
    QCOMPARE(expansionGrowth(table.entry(0)), 10000 - 3);

    QString typed;
    for (int i = 0; i < 1000; ++i)
        typed += QStringLiteral("mac ");
    QString text = typed;
    table.expandMacros(text);
    // Expansion stops once another 9997-character growth would exceed pmExpansionCap, so only this
    // many of the 1000 occurrences are expanded.
    const int expanded = pmExpansionCap / (10000 - 3);
    QVERIFY(text.size() <= typed.size() + pmExpansionCap);
    QCOMPARE(text.count(expansion), expanded);
    QCOMPARE(text.count(QStringLiteral("mac ")), 1000 - expanded);
    // Occurrences are expanded from the start of the text, so the expanded ones come first and the
    // untouched ones are at the end.
    QVERIFY(text.startsWith(expansion + QLatin1Char(' ')));
    QVERIFY(text.endsWith(QStringLiteral("mac ")));

    // One budget shared by several texts.
    int budget = pmExpansionCap;
    QString first = typed;
    QString second = typed;
    table.expandMacros(first, budget);
    table.expandMacros(second, budget);
    QCOMPARE(first, text);
    QCOMPARE(second, typed);
    // What remains is never negative and is less than one expansion's growth.
    QVERIFY(budget >= 0 && budget < 10000);

    // Guards count as growth as well, so a long list of repeated names cannot multiply a text.
    QStringList same;
    for (int i = 0; i < 150; ++i)
        same << QStringLiteral("L");
    // 150 identical names with empty replacements; an empty-expansion hit turns "L" into guard
    // plus "L", a growth of one, and the cap still bounds the total.
    PmKeywordTable guards = tableOf(same.join(QLatin1Char(',')), false);
    QString many(5000, QLatin1Char('L'));
    guards.expandMacros(many);
    QVERIFY(many.size() <= 5000 + pmExpansionCap);
}

// The logic list pairs each fixed name with the matching option in the order and, or, imp, not,
// qed, iff, nor. An unset option leaves an empty partner.
void TestPmKeywordTable::logicKeywords()
{
    PmOptions options;
    QCOMPARE(logicKeywordList(options),
             QStringLiteral("_and,,_or,,_imp,,_not,,_qed,,_iff,,_nor,"));
    options.logicAnd = QStringLiteral("8226");
    options.logicOr = QStringLiteral("8744");
    options.logicImplies = QStringLiteral("8835");
    options.logicIff = QStringLiteral("8801");
    options.logicNot = QStringLiteral("126");
    options.logicNor = QStringLiteral("8711");
    options.logicQed = QStringLiteral("8756");
    QCOMPARE(logicKeywordList(options),
             QStringLiteral("_and,8226,_or,8744,_imp,8835,_not,126,_qed,8756,_iff,8801,_nor,8711"));
    PmKeywordTables tables;
    fillKeywordTables(tables, options);
    // 8835 is 0x2283, so after the fill, "_imp" takes that character with kind TK_UNBOLDSYMBOL.
    QString text = QStringLiteral("_imp");
    const PmKeyword keyword = tables.mainTable.takeKeyword(text);
    QCOMPARE(keyword.kind, int(TK_UNBOLDSYMBOL));
    QCOMPARE(keyword.replacement, ch(0x2283));
}

// Each row names one table from a default fill, a text, the prefix expected to be taken, and the
// kind and replacement of that entry.
void TestPmKeywordTable::defaultTables_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("matched");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("sqrt before sr") << "main" << "sqrt(x)" << "sqrt" << int(TK_SQRT) << "";
    QTest::newRow("sr") << "main" << "sr(x)" << "sr" << int(TK_SQRT) << "";
    QTest::newRow("sin-1 before sin") << "main" << "sin-1x" << "sin-1" << int(TK_ARCSINCOSTAN) << "";
    QTest::newRow("sin") << "main" << "sinx" << "sin" << int(TK_FUNCTION) << "";
    QTest::newRow("cosh over cos") << "main" << "coshx" << "cosh" << int(TK_FUNCTION) << "";
    QTest::newRow("root") << "main" << "root" << "root" << int(TK_ROOT) << "";
    QTest::newRow("arc") << "main" << "arcAB" << "arc" << int(TK_ARC) << "";
    QTest::newRow("div") << "main" << "div" << "div" << int(TK_LONGDIV) << "";
    QTest::newRow("pi") << "main" << "pi" << "pi" << int(TK_GREEK) << ch(0x3C0);
    QTest::newRow("capital sigma") << "main" << "SI" << "SI" << int(TK_GREEK) << ch(0x3A3);
    QTest::newRow("<=> over <=") << "main" << "<=>" << "<=>" << int(TK_SPACEDSYMBOL) << ch(0x21D4);
    QTest::newRow(">=") << "main" << ">=" << ">=" << int(TK_SPACEDSYMBOL) << ch(0x2265);
    // The keyword includes the space, so "/ 2" gives "/ " and leaves the "2".
    QTest::newRow("division sign") << "main" << "/ 2" << "/ " << int(TK_SPACEDSYMBOL) << ch(0xF7);
    QTest::newRow("nabla") << "main" << "nabla" << "nabla" << int(TK_SYMBOL) << ch(0x2207);
    QTest::newRow("CC") << "main" << "CC" << "CC" << int(TK_DOUBLESTRUCK) << ch(0x2102);
    QTest::newRow("el") << "main" << "el" << "el" << int(TK_MTEXTRASYMBOL) << ch(0x2113);
    QTest::newRow("backtick") << "main" << "`" << "`" << int(TK_UNBOLDSYMBOL) << ch(0xB0);
    QTest::newRow("ring") << "main" << "o" << "o" << int(TK_UNBOLDSYMBOL) << ch(0x2218);
    // With no logic symbols set, the logic entries exist but have empty replacements.
    QTest::newRow("logic without symbols") << "main" << "_and" << "_and" << int(TK_UNBOLDSYMBOL) << "";
    QTest::newRow("tick") << "main" << "ck" << "ck" << int(TK_WDSYMBOL) << ch(0x2713);
    QTest::newRow("unit") << "main" << "mL" << "mL" << int(TK_UNIT) << "";
    QTest::newRow("big operator") << "main" << "sum" << "sum" << int(TK_CODEDRAW2) << "";
    QTest::newRow("modifier") << "main" << "^^" << "^^" << int(TK_MODIFIER) << "";
    QTest::newRow("plus-minus") << "main" << "+-" << "+-" << int(TK_RAW) << ch(0xB1);
    QTest::newRow("minus-plus") << "main" << "-+" << "-+" << int(TK_MTEXTRASYMBOL) << ch(0x2213);
    QTest::newRow("open bar") << "main" << "|[" << "|[" << int(TK_OPEN) << "";
    QTest::newRow("close bar") << "main" << "|]" << "|]" << int(TK_CLOSE) << "";
    QTest::newRow("no space") << "main" << "!!" << "!!" << int(TK_NOSPACE) << "";
    QTest::newRow("spaced colon") << "main" << " :" << " :" << int(TK_SPACEDCOLON) << " :";
    QTest::newRow("quadratic macro") << "macro" << "qf" << "qf" << int(TK_RAW)
                                     << "x=(-b+-sr(b2-4ac))/2a";
    QTest::newRow("pv20 over nothing") << "macro" << "pv20" << "pv20" << int(TK_RAW)
                                       << "3.14159265358979323846";
    QTest::newRow("abbreviation") << "abbreviation" << "xxx" << "xxx" << int(TK_RAW) << "x3";
    QTest::newRow("angstrom") << "abbreviation" << "au" << "au" << int(TK_RAW) << ch(0xC5);
    QTest::newRow("arrow") << "arrow" << "-->" << "-->" << int(TK_IVRIGHT) << "";
    QTest::newRow("both arrow") << "arrow" << "<->" << "<->" << int(TK_IVBOTH) << "";
    QTest::newRow("equation number") << "number" << "(1)" << "(1)" << int(TK_EQUATIONNUMBER)
                                     << ch(0x2460);
}

// Besides the row's lookup, it checks the size of every default table; the main table must stay
// under the 199 counted entries a table can hold.
void TestPmKeywordTable::defaultTables()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(QString, matched);
    QFETCH(int, kind);
    QFETCH(QString, replacement);
    PmKeywordTables tables;
    fillKeywordTables(tables, PmOptions());
    QCOMPARE(tables.macroTable.count(), 3);
    QCOMPARE(tables.abbreviationTable.count(), 11);
    QCOMPARE(tables.arrowTable.count(), 3);
    QCOMPARE(tables.equationNumberTable.count(), 10);
    QCOMPARE(tables.extraTable.count(), 0);
    QVERIFY(tables.mainTable.count() < 199);

    // Any name not listed earlier falls through to the equation-number table.
    const PmKeywordTable &t = table == QLatin1String("main")           ? tables.mainTable
                              : table == QLatin1String("macro")        ? tables.macroTable
                              : table == QLatin1String("abbreviation") ? tables.abbreviationTable
                              : table == QLatin1String("arrow")        ? tables.arrowTable
                                                                       : tables.equationNumberTable;
    // matchKeyword reports the index of the last matched character, which is the matched length
    // minus one.
    QCOMPARE(t.matchKeyword(text), int(matched.size()) - 1);
    const PmKeyword keyword = t.takeKeyword(text);
    QCOMPARE(text, matched);
    QCOMPARE(keyword.kind, kind);
    QCOMPARE(keyword.replacement, replacement);
}

void TestPmKeywordTable::optionSwitches_data()
{
    QTest::addColumn<QString>("switchedOff");
    QTest::addColumn<QString>("text");
    QTest::newRow("arc") << "useArcKeyword" << "arc";
    QTest::newRow("div") << "useLongDivision" << "div";
    QTest::newRow("plus-minus") << "usePlusMinusKeyword" << "+-";
}

// Turns off exactly one option per row. It then checks that the keyword exists after a default
// fill, and that a refill with the changed options removes just that one entry.
void TestPmKeywordTable::optionSwitches()
{
    QFETCH(QString, switchedOff);
    QFETCH(QString, text);
    PmOptions options;
    if (switchedOff == QLatin1String("useArcKeyword"))
        options.useArcKeyword = false;
    else if (switchedOff == QLatin1String("useLongDivision"))
        options.useLongDivision = false;
    else
        options.usePlusMinusKeyword = false;
    PmKeywordTables tables;
    // The first fill uses defaults, not the changed options, so the keyword is present before the
    // refill.
    fillKeywordTables(tables, PmOptions());
    QVERIFY(tables.mainTable.matchKeyword(text) >= 0);
    const int before = tables.mainTable.count();
    // Refilling empties the tables first.
    fillKeywordTables(tables, options);
    QCOMPARE(tables.mainTable.matchKeyword(text), -1);
    QCOMPARE(tables.mainTable.count(), before - 1);
}

void TestPmKeywordTable::plainMode()
{
    PmOptions options;
    options.plainMode = true;
    PmKeywordTables fresh;
    fillKeywordTables(fresh, options);
    const int greek = fresh.mainTable.count();
    // A list of n pairs has 2n - 1 commas, so commas / 2 + 1 gives n: "a,1,b,2" has 3 commas, and
    // 3 / 2 + 1 = 2.
    QCOMPARE(greek, options.greekList.count(QLatin1Char(',')) / 2 + 1);
    QCOMPARE(fresh.macroTable.count(), 0);
    // A fresh plain fill holds only the Greek list, so "sqrt" is absent while "pi" matches, giving
    // 1.
    QCOMPARE(fresh.mainTable.matchKeyword(u"sqrtx"), -1);
    QCOMPARE(fresh.mainTable.matchKeyword(u"pix"), 1);

    // Plain mode adds the Greek letters to what the main table holds, up to its limit.
    PmKeywordTables used;
    fillKeywordTables(used, PmOptions());
    const int full = used.mainTable.count();
    // Unlike a normal fill, this leaves the existing tables in place. The Greek entries are added
    // to the main table's count up to 199, the macros stay, and "sqrt" still matches.
    fillKeywordTables(used, options);
    QCOMPARE(used.mainTable.count(), qMin(full + greek, 199));
    QCOMPARE(used.macroTable.count(), 3);
    QCOMPARE(used.mainTable.matchKeyword(u"sqrtx"), 3);
}

PM_TEST_MAIN(TestPmKeywordTable)
#include "tst_pmkeywordtable.moc"
