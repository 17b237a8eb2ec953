#include "ryfonts.h"

#include <QFont>
#include <QStringList>

#include <array>
#include <cmath>

namespace {

// Qt 5's ranges: weights 0-99, stretches 0 (any) to 4000. Spacings are held well inside what
// a layout can add up in 26.6 fixed point.
constexpr int largestWeight = 99;
constexpr int largestQtStretch = 4000;
constexpr double largestSpacing = 1000;

bool usablePoints(double points)
{
    return std::isfinite(points) && points >= smallestFontPoints && points <= largestFontPoints;
}

bool usableSpacing(double spacing)
{
    return std::isfinite(spacing) && std::abs(spacing) <= largestSpacing;
}

// Setting one size clears the other, but Qt skips a size equal to the one requested: another
// value goes first.
void setPointsOnly(QFont &font, double points)
{
    font.setPointSizeF(points == 1 ? 2 : 1);
    font.setPointSizeF(points);
}

void setPixelsOnly(QFont &font, int pixels)
{
    font.setPixelSize(pixels == 1 ? 2 : 1);
    font.setPixelSize(pixels);
}

} // namespace

QFont usableFont(QFont font, double fallbackPoints)
{
    const int pixels = font.pixelSize();
    const double points = font.pointSizeF();
    if (pixels >= 1 && pixels <= largestFontPixels) {
        if (points != -1)
            setPixelsOnly(font, pixels);
    } else if (pixels != -1 || !usablePoints(points)) {
        setPointsOnly(font, usablePoints(points) ? points : fallbackPoints);
    }
    if (font.weight() < 0 || font.weight() > largestWeight)
        font.setWeight(QFont::Normal);
    if (font.stretch() < 0 || font.stretch() > largestQtStretch)
        font.setStretch(QFont::AnyStretch);
    else if (font.stretch() > largestFontStretch)
        font.setStretch(largestFontStretch);
    const bool percentage = font.letterSpacingType() == QFont::PercentageSpacing;
    if (!usableSpacing(font.letterSpacing()) || (percentage && font.letterSpacing() < 0))
        font.setLetterSpacing(QFont::PercentageSpacing, 0);
    if (!usableSpacing(font.wordSpacing()))
        font.setWordSpacing(0);
    return font;
}

void installFontSubstitutions()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Cambria"),
                               {QStringLiteral("Caladea"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Cambria Math"),
                               {QStringLiteral("Caladea"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    QFont::insertSubstitutions(QStringLiteral("Symbol"), {QStringLiteral("DejaVu Serif")});
}

namespace {

// The font layer's table is kept in lower case by Qt; the Windows families it stands in for are
// all written with capital initials.
QString withCapitalInitials(const QString &lowerCase)
{
    QString name = lowerCase;
    bool wordStart = true;
    for (QChar &c : name) {
        if (wordStart)
            c = c.toUpper();
        wordStart = c == QLatin1Char(' ');
    }
    return name;
}

// The Windows family whose first stand-in is family; the shortest name when several share it
// (Cambria before Cambria Math). Empty when family stands in for none.
QString substitutedFamily(const QString &family)
{
    QString found;
    const QStringList substituted = QFont::substitutions();
    for (const QString &original : substituted) {
        // Symbol is a code layout, not a face: text set in its stand-in keeps that face.
        if (original.compare(QLatin1String("symbol"), Qt::CaseInsensitive) == 0)
            continue;
        const QStringList substitutes = QFont::substitutes(original);
        if (substitutes.isEmpty() || substitutes.first().compare(family, Qt::CaseInsensitive) != 0)
            continue;
        if (found.isEmpty() || original.size() < found.size())
            found = original;
    }
    return found.isEmpty() ? QString() : withCapitalInitials(found);
}

// The Symbol font's layout from 0x20 to 0xFF; 0 marks an empty slot (drawn as itself).
std::array<char32_t, 256> buildSymbolTable()
{
    std::array<char32_t, 256> t{};
    for (char32_t c = 0x20; c < 0x7F; ++c)
        t[c] = c;
    const char32_t upper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
    const char32_t lower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
    for (int i = 0; i < 26; ++i) {
        t[0x41 + i] = upper[i];
        t[0x61 + i] = lower[i];
    }
    t[0x22] = 0x2200; t[0x24] = 0x2203; t[0x27] = 0x220B; t[0x2A] = 0x2217; t[0x2D] = 0x2212;
    t[0x40] = 0x2245; t[0x5C] = 0x2234; t[0x5E] = 0x22A5; t[0x60] = 0x203E; t[0x7E] = 0x223C;
    const char32_t high[] = {
        /* A0 */ 0x20AC, 0x3D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x192, 0x2663,
        /* A8 */ 0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
        /* B0 */ 0xB0, 0xB1, 0x2033, 0x2265, 0xD7, 0x221D, 0x2202, 0x2022,
        /* B8 */ 0xF7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
        /* C0 */ 0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
        /* C8 */ 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
        /* D0 */ 0x2220, 0x2207, 0xAE, 0xA9, 0x2122, 0x220F, 0x221A, 0x22C5,
        /* D8 */ 0xAC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
        /* E0 */ 0x25CA, 0x27E8, 0xAE, 0xA9, 0x2122, 0x2211, 0x239B, 0x239C,
        /* E8 */ 0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
        /* F0 */ 0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
        /* F8 */ 0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0};
    for (int i = 0; i < 96; ++i)
        t[0xA0 + i] = high[i];
    return t;
}

const std::array<char32_t, 256> &symbolTable()
{
    static const std::array<char32_t, 256> table = buildSymbolTable();
    return table;
}

} // namespace

QString RySymbolGlyph::text() const
{
    return QString::fromUcs4(&codePoint, 1);
}

RySymbolGlyph symbolGlyph(QChar c)
{
    uint code = c.unicode();
    if (code >= 0xF020 && code <= 0xF0FF)
        code -= 0xF000;
    RySymbolGlyph g;
    g.codePoint = c.unicode();
    if (code >= 0x20 && code <= 0xFF && symbolTable()[code] != 0)
        g.codePoint = symbolTable()[code];
    // DejaVu Serif lacks only the alef; its Sans sibling has it.
    g.family = g.codePoint == 0x2135
        ? QStringLiteral("DejaVu Sans")
        : QStringLiteral("DejaVu Serif");
    return g;
}

QString symbolToUnicode(const QString &symbolText)
{
    QString out;
    out.reserve(symbolText.size());
    for (QChar c : symbolText)
        out += symbolGlyph(c).text();
    return out;
}

QString entryFamilyName(const QString &family)
{
    QString name = family;
    const QString original = substitutedFamily(family);
    if (!original.isEmpty())
        name = original;
    if (name == QLatin1String("Cambria Math"))
        name = QStringLiteral("Cambria");
    return name;
}
