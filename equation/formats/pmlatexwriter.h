#ifndef PMLATEXWRITER_H
#define PMLATEXWRITER_H

#include <QString>

class PmEngine;
class PmOptions;
class PmTokenList;

// LaTeX math-mode source of an equation, without math delimiters: "Copy As LaTeX", "Copy As
// Moodle LaTeX" and the LaTeX target put their own around it. Token texts are escaped, so that
// text from other people's documents cannot become commands.

// The engine's root row under the engine's own options.
QString equationToLaTeX(const PmEngine &engine);
// The same with the alignment point "&" of an "aligned" block in front of the root row's token
// at alignAt; without a token there, no "&".
QString equationToLaTeX(const PmEngine &engine, int alignAt);

// One token list between prefix and suffix. The decimal point and the list separator come from
// the system locale.
QString writeLaTeXList(const PmTokenList &list, const QString &prefix, const QString &suffix,
                       const PmOptions &options);

// The command for a one-character symbol text ("\u2265" gives "\geq"); any other text escaped.
QString latexSymbol(const QString &text);

// A token text with LaTeX's special characters escaped: \ { } $ & # % _ ^ ~; control characters
// (but tab, line feed and carriage return) and the line and paragraph separators are dropped.
QString latexEscape(const QString &text);

#endif
