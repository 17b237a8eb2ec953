#ifndef RYSTRUCTURELINE_H
#define RYSTRUCTURELINE_H

// One typed line of a structure drawing: every formula drawn as a structure, everything else
// (plus signs, arrows, quoted texts, spaces) as chemistry text, the whole line centred in the
// target. It keeps the drawing's edit data, so clicks on atoms turn into click records here.

#include "cvextent.h"
#include "cvsegment.h"
#include "mvoptions.h"
#include "rychemicalstructuredata.h"

#include <QHash>
#include <QList>
#include <QMarginsF>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QTransform>

#include <memory>

class QPainter;
class RyChemicalCompound;

class RyStructureLine
{
public:
    RyStructureLine();
    ~RyStructureLine();
    RyStructureLine(const RyStructureLine &) = delete;
    RyStructureLine &operator=(const RyStructureLine &) = delete;

    void setText(const QString &text);
    // Draws the line centred in target; without the selection the selected atom is not marked.
    // A line wider or taller than the target is drawn smaller, about the target's centre, so that
    // all of it shows; a line that fits is drawn at its size.
    // The compounds of a drawing made forClicks are the ones recordClick tests afterwards: only
    // screen paints pass it, so a thumbnail or a clipboard picture at another scale cannot
    // replace the layout the user sees.
    void draw(QPainter *painter, const QRect &target, bool withSelection, bool forClicks = true);
    // The size of the whole line as draw lays it out: {width, height, 0, 0, 0}.
    CvExtent extent(QPainter *painter);
    // Where draw without the selection puts the whole line in target, measured on painter's
    // device: the line's own box with all of its ink, scaled as draw scales a line the target
    // cannot hold; box, when given, gets the box alone. Null for an empty text; a line of
    // spaces only has no height.
    QRectF placedRect(QPainter *painter, const QRect &target, QRectF *box = nullptr);
    // A left-button release at (x, y) in target coordinates: a click on an atom with three or
    // more bond entries (or a ring) adds a click record and selects it; a terminal atom selects
    // its compound only.
    void recordClick(int x, int y, bool shift);
    // Where a point of the line's drawing (an atom's labelRect, say) shows in the target of the
    // last drawing made forClicks: a line drawn smaller to fit moves its atoms towards the centre.
    QPointF shownAt(const QPointF &point) const;
    // How much further right the drawing of the last measured line reaches than its measured
    // width: Spacing after each formula but the last.
    double formulaReach() const;
    // How many times the last measured line is its drawing at the starting label size: above
    // that size a line is that drawing enlarged, 1 at and below it.
    double sizeScale() const { return m_scale; }

    // The segments of the last measured or drawn line, owned.
    QList<CvSegment *> segments;
    // One per formula segment of the last drawn line, in line order.
    QList<std::shared_ptr<RyChemicalCompound>> compounds;
    RyChemicalStructureData editData;
    // The line's size on the device, an enlarged drawing's rounded outward.
    QRect extentRect;
    // How far the ink of the last measured line reaches beyond its box as draw places it:
    // extentRect about the line's middle, reaching Spacing further right after each formula but
    // the last. A charge above a bracket, a phase's tail below its species and an atom's charge
    // at an end of the line reach out of it; the boxes alone place the species.
    QMarginsF inkBeyond;
    // The owner's options, copied in before each drawing.
    MvOptions options;
    // Segments, compounds and their atoms' places are those of the drawing at the starting label
    // size; shownAt maps them to the target.

private:
    // A formula segment as built and measured, kept while its key stays the same.
    struct BuiltSpecies
    {
        std::shared_ptr<RyChemicalCompound> compound;
        // What the measured rectangle depends on beyond the build; empty until measured.
        QString measuredFor;
        QRect rect;
        QRectF ink; // RyChemicalCompound::measuredInk
        quint64 generation = 0;
    };
    // The species of the last line measured for one kind of paint, keyed by segment, place and
    // clicks; all dropped when the options change.
    struct SpeciesCache
    {
        QHash<QString, BuiltSpecies> entries;
        MvOptions options;
        bool filled = false;
        quint64 generation = 0;
    };

    // Where draw puts the measured line in target: left end and middle height at (x, y),
    // reaching further right than the measured width by reach, all mapped by toTarget.
    struct Placement
    {
        CvExtent size;
        int x = 0;
        int y = 0;
        double reach = 0;
        QTransform toTarget;
    };
    // Takes options in: the drawing's options at the starting label size and the scale.
    void takeOptions();
    // formulaReach in the drawing's own units.
    double drawnReach() const;
    // Measures the line on measuring with the fonts draw uses and places it in target.
    Placement placeLine(QPainter *measuring, const QRect &target, bool forClicks);
    // measuring is a scratch painter (see MvScratchPainter) that matches the real device.
    // Returns the size in the drawing's own units. forClicks chooses the kept species: those a
    // screen paint draws are drawn nowhere else, since drawing moves the atom labels that clicks
    // test.
    CvExtent measureLine(QPainter *measuring, bool forClicks);
    void clearSegments();
    // Chemistry text drawn between the structures takes the label font and colour.
    void useLabelFont();
    // How far a "+" between species moves the line on, in the label font on measuring's device.
    double signStep(QPainter *measuring) const;
    QString speciesKey(const CvSegment &segment) const;
    QString measureKey(int index, const QPainter *measuring) const;

    QList<std::shared_ptr<RyChemicalCompound>> m_clickCompounds;
    // From the line's drawing to the target, as the last drawing made forClicks scaled it.
    QTransform m_clickTransform;
    // The compound of each segment of the last measured line; null for all but formulas.
    QVector<std::shared_ptr<RyChemicalCompound>> m_segmentCompounds;
    // Kept species (MvCaches::builtSpecies): [0] for screen paints, [1] for all others.
    SpeciesCache m_species[2];
    // The step of each "+" of the last measured line.
    double m_signStep = 0;
    // options at the starting label size when larger, as measured and drawn.
    MvOptions m_drawn;
    double m_scale = 1;
    // inkBeyond in the drawing's own units.
    QMarginsF m_drawnInk;
};

#endif
