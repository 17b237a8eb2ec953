#ifndef PMMETRICS_H
#define PMMETRICS_H

#include <QSize>

// The box of a token, a row or a whole equation, in device pixels.
struct PmMetrics
{
    int width = 0;
    int height = 0;
    int descent = 0;
    int baselineShift = 0;
    int raise = 0;

    void setSize(const QSize &size)
    {
        width = size.width();
        height = size.height();
    }
};

#endif
