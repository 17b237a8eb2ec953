// Arbitrary text as keyword lists (documents carry their own macro and unit lists) and as the
// typed text that the tables are applied to: nothing crashes, a table never counts more than
// 199 entries, no replacement is a lone surrogate, lookups agree, and expansion stays capped.

#include "pmkeywordtable.h"
#include "pmoptions.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkTable(const PmKeywordTable &table)
{
    check(table.count() >= 0 && table.count() < table.capacity());
    for (int i = 0; i < table.count(); ++i) {
        const QString &replacement = table.entry(i).replacement;
        check(!(replacement.size() == 1 && replacement.at(0).isSurrogate()));
    }
}

void applyTable(const PmKeywordTable &table, const QString &text)
{
    for (int p = 0; p < text.size(); ++p) {
        const int last = table.matchKeyword(QStringView(text).mid(p));
        QString rest = text.mid(p);
        const PmKeyword keyword = table.takeKeyword(rest);
        check(last < 0 ? keyword.match.isEmpty() : keyword.match.size() == last + 1);
        check(last < 0 || rest == keyword.match);
    }
    QString expanded = text;
    int budget = pmExpansionCap;
    table.expandMacros(expanded, budget);
    check(budget >= 0 && expanded.size() <= text.size() + pmExpansionCap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString all = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    // The first line is the list, the rest the text the table is applied to.
    const int cut = all.indexOf(QLatin1Char('\n'));
    const QString list = cut < 0 ? all : all.left(cut);
    const QString text = cut < 0 ? QString() : all.mid(cut + 1);

    for (const QChar separator : {QLatin1Char(','), QLatin1Char('%')}) {
        for (const bool pairs : {true, false}) {
            PmKeywordTable table;
            table.addKeywordList(list, 0, pairs, separator);
            table.addKeywordList(list, 0, pairs, separator);
            checkTable(table);
            table.sortKeywordTable();
            checkTable(table);
            applyTable(table, text);
        }
    }

    PmOptions options;
    options.MacroList = list;
    options.UnitsList = list;
    options.logicAnd = list;
    PmKeywordTables tables;
    fillKeywordTables(tables, options);
    checkTable(tables.macroTable);
    checkTable(tables.mainTable);
    applyTable(tables.macroTable, text);
    applyTable(tables.mainTable, text);
    return 0;
}
