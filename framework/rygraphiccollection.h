#ifndef RYGRAPHICCOLLECTION_H
#define RYGRAPHICCOLLECTION_H

#include "ryimages.h"

#include <QColor>
#include <QImage>
#include <QVector>
#include <QWidget>

#include <memory>
#include <vector>

class QPainter;
class QScrollArea;
class RyGraphicBase;

// The document: the ordered graphics with the current one, which it shows and hands input to,
// and the document-wide output settings of the settings group "BaseDoc".
class RyGraphicCollection : public QWidget
{
    Q_OBJECT

public:
    explicit RyGraphicCollection(QWidget *parent = nullptr);
    // Deletes no graphic: the list only points at them (see deleteAllGraphics).
    ~RyGraphicCollection() override;

    // Appends, makes the graphic current and points it at this collection.
    virtual void addGraphic(RyGraphicBase *graphic);
    // Takes the index only when 0 <= index < count; emits updateSelection() in every case.
    virtual void setCurrentIndex(int index);
    virtual bool saveAsSVG(const QString &fileName);
    // A known image suffix of fileName decides the file format; otherwise format does.
    virtual bool saveImage(const QString &fileName, const QString &format, bool opaque, bool crop);
    // Why the last saveAsSVG or saveImage failed (the system's reason when it gave one); empty
    // after a success.
    QString lastSaveError() const { return m_lastSaveError; }
    // How the last saveImage made its picture (nothing asked when there was none to make).
    RyPictureMade lastPictureMade() const { return m_lastPictureMade; }
    virtual void saveAsEMF(const QString &fileName);
    virtual void setZoom(double zoom);
    virtual void setScale(double scale);

    int count() const { return m_graphics.size(); }
    const QVector<RyGraphicBase *> &graphics() const { return m_graphics; }
    // The graphic at index, or null when index is out of range.
    RyGraphicBase *graphicAt(int index) const;
    int currentIndex() const { return m_currentIndex; }
    // The current graphic, or null when there is none.
    RyGraphicBase *currentGraphic() const;
    // The current graphic rendered at dpi with cropMargin (renderToImage), or null when there is
    // none; made, when given, says how.
    std::unique_ptr<QImage> renderCurrentGraphic(int dpi, bool opaque, bool crop, bool outputFlag,
                                                 RyPictureMade *made = nullptr);

    // True while the collection paints itself for a printout rather than for the screen.
    bool isPaintingForOutput() const { return m_paintingForOutput; }
    void setPaintingForOutput(bool painting) { m_paintingForOutput = painting; }

    bool isModified() const;
    void setModified(bool modified);
    double zoom() const { return m_zoom; }
    // During a paint event: the part of the collection it repaints, in the collection's pixels;
    // empty otherwise.
    QRect exposedRect() const { return m_exposedRect; }
    double scale() const { return m_scale; }

    // The fingerprint of graphic i, remade first when the graphic is modified or has none.
    QImage matchImageOf(int index);
    // Makes current the graphic whose fingerprint is closest to picture; picture is replaced
    // by its 30 x 30 version. False for a null picture or an empty document.
    bool matchClipboardImage(QImage *picture);
    QImage lastCopiedImage() const { return m_lastCopiedImage; }
    void setLastCopiedImage(const QImage &image) { m_lastCopiedImage = image; }

    void loadBaseDocSettings();
    void saveBaseDocSettings(const QString &unused = QString());
    // The same, leaving the stored "viewZoom" as it is: outside the preferences dialog the
    // document is shown at zoom 1, which is not the user's view zoom.
    void saveBaseDocSettingsKeepingViewZoom();

    // Deletes every graphic, empties the list and leaves no current graphic.
    void deleteAllGraphics();
    // Replaces the list with graphics (none deleted) and makes the one at index current; an
    // index outside the list leaves none current.
    void takeGraphics(const QVector<RyGraphicBase *> &graphics, int index);
    // The same for graphics a document reader has owned until the whole file was read.
    template <class Graphic>
    void takeGraphics(std::vector<std::unique_ptr<Graphic>> &graphics, int index)
    {
        QVector<RyGraphicBase *> list;
        list.reserve(int(graphics.size()));
        for (std::unique_ptr<Graphic> &graphic : graphics)
            list.append(graphic.release());
        graphics.clear();
        takeGraphics(list, index);
    }
    // Empties the list without deleting the graphics.
    void releaseGraphics();

    QScrollArea *scrollArea() const { return m_scrollArea; }
    void setScrollArea(QScrollArea *scrollArea) { m_scrollArea = scrollArea; }
    QColor background() const { return m_background; }
    void setBackground(const QColor &colour) { m_background = colour; }

    // "BaseDoc" values, read and written by the preference pages and the window's commands.
    int cropMargin = 5;
    int copyResolution = 300;
    int exportResolution = 300;
    int oleResolution = 300;
    bool transparentPNG = true;
    bool interviewed = false;
    bool checkedWordIntegration = false;

    using QWidget::update;

public slots:
    // Repaints the document; the graphics' needUpdate comes here. Products refresh what goes
    // with the current graphic first.
    virtual void update();
    // Makes graphic current (none when it is not in the list) and repaints; null only repaints.
    virtual void changeSelection(RyGraphicBase *graphic);
    // Removes graphic from the list without deleting it; the current index follows.
    void deleteWidget(RyGraphicBase *graphic);
    void movingFocus();

signals:
    void uiMovingFocus();
    void selectionChanged(int index);
    void updateSelection();
    void statusChange(int status);
    void showFilmStrip();
    void hideFilmStrip();
    // Emitted whenever graphic stops being the current graphic, for whatever reason, while it
    // is still current: the main window keeps its size in it then.
    void leavingGraphic(RyGraphicBase *graphic);

private:
    // Every change of the current graphic passes here first: entered is the graphic that will
    // be current (null for none).
    void leaveCurrentFor(const RyGraphicBase *entered);
    void writeBaseDocSettings(bool withViewZoom);
    void paintBackground(QPainter &painter, const QRect &r);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    int m_currentIndex = -1;
    bool m_modified = false;
    QVector<RyGraphicBase *> m_graphics;
    QString m_lastSaveError;
    RyPictureMade m_lastPictureMade;
    QColor m_background{Qt::white};
    double m_zoom = 1.0; // derived collections may reset it without passing it on
    double m_scale = 2540.0 / 96.0;
    QScrollArea *m_scrollArea = nullptr;
    QImage m_lastCopiedImage;
    bool m_paintingForOutput = false;
    QRect m_exposedRect;
};

#endif
