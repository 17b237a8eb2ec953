// Arbitrary bytes as a structure document file: the current format and the old single-drawing
// form. A file is either read whole or not at all; what is read has a current index inside the
// list, a connection type the program knows, bars pointing at the current drawing, and drawings
// that paint; written again it reads back with the same drawings and texts, and a second save
// writes the same bytes as the first.

#include "fuzzsupport.h"
#include "molvanecollection.h"
#include "molvanewidget.h"
#include "mvzdocument.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

MolvaneCollection &documentCollection()
{
    static MolvaneCollection *collection = [] {
        static QTemporaryDir settingsDir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        fuzzsupport::startOffscreen<QApplication>("fuzz_mvzdocument");
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        QCoreApplication::setApplicationName(QStringLiteral("Molvane 2"));
        return new MolvaneCollection(nullptr);
    }();
    return *collection;
}

MvzReadResult readBytes(QByteArray bytes, MolvaneCollection &collection, MvzFileFields &fields)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return readMvzDocument(buffer, collection, fields);
}

QByteArray writeBytes(const MvzFileFields &fields, MolvaneCollection &collection)
{
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    check(writeMvzDocument(buffer, fields, collection));
    return written;
}

void checkDocument(MolvaneCollection &collection, const MvzFileFields &fields)
{
    check(fields.connectType <= 9);
    check(collection.currentIndex() >= -1 && collection.currentIndex() < collection.count());
    for (int i = 0; i < collection.count(); ++i) {
        MolvaneWidget *drawing = collection.drawingAt(i);
        check(drawing && drawing->collection() == &collection);
        fuzzsupport::checkFontPaints(drawing->options.Font);
        fuzzsupport::checkFontPaints(drawing->options.cvOptions.Font);
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        drawing->paint(&painter, QRect(0, 0, 200, 200));
    }
    const MolvaneWidget *current = collection.currentDrawing();
    check(collection.displayBar.options == (current ? &current->options : nullptr));
    check(collection.entryButtonBar.options == (current ? &current->options : nullptr));
}

} // namespace

// The platform's font configuration keeps a few blocks for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MolvaneCollection &collection = documentCollection();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    MvzFileFields fields;
    const MvzReadResult result = readBytes(bytes, collection, fields);
    if (result != MvzReadResult::Read) {
        check(collection.count() == 0 && fields.connectedPath.isNull() && fields.connectType == 0);
        return 0;
    }
    checkDocument(collection, fields);

    const QByteArray written = writeBytes(fields, collection);
    QVector<QString> texts;
    for (int i = 0; i < collection.count(); ++i)
        texts.append(collection.drawingAt(i)->text());
    const int current = collection.currentIndex();
    collection.deleteAllGraphics();

    MvzFileFields again;
    check(readBytes(written, collection, again) == MvzReadResult::Read);
    check(collection.count() == texts.size() && collection.currentIndex() == current);
    for (int i = 0; i < texts.size(); ++i)
        check(collection.drawingAt(i)->text() == texts.at(i));
    // Whatever the first save normalised stays as it is.
    check(writeBytes(again, collection) == written);
    collection.deleteAllGraphics();
    return 0;
}
