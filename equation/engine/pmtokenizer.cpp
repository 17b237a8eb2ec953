// The cutting passes that turn the root row's TK_RAW text into typed tokens.

#include "pmengine.h"

#include "pmtoken.h"
#include "rylocaleseparators.h"

#include <QStringView>

#include <algorithm>
#include <array>

// One place where a pass applies: characters start..end (inclusive) of a raw text become a token
// of `kind` whose text is `replacement` (source text `matched`), or those characters when there
// is no replacement.
struct PmEngine::Cut
{
    int start = 0;
    int end = 0;
    int kind = TK_RAW;
    QString replacement;
    QString matched;
};

namespace {

// Characters n of s from start. Most cuts are one ASCII character; their texts share one string
// each instead of allocating their own.
QString textOf(const QString &s, int start, int n)
{
    if (n == 1 && s.at(start).unicode() < 128) {
        static const std::array<QString, 128> ascii = [] {
            std::array<QString, 128> texts;
            for (size_t c = 0; c < texts.size(); ++c)
                texts[c] = QString(QChar(char16_t(c)));
            return texts;
        }();
        return ascii[s.at(start).unicode()];
    }
    return s.mid(start, n);
}

} // namespace

// The common frame of every cutting pass. Each TK_RAW token of the root row is searched from the
// left; at every place the finder reports, the text is cut into the part before it, the new
// token and the rest, and the search goes on in the rest. The new token is never searched again
// by the same pass, also when it is itself TK_RAW (a macro expansion). Empty TK_RAW tokens leave
// the row.
//
// The row is rebuilt in one sweep, so a long text with many hits costs time in proportion to its
// length, not to its length times the hits. find(s, from, cut) searches s from `from` on, where
// `from` is the start of the rest still to be searched.
template <typename Finder>
void PmEngine::cutRawTokens(Finder find)
{
    // Most passes cut nothing in most rows: the row is copied only from the first change on.
    QList<PmToken *> row;
    bool changed = false;
    const auto change = [this, &row, &changed](int before) {
        if (changed)
            return;
        changed = true;
        row.reserve(rootRow.size());
        for (int i = 0; i < before; ++i)
            row.append(rootRow.tokens.at(i));
    };
    const auto appendRaw = [this, &row](const QString &text) {
        if (text.isEmpty())
            return;
        PmToken *piece = factory.createToken(TK_RAW);
        piece->setText(text);
        row.append(piece);
    };

    for (int index = 0; index < rootRow.tokens.size(); ++index) {
        PmToken *token = rootRow.tokens.at(index);
        if (token->kind != TK_RAW) {
            if (changed)
                row.append(token);
            continue;
        }
        const QString s = token->text();
        int from = 0;
        bool cutAny = false;
        Cut cut;
        while (from < s.length() && find(s, from, cut)) {
            change(index);
            appendRaw(s.mid(from, cut.start - from));
            // As in PmTokenList::splitToken, the token itself becomes the first new token.
            PmToken *middle = cutAny ? factory.createToken(cut.kind) : token;
            if (cut.replacement.isEmpty())
                middle->setToken(cut.kind, textOf(s, cut.start, cut.end - cut.start + 1), QString(),
                                 0);
            else
                middle->setToken(cut.kind, cut.replacement, cut.matched, 0);
            row.append(middle);
            cutAny = true;
            from = cut.end + 1;
        }
        if (!cutAny) {
            if (s.isEmpty())
                change(index);
            else if (changed)
                row.append(token);
        } else {
            appendRaw(s.mid(from));
        }
    }
    if (changed)
        rootRow.tokens = row;
}

void PmEngine::cutQuotedSpans()
{
    cutRawTokens([](const QString &s, int from, Cut &cut) {
        const int open = s.indexOf(QLatin1Char('"'), from);
        if (open < 0)
            return false;
        const int close = s.indexOf(QLatin1Char('"'), open + 1);
        cut = Cut{open, close < 0 ? s.length() - 1 : close, TK_QUOTED, QString(), QString()};
        return true;
    });
}

void PmEngine::cutKeywords(const PmKeywordTable &table)
{
    cutKeywordTokens(table, false);
}

void PmEngine::cutWholeWordKeywords(const PmKeywordTable &table)
{
    cutKeywordTokens(table, true);
}

void PmEngine::cutKeywordTokens(const PmKeywordTable &table, bool wholeWord)
{
    // An empty table cuts nothing; the empty raw tokens it would drop go with the number cut,
    // which always runs, and no keyword cut reads them.
    if (table.count() == 0)
        return;
    const QChar space = QLatin1Char(' ');
    cutRawTokens([&](const QString &s, int from, Cut &cut) {
        for (int p = from; p < s.length(); ++p) {
            if (wholeWord && p > from && s.at(p - 1) != space)
                continue;
            const int found = table.matchIndex(QStringView(s).mid(p));
            if (found < 0)
                continue;
            // What takeKeyword would give for the matched text: the first entry whose match
            // begins it is the entry found.
            const PmKeyword &entry = table.entry(found);
            const int last = int(entry.match.size()) - 1;
            const int end = p + last;
            if (end >= s.length())
                continue; // a table never matches past the text; stay inside it regardless
            if (wholeWord && end + 1 < s.length() && s.at(end + 1) != space)
                continue;
            if (entry.match.isEmpty())
                continue; // an empty match would cut nothing, for ever
            const QString &matched = entry.match;
            const int growth = expansionGrowth(entry);
            if (growth > m_expansionBudget) {
                // Past the per-parse cap the keyword stays as typed, in a token of its own so
                // that no other keyword reaches across its edges.
                cut = Cut{p, end, TK_RAW, QString(), QString()};
            } else {
                m_expansionBudget -= growth;
                cut = Cut{p, end, entry.kind, entry.replacement, matched};
            }
            return true;
        }
        return false;
    });
}

void PmEngine::cutNumbers()
{
    const QChar point = RyLocaleSeparators().decimalPoint;
    const QChar fullStop = QLatin1Char('.');
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    cutRawTokens([&](const QString &s, int from, Cut &cut) {
        for (int p = from; p < s.length(); ++p) {
            if (!isDigit(s.at(p)) && s.at(p) != point)
                continue;
            // Digits and at most one decimal point; a second point ends the number.
            bool hasPoint = s.at(p) == point;
            int e = p;
            while (e + 1 < s.length()) {
                const QChar next = s.at(e + 1);
                if (isDigit(next)) {
                    ++e;
                } else if (next == point && !hasPoint) {
                    hasPoint = true;
                    ++e;
                } else {
                    break;
                }
            }
            // A trailing full stop ends a sentence rather than a number; a lone one is text.
            if (s.at(e) == fullStop && e > p)
                --e;
            cut = Cut{p, e, s.at(e) == fullStop ? int(TK_QUOTED) : int(TK_NUMBER), QString(),
                      QString()};
            return true;
        }
        return false;
    });
}

void PmEngine::cutCharacterClass(const QString &characters, int kind)
{
    cutCharacterClasses({{characters, kind}});
}

void PmEngine::cutCharacterClasses(const QVector<QPair<QString, int>> &classes)
{
    // Cutting single characters leaves the same row whether the classes are cut one pass
    // after another or all in one pass: each character of a class becomes a token of its own,
    // of the first class that has it, and what lies between stays raw text. One pass reads
    // the text once instead of once a class.
    std::array<int, 128> ascii;
    ascii.fill(-1);
    QVector<QPair<QChar, int>> others;
    for (const QPair<QString, int> &characterClass : classes) {
        for (const QChar c : characterClass.first) {
            if (c.unicode() < ascii.size()) {
                if (ascii[c.unicode()] < 0)
                    ascii[c.unicode()] = characterClass.second;
            } else if (std::none_of(others.cbegin(), others.cend(),
                                    [c](const QPair<QChar, int> &o) { return o.first == c; })) {
                others.append({c, characterClass.second});
            }
        }
    }
    const auto kindOf = [&](QChar c) {
        if (c.unicode() < ascii.size())
            return ascii[c.unicode()];
        for (const QPair<QChar, int> &o : qAsConst(others)) {
            if (o.first == c)
                return o.second;
        }
        return -1;
    };
    cutRawTokens([&](const QString &s, int from, Cut &cut) {
        const QChar *text = s.constData();
        for (int p = from; p < s.length(); ++p) {
            const int kind = kindOf(text[p]);
            if (kind >= 0) {
                cut = Cut{p, p, kind, QString(), QString()};
                return true;
            }
        }
        return false;
    });
}
