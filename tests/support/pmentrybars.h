#ifndef PMENTRYBARS_H
#define PMENTRYBARS_H

// The equation editor's two entry bars joined as its document joins them, for the tests of
// either bar.

#include "pmentrybuttonbar.h"
#include "pmentrytextbar.h"

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

struct PmEntryBars
{
    PmEntryTextBar text;
    PmEntryButtonBar buttons;

    PmEntryBars()
    {
        buttons.textEdit = text.textEdit();
        buttons.clearButton = text.clearButton();
        buttons.connectControls();
        buttons.loadDefaultFont(QStringLiteral("Default Font"));
    }
    QTextEdit *edit() const { return text.textEdit(); }

    // Shows the entry at a window's size, so that it lays text out as the user sees it; whether
    // it came up.
    bool shown()
    {
        text.resize(900, 300);
        text.show();
        return QTest::qWaitForWindowExposed(&text);
    }
};

// The format of character index of the edit's text.
inline QTextCharFormat entryFormatAt(QTextEdit *edit, int index)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(index + 1);
    return cursor.charFormat();
}

#endif
