#ifndef PMOPTIONSNUMBERS_H
#define PMOPTIONSNUMBERS_H

#include "rynumbers.h"

#include <cmath>

// Whether a value from parseNumber is a number an option field can take: not the failure value
// (anything from 1e8 on counts as failed), not infinite, not NaN.
inline bool isReadableNumber(double value)
{
    return std::isfinite(value) && std::fabs(value) < 1e8;
}

#endif
