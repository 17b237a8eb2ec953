#include "ryresources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must stand outside any namespace.
static bool registerFrameworkResources()
{
    Q_INIT_RESOURCE(framework);
    return true;
}

void initFrameworkResources()
{
    static const bool registered = registerFrameworkResources();
    Q_UNUSED(registered);
}
