#ifndef RYGRAPHICTHUMBNAILS_H
#define RYGRAPHICTHUMBNAILS_H

#include <QRect>
#include <QVector>
#include <QWidget>

class RyGraphicBase;

// The strip of small pictures of all graphics: drag to scroll, click to select, right-click
// to edit, and a small cross on the current cell to delete.
class RyGraphicThumbnails : public QWidget
{
    Q_OBJECT

public:
    explicit RyGraphicThumbnails(QWidget *parent = nullptr);

    void addGraphic(RyGraphicBase *graphic);
    // Empties the strip: no current cell, no offset, no delete mark.
    void clear();
    // Makes the last occurrence of graphic current and scrolls the strip as little as it takes
    // to show that cell whole, with no empty room after the last cell while earlier ones are out
    // of sight: a strip that holds every cell starts at the first. The strip keeps the current
    // cell shown that way through resizes until the user scrolls it.
    void select(RyGraphicBase *graphic);

    int count() const { return m_graphics.size(); }
    const QVector<RyGraphicBase *> &graphics() const { return m_graphics; }
    int currentIndex() const { return m_currentIndex; }
    double scrollOffset() const { return m_scrollOffset; }
    int thumbWidth() const { return m_thumbWidth; }
    int thumbHeight() const { return m_thumbHeight; }
    // The small cross drawn on the current cell at the last paint (empty when none).
    QRect deleteMark() const { return m_deleteMark; }

public slots:
    void incStart();
    void decStart();

signals:
    void selectionChanged(RyGraphicBase *graphic);
    void deleteWidget(RyGraphicBase *graphic);
    void editSelection(RyGraphicBase *graphic);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool hasCurrent() const { return m_currentIndex >= 0 && m_currentIndex < m_graphics.size(); }
    void selectAt(int x);
    void confirmDeletion();
    void showCurrent();
    // The offset that shows the last cell whole at the left edge: the farthest the arrows and
    // a drag scroll (-W for an empty strip).
    double lastCellOffset() const { return double(m_graphics.size() - 1) * m_thumbWidth; }

    QVector<RyGraphicBase *> m_graphics;
    double m_scrollOffset = -1.0;
    int m_currentIndex = -1;
    int m_thumbWidth = 112;
    int m_thumbHeight = 75;
    int m_pressX = 0;
    int m_drag = 0;
    QRect m_deleteMark;
    // Set by select: the strip is laid out only after a document is loaded into it.
    bool m_showingCurrent = false;
};

#endif
