// Arbitrary bytes as a stored line pen, and as typed text for the number, length and line-pen
// readers: nothing crashes, and no width that reaches a pen is negative or non-finite.

#include "rylength.h"
#include "rylinepen.h"
#include "rynumbers.h"

#include <QByteArray>
#include <QDataStream>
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

void checkPen(const RyLinePen &linePen)
{
    check(std::isfinite(linePen.widthPoints()) && linePen.widthPoints() >= 0);
    check(std::isfinite(linePen.pen.widthF()) && linePen.pen.widthF() >= 0);
}

void readStoredPens(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setVersion(12);
    RyLinePen linePen;
    while (!stream.atEnd() && stream.status() == QDataStream::Ok) {
        readLinePen(stream, linePen);
        checkPen(linePen);
        if (stream.status() == QDataStream::Ok)
            check(linePen.widthPoints() <= 25);
    }
}

void readTypedText(const QString &text)
{
    parseNumber(text);
    parseNumber(text, false);
    formatNumber(parseNumber(text));
    roundHalfUp(parseNumber(text));

    RyLength length;
    length.unit = RyLength::Point;
    length.defaultUnit = RyLength::Point;
    length.setFromText(text);
    check(length.unit >= RyLength::Millimetre && length.unit <= RyLength::Inch);

    RyLinePen linePen;
    linePen.setFromText(text);
    checkPen(linePen);
    check(linePen.text == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    readStoredPens(bytes);
    readTypedText(QString::fromUtf8(bytes));
    return 0;
}
