#ifndef PMFONTS_H
#define PMFONTS_H

// The font and colour of a token (PmToken::tokenFont, PmToken::applyStyle), and the pieces of the
// Symbol font from which tall brackets and integral signs are built.

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QString>

#include <array>

#include "ryfonts.h"
#include "rylinepen.h"

class QPainter;

// What PmToken::tokenFont gives.
struct PmFontAndColor
{
    QFont font;
    QColor color;
};

// What PmToken::applyStyle gives a token and its painter: the scaled font and colour, the Cambria
// flag, the line pen at the font's width and colour, and a solid brush in the colour.
struct PmTokenStyle
{
    QFont font;
    QColor color;
    bool cambria = false;
    RyLinePen linePen;
    QBrush brush;
};

// Gives an active painter font, as applyStyle does: on the raster engine a font equal to the
// painter's, with the same properties set, leaves the painter's own.
void setTokenPainterFont(QPainter *painter, const QFont &font);

// The metrics of the painter's current font (of a default font without a painter).
QFontMetrics fontMetricsOf(QPainter *painter);

// True exactly for the one-letter texts "g", "j", "p", "q" and "y".
bool isDescenderLetter(const QString &text);

// The pieces, by their codes in the Symbol font's own encoding.
enum class PmSymbolPiece : ushort {
    IntegralSign = 242,
    IntegralTop = 243,
    IntegralExtension = 244,
    IntegralBottom = 245,
    LeftParenthesisTop = 230,
    LeftParenthesisExtension = 231,
    LeftParenthesisBottom = 232,
    RightParenthesisTop = 246,
    RightParenthesisExtension = 247,
    RightParenthesisBottom = 248,
    LeftSquareBracketTop = 233,
    LeftSquareBracketExtension = 234,
    LeftSquareBracketBottom = 235,
    RightSquareBracketTop = 249,
    RightSquareBracketExtension = 250,
    RightSquareBracketBottom = 251,
    LeftBraceTop = 236,
    LeftBraceMiddle = 237,
    LeftBraceBottom = 238,
    BraceExtension = 239, // both sides
    RightBraceTop = 252,
    RightBraceMiddle = 253,
    RightBraceBottom = 254
};

// All 23 pieces.
const std::array<PmSymbolPiece, 23> &symbolPieces();

// The piece as a character of the Symbol font's encoding.
inline QChar symbolPieceChar(PmSymbolPiece piece)
{
    return QChar(ushort(piece));
}

// What to measure and draw for a piece: no installed font uses the Symbol encoding, so every
// piece goes through the framework's Symbol helper, which gives its Unicode character and a
// family that has it.
inline RySymbolGlyph symbolPieceGlyph(PmSymbolPiece piece)
{
    return symbolGlyph(symbolPieceChar(piece));
}

#endif
