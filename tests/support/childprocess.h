#ifndef CHILDPROCESS_H
#define CHILDPROCESS_H

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

// Cases that need a comma locale. The system locale is read once at start-up, so such a case
// runs again in a child process of the same test with LC_ALL=de_DE.UTF-8:
//
//     if (handedToCommaLocaleChild())
//         return;
//     ... the case itself, as the child runs it ...
//
// The child's skip (the locale is not installed) becomes the parent's skip. Other start-up state
// (a window geometry argument, say) takes the same road through childprocess::runInChild.

namespace childprocess {

constexpr char commaChildVariable[] = "PM_COMMA_LOCALE_CHILD";

} // namespace childprocess

inline bool isCommaLocaleChild()
{
    return qEnvironmentVariableIsSet(childprocess::commaChildVariable);
}

namespace childprocess {

// Runs `function` of this test (the current one by default), with the current data row, in a
// child process of this test whose environment adds added to this one's, and checks that it
// passed. The child's skip becomes the caller's, with skipReason.
inline void runInChild(const QProcessEnvironment &added, const char *skipReason,
                       const char *function = nullptr)
{
    const QString name = QString::fromLatin1(function ? function : QTest::currentTestFunction());
    QString argument = name;
    if (const char *tag = QTest::currentDataTag())
        argument += QLatin1Char(':') + QString::fromLatin1(tag);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(added);
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {argument});
    QVERIFY(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             qPrintable(output));
    if (output.contains(QLatin1String("SKIP   :")))
        QSKIP(skipReason);
    const QRegularExpression passed(QLatin1String("^PASS   : \\w+::")
                                        + QRegularExpression::escape(name) + QLatin1String("\\("),
                                    QRegularExpression::MultilineOption);
    QVERIFY2(output.contains(passed), qPrintable(output));
}

} // namespace childprocess

// Runs `function` of this test (the current one by default), with the current data row, in the
// child, and checks that it passed.
inline void runInCommaLocale(const char *function = nullptr)
{
    QProcessEnvironment added;
    added.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    added.insert(QString::fromLatin1(childprocess::commaChildVariable), QStringLiteral("1"));
    childprocess::runInChild(added, "the locale de_DE.UTF-8 is not available", function);
}

// In the test process: runs the current case in the child and tells the caller to return. In
// the child: false, the case runs here.
inline bool handedToCommaLocaleChild()
{
    if (isCommaLocaleChild())
        return false;
    runInCommaLocale();
    return true;
}

#endif
