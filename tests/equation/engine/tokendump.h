#ifndef TOKENDUMP_H
#define TOKENDUMP_H

// Readable forms of token rows for the engine tests: "VARIABLE x | EQUAL = | NUMBER 2".

#include "pmtoken.h"
#include "tokentree.h"
#include "pmtokenfactory.h"

#include <QStringList>

// The kind names of the tree notation.
inline QString kindName(int kind)
{
    return tokentree::kindName(kind);
}

// "KIND text" per token, joined by " | "; a source text follows in braces: "RAW \u00b1{+-}".
inline QString dumpRow(const PmTokenList &row)
{
    QStringList parts;
    for (const PmToken *token : row.tokens) {
        QString part = kindName(token->kind) + QLatin1Char(' ') + token->text();
        if (!token->sourceText.isEmpty())
            part += QLatin1Char('{') + token->sourceText + QLatin1Char('}');
        parts << part;
    }
    return parts.join(QStringLiteral(" | "));
}

// A row from space-separated words: "(" TK_OPEN, ")" TK_CLOSE, digits TK_NUMBER, "raw:..."
// TK_RAW, anything else TK_VARIABLE.
inline void fillRow(PmTokenList &row, const QString &words, PmTokenFactory &factory)
{
    const QStringList items = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        int kind = TK_VARIABLE;
        QString text = item;
        if (item == QLatin1String("("))
            kind = TK_OPEN;
        else if (item == QLatin1String(")"))
            kind = TK_CLOSE;
        else if (item.at(0).isDigit())
            kind = TK_NUMBER;
        else if (item.startsWith(QLatin1String("raw:"))) {
            kind = TK_RAW;
            text = item.mid(4);
        }
        PmToken *token = factory.createToken(kind);
        token->setText(text);
        row.tokens.append(token);
    }
}

#endif
