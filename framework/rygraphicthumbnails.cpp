/*
 * Draws every graphic as a fixed-width cell in one horizontal strip and turns mouse input into
 * scrolling, selecting, editing and deletion requests. The methods share the graphic list, the
 * current index, a scroll offset in pixels and a drag amount that paintEvent adds while the mouse
 * moves. A press records the global x, each move repaints with the drag, and the release folds the
 * drag into the clamped offset before it picks a cell. No graphic is deleted here: confirmDeletion
 * only drops it from the list and emits deleteWidget. While m_showingCurrent is set, a resize
 * scrolls the strip again so the current cell stays in view.
 */
#include "rygraphicthumbnails.h"

#include "rygraphicbase.h"
#include "rylinepen.h"
#include "rynumbers.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Cell backgrounds alternate: even indexes get A, odd ones B.
const QColor cellColourA(240, 255, 240);
const QColor cellColourB(220, 220, 255);

} // namespace

RyGraphicThumbnails::RyGraphicThumbnails(QWidget *parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RyGraphicThumbnails"));
    resize(16, 16);
    setWindowTitle(QCoreApplication::translate("RyGraphicThumbnails", "RyGraphicThumbnails"));
    setContextMenuPolicy(Qt::NoContextMenu);
}

// The new cell becomes current but is not scrolled to: the strip goes back to its start and stops
// following the current cell.
void RyGraphicThumbnails::addGraphic(RyGraphicBase *graphic)
{
    m_graphics.append(graphic);
    m_scrollOffset = 0;
    m_currentIndex = m_graphics.size() - 1;
    m_showingCurrent = false;
}

void RyGraphicThumbnails::clear()
{
    m_graphics.clear();
    m_currentIndex = -1;
    m_scrollOffset = 0;
    m_deleteMark = QRect();
    m_showingCurrent = false;
}

void RyGraphicThumbnails::select(RyGraphicBase *graphic)
{
    const int at = m_graphics.lastIndexOf(graphic);
    if (at >= 0)
        m_currentIndex = at;
    // Scrolling the current cell to the left edge hid every cell before it, even in a strip
    // wide enough for all of them.
    m_showingCurrent = true;
    showCurrent();
    update();
    if (hasCurrent())
        emit selectionChanged(m_graphics.at(m_currentIndex));
}

void RyGraphicThumbnails::showCurrent()
{
    if (!hasCurrent())
        return;
    // Example with 112-pixel cells in a 300-pixel strip and current index 4: left is 448, and 448
    // + 112 > 0 + 300, so the offset becomes 560 - 300 = 260.
    const double cell = m_thumbWidth;
    // A strip not yet laid out is narrower than a cell; it shows at least the current one.
    const double view = std::max(width(), m_thumbWidth);
    const double left = cell * m_currentIndex;
    // The offset starts at -1 before any scrolling, so it is raised to 0 here.
    double offset = std::max(m_scrollOffset, 0.0);
    if (left < offset)
        offset = left;
    else if (left + cell > offset + view)
        offset = left + cell - view;
    // With 5 cells the offset may reach at most 5 * 112 - 300 = 260, so the last cell stays at the
    // right edge.
    offset = std::min(offset, std::max(0.0, cell * m_graphics.size() - view));
    m_scrollOffset = std::max(offset, 0.0);
}

void RyGraphicThumbnails::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_showingCurrent)
        showCurrent();
}

void RyGraphicThumbnails::incStart()
{
    if (m_graphics.isEmpty())
        return;
    m_showingCurrent = false;
    // Clamped rather than refused: an offset that is no whole number of cells (one that shows
    // the current cell at the right edge, or a drag's) still reaches the last cell whole.
    m_scrollOffset = std::min(m_scrollOffset + m_thumbWidth, lastCellOffset());
    repaint();
    // The selection moves with the scroll, one cell at a time; it is emitted even when the last
    // cell was already current.
    m_currentIndex = std::min(m_currentIndex + 1, int(m_graphics.size()) - 1);
    repaint();
    emit selectionChanged(m_graphics.at(m_currentIndex));
}

void RyGraphicThumbnails::decStart()
{
    if (m_graphics.isEmpty())
        return;
    m_showingCurrent = false;
    m_scrollOffset = std::max(m_scrollOffset - m_thumbWidth, 0.0);
    repaint();
    m_currentIndex = std::max(m_currentIndex - 1, 0);
    repaint();
    emit selectionChanged(m_graphics.at(m_currentIndex));
}

void RyGraphicThumbnails::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = m_thumbWidth;
    const int h = m_thumbHeight;
    // A drag to the right is positive and moves every cell right.
    const double shift = -m_scrollOffset + m_drag;
    QFont font(QStringLiteral("Arial"), 8);
    const int ascent = QFontMetrics(font, this).ascent();
    RyLinePen linePen(QColor(255, 128, 128));

    // Wide strips show every cell that fits, not only the first 1500 pixels.
    const int rightLimit = std::max(w + 1500, width());
    for (int i = 0; i < m_graphics.size(); ++i) {
        const int x = int(double(w) * i + shift);
        // Only cells that overlap the visible width are drawn; null entries keep their slot but
        // stay empty.
        if (x <= -w || x >= rightLimit || !m_graphics.at(i))
            continue;
        m_graphics.at(i)->drawThumbnail(&painter, i % 2 == 0 ? cellColourA : cellColourB, x, 0,
                                        w, h);
        painter.resetTransform();
        painter.setFont(font);
        painter.setPen(linePen.pen);
        // The 1-based number of the cell, drawn in its top-left corner.
        painter.drawText(x + 3, ascent + 1, formatNumber(i + 1, -1));
    }

    // The cross is forgotten at each paint, so a click can only hit the one drawn last.
    m_deleteMark = QRect();
    if (!hasCurrent())
        return;
    linePen.setWidthPointsInt(2);
    painter.resetTransform();
    painter.setPen(linePen.pen);
    painter.setBrush(QColor(0, 0, 255, 0));
    painter.drawRect(int(double(w) * m_currentIndex + shift + 1), 1, w - 2, h - 2);

    linePen.setWidthPointsInt(1);
    painter.setPen(linePen.pen);
    // r is the current cell's right edge; the cross fills the 6 by 6 square 9 to 15 pixels from
    // that edge and from the top.
    const int r = int(double(m_currentIndex + 1) * w + shift);
    painter.drawLine(r - 15, 9, r - 9, 15);
    painter.drawLine(r - 15, 15, r - 9, 9);
    m_deleteMark = QRect(r - 15, 9, 6, 6);
}

void RyGraphicThumbnails::mousePressEvent(QMouseEvent *event)
{
    m_drag = 0;
    // Every release measures its drag from here, whichever button was pressed.
    m_pressX = event->globalX();
}

void RyGraphicThumbnails::mouseMoveEvent(QMouseEvent *event)
{
    m_drag = event->globalX() - m_pressX;
    repaint();
}

void RyGraphicThumbnails::mouseReleaseEvent(QMouseEvent *event)
{
    m_drag = event->globalX() - m_pressX;
    if (m_drag != 0)
        m_showingCurrent = false;
    // Example: an offset of 224 and a drag of +100 give 124.
    m_scrollOffset -= m_drag;
    // Below at 0 first, then above: an empty strip ends at -W.
    m_scrollOffset = std::max(m_scrollOffset, 0.0);
    m_scrollOffset = std::min(m_scrollOffset, lastCellOffset());

    if (event->button() == Qt::LeftButton) {
        // A click on the cross runs the deletion first; when the mouse did not move, the cell
        // under the pointer is then selected in the shortened list.
        if (m_deleteMark.contains(event->pos()))
            confirmDeletion();
        if (m_drag == 0)
            selectAt(event->x());
    } else if (event->button() == Qt::RightButton) {
        selectAt(event->x());
        repaint();
        if (hasCurrent())
            emit editSelection(m_graphics.at(m_currentIndex));
    }
    m_drag = 0;
    repaint();
}

void RyGraphicThumbnails::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        selectAt(event->x());
}

void RyGraphicThumbnails::selectAt(int x)
{
    const int count = m_graphics.size();
    // Example: x 50 with offset 224 and 112-pixel cells gives floor(274 / 112) = 2.
    const double cell = std::floor((x + m_scrollOffset) / m_thumbWidth);
    // Clamp in double first: a wild position must not overflow the int.
    m_currentIndex = count > 0 ? std::max(int(std::min(cell, double(count - 1))), 0) : -1;
    repaint();
    emit selectionChanged(hasCurrent() ? m_graphics.at(m_currentIndex) : nullptr);
}

void RyGraphicThumbnails::confirmDeletion()
{
    if (!hasCurrent())
        return;
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(this, tr("Confirm Delete"), tr("Really Delete?"),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    if (answer != QMessageBox::Yes)
        return;
    const int at = m_currentIndex;
    RyGraphicBase *graphic = m_graphics.at(at);
    // The cell before the deleted one becomes current; deleting the only graphic leaves none
    // current and emits no selection.
    --m_currentIndex;
    if (m_currentIndex == -1 && m_graphics.size() > 1)
        m_currentIndex = 0;
    repaint();
    if (m_currentIndex >= 0)
        emit selectionChanged(m_graphics.at(m_currentIndex));
    m_graphics.remove(at);
    emit deleteWidget(graphic);
}
