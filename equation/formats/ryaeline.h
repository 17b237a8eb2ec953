#ifndef RYAELINE_H
#define RYAELINE_H

#include <QList>
#include <QPair>
#include <QRectF>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

#include "pmmetrics.h"
#include "ryaebase.h"

class PmEngine;
class RyAEEquationString;
class PmOptions;
class QPainter;

// One paragraph of the mixed text: its runs in order, its box and its alignment.
class RyAELine
{
public:
    enum Alignment { AlignLeft = 1, AlignRight = 2, AlignCentre = 4 };

    // Builds the runs of one "p" element: underlined spans next to each other make one
    // equation, everything else is prose. The engine of the first equation joins `alignment`
    // when the line starts with it; otherwise that engine keeps its place when lines are
    // aligned. A paragraph without pieces gets one run of a single space, so it keeps its height.
    void setFromHtml(const QString &paragraphHtml, const RyAEStyle &base,
                     const PmOptions *runOptions, QList<PmEngine *> &alignment);
    // The line is kept for a new build of the same paragraph under the same style and options:
    // its engine that joined the alignment joins it again.
    void rejoin(QList<PmEngine *> &alignment);
    // Starts the kept line's layout again as a new line's would start; aligning: the build
    // aligns its lines.
    void prepareReuse(bool aligning);

    // Measures the runs: width the sum, height and descent the largest. Stored in the line.
    PmMetrics measure(QPainter *painter);
    // Paints the runs from x on the baseline; right and centred lines are placed in the
    // document's width.
    void paint(QPainter *painter, double x, double baselineY, int documentWidth);
    // The line is out of sight: its runs are laid out as paint lays them out, not drawn.
    void paintUnseen(QPainter *painter);
    // Where the measured line inks, from its left end across and about its baseline; its box
    // runs from 0 to width across and from descent - height to descent. The ink may reach past
    // the box: an italic letter's tail at a large size. Null when nothing inks. Painted once on
    // a device of the measuring painter's resolution, and kept while the line, its alignment
    // spacers and the resolution stay.
    QRectF inkedArea(QPainter *measuring);

    // The equation that starts the line and joins the alignment; null when the line starts with
    // prose.
    RyAEEquationString *alignedRun() const { return m_aligned; }
    // The spacers that aligning put into the line's first equation; none when it is not aligned.
    QVector<QPair<int, int>> alignmentSpacers() const;

    // Each run's text of one kind, concatenated.
    QString plainText();
    QString latexText();
    // With the alignment point "&" in front of the token at alignAt of the aligned run's tree.
    QString latexText(int alignAt);
    QString libreMathText();
    QString mathMLText();
    QString wordHtmlText(double viewZoom);

    int width = 0;
    int height = 0;
    int descent = 0;
    int alignment = AlignLeft;
    QString paragraphHtml; // what the line was built from
    std::vector<std::unique_ptr<RyAEBase>> runs;

private:
    RyAEEquationString *m_aligned = nullptr; // the run whose engine joined the alignment
    // A spacer of the alignment in the line's first equation: its index in the top row, where
    // it starts across the line and its width. spacerSpans also gives the top row's width without
    // its spacers.
    struct Spacer
    {
        int index;
        double x;
        double width;
    };
    QVector<Spacer> spacerSpans(int *rowWidth) const;
    // What the kept ink was measured for: all but the widths of the spacers (the width of the
    // first equation's top row without them, or of the whole line when it has none).
    struct InkKey
    {
        int dpiX = 0;
        int dpiY = 0;
        int contentWidth = 0;
        int height = 0;
        int descent = 0;
        QVector<int> spacers;
        bool operator==(const InkKey &other) const;
    };
    InkKey m_inkKey;
    bool m_inkKnown = false;
    // Where each stretch of the line between spacers inks, from the stretch's start.
    QVector<QRectF> m_inkStretches;
};

#endif
