#ifndef RYTESTWINDOW_H
#define RYTESTWINDOW_H

// A program's main window as a test drives it: the command line given by the test, every message
// box and file dialog answered by the test and recorded, and the framework's inner parts
// reachable; with the checks the window tests of both programs make. Window is the framework's
// main window or a program's window built on it.

#include "ryfilmstrip.h"
#include "rygraphicthumbnails.h"
#include "rymainwindow.h"
#include "ryproduct.h"
#include "testsupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStringList>
#include <QToolBar>
#include <QtTest>

#include <memory>
#include <utility>

// Window with the framework's inner parts the tests look at made public.
template <class Window>
class RyExposedWindow : public Window
{
public:
    using Window::Window;

    using Window::aboutAction;
    using Window::collection;
    using Window::connectBreakAction;
    using Window::connectMenu;
    using Window::connectToFileAction;
    using Window::connectToOtherAction;
    using Window::connectType;
    using Window::connectedPath;
    using Window::cropOnCopy;
    using Window::currentFile;
    using Window::defaultConnect;
    using Window::editCopyAction;
    using Window::editCutAction;
    using Window::editMenu;
    using Window::editPasteAction;
    using Window::extractFromWordOLEAction;
    using Window::fileMenu;
    using Window::fileNewAction;
    using Window::fileOpenAction;
    using Window::filePrintAction;
    using Window::fileSaveAction;
    using Window::filmStrip;
    using Window::graphsToolBar;
    using Window::greenTickAction;
    using Window::newGraphicAction;
    using Window::oleFileName;
    using Window::oleMode;
    using Window::openConnectedFolderAction;
    using Window::productToolBar;
    using Window::redCrossAction;
    using Window::saveAsActions;
    using Window::saveOnChange;
    using Window::toolsMenu;
};

template <class Window>
class RyTestWindow : public RyExposedWindow<Window>
{
public:
    // program is the first command-line argument, as the program's main is given it.
    template <class... Args>
    explicit RyTestWindow(const QString &program, Args &&...args)
        : RyExposedWindow<Window>(std::forward<Args>(args)...), arguments{program}
    {
    }

    QStringList commandLineArguments() const override { return arguments; }

    QMessageBox::StandardButton askUser(QMessageBox::Icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons,
                                        bool) override
    {
        messages.append(title + QLatin1Char('|') + text);
        return answer;
    }

    QString askFileName(RyMainWindow::FileDialogKind, const QString &title, const QString &,
                        const QString &) override
    {
        fileQuestions.append(title);
        return fileAnswer;
    }

    QStringList arguments;
    QMessageBox::StandardButton answer = QMessageBox::No; // to every message box
    QStringList messages;                                 // "title|text" of each message box
    QString fileAnswer;                                   // to every file dialog
    QStringList fileQuestions;                            // the title of each file dialog
};

// A program's window whose document writer can be made to fail half-way, as on a full disk.
template <class Window>
class RyTestWriter : public Window
{
public:
    using Window::Window;

    bool writeDocument(QIODevice &device) override
    {
        if (!failWriting)
            return Window::writeDocument(device);
        device.write("half a document");
        return false;
    }

    bool failWriting = false;
};

// The settings of a first run that has already answered the Word question and asks no server.
inline void resetFirstRunSettings()
{
    QSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("Updates/CheckForUpdates"), false);
    settings.setValue(QStringLiteral("BaseDoc/checkedWordIntegration"), true);
    settings.sync();
}

// The window as the program's main builds and shows it; args go to the window's constructor.
template <class TestWindow, class... Args>
std::unique_ptr<TestWindow> startTestWindow(const RyProductConstants &product,
                                            const QStringList &arguments, Args &&...args)
{
    setProductConstants(product);
    auto window = std::make_unique<TestWindow>(std::forward<Args>(args)...);
    window->arguments << arguments;
    window->initializeWindow();
    window->show();
    return window;
}

// Replaces the entry text of a program's test window as if typed, and paints the document as the
// window shows it.
template <class TestWindow>
void typeIntoEntry(TestWindow &window, const QString &text)
{
    window.entry()->clear();
    QTest::keyClicks(window.entry(), text);
    window.document()->grab();
}

// The entry of the File menu with this text.
inline QAction *fileMenuAction(QMainWindow &window, const QString &text)
{
    for (QAction *top : window.menuBar()->actions()) {
        if (top->text() != QLatin1String("&File") || !top->menu())
            continue;
        for (QAction *action : top->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

inline RyGraphicThumbnails *thumbnailsOf(QMainWindow &window)
{
    RyFilmStrip *strip = window.findChild<RyFilmStrip *>();
    return strip ? strip->thumbnails() : nullptr;
}

// Clicks the middle of the film strip's thumbnail of the graphic at index, as the user does.
inline void clickThumbnail(QMainWindow &window, int index)
{
    RyGraphicThumbnails *strip = thumbnailsOf(window);
    QVERIFY(strip);
    const int w = strip->thumbWidth();
    const QPoint middle(int(index * w - strip->scrollOffset()) + w / 2, strip->thumbHeight() / 2);
    QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, middle);
}

// The thumbnails in the film strip, -1 without a strip.
inline int thumbnails(QMainWindow &window)
{
    const RyGraphicThumbnails *strip = thumbnailsOf(window);
    return strip ? strip->count() : -1;
}

inline bool filmStripShown(QMainWindow &window)
{
    const QToolBar *bar = window.findChild<QToolBar *>(QStringLiteral("Graphs"));
    return bar && !bar->isHidden();
}

// Lets the window lay out what it has just shown.
inline void settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

// Dark pixels in area of a picture.
inline int darkPixels(const QImage &image, const QRect &area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink += image.pixelColor(x, y).lightness() < 100;
    }
    return ink;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A sparse file of size bytes that begins with head: the rest reads as zeros and takes no room.
inline bool writeSparseFile(const QString &path, const QByteArray &head, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(head) == head.size()
        && file.resize(size);
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#endif
