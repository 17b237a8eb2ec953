// Arbitrary bytes as a command line (items split at NUL bytes) and as the web base address: the
// embedded-object name never leaves the exchange folder and fits the file system, and pages stay
// on http or https. Their first 24 bytes are also what Qt made of a window geometry argument: the
// window lands where it shows, at a size the screen holds unless it is the window's own.

#include "fuzzsupport.h"
#include "rymainwindow.h"
#include "rywebaddress.h"
#include "rywindowgeometry.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// A window put at Qt's place and size for it, which had the size fallback (a widget's, no larger
// than QWIDGETSIZE_MAX), lands where it shows.
void checkGivenFrame(const uint8_t *data)
{
    qint32 v[6];
    std::memcpy(v, data, sizeof v);
    const QPoint topLeft(v[0], v[1]);
    const QSize given(v[2], v[3]);
    const auto widgetSide = [](qint32 side) { return int(quint32(side) % (QWIDGETSIZE_MAX + 1U)); };
    const QSize fallback(widgetSide(v[4]), widgetSide(v[5]));
    const QRect placed = givenWindowFrame(topLeft, given, fallback);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    check(placed.isValid());
    check(usableWindowFrame(placed) == placed);
    check((placed.width() <= area.width() && placed.height() <= area.height())
          || placed.size() == fallback);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzzsupport::startOffscreen<QGuiApplication>("fuzz_commandline");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size >= 24)
        checkGivenFrame(data);

    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));

    QStringList arguments{QStringLiteral("/opt/program")};
    for (const QByteArray &item : bytes.split('\0'))
        arguments << QString::fromUtf8(item);
    const RyCommandLine command = parseCommandLine(arguments);
    check(command.oleMode == OleNone || command.oleMode == OleNew || command.oleMode == OleEdit
          || command.oleMode == OleUpdate);
    if (!command.oleFileName.isEmpty()) {
        check(isPlainFileName(command.oleFileName));
        check(!command.oleFileName.contains(QLatin1Char('/')));
        check(!command.oleFileName.contains(QLatin1Char('\\')));
        check(command.oleFileName != QLatin1String(".."));
        // Every exchange file made from it fits the file system.
        check(QFile::encodeName(command.oleFileName + QStringLiteral(".temp")).size() <= 255);
    }
    if (command.oleMode != OleNone && !command.badBaseName)
        check(!command.oleFileName.isEmpty());

    const QUrl page = pageUnderBase(QString::fromUtf8(bytes), QStringLiteral("/newsletter.php"));
    if (!page.isEmpty()) {
        check(page.scheme() == QLatin1String("http") || page.scheme() == QLatin1String("https"));
        check(!page.host().isEmpty());
    }
    return 0;
}
