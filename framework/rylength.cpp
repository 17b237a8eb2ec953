#include "rylength.h"

#include "rynumbers.h"

#include <QRegularExpression>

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

void RyLength::setFromText(const QString &text)
{
    static const QRegularExpression numberChars(QStringLiteral("[01234567890.,-]"));
    static const QRegularExpression centimetreLetters(QStringLiteral("[cm]"));
    static const QRegularExpression pointLetters(QStringLiteral("[pt]"));
    static const QRegularExpression inchLetters(QStringLiteral("[inch\"']"));

    QString number = text.trimmed();
    const QString unitText = QString(number).remove(numberChars).toLower();
    // The unit is chosen case-blind but its letters are removed case-sensitively, so "12PT"
    // chooses points and then fails as a number.
    if (unitText == QLatin1String("mm")) {
        unit = Millimetre;
        chopTrailingChar(number, QLatin1Char('m'));
    } else if (unitText == QLatin1String("cm")) {
        unit = Centimetre;
        number.remove(centimetreLetters);
    } else if (unitText == QLatin1String("pt")) {
        unit = Point;
        number.remove(pointLetters);
    } else if (unitText == QLatin1String("'") || unitText == QLatin1String("\"")
               || unitText == QLatin1String("inch") || unitText == QLatin1String("in")) {
        unit = Inch;
        number.remove(inchLetters);
    } else {
        unit = defaultUnit;
    }
    value = parseNumber(number, true) * unitFactor(unit);
}

double RyLength::toPoints() const
{
    return value / 35.2777777777;
}
