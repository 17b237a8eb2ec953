#include "ryaeequationstring.h"

#include "pmlatexwriter.h"
#include "pmlibremathwriter.h"
#include "pmmathmlwriter.h"
#include "pmommlwriter.h"

#include <QPainter>

namespace {
// The engine's tab character.
constexpr QChar engineTab(0x00BB);
} // namespace

void RyAEEquationString::set(const QString &spanHtml, const RyAEStyle &base,
                             const PmOptions *options)
{
    spanTexts.clear();
    spanRuns.clear();
    text.clear();
    font = base.font;
    color = base.color;
    appendSpan(spanHtml, base, options);
}

void RyAEEquationString::appendSpan(const QString &spanHtml, const RyAEStyle &base,
                                    const PmOptions *options)
{
    if (options)
        engineOptions.copyOptions(*options);
    // The span's parts are taken before any entity is decoded: a typed "</span>" is stored as
    // "&lt;/span&gt;" and must stay text.
    const RyHtmlElementParts span = htmlElementParts(spanHtml, QStringLiteral("span"));
    RyAEStyle style = base;
    QString inner = spanHtml;
    if (!span.element.isEmpty()) {
        style = parseSpanStyle(span.attributes, base);
        inner = span.inner;
        const double points = style.font.pointSizeF();
        if (!engineOptions.useStandardFont)
            engineOptions.Font.setFamily(style.font.family());
        if ((!engineOptions.useStandardFontSize || !engineOptions.useStandardFont) && points > 0)
            engineOptions.Font.setPointSizeF(points);
    }
    QString spanText = decodeHtmlEntities(inner);
    spanText.replace(QLatin1Char('\t'), engineTab);

    PmFontRun run;
    run.font = style.font;
    run.color = style.color;
    run.start = text.size();
    run.length = spanText.size();
    spanRuns.append(run);
    spanTexts.append(spanText);
    text += spanText;
}

void RyAEEquationString::parse()
{
    engine.setEquationText(text, spanTexts, spanRuns, &engineOptions);
}

PmMetrics RyAEEquationString::measure(QPainter *painter)
{
    parse();
    box = engine.equationBounds(painter, engineOptions);
    return box;
}

void RyAEEquationString::paint(QPainter *painter, double &x, double baselineY)
{
    parse();
    if (painter)
        engine.drawEquation(painter, int(x), int(baselineY), engineOptions);
    x += box.width;
}

bool RyAEEquationString::underlined() const
{
    return true;
}

QString RyAEEquationString::plainText()
{
    return text;
}

QString RyAEEquationString::latexText()
{
    parse();
    return equationToLaTeX(engine);
}

QString RyAEEquationString::libreMathText()
{
    parse();
    return equationToLibreMath(engine);
}

QString RyAEEquationString::mathMLText()
{
    parse();
    return equationToMathML(engine);
}

QString RyAEEquationString::wordHtmlText(double viewZoom)
{
    parse();
    return equationToOmml(engine, viewZoom);
}
