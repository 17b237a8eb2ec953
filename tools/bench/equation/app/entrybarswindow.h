#ifndef ENTRYBARSWINDOW_H
#define ENTRYBARSWINDOW_H

// The entry bars alone, shown in a window of their own with nothing connected to their reports,
// as the entry benches measure Qt's layout of the entry text and what the bars add.

#include "pmentrybuttonbar.h"
#include "pmentrytextbar.h"

#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

struct EntryBarsWindow
{
    QWidget window;
    PmEntryButtonBar *buttons = new PmEntryButtonBar;
    PmEntryTextBar *textBar = new PmEntryTextBar;

    EntryBarsWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(buttons);
        layout->addWidget(textBar);
        buttons->textEdit = textBar->textEdit();
        buttons->clearButton = textBar->clearButton();
        buttons->connectControls();
        buttons->loadDefaultFont(QStringLiteral("Default Font"));
        window.resize(900, 600);
    }

    // False when the window did not come up.
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
};

#endif
