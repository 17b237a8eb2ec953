#ifndef PELMIRWIDGET_H
#define PELMIRWIDGET_H

#include "pelmirmode.h"
#include "pmoptions.h"
#include "rygraphicbase.h"
#include "ryaedocument.h"

#include <QPoint>
#include <QString>
#include <QVector>

class QDataStream;
class RyGraphicCollection;

// One equation of an equation document: its entry text (the entry edit's rich-text HTML), its own
// options, its entry mode and the typeset document that lays the text out and paints it. Never
// shown as a window: the collection paints the current equation into itself.
class PelmirWidget : public RyGraphicBase
{
    Q_OBJECT

public:
    PelmirWidget(int unused, RyGraphicCollection *collection);
    ~PelmirWidget() override;

    QString entryText() const { return m_entryText; }
    void setEntryText(const QString &text) { m_entryText = text; }
    // Takes the entry text, the mode and the whole options record of source: the equation that
    // "Add Copy of Current Graphic to File" adds.
    PelmirWidget &copyContent(const PelmirWidget &source);

    // A left click on a typeset line puts the entry cursor on that line's block.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Repaints and reports, keeping the thumbnail; typing itself happens in the entry edit.
    void keyPressEvent(QKeyEvent *event) override;
    // The typeset equation fitted into w x h, made on first use and kept until the equation
    // changes. Making it leaves the one-shot output flags for the paint they were set for.
    QImage *thumbnailImage(int w, int h) override;
    void drawThumbnail(QPainter *painter, const QColor &colour, int x, int y, int w,
                       int h) override;
    void paint(QPainter *painter, const QRect &rect) override;
    // Builds and measures the typeset document from the entry text as it stands now.
    void layOutGraphic(QPaintDevice *device) override;
    // Lays the document out for the view now, before its paint, and gives the part of the view
    // (in the collection's pixels) that the new layout changed; the whole view when it cannot
    // tell, an empty rectangle when nothing changed.
    QRect layOutViewChanges();
    void selectAll() override;

    // The equation of an older document, from the tag on. False when the tag is not there; a
    // version the reader cannot take marks the stream corrupt and leaves the equation as it was.
    bool readFormat3(QDataStream &stream);
    bool readFormat4(QDataStream &stream);

    // The table of line positions of the last paint: 0, then where each typeset line ends,
    // measured from the top of the typeset document.
    QVector<int> linePositions() const { return document.lineBottoms; }
    // The first index i with y < position i; the number of entries when there is none.
    int lineIndexAt(int y) const;
    // Position index, or 0 for an index outside the table.
    int lineTop(int index) const;

    // The clipboard forms of the equation as its entry text stands; each replaces the whole
    // clipboard. copyForWord: Word's HTML with Office Math, the plain text and MathML;
    // copyMathML: MathML, also as plain text; the others: their text as plain text.
    void copyForWord();
    void copyMathML();
    void copyLibreMath();
    void copyLaTeXEquation();
    void copyMoodleLaTeX();
    // The clipboard's text evaluated (angles in degrees or radians) and put back as a number. A
    // text without a value beeps and leaves the clipboard as it is.
    void evaluateClipboard(bool degrees);

    // The next paint draws the baseline marker line (once).
    bool drawBaselineMarker = false;
    // The next paint lays the document out at output size, without the view zoom (once).
    bool layoutForOutput = false;
    // The next paint lays the text out again even when it looks unchanged (once): the change
    // report that asks for a fresh typesetting sets it.
    bool forceLayout = false;
    RyAEDocument document;
    PmOptions options;
    PelmirMode mode = PelmirAutoEquate;
    QString lastMathML;
    int margin = 10;
    // The size of the last layout; width and height come first.
    PmMetrics documentSize;
    // Where the last layout paints the typeset document's top left corner: margin from the
    // graphic's edges, further where its ink reaches past the margin (an italic letter's tail
    // at a large size).
    QPoint documentOrigin() const { return m_origin; }

protected:
    // A change's thumbnail waits for typing to pause unless PmCaches::thumbnails is off.
    bool thumbnailsWait() const override;

private:
    QString m_entryText;
    QPoint m_origin{10, 10};

    void layOutDocument(QPainter *painter);
    // The view's layout is measured on an image of the view's resolution, at a paint and
    // before one alike, so that one layout's measurements hold for the next. True when the
    // view was last laid out for another equation, whose lines it may still show.
    bool layOutForView(RyGraphicCollection *view);
    QImage m_viewProbe;
    // Where the last layout for the view put the lines and the document, at which zoom; none
    // before the first.
    RyAEDocument::Places m_viewPlaces;
    QPoint m_viewOrigin;
    double m_viewZoom = 0;
    // The old plain text in the options' font, enlarged by the view zoom, as entry HTML.
    void setEntryTextFromPlain(const QString &text);
};

// The equation record: "PelmirWidget", version 1, entry text, options, mode, "/PelmirWidget/".
// Reading follows documentReadVersion: 5 this record, 4 and 3 the older formats' equations.
// A record that does not read back whole marks the stream corrupt.
QDataStream &operator<<(QDataStream &stream, const PelmirWidget &widget);
QDataStream &operator>>(QDataStream &stream, PelmirWidget &widget);

// The longest entry text a document may store (far beyond any typed equation); a longer one is
// refused as damaged: the entry edit's layout of one long line grows faster than its length.
constexpr int maxStoredEntryCharacters = 100000;

// Font sizes a document may bring: finite and 1-1000 pt; anything else becomes 12 pt.
double usableDocumentFontSize(double points);

#endif
