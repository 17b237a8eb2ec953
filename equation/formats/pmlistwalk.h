#ifndef PMLISTWALK_H
#define PMLISTWALK_H

#include <QString>

#include "pmnesting.h"
#include "pmtoken.h"
#include "pmtokenkind.h"
#include "pmtokenlist.h"

// Where a token stands in the list being walked, for the one-token writer.
struct PmListStep
{
    // No token stands before it in its list (skipped TK_NOSPACE tokens do not count).
    bool first = true;
    // Kind of the token walked just before it; TK_ERROR when it is first. TK_NOSPACE tokens are
    // passed over and leave it unchanged.
    int previousKind = TK_ERROR;

    // A power or subscript has no base of its own when it is first in its list or directly
    // follows a script of its own kind: "x^(2)^(3)" and "x_1_2" parse to two scripts of one
    // kind in a row, and the second one's previous output is empty. Formats that reject an empty
    // base (LaTeX: "Double superscript") write an empty group there. {x}_{1}^{2} is not affected.
    bool lacksBase(int scriptKind) const { return first || previousKind == scriptKind; }
};

// The list walk shared by the four equation writers, written once. A writer derives from
// PmListWalk<Writer> (CRTP) and provides
//
//     QString writeToken(const PmToken &token, const QString &previous, bool &consumed,
//                        const PmListStep &step);
//
// which writes one token. `previous` is the output of the token before it, held back one step so
// that a token that wraps its base (a power or a subscript) can take it in; the writer then sets
// `consumed` (it arrives false). A writer may also provide
//
//     bool dropsToken(const PmToken &token) const;
//
// for tokens that are met but not written (MathML drops TK_MULTIPLY): the held output is let
// out, nothing is held, and the token's kind still becomes the previous kind.
//
// The walk: TK_NOSPACE tokens are skipped entirely; two TK_NUMBER tokens in a row (the user typed
// a no-space between them) get a "*" between them; the output is prefix, the tokens, suffix.
// Null tokens are passed over. Tokens nested deeper than PmNestingLimit are not written, as they
// are not drawn, so hostile input cannot overflow the stack.
template <typename Writer>
class PmListWalk
{
public:
    // list(L, prefix, suffix): the tokens of `list` in order between prefix and suffix.
    QString writeList(const PmTokenList &list, const QString &prefix = QString(),
                      const QString &suffix = QString());
    // one(t): `token` alone with an empty previous output, as if first in its list; "" for null.
    QString writeOne(const PmToken *token);

    // Default: every token is written.
    bool dropsToken(const PmToken &) const { return false; }

protected:
    PmListWalk() = default;
    ~PmListWalk() = default;

private:
    Writer &writer() { return *static_cast<Writer *>(this); }
    QString writeGuarded(const PmToken &token, const QString &previous, bool &consumed,
                         const PmListStep &step);

    int m_depth = 0; // tokens being written, one inside the other
};

template <typename Writer>
QString PmListWalk<Writer>::writeList(const PmTokenList &list, const QString &prefix,
                                      const QString &suffix)
{
    QString result = prefix;
    QString held;
    PmListStep step;
    for (const PmToken *token : list.tokens) {
        if (!token || token->kind == TK_NOSPACE)
            continue;
        if (writer().dropsToken(*token)) {
            result += held;
            held.clear();
        } else {
            bool consumed = false;
            QString output = writeGuarded(*token, held, consumed, step);
            if (consumed) {
                result += output;
                held.clear();
            } else {
                result += held;
                held = std::move(output);
            }
            if (step.previousKind == TK_NUMBER && token->kind == TK_NUMBER)
                result += QLatin1Char('*');
        }
        step.previousKind = token->kind;
        step.first = false;
    }
    result += held;
    result += suffix;
    return result;
}

template <typename Writer>
QString PmListWalk<Writer>::writeOne(const PmToken *token)
{
    if (!token)
        return QString();
    bool consumed = false;
    return writeGuarded(*token, QString(), consumed, PmListStep());
}

template <typename Writer>
QString PmListWalk<Writer>::writeGuarded(const PmToken &token, const QString &previous,
                                         bool &consumed, const PmListStep &step)
{
    consumed = false;
    if (m_depth > PmNestingLimit)
        return QString();
    ++m_depth;
    QString output = writer().writeToken(token, previous, consumed, step);
    --m_depth;
    return output;
}

#endif
