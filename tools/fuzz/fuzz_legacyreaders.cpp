// Arbitrary bytes read as an old document would be read: find a block tag, then every legacy
// field reader in turn until the data is used up; and the same from the first byte.

#include "fuzzsupport.h"
#include "rylegacyreaders.h"
#include "rylinepen.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QGuiApplication>
#include <QPen>
#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void readEveryField(QDataStream &stream)
{
    QIODevice *device = stream.device();
    // Each round reads at least one byte or marks the stream, so this ends; the bound is a guard.
    for (int round = 0; round < 100000 && stream.status() == QDataStream::Ok && !device->atEnd(); ++round) {
        QString text;
        readLegacyString(stream, text);
        check(text.size() < int(legacyStringSkipLength));

        quint16 word = 0;
        readRawUInt16(stream, word);
        int number = 0;
        readRawInt32(stream, number);
        quint64 wide = 0;
        readRawInt64(stream, wide);
        bool flag = false;
        readRawBool(stream, flag);
        double value = 0;
        const int got = readRawDouble(stream, value);
        check(got >= 0 && got <= 8);

        QColor colour;
        readLegacyColor(stream, colour);
        check(colour.isValid() && colour.alpha() == 255);

        QPen pen;
        readLegacyPen(stream, pen);
        check(std::isfinite(pen.widthF()) && pen.widthF() >= 0);

        RyLinePen linePen;
        readLegacyLinePen(stream, linePen);
        check(std::isfinite(linePen.widthPoints()) && linePen.widthPoints() >= 0);

        QFont font;
        QColor fontColour;
        readLegacyFont(stream, font, fontColour);
        fuzzsupport::checkFontPaints(font);

        readLegacyStringLength(stream);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Fonts are painted, which needs the GUI application.
    fuzzsupport::startOffscreen<QGuiApplication>("fuzz_legacyreaders");
    // The font reader consults the settings store: keep it away from the user's own.
    fuzzsupport::useTemporarySettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream stream(&buffer);

    // The tags the document readers look for, as they look for them.
    const struct { const char *tag; bool takeFirst; } tags[] = {
        {"Pm3DOC", false}, {"Pm", true}, {"MOLV1", false}};
    for (const auto &t : tags) {
        buffer.seek(0);
        if (seekLegacyTag(stream, QString::fromLatin1(t.tag), t.takeFirst)) {
            check(stream.status() == QDataStream::Ok && buffer.pos() < qint64(size));
            readEveryField(stream);
        }
    }

    buffer.seek(0);
    stream.resetStatus();
    readEveryField(stream);
    return 0;
}
