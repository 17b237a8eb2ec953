// Arbitrary bytes as a command line (items split at NUL bytes) and as the web base address: the
// embedded-object name never leaves the exchange folder and fits the file system, and pages stay
// on http or https.

#include "rymainwindow.h"
#include "rywebaddress.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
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
