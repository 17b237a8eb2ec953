#ifndef RYWINDOWCHECKS_H
#define RYWINDOWCHECKS_H

// Checks the window tests of both programs make of their documents, written once over a test
// window (rytestwindow.h) that also offers:
//   type(text)      replaces the entry text as if typed, and paints the document;
//   graphicTexts()  the text of each graphic of the document, in order;
//   currentText()   the current graphic's text as stored;
//   barOptions()    the options the program's bar edits.
// A check that fails returns early: callers test QTest::currentTestFailed() before going on.

#include "ryexchangefiles.h"
#include "rytestwindow.h"

#include <QAction>
#include <QtTest>

#include <functional>
#include <memory>

// A new document gets a second graphic from the File menu; the film strip shows both, and both
// come back from the file at path, reopened in reopened.
template <class TestWindow>
void checkAddGraphicFromTheFileMenu(const std::function<std::unique_ptr<TestWindow>()> &start,
                                    const QString &path, const QString &first,
                                    const QString &second, std::unique_ptr<TestWindow> &reopened)
{
    {
        auto window = start();
        window->type(first);
        QVERIFY(!filmStripShown(*window));
        QAction *add = fileMenuAction(*window, QStringLiteral("Add Graphic to File"));
        QVERIFY(add);
        QVERIFY(add->shortcut().isEmpty());
        add->trigger();
        QCOMPARE(window->document()->count(), 2);
        QCOMPARE(window->document()->currentIndex(), 1);
        QVERIFY(window->currentText().isEmpty());
        QCOMPARE(window->barOptions(), &window->current()->options);
        window->type(second);
        QCOMPARE(window->graphicTexts(), QStringList({first, second}));
        QVERIFY(filmStripShown(*window));
        QCOMPARE(thumbnails(*window), 2);
        window->fileAnswer = path;
        QVERIFY(window->fileSave());
        QVERIFY(window->messages.isEmpty());
    }
    reopened = start();
    reopened->openFile(path);
    QVERIFY(reopened->messages.isEmpty());
    QCOMPARE(reopened->graphicTexts(), QStringList({first, second}));
    QCOMPARE(reopened->document()->currentIndex(), 1);
    QCOMPARE(thumbnails(*reopened), 2);
    QVERIFY(filmStripShown(*reopened));
}

// A related document that could not be read: the user read message and nothing else; the
// document and the extracted graphic beside it stay byte for byte; no connection, no file, and
// nothing saved on change.
template <class TestWindow>
void checkRelatedDocumentLeftAlone(const TestWindow &window, const QString &message,
                                   const QString &related, const QByteArray &unreadable,
                                   const QString &extracted, const QByteArray &temp)
{
    QCOMPARE(window.messages, QStringList(message));
    QCOMPARE(readBytes(related), unreadable);
    QCOMPARE(readBytes(extracted), temp);
    QCOMPARE(window.connectType, ConnectNone);
    QVERIFY(window.currentFile.isEmpty());
    QVERIFY(!window.saveOnChange);
}

// A file that cannot be opened changes nothing: the user reads message, the connection stays,
// and the window keeps its one empty graphic with the bar on it.
template <class TestWindow>
void checkBadFileOpened(TestWindow &window, const QString &path, const QString &message)
{
    window.connectType = ConnectKeynote;
    window.connectedPath = QStringLiteral("/kept.key");
    window.openFile(path);
    QCOMPARE(window.messages, QStringList(message));
    QCOMPARE(window.connectType, ConnectKeynote);
    QCOMPARE(window.connectedPath, QStringLiteral("/kept.key"));
    QVERIFY(window.currentFile.isEmpty());
    QCOMPARE(window.document()->count(), 1);
    QVERIFY(window.currentText().isEmpty());
    QCOMPARE(window.barOptions(), &window.current()->options);
}

// An embedded object (the OLEEDIT name object) whose exchange file cannot be read is handed
// back unchanged with message, once; the program ends with 1 and writes "NO" to status.
template <class TestWindow>
void checkUnreadableObjectToldOnce(
    const std::function<std::unique_ptr<TestWindow>(const QStringList &)> &start,
    const QString &object, const QString &message, const QString &status)
{
    QVector<int> exits;
    RyMainWindow::setEndProcessHandler([&exits](int code) { exits.append(code); });
    const QString temp = exchangeFilePath(object + QStringLiteral(".temp"));
    QVERIFY(writeBytes(temp, "\x7f not a document"));
    auto window = start({QStringLiteral("OLEEDIT"), object});
    RyMainWindow::setEndProcessHandler({});
    QCOMPARE(exits, QVector<int>{1});
    QCOMPARE(window->messages, QStringList(message.arg(temp)));
    QCOMPARE(readBytes(temp), QByteArray("\x7f not a document"));
    QCOMPARE(readBytes(exchangeFilePath(status)), QByteArray("NO"));
}

#endif
