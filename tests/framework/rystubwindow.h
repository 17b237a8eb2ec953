/*
 * A small product window built on the framework's main window through the test window template,
 * used by tests and the demo. Most framework hooks are overridden with the standard builders or
 * left empty. Calls to edit, pick from the office program and show the film strip are recorded for
 * tests to inspect. Graphics are numbered test graphics, and documents are written with
 * QDataStream as a tag, version 1, a count and each graphic's number. `readDocument` checks that
 * layout and is shared by loading and merging.
 */
#ifndef RYSTUBWINDOW_H
#define RYSTUBWINDOW_H

// A small product built on the framework's main window, for tests and the demo run: numbered
// rectangles as graphics and a document format of its own. It records what the framework asks
// of it and lets a test answer every dialog.

#include "rystubpreferences.h"
#include "rytestgraphic.h"
#include "rytestproduct.h"

#include <QSettings>

#include "ryfilmstrip.h"
#include "rygraphiccollection.h"
#include "rymainwindow.h"
#include "ryproduct.h"
#include "rytestwindow.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

class RyStubWindow : public RyTestWindow<RyMainWindow>
{
public:
    // withCentralArea is passed to the base constructor; withCutPaste is kept until createMenus
    // runs.
    explicit RyStubWindow(bool withCentralArea = true, bool withCutPaste = true)
        : RyTestWindow(QStringLiteral("ryframe"), nullptr, Qt::WindowFlags(), withCentralArea)
        , withCutPaste(withCutPaste)
    {
        answer = QMessageBox::Ok;
    }

    // The protected members a test looks at, beside the test window's.
    using RyMainWindow::centralWrapper;
    using RyMainWindow::focusReturnEnabled;
    using RyMainWindow::focusTimer;
    using RyMainWindow::helpCheckForUpdatesAction;
    using RyMainWindow::helpMenu;
    using RyMainWindow::helpReadFileAction;
    using RyMainWindow::helpReadPDFAction;
    using RyMainWindow::helpReadQuickRefAction;
    using RyMainWindow::helpReadWhatsNewAction;
    using RyMainWindow::helpRegisterEmailTutesAction;
    using RyMainWindow::helpRegisterTamrinNewsAction;
    using RyMainWindow::recentFileActions;
    using RyMainWindow::recentSeparator;
    using RyMainWindow::resourcesMenu;
    using RyMainWindow::saveAsActions;
    using RyMainWindow::saveAsMenu;
    using RyMainWindow::scrollArea;
    using RyMainWindow::visitWexaSiteAction;

    void createActions() override { createStandardActions(); }
    void createToolBars() override { createStandardToolBars(); }
    void createMenus() override { createStandardMenus(withCutPaste); }
    void afterCreateActions() override {}
    // The collection is only created here, so until then newGraphic, saveFile, mergeFromFile and
    // currentTestGraphic all find it null and do nothing or return early.
    void createGraphics() override { collection = new RyGraphicCollection(this); }
    void officeSelectionChanged() override {}
    void updateConnectToolBar() override {}
    void toolsPreferences() override
    {
        // The Reset page works on the file that a default-constructed QSettings resolves to.
        RyStubPreferences dialog(collection, QSettings().fileName(), this);
        dialog.exec();
    }
    void editGraphic() override {}
    void editSelection(RyGraphicBase *graphic) override { edited.append(graphic); }

    void newGraphic() override
    {
        if (!collection)
            return;
        // Numbers run from 1 in order of creation. The red channel cycles with count % 3, so the
        // first three graphics get 120, 160 and 200.
        auto *graphic = new RyTestGraphic(collection->count() + 1, QSize(200, 120),
                                          QColor(120 + 40 * (collection->count() % 3), 170, 230),
                                          collection);
        graphic->hide(); // the collection paints the current graphic itself
        installNewGraphic(graphic);
    }

    void newCopyGraphic() override {}
    void cleanUp() override {}

    // The document: "RyStubDocument", version 1, the count, then each graphic's number.
    bool saveFile(QString name) override
    {
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // save leaves any earlier document intact.
        QSaveFile file(name);
        if (!collection || !file.open(QIODevice::WriteOnly))
            return false;
        QDataStream out(&file);
        // The stream version must match the one readDocument sets, or the strings and integers
        // would not read back.
        out.setVersion(QDataStream::Qt_5_0);
        out << QStringLiteral("RyStubDocument") << qint32(1) << qint32(collection->count());
        for (RyGraphicBase *graphic : collection->graphics())
            out << qint32(static_cast<RyTestGraphic *>(graphic)->number);
        if (!file.commit())
            return false;
        // The current file changes only after a successful commit.
        setCurrentFile(name);
        return true;
    }

    bool loadFile(QString name, RyGraphicCollection *target, QByteArray &) override
    {
        // An empty list covers both an unreadable file and a valid document with zero graphics, so
        // either one makes the load fail.
        const QVector<int> numbers = readDocument(name);
        if (!target || numbers.isEmpty())
            return false;
        for (int number : numbers) {
            auto *graphic = new RyTestGraphic(number, QSize(200, 120), Qt::cyan, target);
            graphic->hide();
            target->addGraphic(graphic);
        }
        return true;
    }

    int mergeFromFile(QString name, QByteArray &) override
    {
        const QVector<int> numbers = readDocument(name);
        // Returns how many graphics were added: zero when there is no collection or the file could
        // not be read.
        if (!collection)
            return 0;
        for (int number : numbers) {
            auto *graphic = new RyTestGraphic(number, QSize(200, 120), Qt::cyan, collection);
            graphic->hide();
            collection->addGraphic(graphic);
        }
        return numbers.size();
    }

    void connectLoadedGraphics(QByteArray &geometry) override { installLoadedGraphics(geometry); }

    void selectGraphicFromOffice() override
    {
        // Records which file was current at the moment of the pick, before the base class handles
        // it.
        officePicks.append(currentFile);
        RyMainWindow::selectGraphicFromOffice();
    }

    void showFilmStrip() override
    {
        ++filmStripShown;
        RyMainWindow::showFilmStrip();
    }

    RyTestGraphic *currentTestGraphic() const
    {
        return collection ? static_cast<RyTestGraphic *>(collection->currentGraphic()) : nullptr;
    }

    bool withCutPaste;
    QList<RyGraphicBase *> edited;
    QStringList officePicks; // currentFile at each pick from the office program
    int filmStripShown = 0;

private:
    static QVector<int> readDocument(const QString &name)
    {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QDataStream in(&file);
        in.setVersion(QDataStream::Qt_5_0);
        QString tag;
        qint32 version = 0;
        qint32 count = 0;
        in >> tag >> version >> count;
        // The count is limited to 0–1000, so a corrupt header cannot make the loop run unchecked.
        if (tag != QLatin1String("RyStubDocument") || version != 1 || count < 0 || count > 1000)
            return {};
        QVector<int> numbers;
        // Reading stops as soon as the stream fails, and a short file then yields an empty list
        // rather than a partial one.
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            qint32 number = 0;
            in >> number;
            numbers.append(number);
        }
        if (in.status() != QDataStream::Ok)
            return {};
        return numbers;
    }
};

#endif
