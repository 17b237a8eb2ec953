#ifndef RYLENGTH_H
#define RYLENGTH_H

#include <QString>

#include <optional>

// A length typed by the user ("12pt", "5mm", "2in", "1,5cm"), kept in hundredths of a millimetre.
class RyLength
{
public:
    enum Unit { Millimetre = 1, Centimetre = 2, Point = 3, Inch = 4 };

    RyLength() = default;

    // The letters choose the unit (or defaultUnit when they name none); the rest goes to
    // parseNumber, so "2p" is 2 pi and a failed number gives ryNotANumber times the unit factor.
    void setFromText(const QString &text);
    double toPoints() const;

    // Hundredths of a millimetre per unit; 0 for a value outside 1 to 4.
    static double unitFactor(int unit);

    double value = 0;      // hundredths of a millimetre
    int unit = Millimetre; // unit of the last text read
    int defaultUnit = Millimetre;
};

// Points of a length text whose default unit is points ("12", "9pt", "0.5cm" -> 14.173228), kept
// to the millionth of a point; nothing when its number does not read.
std::optional<double> lengthTextPoints(const QString &text);

#endif
