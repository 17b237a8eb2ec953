#ifndef RYAEDOCUMENT_H
#define RYAEDOCUMENT_H

#include <QColor>
#include <QFont>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

#include "pmmetrics.h"
#include "pmoptions.h"
#include "ryaeclassifier.h"
#include "ryaeline.h"

class PmEngine;
class QPainter;
class QTextDocument;

// The mixed text of one equation widget: the entry bar's rich text as lines of prose runs and
// equation runs (the underlined stretches), measured, painted and exported. In AutoEquate mode
// the document underlines the mathematical words itself. The widget rebuilds it before every
// paint; an unchanged text costs a few comparisons.
//
// Needs a QApplication: the HTML goes through a rich-text document, which normalises it.
class RyAEDocument
{
public:
    RyAEDocument();
    RyAEDocument(const RyAEDocument &) = delete;
    RyAEDocument &operator=(const RyAEDocument &) = delete;
    ~RyAEDocument();

    // Builds the lines from the entry bar's HTML under the widget's options. The build is
    // skipped when the HTML, the mode and the layout options are those of the last screen build
    // and force is false. exportSize builds for a picture at real size: point sizes written in
    // the HTML are divided by the view zoom and the equations' font is not enlarged. Empty HTML
    // empties the document (one line of a space). Returns true.
    bool loadHtml(const QString &html, const PmOptions *options, bool autoEquate, bool force,
                  bool exportSize);

    // {width, height, depth, 0, 0}: depth runs from the first baseline to the bottom. Aligned
    // equations (AlignEquals, two or more lines) are aligned again first and measured with the
    // spacers they get, and add the alignment's extra width. All zero without lines.
    PmMetrics documentSize(QPainter *painter);

    // Where the ink of the lines as measured (documentSize, whose size is given) goes, with the
    // document's top left corner at the origin; null without ink.
    QRectF inkedArea(QPainter *measuring, const PmMetrics &size);
    // How far that ink reaches past the document's box: from (0, 0) to (width, height) when
    // painted from its top left corner.
    QMarginsF inkBeyond(QPainter *measuring, const PmMetrics &size)
    {
        return inkBeyond(inkedArea(measuring, size), size);
    }
    static QMarginsF inkBeyond(const QRectF &inked, const PmMetrics &size);

    // Paints the document with its anchor point at (x, y): 0x20 top, 0x40 bottom, 0x10 first
    // baseline, 1 left, 2 right, none of them the centre; rotated by `rotation` degrees.
    // drawBaseline adds a near-white line at the first baseline, which the picture handed to an
    // embedded-object container carries. Refills lineBottoms.
    // visible: the part of the painter's device that is repainted, in its logical pixels (where
    // the world transform ends); lines away from it are only laid out (PmCaches::unseenLines). A
    // null rectangle paints every line.
    void paint(QPainter *painter, int x, int y, int anchor, double rotation, bool drawBaseline,
               const QRectF &visible = QRectF());

    // Where a laid-out line paints, for telling which lines a new layout changed: its paragraph
    // and its box with the document's top left corner at the origin.
    struct LinePlace
    {
        QString paragraph;
        double left = 0;
        double top = 0;
        int width = 0;
        int height = 0;
        int descent = 0;
        QVector<QPair<int, int>> spacers; // of the alignment: they move what the line draws
        bool operator==(const LinePlace &other) const;
    };
    struct Places
    {
        QVector<LinePlace> lines;
        int styleStamp = 0; // another style or other run options: every line may look different
    };
    // The places of the lines as laid out, in a document of the given size (documentSize's).
    Places places(const PmMetrics &size) const;
    // The part of the document where before and after differ: around every line that moved,
    // changed, came or went, by as far as a line's ink may reach (see paint). False when any
    // line may look different (another style or other run options).
    static bool changedArea(const Places &before, const Places &after, QRectF *area);

    QString toPlainText();
    QString toLaTeXEquation();
    QString toMoodleLaTeX();
    QString toLibreMath();
    QString toMathML();
    // Word's Office Math paragraph of the lines, followed by the marker element by which the
    // editor recognises its own clipboard content. Sizes are real sizes after a screen build
    // and after an export build alike.
    QString toOmml();

    // The colour of the baseline line.
    static QColor baselineColor() { return QColor(255, 255, 254); }

    QVector<int> lineBottoms;  // 0, then the bottom of every painted line from the top
    QString html;              // of the last build, after any size conversion
    QString plainText;         // the classified text (AutoEquate), paragraph breaks as spaces
    QFont baseFont;
    QColor baseColor = Qt::black;
    double viewZoom = 1.5;
    std::vector<std::unique_ptr<RyAELine>> lines;
    RyAEClassifier classifier;
    struct Alignment
    {
        QList<PmEngine *> engines; // lines that begin with an equation
        int extraWidth = 0;        // the largest front spacer since the build
    } alignment;
    PmOptions options{0};          // of the last build: the unchanged test and AlignEquals
    PmOptions runOptions{0};       // given to every run; enlarged by the zoom on screen
    bool lastMode = false;         // AutoEquate of the last build
    bool lastExport = false;       // whether the last build was for export sizes

    // What the lines are built from: the HTML of the last build as the rich-text document gives
    // it back, underlined in AutoEquate. Public for tests.
    QString normalisedHtmlOf(const QString &html, bool autoEquate);

private:
    // Lines of earlier builds that the last build did not take, built under its style and run
    // options; the next build may take them (PmCaches::spareLines).
    std::vector<std::unique_ptr<RyAELine>> m_spareLines;
    static constexpr size_t spareLinesLimit = 64;
    // The style and run options the lines were built under.
    RyAEStyle m_linesStyle;
    PmOptions m_linesOptions{0};
    bool m_linesBuilt = false;
    int m_styleStamp = 0; // counts builds under a style or run options other than the last

    // Normalised (and, in AutoEquate, underlined) paragraphs of earlier builds, by the HTML of
    // the paragraph and its neighbours (PmCaches::paragraphHtml).
    struct ParagraphCache;
    std::unique_ptr<ParagraphCache> m_paragraphs;

    QString normalisedHtml(bool autoEquate);
    // How far a line's ink may reach past its box.
    static double inkReach(double lineHeight) { return lineHeight + 20; }
    bool normaliseByParagraph(bool autoEquate, QString &result);
    void underlineEquationWords(QTextDocument &normalised);
    void buildLines(const QString &documentHtml);
    void alignEquations();
    // The lines' LaTeX: one line alone, several in a block that keeps them apart ("aligned" at
    // the relation signs the document lines up, else "gathered").
    QString latexLines();
    template <typename Text>
    QStringList lineTexts(Text text);
};

#endif
