// No exception leaves an event handler through the event loop: the user reads why, and the
// program goes on.

#include "ryapplication.h"
#include "testmain.h"

#include <QTimer>
#include <QtTest>

#include <new>
#include <stdexcept>

namespace {

class Thrower : public QObject
{
public:
    enum Kind { Memory, Runtime, Other };
    explicit Thrower(Kind kind) : kind(kind) {}

    bool event(QEvent *event) override
    {
        // Only User events throw, and every other event goes through QObject::event, so timers and
        // deletion still work.
        if (event->type() != QEvent::User)
            return QObject::event(event);
        switch (kind) {
        case Memory:
            throw std::bad_alloc();
        case Runtime:
            throw std::runtime_error("the reader gave up");
        case Other:
            throw 42;
        }
        // This line is reached only for a kind outside the enum.
        return true;
    }

    Kind kind;
};

} // namespace

class TestRyApplication : public QObject
{
    Q_OBJECT

private slots:
    void exceptionsStayInside_data();
    void exceptionsStayInside();
};

void TestRyApplication::exceptionsStayInside_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    // Memory failures get a fixed text, a runtime_error passes on its what() text, and any other
    // thrown value gets a generic text.
    QTest::newRow("memory") << int(Thrower::Memory) << QStringLiteral("There is not enough memory");
    QTest::newRow("runtime error") << int(Thrower::Runtime) << QStringLiteral("the reader gave up");
    QTest::newRow("anything else") << int(Thrower::Other)
                                   << QStringLiteral("An unexpected error occurred");
}

void TestRyApplication::exceptionsStayInside()
{
    QFETCH(int, kind);
    QFETCH(QString, reason);
    QStringList reports;
    // The reports are collected here instead of being shown to the user; they are reset once the
    // events have run.
    RyApplication::setFailureReport([&](const QString &text) { reports << text; });
    Thrower thrower{Thrower::Kind(kind)};

    // Sent directly and through the event loop.
    QEvent event(QEvent::User);
    // The test expects sendEvent to return false once the handler has thrown.
    QVERIFY(!QCoreApplication::sendEvent(&thrower, &event));
    // This posted copy throws during processEvents, which is why two reports are expected.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    bool loopRan = false;
    // The timer firing shows that the loop kept dispatching after the throw.
    QTimer::singleShot(0, [&] { loopRan = true; });
    QCoreApplication::processEvents();
    RyApplication::setFailureReport({});

    QCOMPARE(reports, QStringList() << reason << reason);
    QVERIFY(loopRan);
}

PM_TEST_CUSTOM_MAIN(TestRyApplication)
{
    // A custom main makes the application object an RyApplication, the object whose exception
    // handling these tests exercise.
    RyApplication app(argc, argv);
    TestRyApplication test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ryapplication.moc"
