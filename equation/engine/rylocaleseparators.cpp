/*
 * Takes the system decimal point and derives the matching list separator.
 */
#include "rylocaleseparators.h"

#include <QLocale>

RyLocaleSeparators::RyLocaleSeparators()
    : decimalPoint(QLocale::system().decimalPoint())
    , listSeparator(decimalPoint == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char(';'))
{
}
