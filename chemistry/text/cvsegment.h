#ifndef CVSEGMENT_H
#define CVSEGMENT_H

#include <QLatin1String>
#include <QRect>
#include <QString>

// What a display segment stands for: a formula, whose main text is the formula, or what its
// main text's marker names.
enum class CvSegmentKind {
    Formula,
    Plus,
    Space,
    Arrow, // the arrow's source text in extra
    // Read as an arrow, though the engine makes none.
    DoubleArrow,
    Quoted, // the quoted characters in extra
    // The last segment of a line when it has texts but no main text.
    Unhandled,
};

inline const QLatin1String cvPlusMarker("+");
inline const QLatin1String cvSpaceMarker("CVMODE_SPACE");
inline const QLatin1String cvArrowMarker("CVMODE_OPENSINGLE");
inline const QLatin1String cvDoubleArrowMarker("CVMODE_OPENDOUBLE");
inline const QLatin1String cvQuotedMarker("CVMODE_QUOTED");
inline const QLatin1String cvUnhandledMarker("CVMODE_UNHANDLED");

// The kind a segment's main text stands for; any text but a marker is a formula.
inline CvSegmentKind cvSegmentKind(const QString &text)
{
    if (text == cvPlusMarker)
        return CvSegmentKind::Plus;
    if (text == cvSpaceMarker)
        return CvSegmentKind::Space;
    if (text == cvArrowMarker)
        return CvSegmentKind::Arrow;
    if (text == cvDoubleArrowMarker)
        return CvSegmentKind::DoubleArrow;
    if (text == cvQuotedMarker)
        return CvSegmentKind::Quoted;
    if (text == cvUnhandledMarker)
        return CvSegmentKind::Unhandled;
    return CvSegmentKind::Formula;
}

// One display segment of a chemistry line, made by RyChemText::buildSegments and owned by the
// caller. text holds the main text or the marker of its kind; rect and index belong to the
// caller's layout.
struct CvSegment
{
    CvSegmentKind kind() const { return cvSegmentKind(text); }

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
