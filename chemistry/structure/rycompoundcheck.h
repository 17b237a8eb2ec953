#ifndef RYCOMPOUNDCHECK_H
#define RYCOMPOUNDCHECK_H

#include "cvsegment.h"

#include <QList>
#include <QString>

class MvOptions;
class RyChemicalCompound;

// What the builder promises of every compound, for tests and fuzzing: at most ryMaxFormulaLength
// atoms; at most 8 entries an atom, each a bond of the compound that touches it; bondOrderSum and
// bondElectrons the sums over the list; every bond in the lists of its atoms; parent links that
// are bonds and reach a top atom without a cycle; a tree walk from the root that meets each atom
// once; ring records inside the compound. Empty when all hold, else what failed first.
QString compoundFault(const RyChemicalCompound &compound);

// The chemistry a structure must obey to be drawn as one, checked after the build: no atom left
// unbonded, no bond of order 0, every atom within the bond orders its element allows (or, for an
// atom of a group template, the ones the template gives it) and with no negative count of
// electrons of its own, and the formal charges adding up to the typed charge. Empty when all
// hold, else what failed first. The ions of a salt are checked one by one.
QString structureFault(const RyChemicalCompound &compound, const MvOptions *options);

// A segment that the structure line builds as a compound: not a space, plus sign, arrow or quoted
// text.
bool isFormulaSegment(const CvSegment &segment);
// The formula segments of a typed line, cut as the structure line cuts it (in the options' element
// mode), each with its index among them.
QList<CvSegment> formulaSegments(const QString &line, const MvOptions &options);

#endif
