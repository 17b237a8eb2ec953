#ifndef RYLOCALESEPARATORS_H
#define RYLOCALESEPARATORS_H

#include <QChar>

// The system locale's decimal point and the list separator that goes with it. Qt reads the
// system locale from LC_ALL, LC_NUMERIC and LANG; QLocale::setDefault does not change it.
struct RyLocaleSeparators
{
    RyLocaleSeparators();

    QChar decimalPoint;
    QChar listSeparator; // "," beside a decimal full stop, ";" beside any other point
};

#endif
