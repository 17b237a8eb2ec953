/*
 * Creates a window's tool bars. For the ones that hold bars, it keeps a list pairing each tool bar
 * with its settings key. add only creates a tool bar; place must run afterwards to put the tool
 * bars into the window, and savePlaces writes their current areas back under the same keys.
 */
#include "rybartoolbars.h"

#include "rymainwindow.h"

#include <QMainWindow>
#include <QSettings>
#include <QToolBar>

QToolBar *addManageToolBar(QMainWindow *window, const QString &title, int iconSize)
{
    auto *toolBar = new QToolBar(title, window);
    toolBar->setObjectName(QStringLiteral("ManagePelmir"));
    toolBar->setIconSize(QSize(iconSize, iconSize));
    toolBar->setFloatable(false);
    toolBar->setMovable(false);
    window->addToolBar(Qt::TopToolBarArea, toolBar);
    return toolBar;
}

QToolBar *RyBarToolBars::add(QMainWindow *window, const QString &objectName, QWidget *bar)
{
    auto *toolBar = new QToolBar(window);
    toolBar->setObjectName(objectName);
    toolBar->addWidget(bar);
    toolBar->setFloatable(false);
    // The tool bar is not added to the window here; place does that.
    bars.append({toolBar, objectName + QStringLiteral(" Location")});
    return toolBar;
}

void RyBarToolBars::place(QMainWindow *window, bool endRow) const
{
    const QSettings settings;
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    for (const Bar &b : bars) {
        area = readToolBarArea(settings, b.locationKey);
        // A break before every tool bar puts each one on its own row.
        window->addToolBarBreak(area);
        window->addToolBar(area, b.toolBar);
    }
    // After the loop, area holds the last tool bar's area, so the break goes in that area.
    if (endRow && !bars.isEmpty())
        window->addToolBarBreak(area);
}

void RyBarToolBars::savePlaces(const QMainWindow *window) const
{
    if (bars.isEmpty())
        return;
    QSettings settings;
    for (const Bar &b : bars)
        settings.setValue(b.locationKey, int(window->toolBarArea(b.toolBar)));
    settings.sync();
}
