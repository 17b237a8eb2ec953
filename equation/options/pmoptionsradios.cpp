#include "pmoptionsradios.h"

#include <QRadioButton>

void showRadioChoice(const QVector<QRadioButton *> &radios, int value)
{
    for (int i = 0; i < radios.size(); ++i) {
        QRadioButton *radio = radios.at(i);
        const bool exclusive = radio->autoExclusive();
        radio->setAutoExclusive(false);
        radio->setChecked(i == value);
        radio->setAutoExclusive(exclusive);
    }
}

int radioChoice(const QVector<QRadioButton *> &radios, int current)
{
    for (int i = 0; i < radios.size(); ++i) {
        if (radios.at(i)->isChecked())
            return i;
    }
    return current;
}

// Q_INIT_RESOURCE must be used outside any namespace.
static bool registerOptionsResources()
{
    Q_INIT_RESOURCE(options);
    return true;
}

void initOptionsResources()
{
    // A static library's resources are not registered until something asks for them.
    static const bool registered = registerOptionsResources();
    Q_UNUSED(registered)
}
