#ifndef PELMIRMODE_H
#define PELMIRMODE_H

#include <QMetaType>
#include <QtGlobal>

// How an equation's entry text is read: as one equation in the linear syntax, or as prose whose
// maths words are found and typeset (AutoEquate). Documents store it as a 32-bit number; a value
// other than these two is kept as it was read and typeset as equation text.
enum PelmirMode : qint32 {
    PelmirEquationText = 0,
    PelmirAutoEquate = 2
};
Q_DECLARE_METATYPE(PelmirMode)

#endif
