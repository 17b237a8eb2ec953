// Arbitrary bytes as a drawing's options and edit-data blocks, read in the current or the legacy
// document form, or turned into a settings file whose values the options load. Nothing crashes,
// every number lands in the range the drawing can take, and blocks read as good write back to
// blocks that read as good and write the same bytes again.
//
// First byte, modulo 3: 0 the current readers, 1 the legacy readers, 2 a settings file.

#include "fuzzsupport.h"
#include "mvdocumentmode.h"
#include "mvoptions.h"
#include "rychemicalstructuredata.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QSettings>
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

bool within(int value, int low, int high)
{
    return value >= low && value <= high;
}

void checkRanges(const MvOptions &o)
{
    for (int length : {o.StructuralBondLen, o.NonStructBondLen, o.BenzeneSize, o.Spacing, o.DotSize})
        check(within(length, -10000, 10000));
    check(within(o.LineWidth, 0, 100));
    check(std::isfinite(o.BenzeneRatio));
    check(o.TextFrontNum >= 0.05 && o.TextFrontNum <= 20);
    const double points = o.Font.pointSizeF();
    check(std::isfinite(points) && points > 0 && points <= 1000);
    check(within(o.Font.weight(), 0, 99));
    for (double factor : {o.cvOptions.ArrowWidth, o.cvOptions.LevelArrow, o.cvOptions.LevelSuper,
                          o.cvOptions.LevelSub, o.cvOptions.LevelPhase, o.cvOptions.TextArrow,
                          o.cvOptions.TextSuper, o.cvOptions.TextSub, o.cvOptions.TextPhase})
        check(std::isfinite(factor));
}

void checkData(const RyChemicalStructureData &d)
{
    check(within(d.clickCount, 0, RyChemicalStructureData::maxClicks));
    for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i) {
        check(within(d.rotation[size_t(i)], 0, 359));
        check(within(d.reflectVertical[size_t(i)], 0, 1));
        check(within(d.reflectHorizontal[size_t(i)], 0, 1));
    }
}

QDataStream &documentStream(QDataStream &stream)
{
    stream.setVersion(12);
    stream.setByteOrder(QDataStream::BigEndian);
    return stream;
}

QByteArray written(const MvOptions &o, const RyChemicalStructureData &d)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    documentStream(out);
    writeMvOptions(out, o);
    writeStructureData(out, d);
    return bytes;
}

// The options block, then the edit-data block, as a drawing record holds them.
void readCurrent(const QByteArray &bytes)
{
    const MvDocumentModeScope mode(2, true);
    QDataStream in(bytes);
    documentStream(in);
    MvOptions o;
    RyChemicalStructureData d;
    readMvOptions(in, o);
    readStructureData(in, d);
    checkRanges(o);
    checkData(d);
    if (in.status() != QDataStream::Ok)
        return;

    const QByteArray again = written(o, d);
    QDataStream in2(again);
    documentStream(in2);
    MvOptions o2;
    RyChemicalStructureData d2;
    readMvOptions(in2, o2);
    readStructureData(in2, d2);
    check(in2.status() == QDataStream::Ok && in2.atEnd());
    check(written(o2, d2) == again);
}

// A legacy drawing holds the edit data first, then the options.
void readLegacy(const QByteArray &bytes)
{
    const MvDocumentModeScope mode(1, false);
    QDataStream in(bytes);
    RyChemicalStructureData d;
    MvOptions o;
    readStructureData(in, d);
    o.readLegacyMvOptions(in);
    checkRanges(o);
    checkData(d);
}

// Reads bytes from the front of the input.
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

// The "@Variant(...)" text of a value of the sample's type with the given payload.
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
    static int files = 0;
    // A file of its own each time, so that no cached copy of an earlier one is read.
    const QString application = QStringLiteral("fuzz%1").arg(++files);
    QCoreApplication::setApplicationName(application);
    const QString path = folder + QStringLiteral("/Tamrin/") + application + QStringLiteral(".ini");

    QStringList keys = mvOptionsSettingsKeys();
    keys << QStringLiteral("ArrowWidth") << QStringLiteral("TextSub")
         << QStringLiteral("EquilibriumArrow");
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
    MvOptions o;
    o.loadOptions(QStringLiteral("Default"));
    checkRanges(o);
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
        // Fonts and settings variants with pictures need the GUI application.
        fuzzsupport::startOffscreen<QGuiApplication>("fuzz_mvoptions");
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        return dir;
    }();

    if (size == 0)
        return 0;
    const uint8_t mode = data[0] % 3;
    Input in{data + 1, size - 1};
    if (mode == 2)
        loadSettings(in, settingsDir->path());
    else if (mode == 1)
        readLegacy(in.take(in.size));
    else
        readCurrent(in.take(in.size));
    return 0;
}
