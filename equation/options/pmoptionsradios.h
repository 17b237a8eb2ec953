#ifndef PMOPTIONSRADIOS_H
#define PMOPTIONSRADIOS_H

#include <QVector>

class QRadioButton;

// The radio groups of the option pages stand for the values 0, 1, 2, ... in their order.

// Checks the radio of value and unchecks the others; a value outside the group leaves every
// radio unchecked, which auto-exclusive radios do not allow by themselves.
void showRadioChoice(const QVector<QRadioButton *> &radios, int value);

// The value of the checked radio, or current when none is checked.
int radioChoice(const QVector<QRadioButton *> &radios, int current);

// Loads the option pictures compiled into this library; safe to call any number of times.
void initOptionsResources();

#endif
