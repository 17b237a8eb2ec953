#ifndef BEEPFIXTURE_H
#define BEEPFIXTURE_H

// For the tests of the bars and dialogs that save defaults and confirm with a beep: every test
// starts on empty settings of the program and counts the beeps it hears in place of the sound.

#include "../framework/modalanswer.h"
#include "rybeep.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QString>
#include <QtTest>

class BeepFixture
{
public:
    // For initTestCase: the settings store of the program with this application name.
    void setUp(const QString &application) { useProgramSettings(application); }
    void init()
    {
        beeps = 0;
        setBeepHook([this] { ++beeps; });
        QSettings().clear();
    }
    void cleanup() { setBeepHook({}); }

    // Clicks a Set As Default button while the settings store cannot be written (a folder stands
    // where its file goes): one message box opens, whose title and text are given back, and no
    // beep confirms.
    void clickOverUnwritableStore(QAbstractButton *button, QString &title, QString &text)
    {
        const QString path = QSettings().fileName();
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path));
        ModalAnswer answer([&](QWidget *dialog) {
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                title = box->windowTitle();
                text = box->text();
            }
            dialog->close();
        });
        button->click();
        QDir(path).removeRecursively();
        QCOMPARE(beeps, 0);
        QCOMPARE(answer.count(), 1);
    }

    int beeps = 0;
};

#endif
