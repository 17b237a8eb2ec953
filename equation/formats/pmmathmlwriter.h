#ifndef PMMATHMLWRITER_H
#define PMMATHMLWRITER_H

#include <QString>

class PmEngine;
class PmOptions;
class PmTokenList;

// MathML presentation markup of an equation, every element with the prefix "mml:". The callers
// declare the prefix: mathMLDocument (pmclipboardwrappers.h) puts the "mml:math" root around it.

// The engine's root row between "<mml:mrow>" and "</mml:mrow>", under the engine's own options.
QString equationToMathML(const PmEngine &engine);

// One token list between prefix and suffix. The decimal point and the list separator come from
// the system locale.
QString writeMathMLList(const PmTokenList &list, const QString &prefix, const QString &suffix,
                        const PmOptions &options);

#endif
