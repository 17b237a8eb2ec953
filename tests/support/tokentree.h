#ifndef TOKENTREE_H
#define TOKENTREE_H

// The one notation of a token tree for the equation tests, read (hand-built trees for the
// writer tests) and printed (what a parse built), so that a table row can hold a whole tree:
//
//   row   := token (' ' token)*
//   token := KIND ['/' run] ['@' modifier] ['=' source] [':' text]
//            ['{' row '}' ['{' row '}' ['{' row '}']]]
//          | "NULL"
//
// KIND is a kind name without "TK_" (NUMBER, POWER, BRACKETS, ..., KIND57, KIND58), "KIND<n>"
// or a number (for kinds without a name or out of range). The source is the keyword as typed
// when a keyword was replaced. The braces fill the first, second and third child lists; "{}" is
// an empty list. Source and text run to the next unescaped space or brace (the source also to a
// ':'); a backslash takes the next character as it is. "NULL" is a missing token. Examples:
//
//   "VARIABLE:x POWER{NUMBER:2}"                       x squared
//   "BRACKETS:(,){NUMBER:1 ADD:+ NUMBER:2}"            (1+2)
//   "BRACKETS@4{VARIABLE:x}{NUMBER:2 NUMBER:1}"        a barred group with both scripts
//   "QUOTED:\"<img\\ src=x>\""                         a quoted text holding a space
//   "VARIABLE/0:x"                                     x in formatted run 0
//   "GREEK=pi:\u03c0"                                  pi typed, shown as the Greek letter
//
// print() writes a tree in the same form: the run only when it is not -1 (none), the modifier
// only when it is not 0, source and text only when not empty, and empty child lists only in
// front of a filled one. Child lists below the nesting limit, which no walk of the engine
// reaches, print as "{...}"; such a cut tree does not read back.

#include "pmengine.h"
#include "pmnesting.h"
#include "pmoptions.h"
#include "pmtoken.h"
#include "pmtokenfactory.h"

#include <QString>
#include <QStringList>

namespace tokentree {

constexpr const char *kindNames[] = {
    "ERROR", "NUMBER", "POWER", "FUNCTION", "ARCSINCOSTAN", "SQRT", "ROOT", "ROOTBASE",
    "CODEDRAW2", "SEPARATOR", "UNIT", "SYMBOL", "SPACEDSYMBOL", "GREEK", "MODIFIER", "ADD",
    "SUBTRACT", "DIVIDE", "MULTIPLY", "RAW", "QUOTED", "SPACE", "NOSPACE", "OPEN", "CLOSE",
    "OPENLOGICAL", "CLOSELOGICAL", "VARIABLE", "SUBSCRIPT", "ABVECTOR", "EQUAL", "LCVECTOR",
    "BRACKETS", "FRACTION", "COLUMN", "PARAMETER", "IVRIGHT", "IVLEFT", "IVBOTH", "GREATER",
    "LESS", "DEGREE", "TAB", "MATRIX", "ABS", "ARC", "LONGDIV", "PERMUTATION", "COMBINATION",
    "WHOLENUMBER", "WDSYMBOL", "DELTA", "SMALLFRACTION", "UNBOLDSYMBOL", "EQUATIONMARKER",
    "DOUBLESTRUCK", "MTEXTRASYMBOL", "KIND57", "KIND58", "EQUATIONNUMBER"};
constexpr int kindNameCount = int(sizeof kindNames / sizeof *kindNames);

// The name of a kind without "TK_"; "KIND<n>" out of range.
inline QString kindName(int kind)
{
    if (kind < 0 || kind >= kindNameCount)
        return QStringLiteral("KIND%1").arg(kind);
    return QString::fromLatin1(kindNames[kind]);
}

inline int kindFromName(const QString &name)
{
    for (int kind = 0; kind < kindNameCount; ++kind) {
        if (name == QLatin1String(kindNames[kind]))
            return kind;
    }
    bool ok = false;
    const int kind = name.startsWith(QLatin1String("KIND")) ? name.mid(4).toInt(&ok)
                                                             : name.toInt(&ok);
    if (!ok)
        qFatal("tokentree: unknown kind %s", qPrintable(name));
    return kind;
}

class Reader
{
public:
    Reader(const QString &text, PmTokenFactory &factory)
        : m_text(text)
        , m_factory(factory)
    {
    }

    // Reads a row up to the end of the text or an unmatched '}'.
    void readRow(PmTokenList &row)
    {
        while (m_at < m_text.size() && peek() != QLatin1Char('}')) {
            if (peek() == QLatin1Char(' ')) {
                ++m_at;
                continue;
            }
            row.tokens.append(readToken());
        }
    }

    void expectEnd() const
    {
        if (m_at != m_text.size())
            qFatal("tokentree: stray text at %d in %s", m_at, qPrintable(m_text));
    }

private:
    QChar peek() const { return m_at < m_text.size() ? m_text.at(m_at) : QChar(); }

    QString readWord()
    {
        QString word;
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            if (c == QLatin1Char('\\') && m_at + 1 < m_text.size()) {
                word += m_text.at(m_at + 1);
                m_at += 2;
                continue;
            }
            if (c == QLatin1Char(' ') || c == QLatin1Char('{') || c == QLatin1Char('}')
                || c == QLatin1Char(':') || c == QLatin1Char('/') || c == QLatin1Char('@')
                || c == QLatin1Char('='))
                break;
            word += c;
            ++m_at;
        }
        return word;
    }

    // The text up to an unescaped space or brace, or also ':' for a source.
    QString readText(bool source = false)
    {
        QString text;
        while (m_at < m_text.size()) {
            const QChar c = m_text.at(m_at);
            if (c == QLatin1Char('\\') && m_at + 1 < m_text.size()) {
                text += m_text.at(m_at + 1);
                m_at += 2;
                continue;
            }
            if (c == QLatin1Char(' ') || c == QLatin1Char('{') || c == QLatin1Char('}')
                || (source && c == QLatin1Char(':')))
                break;
            text += c;
            ++m_at;
        }
        return text;
    }

    PmToken *readToken()
    {
        const QString kind = readWord();
        if (kind == QLatin1String("NULL"))
            return nullptr;
        PmToken *token = m_factory.createToken(kindFromName(kind));
        if (peek() == QLatin1Char('/')) {
            ++m_at;
            token->runIndex = readWord().toInt();
        }
        if (peek() == QLatin1Char('@')) {
            ++m_at;
            token->modifier = readWord().toInt();
        }
        if (peek() == QLatin1Char('=')) {
            ++m_at;
            token->sourceText = readText(true);
        }
        if (peek() == QLatin1Char(':')) {
            ++m_at;
            token->setText(readText());
        }
        PmTokenList *lists[] = {&token->firstList, &token->secondList, &token->thirdList};
        for (PmTokenList *list : lists) {
            if (peek() != QLatin1Char('{'))
                break;
            ++m_at;
            if (m_text.midRef(m_at).startsWith(QLatin1String("...}")))
                qFatal("tokentree: a tree cut at the nesting limit does not read back: %s",
                       qPrintable(m_text));
            readRow(*list);
            if (peek() != QLatin1Char('}'))
                qFatal("tokentree: missing '}' in %s", qPrintable(m_text));
            ++m_at;
        }
        return token;
    }

    const QString m_text;
    PmTokenFactory &m_factory;
    int m_at = 0;
};

// Fills `row` with the tokens of `text`, made by `factory`.
inline void build(PmTokenList &row, const QString &text, PmTokenFactory &factory)
{
    Reader reader(text, factory);
    reader.readRow(row);
    reader.expectEnd();
}

inline QString print(const PmTokenList &row, int level = 0);

// A text with the characters that end it escaped; a source is also ended by ':'.
inline QString escaped(const QString &text, bool source = false)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('{') || c == QLatin1Char('}')
            || c == QLatin1Char('\\') || (source && c == QLatin1Char(':')))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

inline QString printToken(const PmToken &token, int level)
{
    // A kind beyond the names is written as its number, which reads back.
    QString out = token.kind >= 0 && token.kind < kindNameCount ? kindName(token.kind)
                                                                : QString::number(token.kind);
    if (token.runIndex != -1)
        out += QLatin1Char('/') + QString::number(token.runIndex);
    if (token.modifier != 0)
        out += QLatin1Char('@') + QString::number(token.modifier);
    if (!token.sourceText.isEmpty())
        out += QLatin1Char('=') + escaped(token.sourceText, true);
    if (!token.text().isEmpty())
        out += QLatin1Char(':') + escaped(token.text());
    const PmTokenList *lists[3] = {&token.firstList, &token.secondList, &token.thirdList};
    int used = 3;
    while (used > 0 && lists[used - 1]->isEmpty())
        --used;
    // Below the nesting limit the engine reads no deeper, and neither does this.
    if (used > 0 && level >= PmNestingLimit)
        return out + QStringLiteral("{...}");
    for (int i = 0; i < used; ++i)
        out += QLatin1Char('{') + print(*lists[i], level + 1) + QLatin1Char('}');
    return out;
}

// A token at nesting level `level` in the notation above; "NULL" for none.
inline QString printToken(const PmToken *token, int level = 0)
{
    return token ? printToken(*token, level) : QStringLiteral("NULL");
}

// The tree of row in the notation above.
inline QString print(const PmTokenList &row, int level)
{
    QStringList parts;
    for (const PmToken *token : row.tokens)
        parts << printToken(token, level);
    return parts.join(QLatin1Char(' '));
}

// Calls visit(token) for every token of the tree, down to the nesting limit.
template <typename Visit>
void forEachToken(const PmTokenList &row, Visit visit, int level = 0)
{
    for (const PmToken *token : row.tokens) {
        visit(token);
        if (!token || level >= PmNestingLimit)
            continue;
        for (const PmTokenList *list : {&token->firstList, &token->secondList, &token->thirdList})
            forEachToken(*list, visit, level + 1);
    }
}

// Replaces the engine's tree by the tokens of `text`, as a parse would leave it.
inline void setTree(PmEngine &engine, const QString &text)
{
    engine.rootRow.tokens.clear();
    engine.factory.clear();
    build(engine.rootRow, text, engine.factory);
}

// Sets the writer options named in `settings`, such as "DoubleCaps=2 IntegralStyle=7".
inline void setOptions(PmOptions &options, const QString &settings)
{
    const QStringList items = settings.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QString name = item.section(QLatin1Char('='), 0, 0);
        const int value = item.section(QLatin1Char('='), 1).toInt();
        if (name == QLatin1String("DoubleCaps"))
            options.DoubleCaps = value;
        else if (name == QLatin1String("DisplayVect"))
            options.DisplayVect = value;
        else if (name == QLatin1String("IntegralStyle"))
            options.IntegralStyle = value;
        else if (name == QLatin1String("PermCombStyle"))
            options.PermCombStyle = value;
        else if (name == QLatin1String("MultiplyStyle"))
            options.MultiplyStyle = value;
        else
            qFatal("tokentree: unknown option %s", qPrintable(name));
    }
}

} // namespace tokentree

#endif
