#ifndef CVTOKEN_H
#define CVTOKEN_H

#include "cvextent.h"
#include "rylinepen.h"

#include <QColor>
#include <QFont>
#include <QString>

class CvOptions;
class CvTokenList;
class QPainter;
class RyFontMetrics;

// Character kinds of chemistry text.
enum CvKind {
    CvUnclassified = 0,
    CvCoefficient = 1,
    CvCount = 2,
    CvCharge = 3,
    CvArrowAbove = 4,
    CvArrowBelow = 5,
    CvOpenBracket = 6,
    CvCloseParen = 7,
    CvPhase = 8,
    CvFirstCount = 9,
    CvSymbol = 10,
    CvPlus = 11,
    CvElementStart = 12,
    CvMinus = 13,
    CvSpace = 14,
    CvSingleArrow = 15,
    CvEquilibriumArrow = 16,
    CvCloser = 17,
    CvSeparator = 18,
    CvCloseBracket = 19,
    CvOpenQuote = 20,
    CvCloseQuote = 21,
    CvOpenBrace = 22,
    CvCloseBrace = 23,
    CvMassNumber = 24,
    CvAtomicNumber = 25,
    CvQuoted = 26,
    CvDone = 27,
    CvBond = 28, // "-" between two atoms of one formula: a single bond, a dash on the line
};

// Display levels.
enum CvLevel {
    CvPlain = 0,
    CvGreek = 1,
    CvSuper = 2,
    CvSub = 3,
    CvPhaseLabel = 4,
    CvUpperCased = 5,
    CvHidden = 6,
    CvSingleArrowLevel = 7,
    CvEquilibriumArrowLevel = 8,
    CvHiddenArrowEnd = 9,
    CvNuclideStack = 10,
    CvGreekLined = 11,
    CvStackSuper = 12,
    CvStackSub = 13,
};

// The offsets that one measure of a list computes from the height of a capital A.
struct CvOffsets
{
    int superRaise = 0;
    int subRaise = 0; // negative: a drop
    int arrowHeight = 0; // of the arrow lines above the baseline
    int arrowHead = 0; // the head's size and the gap to the arrow's texts
    int arrowMargin = 0; // at the arrow's ends
    int phaseRaise = 0;
};

// One character of chemistry text (after nesting, an arrow or a nuclide brace carrying its texts
// in owned lists above and below).
class CvToken
{
public:
    CvToken();
    // Copies every field but the nested lists, which stay with their owner: copies are made only
    // to move a token into a nested list, and such tokens carry none.
    CvToken(const CvToken &other);
    CvToken &operator=(const CvToken &) = delete;
    ~CvToken();

    // Sets the painter's font and pen for the token's level.
    void applyLevelStyle(QPainter *painter, const CvOptions *options);
    CvExtent measure(QPainter *painter, const CvOptions *options, const CvOffsets &offsets);
    // Paints with the baseline starting at (x, y); returns the measure taken before painting.
    CvExtent paint(QPainter *painter, int x, int y, const CvOptions *options,
                   const CvOffsets &offsets);

    // Levels whose measure and painting go through nested lists (arrows, nuclide stacks): they
    // set the painter's font and pen themselves as they go.
    bool drawsNestedLists() const;
    // Levels whose style sets the painter's font; the others set only its pen.
    bool setsFont() const;
    // The measure of a token of another level than drawsNestedLists, with fm the metrics of the
    // font its level style puts on the painter.
    CvExtent measureStyled(const RyFontMetrics &fm, const CvOffsets &offsets) const;
    // Paints such a token, measured as m, with its level style on the painter.
    void paintStyled(QPainter *painter, int x, int y, const CvOffsets &offsets,
                     const CvExtent &m) const;

    int kind = CvUnclassified;
    int level = CvPlain;
    QString text;
    QFont font;
    QColor colour;
    QFont levelFont;
    RyLinePen pen;
    CvTokenList *above = nullptr; // owned
    CvTokenList *below = nullptr; // owned
};

#endif
