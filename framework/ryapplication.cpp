/*
 * Wraps event delivery so that an exception thrown by a handler is caught in notify and reported.
 * The report goes through a replaceable failure report or, by default, a warning box shown later
 * from the event loop.
 */
#include "ryapplication.h"

#include "ryproduct.h"

#include <QMessageBox>
#include <QTimer>

#include <exception>
#include <new>

namespace {

// A function-local static exists on first use, whatever the order of static initialisation. It
// stays empty until setFailureReport is called.
RyApplication::FailureReport &failureReport()
{
    static RyApplication::FailureReport report;
    return report;
}

void showFailure(const QString &reason)
{
    // A replaced report runs at once, inside the catch. The default box is deferred, and it
    // captures the reason by value.
    if (const RyApplication::FailureReport &report = failureReport()) {
        report(reason);
        return;
    }
    // Later, from the event loop: the failing handler may hold locks or half-built state.
    QTimer::singleShot(0, [reason] {
        QMessageBox::warning(QApplication::activeWindow(), productConstants().productName,
                             QCoreApplication::translate("RyApplication",
                                                         "The command could not be completed:\n%1.")
                                 .arg(reason));
    });
}

} // namespace

RyApplication::RyApplication(int &argc, char **argv, int flags) : QApplication(argc, argv, flags)
{
}

void RyApplication::setFailureReport(FailureReport report)
{
    failureReport() = std::move(report);
}

bool RyApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc &) {
        showFailure(tr("There is not enough memory"));
    } catch (const std::exception &error) {
        showFailure(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showFailure(tr("An unexpected error occurred"));
    }
    // Only reached after a caught exception, and the event then counts as not handled.
    return false;
}
