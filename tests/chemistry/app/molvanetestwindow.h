#ifndef MOLVANETESTWINDOW_H
#define MOLVANETESTWINDOW_H

// The structure program's window as main builds it, with its message boxes and file questions
// answered and recorded, and its inner parts reachable.

#include "molvanecollection.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "molvanewindow.h"
#include "rylineedit.h"
#include "ryproduct.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QStringList>
#include <QtTest>

#include <memory>

class MolvaneTestWindow : public MolvaneWindow
{
public:
    using MolvaneWindow::MolvaneWindow;

    using MolvaneWindow::aboutAction;
    using MolvaneWindow::collection;
    using MolvaneWindow::connectBreakAction;
    using MolvaneWindow::connectMenu;
    using MolvaneWindow::connectToFileAction;
    using MolvaneWindow::connectType;
    using MolvaneWindow::connectedPath;
    using MolvaneWindow::currentFile;
    using MolvaneWindow::editCopyAction;
    using MolvaneWindow::editCutAction;
    using MolvaneWindow::editPasteAction;
    using MolvaneWindow::extractFromWordOLEAction;
    using MolvaneWindow::fileNewAction;
    using MolvaneWindow::fileOpenAction;
    using MolvaneWindow::filePrintAction;
    using MolvaneWindow::fileSaveAction;
    using MolvaneWindow::greenTickAction;
    using MolvaneWindow::newGraphicAction;
    using MolvaneWindow::oleMode;
    using MolvaneWindow::openConnectedFolderAction;
    using MolvaneWindow::productToolBar;
    using MolvaneWindow::redCrossAction;
    using MolvaneWindow::saveOnChange;
    using MolvaneWindow::toolsMenu;

    QStringList commandLineArguments() const override { return arguments; }

    QMessageBox::StandardButton askUser(QMessageBox::Icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons,
                                        bool) override
    {
        messages.append(title + QLatin1Char('|') + text);
        return answer;
    }

    QString askFileName(FileDialogKind, const QString &title, const QString &,
                        const QString &) override
    {
        fileQuestions.append(title);
        return fileAnswer;
    }

    bool writeDocument(QIODevice &device) override
    {
        if (!failWriting)
            return MolvaneWindow::writeDocument(device);
        device.write("half a document");
        return false;
    }

    MolvaneCollection *document() const { return molvaneCollection(); }
    MolvaneWidget *current() const { return document() ? document()->currentDrawing() : nullptr; }
    RyLineEdit *entry() const { return document()->entryTextBar.ui.lineEdit; }

    QStringList arguments{QStringLiteral("Molvane2")};
    QMessageBox::StandardButton answer = QMessageBox::No;
    QStringList messages;
    QString fileAnswer;
    QStringList fileQuestions;
    bool failWriting = false;
};

// A first run that asks no server.
inline void resetMolvaneSettings()
{
    QSettings settings;
    settings.clear();
    settings.setValue(QStringLiteral("Updates/CheckForUpdates"), false);
    settings.setValue(QStringLiteral("BaseDoc/checkedWordIntegration"), true);
    settings.sync();
}

inline std::unique_ptr<MolvaneTestWindow> startMolvaneWindow(const QStringList &arguments = {})
{
    setProductConstants(molvaneProductConstants());
    auto window = std::make_unique<MolvaneTestWindow>();
    window->arguments << arguments;
    window->initializeWindow();
    window->show();
    return window;
}

// Replaces the entry text as if typed, and paints the collection as the window shows it.
inline QImage typeFormula(MolvaneTestWindow &window, const QString &text)
{
    window.entry()->clear();
    QTest::keyClicks(window.entry(), text);
    return window.document()->grab().toImage();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#endif
