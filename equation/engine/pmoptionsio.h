#ifndef PMOPTIONSIO_H
#define PMOPTIONSIO_H

// What the settings form and the stream form of PmOptions share: the key table with the ranges
// of its numbers, and the framework's checked readers of fonts, colours and pens.

#include "pmoptions.h"
#include "rykeytable.h"
#include "rystreamrecord.h"

#include <array>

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

// Every settings key of the record with its load default and range, in the order they are
// saved. Stream blocks are clamped by it too, with the wider matrix row spacing.
const RyKeyTable<PmOptions> &pmOptionKeys();

constexpr double maxOptionFontPoints = maxStoredFontPoints;

// The longest texts a typed block holds; a longer claim is damage, refused before it is read.
// The unit and macro lists are typed into boxes of many lines: a million characters is far
// beyond the 199 entries a keyword table takes. The family names take what the archive strings
// of the oldest documents give, so that options read from one save and open again. A logic
// symbol is a code or a short text, one line at most.
constexpr int maxStoredKeywordListCharacters = 1 << 20;
constexpr int maxStoredFamilyNameCharacters = int(legacyStringSkipLength) - 1;
constexpr int maxStoredLogicSymbolCharacters = maxStoredLineCharacters;

#endif
