#ifndef CVOPTIONS_H
#define CVOPTIONS_H

#include <QColor>
#include <QFont>
#include <QString>

class QDataStream;

// How an equilibrium arrow is drawn, from EquilibriumArrow: one shaft with a half or a whole
// head at each end, or two shafts, each with a half or a two-line head. Any other stored value
// draws only the arrow's texts, in the room the arrow takes.
enum class CvArrowStyle : int {
    SingleHarpoons = 0,
    SingleArrows = 1,
    DoubleHarpoons = 2,
    DoubleArrows = 3,
    TextsOnly = 4,
};

// Where an arrow's two texts go, from ArrowTextLayout: the stored values 1, 2 and 6 put both
// above the arrow, joined by the comma; any other value the first above and the second below.
enum class CvArrowTextLayout {
    AboveAndBelow,
    BothAbove,
};

// How a line of chemistry text is typeset: arrow style and size, the raise and size factors of
// the script levels, phase labels, the base font and colour. A plain value record; every
// RyChemText keeps its own copy and the structure options embed one.
class CvOptions
{
public:
    CvOptions() = default;

    // Every field to its default except useStandardFont and useStandardFontSize.
    void setDefaultOptions();
    CvOptions &copyOptions(const CvOptions &other);

    // ArrowTextLayout takes no part: setText uses this to skip work when nothing changed.
    bool operator==(const CvOptions &other) const;
    bool operator!=(const CvOptions &other) const { return !(*this == other); }

    // The settings form inside the caller's group; ArrowTextLayout is not stored. A missing
    // key gives its default, and so does a number that cannot be read or is not finite, a font
    // of no usable size and a colour that cannot be read; a number beyond its range is brought
    // to the nearest end. saveOptions tells whether the store was written.
    bool saveOptions(const QString &group) const;
    void loadOptions(const QString &group);

    // The stored numbers read as what they draw; any number is kept as it was read.
    CvArrowStyle arrowStyle() const;
    void setArrowStyle(CvArrowStyle style) { EquilibriumArrow = int(style); }
    CvArrowTextLayout arrowTextLayout() const;

    // The defaults: a new record, the dialog's reset and a missing settings key take them.
    int EquilibriumArrow = 1; // a CvArrowStyle, any int as stored
    double ArrowWidth = 3.0;  // an arrow is at least 20 times this long
    double LevelArrow = 0.5;
    double LevelSuper = 0.5;
    double LevelSub = 0.5;
    double LevelPhase = 0.5;
    double TextArrow = 0.5;
    double TextSuper = 0.5;
    double TextSub = 0.5;
    double TextPhase = 0.5;
    bool ItalicPhase = true;
    // Stored only: kept through settings, documents, copies and comparison; nothing reads them.
    int VerticalSpacing = 15;
    bool useStandardFont = false;
    bool useStandardFontSize = false;
    int ArrowTextLayout = 0; // a CvArrowTextLayout, any int as stored
    QFont Font{QStringLiteral("Times New Roman"), 12};
    QColor FontColor{Qt::black};
};

// Brings the factors and the spacing into the ranges that still draw (a factor that is not
// finite takes its default), as every reader of the record does.
void repairCvOptionNumbers(CvOptions &options);

// The tagged, versioned stream block. A wrong tag or a version below 3 leaves the record as it
// was and marks the stream ReadCorruptData, so that a document reader can refuse the file; so
// does a damaged colour or end tag.
QDataStream &writeCvOptions(QDataStream &stream, const CvOptions &options);
QDataStream &readCvOptions(QDataStream &stream, CvOptions &options);

#endif
