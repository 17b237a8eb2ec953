#ifndef PELMIRPRODUCT_H
#define PELMIRPRODUCT_H

#include "ryproduct.h"

// The equation editor's product constants; main hands them to setProductConstants first thing.
const RyProductConstants &pelmirProductConstants();

#endif
