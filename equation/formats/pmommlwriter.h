#ifndef PMOMMLWRITER_H
#define PMOMMLWRITER_H

#include <QList>
#include <QString>

#include "pmfontrun.h"

class PmEngine;
class PmOptions;
class PmToken;
class PmTokenList;

// Office Math ("m:" elements of Office Open XML Math) of an equation, as text that goes inside
// Word's clipboard HTML (officeClipboardHtml in pmclipboardwrappers.h). Tokens that came from a
// formatted run carry that run's bold, italic, size, family and colour as HTML around them.
//
// zoom is the factor by which the engine's fonts are enlarged on screen (the document's view
// zoom); run font sizes are divided by it. A zoom that is not a positive number counts as 1.

// The engine's root row under its own options and formatted runs; the caller adds "<m:oMath>".
QString equationToOmml(const PmEngine &engine, double zoom);

// One token list between prefix and suffix. The decimal point and the list separator come from
// the system locale.
QString writeOmmlList(const PmTokenList &list, const QString &prefix, const QString &suffix,
                      const PmOptions &options, const QList<PmFontRun> &runs, double zoom);

// The run styling around a token: "<b>", "<i>" and a span with size, family and colour before
// it, the closing tags after it; both "" when the token's run index is not in `runs`.
QString ommlRunPrefix(const PmToken &token, const PmOptions &options,
                      const QList<PmFontRun> &runs, double zoom);
QString ommlRunSuffix(const PmToken &token, const PmOptions &options,
                      const QList<PmFontRun> &runs);

#endif
