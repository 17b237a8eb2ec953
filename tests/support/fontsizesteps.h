#ifndef FONTSIZESTEPS_H
#define FONTSIZESTEPS_H

// The size steps of the framework's font bar, which the font bars of both programs take.

#include <QString>
#include <QtTest>

// The columns "button" (Increase or Decrease), "from" and "to" (the size shown before and after
// the click), with the steps both programs' bars make alike.
inline void addSharedSizeStepRows()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("up 11") << "Increase" << "11" << "12";
    QTest::newRow("up 12") << "Increase" << "12" << "14";
    QTest::newRow("up 36") << "Increase" << "36" << "48";
    QTest::newRow("up 48") << "Increase" << "48" << "72";
    QTest::newRow("down 72") << "Decrease" << "72" << "48";
    QTest::newRow("down 48") << "Decrease" << "48" << "36";
    QTest::newRow("down 14") << "Decrease" << "14" << "12";
    QTest::newRow("down 1 stays") << "Decrease" << "1" << "1";
}

#endif
