#ifndef RYAPPLICATION_H
#define RYAPPLICATION_H

#include <QApplication>

#include <functional>

// The application object of both programs. An exception thrown while an event is handled (memory
// running out on a huge input, say) must not unwind through Qt's event loop, which cannot pass
// it on: the event counts as not handled, the user reads why, and the program goes on.
class RyApplication : public QApplication
{
    Q_OBJECT

public:
    RyApplication(int &argc, char **argv, int flags = ApplicationFlags);

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the reason to the user; by default a warning box titled with the product's name.
    // Tests replace it.
    using FailureReport = std::function<void(const QString &reason)>;
    static void setFailureReport(FailureReport report);
};

#endif
