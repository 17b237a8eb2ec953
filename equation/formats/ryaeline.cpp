#include "ryaeline.h"

#include "ryaeequationstring.h"
#include "ryaetextstring.h"

#include <algorithm>

namespace {

int paragraphAlignment(const QString &attributes)
{
    if (attributes.contains(QLatin1String("align=\"center\"")))
        return RyAELine::AlignCentre;
    if (attributes.contains(QLatin1String("align=\"right\"")))
        return RyAELine::AlignRight;
    return RyAELine::AlignLeft;
}

template <typename Text>
QString joined(const std::vector<std::unique_ptr<RyAEBase>> &runs, Text text)
{
    QString result;
    for (const auto &run : runs)
        result += text(*run);
    return result;
}

} // namespace

void RyAELine::setFromHtml(const QString &paragraphHtml, const RyAEStyle &base,
                           const PmOptions *runOptions, QList<PmEngine *> &alignmentList)
{
    runs.clear();
    m_aligned = nullptr;
    const RyHtmlElementParts paragraph = htmlElementParts(paragraphHtml, QStringLiteral("p"));
    alignment = paragraphAlignment(paragraph.attributes);

    const QStringList pieces = splitHtmlElements(paragraph.inner, QStringLiteral("span"));
    std::unique_ptr<RyAEEquationString> open;
    RyAEEquationString *first = nullptr;
    bool firstAtStart = false;
    auto closeEquation = [&]() {
        open->parse();
        runs.push_back(std::move(open));
    };

    for (int i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        auto text = std::make_unique<RyAETextString>();
        text->set(piece, base, runOptions);
        if (text->underlined()) {
            if (open) {
                open->appendSpan(piece, base, runOptions);
            } else {
                open = std::make_unique<RyAEEquationString>();
                open->set(piece, base, runOptions);
                if (!first) {
                    first = open.get();
                    firstAtStart = i == 0;
                }
            }
        } else {
            if (open)
                closeEquation();
            runs.push_back(std::move(text));
        }
    }
    if (open)
        closeEquation();

    if (first) {
        if (firstAtStart) {
            alignmentList.append(&first->engine);
            m_aligned = first;
        } else
            first->engine.alignFlag = false;
    }

    if (pieces.isEmpty()) {
        auto space = std::make_unique<RyAETextString>();
        space->set(QStringLiteral(" "), base, runOptions);
        runs.push_back(std::move(space));
    }
}

void RyAELine::rejoin(QList<PmEngine *> &alignmentList)
{
    if (m_aligned)
        alignmentList.append(&m_aligned->engine);
}

void RyAELine::prepareReuse(bool aligning)
{
    width = 0;
    height = 0;
    descent = 0;
    for (const auto &run : runs)
        run->prepareReuse(aligning && run.get() == m_aligned);
}

PmMetrics RyAELine::measure(QPainter *painter)
{
    width = 0;
    height = 0;
    descent = 0;
    for (const auto &run : runs) {
        const PmMetrics box = run->measure(painter);
        width += box.width;
        height = std::max(height, box.height);
        descent = std::max(descent, box.descent);
    }
    PmMetrics box;
    box.width = width;
    box.height = height;
    box.descent = descent;
    return box;
}

void RyAELine::paint(QPainter *painter, double x, double baselineY, int documentWidth)
{
    if (alignment == AlignRight)
        x += documentWidth - width;
    else if (alignment == AlignCentre)
        x += (documentWidth - width) / 2.0;
    for (const auto &run : runs)
        run->paint(painter, x, baselineY);
}

QVector<QPair<int, int>> RyAELine::alignmentSpacers() const
{
    return m_aligned ? m_aligned->engine.spacers() : QVector<QPair<int, int>>();
}

void RyAELine::paintUnseen(QPainter *painter)
{
    for (const auto &run : runs)
        run->paintUnseen(painter);
}

QString RyAELine::plainText()
{
    return joined(runs, [](RyAEBase &run) { return run.plainText(); });
}

QString RyAELine::latexText()
{
    return joined(runs, [](RyAEBase &run) { return run.latexText(); });
}

QString RyAELine::latexText(int alignAt)
{
    return joined(runs, [this, alignAt](RyAEBase &run) {
        return &run == m_aligned ? m_aligned->latexText(alignAt) : run.latexText();
    });
}

QString RyAELine::libreMathText()
{
    return joined(runs, [](RyAEBase &run) { return run.libreMathText(); });
}

QString RyAELine::mathMLText()
{
    return joined(runs, [](RyAEBase &run) { return run.mathMLText(); });
}

QString RyAELine::wordHtmlText(double viewZoom)
{
    return joined(runs, [viewZoom](RyAEBase &run) { return run.wordHtmlText(viewZoom); });
}
