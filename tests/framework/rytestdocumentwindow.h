#ifndef RYTESTDOCUMENTWINDOW_H
#define RYTESTDOCUMENTWINDOW_H

// A product window for the tests of the document, target and embedded-object commands. Its
// document format is a text file: the line "RYTESTDOC", then one line "number width height" a
// graphic. Dialogs are answered from queues and recorded.

#include "ryfilmstrip.h"
#include "rygraphiccollection.h"
#include "rymainwindow.h"
#include "ryproduct.h"
#include "rytestgraphic.h"
#include "rytestproduct.h"
#include "rytestwindow.h"

#include <QFile>
#include <QQueue>
#include <QSaveFile>
#include <QTextStream>
#include <QVector>

#include <utility>

// Names the window makes from the test product (rytestproduct.h, equation-like), so that the
// expectations follow its one record: the title "Quillon 3 - " + document, and file names that
// carry the short code ("qlz" + "olestatus.txt", "report" + ".qlz").
// What a failed connection to the program says.
inline const QString pleaseEnsure = QStringLiteral(
    "Unable to connect.  Please ensure that the application you wish to connect to is running "
    "and the desired file is open.");

inline QString testTitle(const QString &document)
{
    const RyProductConstants &product = fictionalProduct();
    return product.productName + QLatin1Char(' ') + QString::number(product.majorVersion)
        + QStringLiteral(" - ") + document;
}

inline QString withCode(const QString &rest)
{
    return fictionalProduct().shortCode + rest;
}

inline QString withExtension(const QString &name)
{
    return name + QLatin1Char('.') + fictionalProduct().shortCode;
}

// A numbered ellipse: its corners stay empty, so a transparent picture shows through there.
class RyTestShapeGraphic : public RyTestGraphic
{
public:
    using RyTestGraphic::RyTestGraphic;

    void paint(QPainter *painter, const QRect &rect) override
    {
        ++paintCount;
        lastPaintRect = rect;
        const QRect r = contentRect();
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawEllipse(r);
        painter->setPen(Qt::black);
        painter->drawText(r, Qt::AlignCenter, QString::number(number));
    }
};

struct RyTestDocumentGraphic
{
    int number;
    QSize size;
};

// Writes a document of graphics numbered as given, each 100 x 50.
inline bool writeTestDocument(const QString &path, const QVector<int> &numbers)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "RYTESTDOC\n";
    for (int number : numbers)
        out << number << " 100 50\n";
    return true;
}

// Reads a document; false for anything that is not one.
inline bool readTestDocument(const QString &path, QVector<RyTestDocumentGraphic> &graphics)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > 1 << 20)
        return false;
    QTextStream in(&file);
    if (in.readLine() != QLatin1String("RYTESTDOC"))
        return false;
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char(' '));
        bool ok[3] = {};
        if (fields.size() != 3)
            return false;
        const RyTestDocumentGraphic graphic{fields[0].toInt(&ok[0]),
                                            QSize(fields[1].toInt(&ok[1]), fields[2].toInt(&ok[2]))};
        if (!ok[0] || !ok[1] || !ok[2] || graphic.size.width() <= 0 || graphic.size.height() <= 0
            || graphic.size.width() > 2000 || graphic.size.height() > 2000)
            return false;
        graphics.append(graphic);
    }
    return true;
}

class RyTestDocumentWindow : public RyExposedWindow<RyMainWindow>
{
public:
    explicit RyTestDocumentWindow(QStringList arguments = {fictionalProduct().runTogetherName},
                                  QWidget *parent = nullptr)
        : RyExposedWindow(parent, parent ? Qt::Widget : Qt::WindowFlags(), true),
          arguments(std::move(arguments))
    {
        // A main window is always a window; inside a parent it becomes a child, whose stacking
        // among its siblings the tests can see.
        if (parent)
            setWindowFlags(Qt::Widget);
    }

    using RyMainWindow::saveAsActions;

    // The export command's answer (it is a slot, so its caller is a signal that drops it).
    bool lastExport = false;
    bool fileExport() override
    {
        lastExport = RyMainWindow::fileExport();
        return lastExport;
    }

    // --- dialogs ---
    struct Question
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        bool withParent;
    };
    struct FileQuestion
    {
        FileDialogKind kind;
        QString title;
        QString folder;
        QString filter;
    };
    QQueue<QMessageBox::StandardButton> answers; // empty: Ok, or No when there is no Ok
    QQueue<QString> fileNames;                   // empty: the dialog is cancelled
    QVector<Question> questions;
    QVector<FileQuestion> fileQuestions;

    QMessageBox::StandardButton askUser(QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        bool withParent = true) override
    {
        questions.append({icon, title, text, buttons, withParent});
        if (!answers.isEmpty())
            return answers.dequeue();
        return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
    }

    QString askFileName(FileDialogKind kind, const QString &title, const QString &folder,
                        const QString &filter) override
    {
        fileQuestions.append({kind, title, folder, filter});
        return fileNames.isEmpty() ? QString() : fileNames.dequeue();
    }

    // --- the product's part ---
    QStringList arguments;
    int nextNumber = 1;
    int connectToolBarUpdates = 0;
    QStringList saved; // every name saveFile wrote

    QStringList commandLineArguments() const override { return arguments; }
    void createActions() override { createStandardActions(); }
    void createToolBars() override { createStandardToolBars(); }
    void createMenus() override { createStandardMenus(true); }
    void afterCreateActions() override {}
    void createGraphics() override { collection = new RyGraphicCollection(this); }
    void officeSelectionChanged() override {}
    void updateConnectToolBar() override { ++connectToolBarUpdates; }
    void toolsPreferences() override {}
    void editGraphic() override {}
    void editSelection(RyGraphicBase *) override {}
    void newCopyGraphic() override {}
    void cleanUp() override {}

    void newGraphic() override
    {
        auto *graphic = new RyTestShapeGraphic(nextNumber++);
        collection->addGraphic(graphic);
        filmStrip->addGraphic(graphic);
    }

    bool saveFile(QString name) override
    {
        QSaveFile file(name);
        bool ok = file.open(QIODevice::WriteOnly | QIODevice::Text);
        if (ok) {
            QTextStream out(&file);
            out << "RYTESTDOC\n";
            for (RyGraphicBase *graphic : collection->graphics()) {
                auto *test = static_cast<RyTestShapeGraphic *>(graphic);
                out << test->number << ' ' << test->contentRect().width() << ' '
                    << test->contentRect().height() << '\n';
            }
            out.flush();
            ok = file.commit();
        }
        if (!ok) {
            askUser(QMessageBox::Warning, productConstants().productName,
                    QStringLiteral("Cannot write file %1:\n%2.").arg(name, file.errorString()),
                    QMessageBox::Ok);
            return false;
        }
        saved.append(name);
        setCurrentFile(name);
        return true;
    }

    bool loadFile(QString name, RyGraphicCollection *target, QByteArray &) override
    {
        QVector<RyTestDocumentGraphic> graphics;
        if (!target || !readTestDocument(name, graphics))
            return false;
        for (const RyTestDocumentGraphic &g : graphics)
            target->addGraphic(new RyTestShapeGraphic(g.number, g.size));
        return true;
    }

    int mergeFromFile(QString name, QByteArray &) override
    {
        QVector<RyTestDocumentGraphic> graphics;
        if (!readTestDocument(name, graphics))
            return 0;
        for (const RyTestDocumentGraphic &g : graphics)
            collection->addGraphic(new RyTestShapeGraphic(g.number, g.size));
        return graphics.size();
    }

    // As the products do: refill the strip, never leave the document without a graphic, and
    // save on change while connected.
    void connectLoadedGraphics(QByteArray &) override
    {
        filmStrip->clear();
        for (RyGraphicBase *graphic : collection->graphics())
            filmStrip->addGraphic(graphic);
        if (collection->count() == 0)
            newGraphic();
        if (collection->currentIndex() < 0)
            collection->setCurrentIndex(0);
        selectCurrentInFilmStrip();
        saveOnChange = connectType != ConnectNone;
    }

    // The numbers of the document's graphics, in order.
    QVector<int> numbers() const
    {
        QVector<int> out;
        for (RyGraphicBase *graphic : collection->graphics())
            out.append(static_cast<RyTestShapeGraphic *>(graphic)->number);
        return out;
    }

    // The texts of every question asked so far.
    QStringList questionTexts() const
    {
        QStringList out;
        for (const Question &q : questions)
            out << q.text;
        return out;
    }
};

#endif
