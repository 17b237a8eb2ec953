// Arbitrary bytes as the update check's version list: every line goes through the line reader,
// which never crashes and accepts only records with small whole version numbers.

#include "ryupdatechecker.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool inRange(int n)
{
    return n >= 0 && n <= 999999;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_versionlist";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static RyUpdateChecker checker;

    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const bool ok = checker.parseVersionLine(line);
        const RyVersionLine &record = checker.versionLine();
        if (!ok) {
            check(record.productNumber == RyVersionLine::noProduct);
            continue;
        }
        check(line.startsWith(QLatin1String("VER;")));
        check(inRange(record.productNumber) && inRange(record.major) && inRange(record.minor));
    }
    return 0;
}
