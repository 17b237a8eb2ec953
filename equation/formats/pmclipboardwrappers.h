#ifndef PMCLIPBOARDWRAPPERS_H
#define PMCLIPBOARDWRAPPERS_H

#include <QString>

// The documents that carry an equation's markup to the clipboard. The copy commands and the
// tests share these bytes.

// Word's clipboard HTML around Office Math: "<html" with the namespaces v, o, w, m (Office Math
// of 2004/12) and the default HTML 4.0 namespace, "><head></head><body>", the markup,
// "</body></html>" and CR LF.
QString officeClipboardHtml(const QString &omml);

// The MathML document: the XML declaration (UTF-16) and CR LF, the "mml:math" root declaring
// mml (MathML) and m (Office Math of 2006), the markup, "</mml:math>" and CR LF.
QString mathMLDocument(const QString &mathml);
// The same document as plain text, which the clipboard carries as UTF-8: its declaration names
// UTF-8, or XML readers refuse it.
QString mathMLPlainText(const QString &mathml);

#endif
