#ifndef RYFONTS_H
#define RYFONTS_H

#include <QChar>
#include <QFont>
#include <QString>

// Sizes a typesetter can work with: 1 to 1000 points, or a pixel size within the same range at
// 96 dpi (as the chemistry text scales them).
constexpr double smallestFontPoints = 1;
constexpr double largestFontPoints = 1000;
constexpr int largestFontPixels = 1333;

// The widest stretch a font is painted with (UltraExpanded, 200 %). Qt accepts stretches up to
// 4000 %, but it draws glyphs of up to 64 pixels through its glyph cache whatever their width,
// and FreeType cannot rasterise many of them stretched much further: a failed glyph crashes the
// raster engine. At 64 pixels the first glyphs of the installed faces fail from 300 % with
// subpixel rendering and from 800 % in greyscale; at 200 % every glyph of every face renders.
constexpr int largestFontStretch = 200;

// A font from a document or the settings, made safe to paint. Qt keeps whatever such a font
// stores: a damaged pixel size makes the raster engine allocate without bound, and weights,
// stretches and spacings beyond Qt's ranges overflow its layout or fail its assertions. A pixel
// size in range is kept (without a point size beside it); any other goes, and then a point size
// out of range becomes fallbackPoints. A weight, stretch or spacing out of range becomes Qt's
// default; a stretch that Qt takes but cannot draw (above largestFontStretch) becomes
// largestFontStretch.
QFont usableFont(QFont font, double fallbackPoints = 12);

// The programs name Windows fonts; this machine has metric-compatible families instead.
// Registers the substitutions once; safe to call again.
void installFontSubstitutions();

// The family name the entry text keeps for a family chosen in a font bar or brought by the
// clipboard: "Cambria Math" becomes "Cambria", and a face that installFontSubstitutions put in
// for a Windows family (Caladea for Cambria, Liberation Serif for Times New Roman) becomes that
// Windows family again, so that documents name the same fonts on every system.
QString entryFamilyName(const QString &family);

// A character of the "Symbol" font's own code layout, as Unicode and the family to draw it in.
struct RySymbolGlyph
{
    char32_t codePoint = 0;
    QString family;

    QString text() const;
};

// Maps a character written for the "Symbol" font ("S" is a capital sigma, 0xE6-0xFE are the
// bracket and integral pieces) to its Unicode character. Characters from the font's private
// range U+F020-U+F0FF are taken as their low byte. Anything else maps to itself.
RySymbolGlyph symbolGlyph(QChar c);

// The whole string, character by character.
QString symbolToUnicode(const QString &symbolText);

#endif
