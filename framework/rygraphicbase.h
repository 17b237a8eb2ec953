#ifndef RYGRAPHICBASE_H
#define RYGRAPHICBASE_H

#include "ryimages.h"
#include "ryscreen.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QTimer>
#include <QWidget>

#include <memory>

class QColor;
class QPaintDevice;
class QPainter;
class RyGraphicCollection;
class RyUndoStack;

// One graphic of a document. Derived graphics draw themselves (paint), draw their film-strip
// cell and handle their own input; the base renders, thumbnails, fingerprints and undoes.
class RyGraphicBase : public QWidget
{
    Q_OBJECT

public:
    explicit RyGraphicBase(QWidget *parent = nullptr);
    ~RyGraphicBase() override;

    virtual bool isModified() const;
    // The cached thumbnail, made on first use at w x h and kept (whatever w and h are later)
    // until invalidateCache. The graphic keeps ownership.
    virtual QImage *thumbnailImage(int w, int h);
    virtual QString graphicString() const;
    virtual void setZoom(double zoom);
    virtual void setScale(double scale);
    virtual void undo();
    virtual void redo();
    virtual void drawThumbnail(QPainter *painter, const QColor &cellColour, int x, int y, int w,
                               int h) = 0;
    // Draws the graphic into rect (the graphic rectangle); the painter is already transformed.
    virtual void paint(QPainter *painter, const QRect &rect) = 0;
    // Lays the graphic out as it stands now, measured on device, and sets its content rectangle.
    // Every off-screen render calls it first, so nothing is sized by the last screen paint.
    // The base has nothing to lay out.
    virtual void layOutGraphic(QPaintDevice *device);
    // layOutGraphic on a blank picture of dpi dots per inch.
    void layOutAt(int dpi);
    // The part of the graphic rectangle that shows something, measured on the painter given
    // after layOutGraphic; empty when there is nothing to show. thumbnailImage fits it into its
    // cell, and a cropped picture paints only it, so it holds all the ink. The whole graphic
    // rectangle by default.
    virtual QRectF thumbnailArea(QPainter *measuring);
    virtual void selectAll() = 0;

    // Input handlers every graphic implements; public so that the collection and the window
    // can hand their events on unchanged.
    void mousePressEvent(QMouseEvent *event) override = 0;
    void mouseReleaseEvent(QMouseEvent *event) override = 0;
    void mouseDoubleClickEvent(QMouseEvent *event) override = 0;
    void mouseMoveEvent(QMouseEvent *event) override = 0;
    void keyPressEvent(QKeyEvent *event) override = 0;

    // The content rectangle (refreshed from the widget size when the graphic follows it).
    QRect graphicRect();
    // A new image of the graphic at dpi, or at the highest resolution below it at which the
    // picture stays within bound; its dots per metre are those it was made at. A cropped picture
    // paints only thumbnailArea with the margin round it, and it is that part that must fit; at
    // the resolution asked it is the whole picture cropped, pixel for pixel, and one that shows
    // nothing is the graphic rectangle, blank. Its margin is kept on every side: where the ink
    // comes nearer to the graphic rectangle's edge, as background beyond it. Empty and unpainted
    // when the scaled size is empty, or when the image cannot be allocated. made, when given,
    // says how it was made.
    std::unique_ptr<QImage> renderToImage(int dpi, int margin, bool opaque, bool crop,
                                          bool outputFlag, RyPictureMade *made = nullptr,
                                          const RyPictureBound &bound = pictureBound);
    QImage makeMatchImage();
    QImage matchImage() const { return m_matchImage; }

    void setModified(bool modified);
    void createUndoStack();
    RyUndoStack *undoStack() const { return m_undoStack; }
    void invalidateCache();
    // A change the user made while typing: the graphic repaints and reports it at once, and its
    // film-strip thumbnail is made again once changes have paused for thumbnailDelayMs (at once
    // when thumbnailsWait says no). A thumbnail draws the whole graphic again.
    void showChange();
    static constexpr int thumbnailDelayMs = 400;
    // A change waits for its thumbnail.
    bool thumbnailPending() const { return m_thumbnailTimer.isActive(); }
    // Drops the thumbnail of a waiting change now; the film strip makes it again.
    void refreshThumbnail();

    QRect contentRect() const { return m_contentRect; }
    void setContentRect(const QRect &rect) { m_contentRect = rect; }
    QRect windowGeometry() const { return m_windowGeometry; }
    void setWindowGeometry(const QRect &rect) { m_windowGeometry = rect; }
    bool followsWidgetSize() const { return m_followsWidgetSize; }
    void setFollowsWidgetSize(bool follows) { m_followsWidgetSize = follows; }
    double zoom() const { return m_zoom; }
    double scale() const { return m_scale; }
    RyGraphicCollection *collection() const { return m_collection; }
    void setCollection(RyGraphicCollection *collection) { m_collection = collection; }
    // The thumbnail made by thumbnailImage, or null; owned by the graphic.
    QImage *cachedThumbnail() const { return m_cachedThumbnail.get(); }
    // Set from the last renderToImage; an SVG export clears it before painting.
    bool outputFlag() const { return m_outputFlag; }
    void setOutputFlag(bool flag) { m_outputFlag = flag; }

public slots:
    void updateAll();
    void movingFocus();

signals:
    void uiMovingFocus();
    void needUpdate();
    void stateChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Whether a change's thumbnail waits for typing to pause; the programs switch it off
    // through their caches.
    virtual bool thumbnailsWait() const;

private:
    QRect m_contentRect;
    bool m_modified = false;
    QRect m_windowGeometry;
    bool m_ownsUndoStack = false;
    bool m_followsWidgetSize = false;
    QImage m_matchImage;
    RyUndoStack *m_undoStack = nullptr;
    double m_zoom = 1.5;
    double m_scale = 1.0;
    RyGraphicCollection *m_collection = nullptr;
    std::unique_ptr<QImage> m_cachedThumbnail;
    bool m_outputFlag = false;
    QTimer m_thumbnailTimer;
};

#endif
