// Arbitrary bytes as an equation document file: the current format, the marker-less path and the
// two older single-equation formats. A file is either read whole or not at all; what is read
// points at its collection, keeps usable fonts and a current index inside the list, and writes
// back to a file that reads the same. The stored window geometry is restored as the program
// restores it, so a value that would make a window no screen can hold shows.

#include "fuzzsupport.h"
#include "pelmircollection.h"
#include "pelmirwidget.h"
#include "pmzdocument.h"
#include "rywindowgeometry.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

PelmirCollection &documentCollection()
{
    static PelmirCollection *collection = [] {
        static QTemporaryDir settingsDir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        fuzzsupport::startOffscreen<QApplication>("fuzz_pmzdocument");
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
        return new PelmirCollection(nullptr);
    }();
    return *collection;
}

PmzReadResult readBytes(QByteArray bytes, PelmirCollection &collection, PmzFileFields &fields)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readPmzDocument(buffer, collection, fields);
}

void checkDocument(const PelmirCollection &collection, const PmzFileFields &fields)
{
    check(fields.connectType <= 9);
    check(collection.currentIndex() >= -1 && collection.currentIndex() < collection.count());
    for (RyGraphicBase *graphic : collection.graphics()) {
        const auto *equation = qobject_cast<const PelmirWidget *>(graphic);
        check(equation && equation->collection() == &collection);
        fuzzsupport::checkFontPaints(equation->options.Font);
    }
    const PelmirWidget *current = collection.currentEquation();
    check(collection.buttonBar.options == (current ? &current->options : nullptr));
}

QMainWindow &documentWindow()
{
    static QMainWindow *window = new QMainWindow;
    return *window;
}

void checkGeometry(const QByteArray &geometry)
{
    QMainWindow &window = documentWindow();
    window.setGeometry(0, 0, 200, 150);
    if (!restoreWindowGeometry(&window, geometry))
        return;
    QRect area;
    for (const QScreen *screen : QGuiApplication::screens())
        area |= screen->availableGeometry();
    check(window.width() <= area.width() + 64 && window.height() <= area.height() + 64);
    // Painting is where a window too large for its backing store fails.
    check(!window.grab().isNull());
}

} // namespace

// The platform's font configuration keeps a few blocks for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    PelmirCollection &collection = documentCollection();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    PmzFileFields fields;
    const PmzReadResult result = readBytes(bytes, collection, fields);
    if (result != PmzReadResult::Read) {
        check(collection.count() == 0 && fields.connectedPath.isNull() && fields.connectType == 0);
        return 0;
    }
    checkDocument(collection, fields);
    checkGeometry(fields.geometry);

    // Written again, the document reads back as it was, and writes the same bytes again.
    QByteArray written;
    {
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        check(writePmzDocument(buffer, fields, collection));
    }
    QVector<QString> texts;
    for (RyGraphicBase *graphic : collection.graphics())
        texts.append(qobject_cast<PelmirWidget *>(graphic)->entryText());
    const int current = collection.currentIndex();
    collection.deleteAllGraphics();

    PmzFileFields again;
    check(readBytes(written, collection, again) == PmzReadResult::Read);
    check(collection.count() == texts.size() && collection.currentIndex() == current);
    for (int i = 0; i < texts.size(); ++i)
        check(qobject_cast<PelmirWidget *>(collection.graphicAt(i))->entryText() == texts.at(i));
    QByteArray rewritten;
    {
        QBuffer buffer(&rewritten);
        buffer.open(QIODevice::WriteOnly);
        check(writePmzDocument(buffer, again, collection));
    }
    check(rewritten == written);
    collection.deleteAllGraphics();
    return 0;
}
