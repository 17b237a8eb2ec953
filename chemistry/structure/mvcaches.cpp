/*
 * A single process-wide set of switches made on first use; setAll sets CvCaches and all six of its
 * own.
 */
#include "mvcaches.h"

#include "cvcaches.h"

MvCaches &MvCaches::current()
{
    static MvCaches caches;
    return caches;
}

void MvCaches::setAll(bool on)
{
    CvCaches::setAll(on);
    current().thumbnails = on;
    current().builtSpecies = on;
    current().labelMetrics = on;
    current().labelRadii = on;
    current().pens = on;
    current().textLayouts = on;
}
