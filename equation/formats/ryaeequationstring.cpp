/*
 * Collects the underlined spans of a line into one equation. Each span's HTML is decoded into text
 * and a font run, and the joined text goes to a private engine that measures, paints and feeds the
 * exporters. set starts over and appendSpan adds to it; each drawing and export method calls parse
 * first. After prepareReuse keeps the engine, the writers read a freshly parsed copy with the old
 * spacers put back in. This lasts until a measure or paint with an active painter settles the
 * reuse.
 */
#include "ryaeequationstring.h"

#include "pmlatexwriter.h"
#include "pmlibremathwriter.h"
#include "pmmathmlwriter.h"
#include "pmommlwriter.h"

#include "pmtoken.h"

#include <QPainter>

namespace {
// The engine's tab character.
constexpr QChar engineTab(0x00BB);
} // namespace

void RyAEEquationString::set(const QString &spanHtml, const RyAEStyle &base,
                             const PmOptions *options)
{
    // Clearing the texts, runs and joined text makes the first span's run start at 0; the base
    // font and colour become the equation's own style.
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
    // Options passed with a later span overwrite earlier ones; a null pointer keeps what the
    // engine already has.
    if (options)
        engineOptions.copyOptions(*options);
    // The span's parts are taken before any entity is decoded: a typed "</span>" is stored as
    // "&lt;/span&gt;" and must stay text.
    const RyHtmlElementParts span = htmlElementParts(spanHtml, QStringLiteral("span"));
    RyAEStyle style = base;
    QString inner = spanHtml;
    // Without a span element, the whole piece is text in the base style.
    if (!span.element.isEmpty()) {
        style = parseSpanStyle(span.attributes, base);
        inner = span.inner;
        const double points = style.font.pointSizeF();
        if (!engineOptions.useStandardFont)
            engineOptions.Font.setFamily(style.font.family());
        // The engine font takes the span's family unless the standard font is used, and its size
        // unless both standard font and size are set. A size of 0 or less is ignored, so the last
        // span that gives a usable size wins.
        if ((!engineOptions.useStandardFontSize || !engineOptions.useStandardFont) && points > 0)
            engineOptions.Font.setPointSizeF(points);
    }
    QString spanText = decodeHtmlEntities(inner);
    // Tabs are replaced before the run length is taken, so each run's length counts the
    // replacement character.
    spanText.replace(QLatin1Char('\t'), engineTab);

    PmFontRun run;
    run.font = style.font;
    run.color = style.color;
    // Runs index into text: after a first span "ab", a second span "x" gets start 2 and length 1.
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

void RyAEEquationString::prepareReuse(bool aligning)
{
    box = PmMetrics();
    m_newTree.reset();
    // Marks the engine as kept but unmeasured, so writerEngine builds a fresh tree until
    // settleReuse runs.
    m_keptUnmeasured = true;
    // An aligned engine's row widths feed the next alignment, which must find them as a new
    // tree has them; spacers outside an alignment go.
    if (aligning || engine.hasSpacers() || engine.needsMeasuring)
        engine.forgetLayout(aligning);
    else
        engine.keepMeasurements();
}

void RyAEEquationString::settleReuse(QPainter *painter)
{
    // Only an active painter measures the kept tree, so a null or inactive one leaves the reuse
    // unsettled.
    if (!painter || !painter->isActive())
        return;
    m_keptUnmeasured = false;
    m_newTree.reset();
}

PmMetrics RyAEEquationString::measure(QPainter *painter)
{
    parse();
    settleReuse(painter);
    box = engine.equationBounds(painter, engineOptions);
    return box;
}

void RyAEEquationString::paint(QPainter *painter, double &x, double baselineY)
{
    parse();
    settleReuse(painter);
    if (painter)
        engine.drawEquation(painter, int(x), int(baselineY), engineOptions);
    // x advances by the box of the last measure even without a painter, and prepareReuse zeroes
    // that box.
    x += box.width;
}

void RyAEEquationString::paintUnseen(QPainter *painter)
{
    parse();
    settleReuse(painter);
    engine.layOutForPaint(painter, engineOptions);
}

const PmEngine &RyAEEquationString::writerEngine()
{
    if (!m_keptUnmeasured)
        return engine;
    // The fresh tree is built once per reuse and kept until settleReuse or the next prepareReuse
    // drops it.
    if (!m_newTree) {
        m_newTree = std::make_unique<PmEngine>();
        m_newTree->setEquationText(text, spanTexts, spanRuns, &engineOptions);
        // An alignment since the build put spacers into the row; a new tree has them at the same
        // places, the tokens around them being the same.
        const QList<PmToken *> &kept = engine.rootRow.tokens;
        QList<PmToken *> &row = m_newTree->rootRow.tokens;
        // Walks both rows in step: each spacer inserted at i shifts the new row, so later indices
        // line up again. Allowing i to equal row.size() lets a trailing spacer be appended.
        for (int i = 0; i < kept.size() && i <= row.size(); ++i) {
            if (kept.at(i)->kind != TK_DELTA)
                continue;
            PmToken *spacer = m_newTree->factory.createToken(TK_DELTA);
            spacer->extra = kept.at(i)->extra;
            row.insert(i, spacer);
        }
    }
    return *m_newTree;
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
    // Every export parses first, so a changed text is rebuilt before the writer tree is chosen.
    parse();
    return equationToLaTeX(writerEngine());
}

QString RyAEEquationString::latexText(int alignAt)
{
    parse();
    return equationToLaTeX(writerEngine(), alignAt);
}

const PmEngine &RyAEEquationString::exportTree()
{
    parse();
    return writerEngine();
}

QString RyAEEquationString::libreMathText()
{
    parse();
    return equationToLibreMath(writerEngine());
}

QString RyAEEquationString::mathMLText()
{
    parse();
    return equationToMathML(writerEngine());
}

QString RyAEEquationString::wordHtmlText(double viewZoom)
{
    parse();
    return equationToOmml(writerEngine(), viewZoom);
}
