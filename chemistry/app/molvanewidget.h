#ifndef MOLVANEWIDGET_H
#define MOLVANEWIDGET_H

#include "mvoptions.h"
#include "rygraphicbase.h"
#include "rystructureline.h"

#include <QString>

class QDataStream;
class RyGraphicCollection;

// One structure drawing of a document: the typed line, its options and the structure line that
// builds, lays out and paints it and keeps the user's rotations, reflections and atom clicks.
// Never shown as a window: the collection paints the current drawing into itself and hands it
// the mouse and key events.
class MolvaneWidget : public RyGraphicBase
{
    Q_OBJECT

public:
    // The longest text a drawing holds: all the entry line takes. A document storing a longer
    // one is damaged (the entry line would cut it and the next save lose the rest).
    static constexpr int maxTextLength = 32767;

    // The first argument is not used; every caller passes 1.
    MolvaneWidget(int unused, RyGraphicCollection *collection);
    ~MolvaneWidget() override;

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    // Takes the source's text and options; the edit data is not copied, so the copy starts
    // without rotations, reflections or clicks.
    MolvaneWidget &copyContent(const MolvaneWidget &source);
    // The single drawing of an old "MOLV1" file; false when the tag is not there or the
    // drawing could not be read whole.
    bool readLegacy(QDataStream &stream);

    void mousePressEvent(QMouseEvent *event) override;
    // A left release records a click on the atom under the pointer and repaints.
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    // Any key repaints the drawing unchanged.
    void keyPressEvent(QKeyEvent *event) override;
    void drawThumbnail(QPainter *painter, const QColor &cellColour, int x, int y, int w,
                       int h) override;
    // Draws the line from the text and the current options at every call; the structure line
    // builds again only the species that changed (MvCaches::builtSpecies).
    void paint(QPainter *painter, const QRect &rect) override;
    // Sizes the drawing for a picture: its usual size, grown to hold the whole line with a margin
    // when the line, measured on device, is wider or taller.
    void layOutGraphic(QPaintDevice *device) override;
    // The ink of the drawn line with a little air around it, not the drawing area: a molecule
    // fills its film-strip cell as an equation does. Empty for a drawing that draws nothing.
    // Finding the ink draws the line once more, on a small picture.
    QRectF thumbnailArea(QPainter *measuring) override;
    void selectAll() override;

    RyStructureLine structureLine;
    MvOptions options;
    // Set just before a render for the clipboard or a file, cleared by the next paint. The
    // selection follows the painter's device instead, so a flag left set cannot hide it.
    bool renderForOutput = false;

protected:
    // A change's thumbnail waits for typing to pause unless MvCaches::thumbnails is off.
    bool thumbnailsWait() const override;

private:
    // A paint on the collection (or on the drawing itself) is what the user sees and clicks;
    // the collection painted for a printout is not.
    bool isScreenPaint(const QPainter *painter) const;

    QString m_text;
};

#endif
