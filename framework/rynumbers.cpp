/*
 * Turns doubles into short locale text and reads typed numbers that may hold a fraction and pi or
 * e factors; it also rounds, clamps, and trims or filters QStrings in place. formatNumber follows
 * the locale's decimal point, while parseNumber always takes a comma in the numerator as the
 * point, so the two are not exact inverses. The helpers keep no state of their own beyond the
 * locale that formatNumber caches.
 */
#include "rynumbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

// With an English locale, 2.5 at precision 2 gives "2.50" and then "2.5"; 3 at six decimals gives
// "3.000000", then "3.", then "3". Zeros are stripped only when a decimal point is present, so 100
// stays "100".
QString formatNumber(double x, int precision)
{
    // Taken once: the locale cannot change under a running document.
    static const QLocale locale;
    if (precision < 0)
        precision = 6;
    QString text = locale.toString(x, 'f', precision);
    text.remove(locale.groupSeparator());
    const QChar point = locale.decimalPoint();
    if (text.contains(point)) {
        int end = text.size();
        while (end > 0 && text.at(end - 1) == QLatin1Char('0'))
            --end;
        text.truncate(end);
    }
    chopTrailingChar(text, point);
    // A negative value too small for the precision, such as -0.0000001 at six decimals, becomes
    // "-0.000000" and is stripped to "-0", so it is normalised here.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

namespace {

// Empty is 1 and a lone minus -1, so "-p" and "/2" read as factors.
double readNumerator(const QString &text, bool *ok)
{
    *ok = true;
    if (text.isEmpty())
        return 1;
    if (text == QLatin1String("-"))
        return -1;
    return text.toDouble(ok);
}

} // namespace

// Trace of "-pi/2": pi becomes p, the loop sets piFactor and keeps "-", readNumerator gives -1,
// the denominator reads 2, and the result is -1 × π / 2. Each flag is a boolean, so "pp" is still
// π rather than π², and "1e5" reads as 15 × e, not as an exponent.
double parseNumber(const QString &text, bool failureValue)
{
    QString source = text;
    source.replace(QLatin1String("pi"), QLatin1String("p"));
    bool bad = source.isEmpty();

    const int slash = source.indexOf(QLatin1Char('/'));
    const int numeratorEnd = slash < 0 ? source.size() : slash;
    QString numeratorText;
    numeratorText.reserve(numeratorEnd);
    bool eFactor = false;
    bool piFactor = false;
    for (int i = 0; i < numeratorEnd; ++i) {
        const QChar c = source.at(i);
        if (c == QLatin1Char(','))
            numeratorText += QLatin1Char('.');
        else if (c == QLatin1Char('e'))
            eFactor = true;
        else if (c == QLatin1Char('p'))
            piFactor = true;
        else
            numeratorText += c;
    }

    bool ok = true;
    const double numerator = readNumerator(numeratorText, &ok);
    bad = bad || !ok;
    double denominator = 1;
    if (slash >= 0) {
        // Taken as typed: no factors, no comma, and a lone minus is not -1 here.
        const QString denominatorText = source.mid(slash + 1);
        // "3/" keeps the denominator at 1, giving 3.
        if (!denominatorText.isEmpty())
            denominator = denominatorText.toDouble(&ok);
        bad = bad || !ok;
    }

    double factor = piFactor ? 3.141592653589793 : 1.0;
    if (eFactor)
        factor *= 2.718281828459045;
    // The factors are worked out first, but nothing is used when any part failed, including empty
    // input.
    if (bad)
        return failureValue ? ryNotANumber : 0;
    return numerator * factor / denominator;
}

int roundHalfUp(double x)
{
    if (std::isnan(x))
        return 0;
    const double f = std::floor(x);
    const double r = x - f >= 0.5 ? f + 1 : f;
    // Clamped before the cast, since converting a double outside int's range to int is undefined.
    if (r >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

int boundInt(int value, int low, int high)
{
    // When low exceeds high, the result is low.
    return std::max(low, std::min(value, high));
}

double boundDouble(double value, double low, double high)
{
    return std::max(low, std::min(value, high));
}

bool isCharInList(QChar c, const ushort *list)
{
    if (!list)
        return false;
    for (; *list; ++list) {
        if (c.unicode() == *list)
            return true;
    }
    return false;
}

void chopTrailingChar(QString &s, QChar c)
{
    int end = s.size();
    while (end > 0 && s.at(end - 1) == c)
        --end;
    s.truncate(end);
}

void chopLeadingChar(QString &s, QChar c)
{
    int start = 0;
    while (start < s.size() && s.at(start) == c)
        ++start;
    s.remove(0, start);
}

void keepCharsInSet(QString &s, const QString &set)
{
    QString kept;
    kept.reserve(s.size());
    for (const QChar c : qAsConst(s)) {
        if (set.contains(c))
            kept += c;
    }
    s = kept;
}

void keepLeadingCharsInSet(QString &s, const QString &set)
{
    int end = 0;
    while (end < s.size() && set.contains(s.at(end)))
        ++end;
    s.truncate(end);
}

namespace {

bool isAllInRange(const QString &s, char first, char last)
{
    return std::all_of(s.begin(), s.end(), [first, last](QChar c) {
        // Compares raw code units, so accented or other non-ASCII letters fall outside both
        // ranges.
        return c.unicode() >= ushort(first) && c.unicode() <= ushort(last);
    });
}

} // namespace

bool isAllUpperCase(const QString &s)
{
    return isAllInRange(s, 'A', 'Z');
}

bool isAllLowerCase(const QString &s)
{
    return isAllInRange(s, 'a', 'z');
}
