#ifndef BEEPFIXTURE_H
#define BEEPFIXTURE_H

// For the tests of the bars and dialogs that save defaults and confirm with a beep: every test
// starts on empty settings of the program and counts the beeps it hears in place of the sound.

#include "rybeep.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>

class BeepFixture
{
public:
    // For initTestCase: the settings store of the program with this application name.
    void setUp(const QString &application)
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        QCoreApplication::setApplicationName(application);
    }
    void init()
    {
        beeps = 0;
        setBeepHook([this] { ++beeps; });
        QSettings().clear();
    }
    void cleanup() { setBeepHook({}); }

    int beeps = 0;
};

#endif
