#ifndef RYBARTOOLBARS_H
#define RYBARTOOLBARS_H

// The tool bars of a program window: the fixed manage bar at the top, and the tool bars that
// carry the program's own bars (font bar, text bar, ...), each in the area it had when the window
// last closed.

#include <QString>
#include <QVector>

class QMainWindow;
class QToolBar;
class QWidget;

// The manage tool bar, fixed at the top; the window fills it for its connection.
QToolBar *addManageToolBar(QMainWindow *window, const QString &title, int iconSize);

class RyBarToolBars
{
public:
    // A tool bar that cannot float, holding bar. Its object name tells it apart in the window's
    // saved state; its area is kept under the key "<object name> Location".
    QToolBar *add(QMainWindow *window, const QString &objectName, QWidget *bar);
    // Each tool bar in its saved area (the top where that is none of the four), on a row of its
    // own. With endRow, a tool bar added to the last one's area later starts another row.
    void place(QMainWindow *window, bool endRow) const;
    // Each tool bar's area under its key; nothing while none was added.
    void savePlaces(const QMainWindow *window) const;

private:
    struct Bar
    {
        QToolBar *toolBar;
        QString locationKey;
    };
    QVector<Bar> bars;
};

#endif
