#ifndef PELMIRTESTWINDOW_H
#define PELMIRTESTWINDOW_H

// The equation editor's window as the program builds it, with its command line given by the test,
// its message boxes answered and recorded, and its inner parts reachable.

#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pelmirwidget.h"
#include "pelmirwindow.h"
#include "ryproduct.h"
#include "rytestwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include <memory>

class PelmirTestWindow : public RyTestWindow<RyTestWriter<PelmirWindow>>
{
public:
    // A main window is always a window; inside a parent it becomes a child, whose stacking
    // among its siblings shows.
    explicit PelmirTestWindow(QWidget *parent = nullptr)
        : RyTestWindow(QStringLiteral("Pelmir5"), parent)
    {
        if (parent)
            setWindowFlags(Qt::Widget);
    }

    using PelmirWindow::buttonBarToolBar;
    using PelmirWindow::connectToKeynoteAction;
    using PelmirWindow::connectToLatexAction;
    using PelmirWindow::connectToLibreMathAction;
    using PelmirWindow::connectToMathMLAction;
    using PelmirWindow::connectToOneNoteAction;
    using PelmirWindow::connectToPagesAction;
    using PelmirWindow::connectToPowerpointAction;
    using PelmirWindow::connectToWordAction;
    using PelmirWindow::copyAsAction;
    using PelmirWindow::copyAsLaTeXAction;
    using PelmirWindow::copyAsLibreAction;
    using PelmirWindow::copyAsMathMLAction;
    using PelmirWindow::copyAsMenu;
    using PelmirWindow::copyAsMoodleAction;
    using PelmirWindow::copyAsOmmlAction;
    using PelmirWindow::degRadAction;
    using PelmirWindow::degrees;
    using PelmirWindow::evaluateAction;
    using PelmirWindow::handBackFontFamily;
    using PelmirWindow::handBackFontSize;
    using PelmirWindow::textBarToolBar;
    using PelmirWindow::writeBitmap;

    PelmirCollection *document() const { return pelmirCollection(); }
    PelmirWidget *current() const { return document() ? document()->currentEquation() : nullptr; }
    QTextEdit *entry() const { return document()->entryTextEdit(); }

    // What the checks of both programs' windows ask (rywindowchecks.h).
    void type(const QString &text) { typeIntoEntry(*this, text); }
    // The equations' entry texts as plain text.
    QStringList graphicTexts() const
    {
        QStringList texts;
        for (RyGraphicBase *graphic : document()->graphics()) {
            QTextDocument text;
            text.setHtml(static_cast<PelmirWidget *>(graphic)->entryText());
            texts << text.toPlainText();
        }
        return texts;
    }
    QString currentText() const { return current()->entryText(); }
    PmOptions *barOptions() const { return document()->buttonBar.options; }
};

// The settings of a first run that has already answered the Word question and asks no server,
// with no font handed back from an office program.
inline void resetPelmirSettings()
{
    resetFirstRunSettings();
    QSettings handBack(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tamrin"),
                       QStringLiteral("pmzAdjust"));
    handBack.clear();
    handBack.sync();
}

// Started as main starts it; parent lets a test see the window lowered below a sibling.
inline std::unique_ptr<PelmirTestWindow> startPelmirWindow(const QStringList &arguments = {},
                                                           QWidget *parent = nullptr)
{
    return startTestWindow<PelmirTestWindow>(pelmirProductConstants(), arguments, parent);
}

// Replaces the entry text as if typed, with "Auto" set as asked, and shows it.
inline void typeEntry(PelmirTestWindow &window, const QString &text, bool autoEquate)
{
    QTextEdit *entry = window.entry();
    entry->clear();
    QTest::keyClicks(entry, text);
    QCheckBox *autoBox = window.document()->buttonBar.ui.autoequate;
    if (autoBox->isChecked() != autoEquate)
        autoBox->click();
    QTextCursor cursor = entry->textCursor();
    cursor.clearSelection();
    entry->setTextCursor(cursor);
    // Painted as the window shows it: pictures take their size from the last paint.
    window.document()->grab();
}

inline QStringList clipboardFormats()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return data ? data->formats() : QStringList();
}

#endif
