#ifndef PMCALCTEXT_H
#define PMCALCTEXT_H

#include <QString>

class PmEngine;
class PmToken;
class PmTokenList;

// The calculable text of a parsed equation: every structure spelled out with brackets and
// operators ("sqrt", roots as powers, fractions in brackets, an implied "*"), which the numeric
// evaluator reads instead of the user's compact syntax.

// The text of the engine's whole tree, with powers of trigonometric functions and logarithms to
// a base rewritten into forms the evaluator can read; with expandMinus every "-" becomes "-1*".
// A tree nested deeper than the walk enters is written up to that depth and clears *complete.
QString fixCalcText(const PmEngine &engine, bool expandMinus, bool *complete = nullptr);
// The rewriting half of the above, on a text that is already calculable.
QString fixCalcText(const QString &calcText, bool expandMinus);

// One row of tokens; nested rows are written with topLevel false.
QString tokenListToCalcText(const PmTokenList &list, bool topLevel);
// One token.
QString tokenToCalcText(const PmToken &token, bool topLevel);

// For a "(" at i the index of the ")" that closes it, or -1 when none does; for any other
// character i itself; -1 when i lies outside the text.
int matchingClose(const QString &text, int i);

// Values of the letters a, b, c, d and m in a number text; a letter without a value is 1.
struct PmCalcConstants
{
    QString a;
    QString b;
    QString c;
    QString d;
    QString m;
};

// Reads number texts such as "2pi", "3/4", "-" or "/2": "p" (or "pi") and "e" are factors,
// a, b, c, d and m are the given constants (dropped without them), "," is a decimal point, and
// the numbers are read in the C locale whatever the system locale says.
double numberTextValue(const QString &text, const PmCalcConstants *constants = nullptr);
// The reading half of numberTextValue, on a text that is already lower-case with "." as its
// decimal point.
double readNumberText(const QString &text, const PmCalcConstants *constants = nullptr);

#endif
