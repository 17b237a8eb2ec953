#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QString>

// The fresh folder that holds this test's settings store (removed when the test ends).
QString testSettingsFolder();

#endif
