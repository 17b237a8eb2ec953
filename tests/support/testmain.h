#ifndef TESTMAIN_H
#define TESTMAIN_H

#include <QtTest>

// The tests of a folder are built together, a few to a program; each stays its own CTest test and
// its own process. A test adds itself to its program with one of these in place of QTEST_MAIN,
// and the program runs the test its first argument names:
//
//     PM_TEST_MAIN(TestRyFonts)          // a QApplication, as QTEST_MAIN
//     PM_TEST_GUILESS_MAIN(TestRyFonts)  // a QCoreApplication, as QTEST_GUILESS_MAIN
//     PM_TEST_CUSTOM_MAIN(TestRyFonts)   // a main of the test's own; its body follows
//     {
//         ...
//     }
//
// A process the test starts from its own program (QCoreApplication::applicationFilePath()) runs
// the same test whatever its arguments are: the name travels in the environment.

namespace pmtest {

using Main = int (*)(int argc, char **argv);

// Adds the test of sourceFile, named after the file ("tst_x" for .../tst_x.cpp).
bool addTest(const char *sourceFile, Main run);

} // namespace pmtest

#define PM_TEST_MAIN(TestObject)                                                                   \
    [[maybe_unused]] static const bool pmTestAdded##TestObject =                                   \
        pmtest::addTest(__FILE__, [](int argc, char **argv) -> int { QTEST_MAIN_IMPL(TestObject) });

#define PM_TEST_GUILESS_MAIN(TestObject)                                                           \
    [[maybe_unused]] static const bool pmTestAdded##TestObject =                                   \
        pmtest::addTest(__FILE__, [](int argc, char **argv) -> int {                               \
            QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                     \
            QCoreApplication app(argc, argv);                                                      \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                               \
            TestObject tc;                                                                         \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            return QTest::qExec(&tc, argc, argv);                                                  \
        });

#define PM_TEST_CUSTOM_MAIN(TestObject)                                                            \
    static int pmTestMain##TestObject(int argc, char **argv);                                      \
    [[maybe_unused]] static const bool pmTestAdded##TestObject =                                   \
        pmtest::addTest(__FILE__, pmTestMain##TestObject);                                         \
    static int pmTestMain##TestObject(int argc, char **argv)

#endif
