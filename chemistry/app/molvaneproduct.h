#ifndef MOLVANEPRODUCT_H
#define MOLVANEPRODUCT_H

#include "ryproduct.h"

// The structure program's product constants; main hands them to setProductConstants first thing.
const RyProductConstants &molvaneProductConstants();

#endif
