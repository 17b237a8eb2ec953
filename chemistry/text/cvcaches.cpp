/*
 * Keeps one process-wide set of switches; setAll resets every switch to on, then clears each one
 * when asked.
 */
#include "cvcaches.h"

CvCaches &CvCaches::current()
{
    static CvCaches caches;
    return caches;
}

void CvCaches::setAll(bool on)
{
    current() = CvCaches();
    if (on)
        return;
    current().textMetrics = false;
    current().painterStyle = false;
    current().unseenTokens = false;
}
