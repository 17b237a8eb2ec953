// The equation's clipboard forms (Office equation, MathML, LibreOffice Math, LaTeX, Moodle LaTeX)
// and the evaluation of the clipboard's text.

#include "pelmirwidget.h"

#include "pmclipboardwrappers.h"
#include "rybeep.h"
#include "rynumbers.h"
#include "ryexec.h"

#include <QApplication>
#include <QByteArray>
#include <QClipboard>
#include <QMimeData>
#include <QTextCodec>

#include <cmath>

namespace {

// What the evaluator gives for a text without value, and for an odd root it cannot take.
constexpr double evaluationFailure = 1000000000001.2;
constexpr double noRealRoot = 1000000000001.5;

// The document as the entry text stands now. A copy may come before the repaint that follows
// the last keystroke; an unchanged text costs a few comparisons.
RyAEDocument &currentDocument(PelmirWidget &widget)
{
    widget.document.loadHtml(widget.entryText(), &widget.options, widget.mode == PelmirAutoEquate,
                             false, false);
    return widget.document;
}

// The bytes of the MathML formats: a byte-order mark, then UTF-16 in the machine's order.
QByteArray mathMLBytes(const QString &document)
{
    QTextCodec *codec = QTextCodec::codecForName("UTF-16");
    return codec ? codec->fromUnicode(document) : QByteArray();
}

void setMathML(QMimeData &data, const QByteArray &bytes)
{
    data.setData(QStringLiteral("MathML"), bytes);
    data.setData(QStringLiteral("MathML Presentation"), bytes);
}

// The clipboard holds exactly data from now on.
void replaceClipboard(QMimeData *data)
{
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setMimeData(data);
}

void copyPlainText(const QString &text)
{
    auto *data = new QMimeData;
    data->setText(text);
    replaceClipboard(data);
}

bool isEvaluationFailure(double value, const RyExecEvaluator &evaluator)
{
    return !evaluator.ok() || !std::isfinite(value) || value == evaluationFailure
           || value == noRealRoot;
}

} // namespace

void PelmirWidget::copyForWord()
{
    RyAEDocument &doc = currentDocument(*this);
    const QString html = officeClipboardHtml(doc.toOmml());
    const QString plain = doc.toPlainText();
    lastMathML = mathMLDocument(doc.toMathML());

    auto *data = new QMimeData;
    data->setData(QStringLiteral("text/html"), html.toUtf8());
    data->setText(plain);
    setMathML(*data, mathMLBytes(lastMathML));
    replaceClipboard(data);
}

void PelmirWidget::copyMathML()
{
    const QString mathml = currentDocument(*this).toMathML();
    lastMathML = mathMLDocument(mathml);
    auto *data = new QMimeData;
    setMathML(*data, mathMLBytes(lastMathML));
    data->setText(mathMLPlainText(mathml));
    replaceClipboard(data);
}

void PelmirWidget::copyLibreMath()
{
    copyPlainText(currentDocument(*this).toLibreMath());
}

void PelmirWidget::copyLaTeXEquation()
{
    copyPlainText(currentDocument(*this).toLaTeXEquation());
}

void PelmirWidget::copyMoodleLaTeX()
{
    copyPlainText(currentDocument(*this).toMoodleLaTeX());
}

void PelmirWidget::evaluateClipboard(bool degrees)
{
    const QString text = QApplication::clipboard()->text();
    RyExecEvaluator evaluator;
    evaluator.program.clear();
    evaluator.degreeMode = degrees;
    const double value = evaluator.evaluateText(text);
    // A failure is no number: the user hears it and keeps what the clipboard held.
    if (isEvaluationFailure(value, evaluator)) {
        beep();
        return;
    }
    copyPlainText(formatNumber(value, 8));
}
