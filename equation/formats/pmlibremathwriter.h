#ifndef PMLIBREMATHWRITER_H
#define PMLIBREMATHWRITER_H

#include <QString>

class PmEngine;
class PmOptions;
class PmTokenList;

// The command text of the LibreOffice / OpenOffice formula editor for an equation, with no
// wrapper. Texts that the formula syntax would read as commands, comments or groups are written
// as quoted strings.

// The engine's root row under the engine's own options.
QString equationToLibreMath(const PmEngine &engine);

// One token list between prefix and suffix. The decimal point and the list separator come from
// the system locale.
QString writeLibreMathList(const PmTokenList &list, const QString &prefix, const QString &suffix,
                           const PmOptions &options);

// The keyword for a one-character symbol text ("\u03c0" gives "%pi"); any other text as
// libreMathText writes it.
QString libreMathSymbol(const QString &text);

// A token text as it stands, or as a quoted string when it holds a character that the formula
// syntax gives a meaning: { } # % " ` ~ ^ _ \.
QString libreMathText(const QString &text);

// A token text as a quoted string, with \" for a quote.
QString libreMathString(const QString &text);

#endif
