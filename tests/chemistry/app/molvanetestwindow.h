#ifndef MOLVANETESTWINDOW_H
#define MOLVANETESTWINDOW_H

// The structure program's window as main builds it, with its message boxes and file questions
// answered and recorded, and its inner parts reachable.

#include "molvanecollection.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "molvanewindow.h"
#include "rylineedit.h"
#include "rytestwindow.h"

#include <QImage>
#include <QtTest>

#include <memory>

class MolvaneTestWindow : public RyTestWindow<RyTestWriter<MolvaneWindow>>
{
public:
    MolvaneTestWindow() : RyTestWindow(QStringLiteral("Molvane2")) {}

    MolvaneCollection *document() const { return molvaneCollection(); }
    MolvaneWidget *current() const { return document() ? document()->currentDrawing() : nullptr; }
    RyLineEdit *entry() const { return document()->entryTextBar.ui.lineEdit; }

    // What the checks of both programs' windows ask (rywindowchecks.h).
    void type(const QString &text) { typeIntoEntry(*this, text); }
    QStringList graphicTexts() const
    {
        QStringList texts;
        for (int i = 0; i < document()->count(); ++i)
            texts << document()->drawingAt(i)->text();
        return texts;
    }
    QString currentText() const { return current()->text(); }
    MvOptions *barOptions() const { return document()->displayBar.options; }
};

// A first run that asks no server.
inline void resetMolvaneSettings()
{
    resetFirstRunSettings();
}

inline std::unique_ptr<MolvaneTestWindow> startMolvaneWindow(const QStringList &arguments = {})
{
    return startTestWindow<MolvaneTestWindow>(molvaneProductConstants(), arguments);
}

// Replaces the entry text as if typed, and paints the collection as the window shows it.
inline QImage typeFormula(MolvaneTestWindow &window, const QString &text)
{
    window.entry()->clear();
    QTest::keyClicks(window.entry(), text);
    return window.document()->grab().toImage();
}

#endif
