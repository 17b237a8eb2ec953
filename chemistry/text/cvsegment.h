#ifndef CVSEGMENT_H
#define CVSEGMENT_H

#include <QRect>
#include <QString>

// One display segment of a chemistry line, made by RyChemText::buildSegments and owned by the
// caller. text holds the main text or one of the markers "CVMODE_SPACE", "CVMODE_QUOTED",
// "CVMODE_OPENSINGLE", "+" and "CVMODE_UNHANDLED"; rect and index belong to the caller's layout.
struct CvSegment
{
    QString text;
    QString coefficient;
    QString charge;
    QString extra; // phase labels and quoted characters; an arrow's own source text
    // A formula segment's characters as typed, coefficient, charge and phase included, so that
    // it can be typeset again as it stands in the line.
    QString source;
    QRect rect;
    int index = 0;
};

#endif
