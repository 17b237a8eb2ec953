#ifndef RYNEIGHBOURDIRECTION_H
#define RYNEIGHBOURDIRECTION_H

#include "ryvector3.h"

#include <QString>
#include <QVector>

class RyChemicalAtom;

// What the layout walk knows around one atom when it places the atom's next neighbour.
struct RyPlacementContext
{
    RyVector3 firstReference;  // towards the first neighbour already placed (normally the parent)
    RyVector3 secondReference; // towards a second one already placed
    int positions = 0;         // bonds plus lone-pair positions
};

// The arrangements of one number of positions: each variant gives, for rows 1 to n - 1, a multiple
// of step (row 0 is the reference). Clicks on an atom cycle through the first
// variantsWithoutShift variants, or through variantsWithShift once the atom has a Shift-click.
struct RyArrangementTable
{
    int positions = 0;
    bool benzene = false;
    int step = 0;
    int variantsWithoutShift = 0;
    int variantsWithShift = 0;
    QVector<QVector<int>> variants;
};

// The table for n positions (1 to 6; benzene tables for 2 to 5, n = 6 shared), or null.
const RyArrangementTable *arrangementTable(int positions, bool benzene);

// The unit direction for the neighbour with this ordinal (0 for the first neighbour the walk places
// at the atom), from the atom's symbol, whether it has a parent, and its click counts.
RyVector3 neighbourDirection(const RyPlacementContext &context, int ordinal, const QString &symbol,
                             bool hasParent, int clickCount, int shiftClickCount);
// The same for an atom: its symbol, parent and click counters.
RyVector3 neighbourDirection(const RyPlacementContext &context, int ordinal, const RyChemicalAtom &atom);

#endif
