#ifndef RYCHEMTEXT_H
#define RYCHEMTEXT_H

#include "cvextent.h"
#include "cvoptions.h"
#include "cvsegment.h"
#include "cvtokenlist.h"

#include <QList>
#include <QString>

class QPainter;

// One line of chemistry text as the rest of the system uses it: typeset once per change of text
// or options, then asked for the formula the structure builder reads, display segments, its
// extent and its painting.
class RyChemText
{
public:
    RyChemText();
    virtual ~RyChemText();
    RyChemText(const RyChemText &) = delete;
    RyChemText &operator=(const RyChemText &) = delete;

    // It re-tokenises nothing, so it comes before setText.
    void setElementMode(CvElementMode mode);
    // Returns true at once when text and options are unchanged; false for an empty text.
    bool setText(const QString &text, const CvOptions *options);

    QString formulaText() const;
    // Appends new segments, owned by the caller; the list is not cleared first.
    void buildSegments(QList<CvSegment *> &segments) const;

    // Measured at the first call after a change, then cached; a different painter does not
    // count as a change. Callers pass the options they gave to setText.
    CvExtent extent(QPainter *painter, const CvOptions *options);
    // Paints with the baseline starting at (x, y); returns the extent of what it painted.
    CvExtent draw(QPainter *painter, int x, int y, const CvOptions *options);

private:
    CvTokenList m_tokens;
    QString m_text;
    bool m_changed = true;
    CvOptions m_options;
    CvExtent m_extent;
    bool m_extentValid = false;
};

#endif
