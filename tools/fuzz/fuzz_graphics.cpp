// Arbitrary bytes as the stored "BaseDoc" values and as a picture taken from the clipboard:
// every value read stays within its range, and the lookup picks a graphic of the document.

#include "fuzzsupport.h"
#include "rygraphicbase.h"
#include "rygraphiccollection.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Holds a content rectangle of the given size from the origin and paints a filled rectangle half
// that size, at (4, 4), in its colour; every input handler does nothing. A 40 by 20 graphic paints
// a 20 by 10 rectangle.
class FuzzGraphic : public RyGraphicBase
{
public:
    FuzzGraphic(const QSize &size, const QColor &colour) : m_colour(colour)
    {
        setContentRect(QRect(QPoint(0, 0), size));
    }
    void drawThumbnail(QPainter *, const QColor &, int, int, int, int) override {}
    void paint(QPainter *painter, const QRect &) override
    {
        painter->fillRect(QRect(4, 4, contentRect().width() / 2, contentRect().height() / 2),
                          m_colour);
    }
    void selectAll() override {}
    void mousePressEvent(QMouseEvent *) override {}
    void mouseReleaseEvent(QMouseEvent *) override {}
    void mouseDoubleClickEvent(QMouseEvent *) override {}
    void mouseMoveEvent(QMouseEvent *) override {}
    void keyPressEvent(QKeyEvent *) override {}

private:
    QColor m_colour;
};

// Reads bytes from the front of the input.
struct Input
{
    const uint8_t *data;
    size_t size;

    // Once the input is used up, take(1) is empty and this returns 0.
    uint8_t byte() { return take(1).isEmpty() ? 0 : uint8_t(last[0]); }
    QByteArray take(size_t n)
    {
        // Clamps to what is left, so a short input yields a shorter array rather than a read past
        // the end.
        n = std::min(n, size);
        last = QByteArray(reinterpret_cast<const char *>(data), int(n));
        data += n;
        size -= n;
        return last;
    }
    QByteArray last;
};

// The first byte picks the type (kind % 4) and the second the length, 0 to 15 bytes. For kind 1
// with 3 bytes, five zero bytes are added and the 8 bytes are read as a double, so NaN and
// infinities can be stored. Kind 3 takes the bool from bit 7 of the kind byte.
QVariant storedValue(Input &in)
{
    const uint8_t kind = in.byte();
    const QByteArray bytes = in.take(in.byte() % 16);
    switch (kind % 4) {
    case 0:
        return QString::fromUtf8(bytes);
    case 1: {
        double d = 0;
        std::memcpy(&d, bytes.leftJustified(8, '\0').constData(), 8);
        return d;
    }
    case 2: {
        qint32 i = 0;
        std::memcpy(&i, bytes.leftJustified(4, '\0').constData(), 4);
        return i;
    }
    default:
        return bool(kind & 0x80);
    }
}

void readBaseDoc(Input &in)
{
    static const char *const keys[] = {"copyResolution", "exportResolution", "oleResolution",
                                       "cropMargin",     "transparentPNG",   "viewZoom",
                                       "interviewed",    "checkedWordIntegration"};
    {
        QSettings settings;
        // Clearing first keeps values from earlier inputs out of this run.
        settings.clear();
        for (const char *key : keys) {
            // Bit 0 of one byte per key decides whether that key is stored at all, so missing keys
            // are tried too.
            if (in.byte() & 1)
                settings.setValue(QStringLiteral("BaseDoc/") + QLatin1String(key),
                                  storedValue(in));
        }
    }
    // The braces above end the QSettings object, which writes out its changes before the
    // collection reads the stored values.
    RyGraphicCollection c;
    for (int dpi : {c.copyResolution, c.exportResolution, c.oleResolution})
        check(dpi >= 36 && dpi <= 1200);
    check(c.cropMargin >= 0 && c.cropMargin <= 1000);
    check(std::isfinite(c.zoom()) && c.zoom() >= 1.0 && c.zoom() <= 3.0);
}

void matchPicture(Input &in)
{
    static const QImage::Format formats[] = {QImage::Format_ARGB32, QImage::Format_RGB32,
                                             QImage::Format_ARGB32_Premultiplied,
                                             QImage::Format_RGB888, QImage::Format_Indexed8,
                                             QImage::Format_Mono, QImage::Format_Grayscale8};
    // Sides run from 0 to 47; a zero side makes a null image.
    const int w = in.byte() % 48;
    const int h = in.byte() % 48;
    const QImage::Format format = formats[in.byte() % (sizeof formats / sizeof formats[0])];
    QImage picture(w, h, format);
    if (format == QImage::Format_Indexed8)
        picture.setColorCount(256);
    if (format == QImage::Format_Mono)
        picture.setColorCount(2);
    // A null image has a size of 0, so nothing is taken; short input is padded with zero bytes up
    // to the image size.
    const int byteCount = int(picture.sizeInBytes());
    const QByteArray pixels = in.take(size_t(byteCount)).leftJustified(byteCount, '\0');
    if (!picture.isNull())
        std::memcpy(picture.bits(), pixels.constData(), size_t(byteCount));

    std::vector<std::unique_ptr<FuzzGraphic>> graphics;
    RyGraphicCollection c;
    graphics.push_back(std::make_unique<FuzzGraphic>(QSize(40, 20), Qt::red));
    graphics.push_back(std::make_unique<FuzzGraphic>(QSize(30, 30), Qt::blue));
    // A zero-sized graphic checks that an empty one still takes part in the lookup.
    graphics.push_back(std::make_unique<FuzzGraphic>(QSize(0, 0), Qt::green)); // nothing drawn
    for (auto &g : graphics)
        c.addGraphic(g.get());
    const bool found = c.matchClipboardImage(&picture);
    // A match must be reported exactly when an image of this size and format can exist, whatever
    // its pixels are.
    check(found == !QImage(w, h, format).isNull());
    // The current index stays on one of the three graphics, whether or not anything matched.
    check(c.currentIndex() >= 0 && c.currentIndex() < c.count());
}

} // namespace

// The platform's font configuration keeps a few blocks for the life of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Runs once. The settings path and format are set before the application starts. The folder is
    // made on the heap and never deleted, so it outlives every input.
    static QTemporaryDir *settingsDir = [] {
        auto *dir = new QTemporaryDir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        fuzzsupport::startOffscreen<QApplication>("fuzz_graphics");
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
        return dir;
    }();
    Q_UNUSED(settingsDir);

    // Settings values are taken first and the picture from what follows; any bytes missing at the
    // end read as zeros.
    Input in{data, size, QByteArray()};
    readBaseDoc(in);
    matchPicture(in);
    return 0;
}
