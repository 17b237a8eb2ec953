// Arbitrary bytes as the chemistry options block of a structure document (stream version 12,
// big-endian), or turned into a settings file whose values the record loads. Nothing crashes,
// every factor is finite and the font has a usable size; a block read as good writes back to a
// block that reads as good and writes the same bytes again. A settings file never loads an
// invalid colour.
//
// First byte: bit 1 set, a settings file instead of a block.

#include "cvoptions.h"
#include "fuzzsupport.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

void checkUsable(const CvOptions &o)
{
    for (double f : {o.ArrowWidth, o.LevelArrow, o.LevelSuper, o.LevelSub, o.LevelPhase,
                     o.TextArrow, o.TextSuper, o.TextSub, o.TextPhase})
        check(std::isfinite(f));
    const double points = o.Font.pointSizeF();
    check(o.Font.pixelSize() > 0 || (std::isfinite(points) && points >= 1 && points <= 1000));
    check(o.Font.weight() >= 0 && o.Font.weight() <= 99);
}

QByteArray written(const CvOptions &o)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(12);
    writeCvOptions(out, o);
    return bytes;
}

void readBlock(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(12);
    CvOptions o;
    readCvOptions(in, o);
    checkUsable(o);
    if (in.status() != QDataStream::Ok)
        return;

    const QByteArray again = written(o);
    QDataStream in2(again);
    in2.setVersion(12);
    CvOptions copy;
    readCvOptions(in2, copy);
    check(in2.status() == QDataStream::Ok && in2.atEnd());
    check(written(copy) == again);
}

struct Input
{
    const uint8_t *data;
    size_t size;

    uint8_t byte()
    {
        const QByteArray b = take(1);
        return b.isEmpty() ? 0 : uint8_t(b[0]);
    }
    QByteArray take(size_t n)
    {
        n = std::min(n, size);
        const QByteArray bytes(reinterpret_cast<const char *>(data), int(n));
        data += n;
        size -= n;
        return bytes;
    }
};

// Every byte escaped, so the settings parser sees one string and no separators.
QByteArray escaped(const QByteArray &raw)
{
    QByteArray text;
    for (char c : raw)
        text += "\\x" + QByteArray::number(uchar(c), 16);
    return text;
}

// Settings files hold variants at stream version Qt 4.0: the type number and then the value.
QByteArray variantText(const QVariant &sample, const QByteArray &payload)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << sample;
    return "@Variant(" + escaped(header.left(4) + payload) + ')';
}

QByteArray settingsValue(Input &in)
{
    switch (in.byte() % 5) {
    case 0: {
        QByteArray text = in.take(in.byte() % 24);
        if (text.startsWith('@'))
            text.prepend('@');
        return escaped(text);
    }
    case 1: {
        qint32 value = 0;
        std::memcpy(&value, in.take(4).leftJustified(4, '\0').constData(), 4);
        return QByteArray::number(value);
    }
    case 2: {
        double value = 0;
        std::memcpy(&value, in.take(8).leftJustified(8, '\0').constData(), 8);
        return QByteArray::number(value, 'g', 17);
    }
    case 3:
        return variantText(QColor(), in.take(11).leftJustified(11, '\0'));
    default: {
        QByteArray payload;
        QDataStream out(&payload, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_4_0);
        out << QString::fromUtf8(in.take(in.byte() % 16));
        return variantText(QFont(), payload + in.take(16).leftJustified(16, '\0'));
    }
    }
}

void loadSettings(Input &in, const QString &folder)
{
    static const QStringList keys = {
        "EquilibriumArrow", "ArrowWidth", "LevelArrow", "LevelSuper", "LevelSub", "LevelPhase",
        "TextArrow", "TextSuper", "TextSub", "TextPhase", "ItalicPhase", "VerticalSpacing",
        "Font", "FontColor", "useStandardFont", "useStandardFontSize"};
    static int files = 0;
    // A file of its own each time, so that no cached copy of an earlier one is read.
    const QString application = QStringLiteral("fuzz%1").arg(++files);
    QCoreApplication::setApplicationName(application);
    const QString path = folder + QStringLiteral("/Tamrin/") + application + QStringLiteral(".ini");

    QByteArray ini("[Default]\n");
    for (const QString &key : keys) {
        if (in.size == 0)
            break;
        if (in.byte() & 1)
            ini += key.toLatin1() + '=' + settingsValue(in) + '\n';
    }
    {
        QFile file(path);
        check(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    CvOptions o;
    o.loadOptions(QStringLiteral("Default"));
    checkUsable(o);
    check(o.FontColor.isValid());
    QFile::remove(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir *settingsDir = [] {
        auto *dir = new QTemporaryDir;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QDir().mkpath(dir->path() + QStringLiteral("/Tamrin"));
        fuzzsupport::startOffscreen<QGuiApplication>("fuzz_cvoptions");
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        return dir;
    }();

    if (size == 0)
        return 0;
    const uint8_t mode = data[0];
    Input in{data + 1, size - 1};
    if (mode & 2)
        loadSettings(in, settingsDir->path());
    else
        readBlock(in.take(in.size));
    return 0;
}
