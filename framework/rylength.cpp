#include "rylength.h"

#include "rynumbers.h"

#include <cmath>
#include <cstring>

double RyLength::unitFactor(int unit)
{
    switch (unit) {
    case Millimetre:
        return 100;
    case Centimetre:
        return 1000;
    case Point:
        return 35.2777777777;
    case Inch:
        return 2540;
    default:
        return 0;
    }
}

namespace {

bool isOneOf(QChar c, const char *chars)
{
    return c.unicode() != 0 && c.unicode() < 128 && std::strchr(chars, char(c.unicode()));
}

QString withoutChars(const QString &s, const char *chars)
{
    QString kept;
    kept.reserve(s.size());
    for (const QChar c : s) {
        if (!isOneOf(c, chars))
            kept += c;
    }
    return kept;
}

} // namespace

void RyLength::setFromText(const QString &text)
{
    QString number = text.trimmed();
    const QString unitText = withoutChars(number, "0123456789.,-").toLower();
    // The unit is chosen case-blind but its letters are removed case-sensitively, so "12PT"
    // chooses points and then fails as a number.
    if (unitText == QLatin1String("mm")) {
        unit = Millimetre;
        chopTrailingChar(number, QLatin1Char('m'));
    } else if (unitText == QLatin1String("cm")) {
        unit = Centimetre;
        number = withoutChars(number, "cm");
    } else if (unitText == QLatin1String("pt")) {
        unit = Point;
        number = withoutChars(number, "pt");
    } else if (unitText == QLatin1String("'") || unitText == QLatin1String("\"")
               || unitText == QLatin1String("inch") || unitText == QLatin1String("in")) {
        unit = Inch;
        number = withoutChars(number, "inch\"'");
    } else {
        unit = defaultUnit;
    }
    value = parseNumber(number, true) * unitFactor(unit);
}

double RyLength::toPoints() const
{
    return value / 35.2777777777;
}

std::optional<double> lengthTextPoints(const QString &text)
{
    RyLength length;
    length.defaultUnit = RyLength::Point;
    length.setFromText(text);
    // A size read through a length keeps a trace of the unit's factor (11 comes back as
    // 11.000000000000002).
    const double points = std::round(length.toPoints() * 1e6) / 1e6;
    // A failed number comes back as the reader's failure value times the unit's factor, far
    // above any typed length.
    if (!std::isfinite(points) || std::abs(points) >= ryNotANumber / 2)
        return std::nullopt;
    return points;
}
