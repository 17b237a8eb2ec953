#ifndef CVSEGMENT_H
#define CVSEGMENT_H

#include <QLatin1String>
#include <QRect>
#include <QString>

// What a display segment stands for: a formula, whose main text is the formula, or a sign,
// space, arrow or text between species.
enum class CvSegmentKind {
    Formula,
    Plus,
    Space,
    Arrow, // the arrow's source text in extra
    Quoted, // the quoted characters in extra
    // The last segment of a line when it has texts but no main text.
    Unhandled,
};

// The main texts of segments that are no formula. The kind is what tells them: a typed text
// equal to a marker is still a formula.
inline const QLatin1String cvPlusMarker("+");
inline const QLatin1String cvSpaceMarker("CVMODE_SPACE");
inline const QLatin1String cvArrowMarker("CVMODE_OPENSINGLE");
inline const QLatin1String cvQuotedMarker("CVMODE_QUOTED");
inline const QLatin1String cvUnhandledMarker("CVMODE_UNHANDLED");

// One display segment of a chemistry line, made by RyChemText::buildSegments and owned by the
// caller. text holds the main text or the marker of its kind; rect and index belong to the
// caller's layout.
struct CvSegment
{
    // Set where the segment is made, never read back from its text.
    CvSegmentKind kind = CvSegmentKind::Formula;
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
