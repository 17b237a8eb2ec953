#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// Set-up that the fuzz targets share. Each target is one source file; what is set up here lasts
// for the life of the process.

#include "ryfonts.h"

#include <QByteArray>
#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzzsupport {

// Moves the settings store into a fresh temporary folder, so that a target never reads or writes
// the user's own settings. Returns that folder.
inline QString useTemporarySettings()
{
    static QTemporaryDir settingsDir;
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("PelmirFuzz"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    return settingsDir.path();
}

// Starts the application, of type App (QGuiApplication where fonts are needed, QApplication for
// widgets), on the off-screen platform, with `name` as the program name.
template <typename App>
void startOffscreen(const char *name)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QByteArray program(name);
    static int argc = 1;
    static char *argv[] = {program.data(), nullptr};
    new App(argc, argv);
}

// A font read from a document or the settings: every field Qt keeps within what a typesetter
// can use (a point size of 1-1000, or a pixel size of 1-1333 with none; a weight of 0-99; a
// stretch of 0-200; spacings of at most 1000), and the font measures and paints, also at 64
// pixels, the largest size Qt draws through its glyph cache (where a glyph stretched too wide
// fails). A damaged font that slipped through would crash here, in Qt's raster engine.
inline void checkFontPaints(const QFont &font)
{
    const auto require = [](bool ok) {
        if (!ok)
            std::abort();
    };
    const int pixels = font.pixelSize();
    const double points = font.pointSizeF();
    if (pixels == -1)
        require(std::isfinite(points) && points >= 1 && points <= 1000);
    else
        require(pixels >= 1 && pixels <= 1333 && points == -1);
    require(font.weight() >= 0 && font.weight() <= 99);
    require(font.stretch() >= 0 && font.stretch() <= largestFontStretch);
    require(std::abs(font.letterSpacing()) <= 1000 && std::abs(font.wordSpacing()) <= 1000);

    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    require(metrics.horizontalAdvance(QStringLiteral("Ag")) >= 0);
    painter.drawText(4, 40, QStringLiteral("Ag"));
    const int drawnPixels = QFontInfo(font).pixelSize();
    if (drawnPixels > 0) {
        painter.scale(64.0 / drawnPixels, 64.0 / drawnPixels);
        painter.drawText(0, 40, QStringLiteral("Ag"));
    }
}

// Reads bytes from the front of the input; a short input reads as zeros.
struct Input
{
    Input(const uint8_t *data, size_t size) : data(data), size(size) {}

    const uint8_t *data;
    size_t size;

    uint8_t byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    QByteArray take(size_t n)
    {
        n = std::min(n, size);
        const QByteArray bytes(reinterpret_cast<const char *>(data), int(n));
        data += n;
        size -= n;
        return bytes;
    }
    QString rest() const
    {
        return QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    }
};

// The options targets write settings files of their own: the temporary settings store, and in
// it the organisation's folder, where those files go.
inline QString settingsFileFolder()
{
    const QString folder = useTemporarySettings() + QStringLiteral("/Tamrin");
    QDir().mkpath(folder);
    return folder;
}

// Every byte escaped, so the settings parser sees one string and no separators.
inline QByteArray escapedSettingsText(const QByteArray &raw)
{
    QByteArray text;
    for (char c : raw)
        text += "\\x" + QByteArray::number(uchar(c), 16);
    return text;
}

// The "@Variant(...)" text of a value of the sample's type with the given payload. Settings files
// hold variants at stream version Qt 4.0: the type number and then the value.
inline QByteArray variantText(const QVariant &sample, const QByteArray &payload)
{
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << sample;
    return "@Variant(" + escapedSettingsText(header.left(4) + payload) + ')';
}

// One settings value from the input: text, an int, a double, or a damaged colour or font.
// Only colours and fonts are stored as damaged variants: Qt's own readers of pens and lists
// reserve whatever element count a settings file claims, before any of our code runs.
inline QByteArray settingsValue(Input &in)
{
    switch (in.byte() % 5) {
    case 0: {
        // Plain text; a leading "@" is doubled so that it stays text.
        QByteArray text = in.take(in.byte() % 24);
        if (text.startsWith('@'))
            text.prepend('@');
        return escapedSettingsText(text);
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
        return variantText(QFont(), payload + in.take(17).leftJustified(17, '\0'));
    }
    }
}

// Writes the settings file that the next load reads: a section header line, then each key, as
// long as input remains, present or not as the next byte says, with a value from the input.
// Returns the file's path, to remove once loaded.
inline QString writeSettingsFile(Input &in, const QString &folder, const QByteArray &section,
                                 const QStringList &keys)
{
    static int files = 0;
    // A file of its own each time, so that no cached copy of an earlier one is read.
    const QString application = QStringLiteral("fuzz%1").arg(++files);
    QCoreApplication::setApplicationName(application);
    const QString path = folder + QLatin1Char('/') + application + QStringLiteral(".ini");

    QByteArray ini = section + '\n';
    for (const QString &key : keys) {
        if (in.size == 0)
            break;
        if (in.byte() & 1)
            ini += key.toLatin1() + '=' + settingsValue(in) + '\n';
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::abort();
    file.write(ini);
    return path;
}

} // namespace fuzzsupport

#endif
