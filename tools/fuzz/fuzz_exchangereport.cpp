// Arbitrary bytes as the report file a save script leaves: the reader never crashes, and a path
// it accepts is one line of printable text no longer than what it reads.

#include "ryexchangefiles.h"

#include <QByteArray>
#include <QCoreApplication>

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
    static int argc = 1;
    static char name[] = "fuzz_exchangereport";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);

    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const RyExchangeReport report = parseExchangeReport(bytes);
    switch (report.status) {
    case RyExchangeReport::Document:
        check(!report.path.isEmpty() && report.path.size() <= maxReportBytes);
        for (const QChar c : report.path)
            check(c.unicode() >= 0x20 && c.unicode() != 0x7f);
        break;
    case RyExchangeReport::NoDocument:
    case RyExchangeReport::Unreadable:
        check(report.path.isEmpty());
        break;
    }
    return 0;
}
