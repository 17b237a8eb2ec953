#ifndef PMOPTIONSIO_H
#define PMOPTIONSIO_H

// What the settings form and the stream form of PmOptions share: the ranges of its numbers and
// the repair of fonts, colours and pens that come from a settings file or a document.

#include "pmoptions.h"

#include <QColor>
#include <QFont>
#include <QPen>

#include <array>

class QDataStream;
class QVariant;

// Letters_A .. Letters_Z in order.
inline constexpr std::array<bool PmOptions::*, 26> pmLetterFields = {
    &PmOptions::Letters_A, &PmOptions::Letters_B, &PmOptions::Letters_C, &PmOptions::Letters_D,
    &PmOptions::Letters_E, &PmOptions::Letters_F, &PmOptions::Letters_G, &PmOptions::Letters_H,
    &PmOptions::Letters_I, &PmOptions::Letters_J, &PmOptions::Letters_K, &PmOptions::Letters_L,
    &PmOptions::Letters_M, &PmOptions::Letters_N, &PmOptions::Letters_O, &PmOptions::Letters_P,
    &PmOptions::Letters_Q, &PmOptions::Letters_R, &PmOptions::Letters_S, &PmOptions::Letters_T,
    &PmOptions::Letters_U, &PmOptions::Letters_V, &PmOptions::Letters_W, &PmOptions::Letters_X,
    &PmOptions::Letters_Y, &PmOptions::Letters_Z,
};

// The settings store keeps matrix row spacing at 150 or less; documents may hold up to 1000, so
// that the preset's 500 survives a save.
constexpr int settingsMatrixVerticalSpacingHigh = 150;
constexpr int streamMatrixVerticalSpacingHigh = 1000;

// Brings every number that has a settings key into that key's range, with the given top for
// MatrixVerticalSpacing. A double that is not finite takes the key's load default.
void clampOptionNumbers(PmOptions &options, int matrixVerticalSpacingHigh);

// Point sizes a typesetter can work with; anything else becomes the default 12 pt.
constexpr double maxOptionFontPoints = 1000;
QFont usableFont(QFont font);

// Qt's readers of colours and pens trust the stream: any colour spec byte is kept, and a pen's
// dash list, gradient stops and texture are allocated or decoded at the size the stream claims.
// These read the same layouts but take only what a painter can use; anything else marks the
// stream ReadCorruptData and leaves out untouched. Pens with a gradient or texture brush, which
// no options record ever holds, count as corrupt.
bool readStoredColor(QDataStream &stream, QColor &out);
bool readStoredPen(QDataStream &stream, QPen &out);

// The same checks for values that Qt has already decoded from a settings file. A colour is taken
// from the variant's stored form, because even copying a QColor with a damaged spec is undefined;
// a value that is no colour, or one the reader refuses, gives an invalid colour. A pen the reader
// refuses gives the fallback.
QColor usableColor(const QVariant &value);
QPen usablePen(const QPen &pen, const QPen &fallback);

// The line pen reader's range, 0..25 pt, for pens that come from elsewhere.
void limitPenWidth(RyLinePen &linePen);

#endif
