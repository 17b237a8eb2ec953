#ifndef PELMIRTESTWINDOW_H
#define PELMIRTESTWINDOW_H

// The equation editor's window as the program builds it, with its command line given by the test,
// its message boxes answered and recorded, and its inner parts reachable.

#include "pelmircollection.h"
#include "pelmirproduct.h"
#include "pelmirwidget.h"
#include "pelmirwindow.h"
#include "ryproduct.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

#include <memory>

class PelmirTestWindow : public PelmirWindow
{
public:
    using PelmirWindow::PelmirWindow;

    using PelmirWindow::connectMenu;
    using PelmirWindow::connectToFileAction;
    using PelmirWindow::connectToKeynoteAction;
    using PelmirWindow::connectToLatexAction;
    using PelmirWindow::connectToLibreMathAction;
    using PelmirWindow::connectToMathMLAction;
    using PelmirWindow::connectToOneNoteAction;
    using PelmirWindow::connectToPagesAction;
    using PelmirWindow::connectToPowerpointAction;
    using PelmirWindow::connectToWordAction;
    using PelmirWindow::connectBreakAction;
    using PelmirWindow::connectType;
    using PelmirWindow::copyAsAction;
    using PelmirWindow::copyAsLaTeXAction;
    using PelmirWindow::copyAsLibreAction;
    using PelmirWindow::copyAsMathMLAction;
    using PelmirWindow::copyAsMenu;
    using PelmirWindow::copyAsMoodleAction;
    using PelmirWindow::copyAsOmmlAction;
    using PelmirWindow::defaultConnect;
    using PelmirWindow::degRadAction;
    using PelmirWindow::degrees;
    using PelmirWindow::editCopyAction;
    using PelmirWindow::evaluateAction;
    using PelmirWindow::greenTickAction;
    using PelmirWindow::oleFileName;
    using PelmirWindow::oleMode;
    using PelmirWindow::productToolBar;
    using PelmirWindow::redCrossAction;
    using PelmirWindow::writeBitmap;

    QStringList commandLineArguments() const override { return arguments; }

    QMessageBox::StandardButton askUser(QMessageBox::Icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons,
                                        bool) override
    {
        messages.append(title + QLatin1Char('|') + text);
        return QMessageBox::No;
    }

    PelmirCollection *document() const { return pelmirCollection(); }
    PelmirWidget *current() const { return document() ? document()->currentEquation() : nullptr; }
    QTextEdit *entry() const { return document()->entryTextEdit(); }

    QStringList arguments{QStringLiteral("Pelmir5")};
    QStringList messages;
};

// The settings of a first run that has already answered the Word question and asks no server.
inline void resetPelmirSettings()
{
    QSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("Updates/CheckForUpdates"), false);
    settings.setValue(QStringLiteral("BaseDoc/checkedWordIntegration"), true);
    settings.sync();
    QSettings handBack(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tamrin"),
                       QStringLiteral("pmzAdjust"));
    handBack.clear();
    handBack.sync();
}

// Started as main starts it; parent lets a test see the window lowered below a sibling.
inline std::unique_ptr<PelmirTestWindow> startPelmirWindow(const QStringList &arguments = {},
                                                           QWidget *parent = nullptr)
{
    setProductConstants(pelmirProductConstants());
    auto window = std::make_unique<PelmirTestWindow>(parent);
    // A main window is always a window; inside a parent it becomes a child, whose stacking
    // among its siblings shows.
    if (parent)
        window->setWindowFlags(Qt::Widget);
    window->arguments << arguments;
    window->initializeWindow();
    window->show();
    return window;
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
