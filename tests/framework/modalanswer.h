#ifndef MODALANSWER_H
#define MODALANSWER_H

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Answers the modal dialogs that code under test opens with exec(): each time a modal widget
// is on top, the handler runs on it (and must close it). The handler sees every dialog, so
// count() tells how many opened. It stops polling when destroyed or after a bounded number of
// empty polls, so a dialog that never comes cannot keep it alive.
class ModalAnswer
{
public:
    using Handler = std::function<void(QWidget *dialog)>;

    explicit ModalAnswer(Handler handler)
        : handler(std::move(handler))
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start(5);
    }

    int count() const { return seen; }

private:
    void poll()
    {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog->property("modalAnswered").toBool()) {
            if (++idle > 4000)
                timer.stop();
            return;
        }
        idle = 0;
        dialog->setProperty("modalAnswered", true);
        ++seen;
        QPointer<QWidget> guard(dialog);
        handler(dialog);
        // A handler that failed a check before closing the dialog must not hang the test.
        if (guard && guard->isVisible())
            guard->close();
    }

    Handler handler;
    QTimer timer;
    int seen = 0;
    int idle = 0;
};

#endif
