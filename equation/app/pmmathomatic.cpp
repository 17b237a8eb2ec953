/*
 * Keeps one flag for whether the algebra library started. initialise retries until matho_init
 * succeeds, and clear does nothing before then.
 */
#include "pmmathomatic.h"

#include <cstdio>

extern "C" {
#include <mathomatic.h>
}

namespace {
bool initialised = false;
}

namespace PmMathomatic {

bool initialise()
{
    if (!initialised)
        initialised = matho_init() != 0;
    return initialised;
}

void clear()
{
    if (initialised)
        matho_clear();
}

bool isInitialised()
{
    return initialised;
}

} // namespace PmMathomatic
