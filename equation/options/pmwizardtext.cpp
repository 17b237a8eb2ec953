#include "pmwizardtext.h"

#include "rynumbers.h"

#include <cmath>

QString rootWizardText(const QString &root, const QString &subject)
{
    return QLatin1Char('(') + root + QLatin1String(")root(") + subject + QLatin1Char(')');
}

QString limitWizardText(const QString &variable, const QString &limit)
{
    return QLatin1String("lim(") + variable + QLatin1String("->") + limit + QLatin1Char(')');
}

QString integralWizardText(const QString &lower, const QString &upper)
{
    return QLatin1String("int(") + lower + QLatin1Char(',') + upper + QLatin1Char(')');
}

QString boundsWizardText(const QString &subject, const QString &lower, const QString &upper)
{
    return QLatin1Char('[') + subject + QLatin1Char(']') + lower + QLatin1Char(',') + upper;
}

QString derivativeWizardText(const QString &function, const QString &point)
{
    return QLatin1String("d/dx ") + function + QLatin1String(" @(") + point + QLatin1Char(')');
}

QString summationWizardText(const QString &lower, const QString &upper)
{
    return QLatin1String("sigma(") + lower + QLatin1Char(',') + upper + QLatin1Char(')');
}

QString productWizardText(const QString &lower, const QString &upper)
{
    return QLatin1String("product(") + lower + QLatin1Char(',') + upper + QLatin1Char(')');
}

QString combPermWizardText(const QString &first, const QString &sign, const QString &second)
{
    return first + sign + second;
}

QString wizardCell(const QString &text, QChar separator, bool withSeparator)
{
    if (text.isEmpty())
        return QString();
    QString cell;
    if (withSeparator)
        cell += separator;
    return cell + QLatin1Char('(') + text + QLatin1Char(')');
}

QString wizardCellGroup(const QStringList &cells, QChar separator)
{
    QString group;
    for (int i = 0; i < cells.size(); ++i)
        group += wizardCell(cells.at(i), separator, i > 0);
    return group;
}

namespace {

// A group joins the text only when it holds a filled cell (its shortest form is "(x)"), and
// then with the two blanks that part it from what follows.
void appendGroup(QString &text, const QStringList &cells, QChar separator)
{
    const QString group = wizardCellGroup(cells, separator);
    if (group.size() > 2)
        text += group + QLatin1String("  ");
}

} // namespace

QString columnVectorWizardText(const QStringList &cells, QChar separator)
{
    QString text = QStringLiteral("(");
    appendGroup(text, cells, separator);
    return text + QLatin1Char(')');
}

QString matrixWizardText(const QVector<QStringList> &columns, QChar separator)
{
    QString text = QStringLiteral("[");
    for (const QStringList &column : columns)
        appendGroup(text, column, separator);
    return text + QLatin1Char(']');
}

QString piecewiseWizardText(const QStringList &functions, const QStringList &domains,
                            QChar separator)
{
    QString text = QStringLiteral("{  ");
    appendGroup(text, functions, separator);
    appendGroup(text, domains, separator);
    return text + QLatin1Char('#');
}

namespace {

// The decimal in scientific notation, or the selection when it has none: zero, text that is no
// number, infinity and a mantissa that overflows all keep what was selected.
QString decimalInScientificNotation(const QString &decimal, const QString &selection)
{
    // A number reads the same with either failure value; text that is no number does not.
    const double value = parseNumber(decimal, true);
    if (value != parseNumber(decimal, false) || !std::isfinite(value) || value == 0)
        return selection;
    const double magnitude = std::fabs(value);
    // floor(log10) of a finite, non-zero double lies within -324..308.
    const int exponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const double mantissa = magnitude / std::exp(exponent * std::log(10.0));
    if (!std::isfinite(mantissa))
        return selection;
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    return sign + formatNumber(mantissa) + QLatin1Char('E') + formatNumber(exponent);
}

} // namespace

QString scientificWizardText(const QString &mantissa, const QString &exponent,
                             const QString &decimal, const QString &selection)
{
    if (!mantissa.isEmpty() || !exponent.isEmpty())
        return mantissa + QLatin1Char('E') + exponent;
    if (!decimal.isEmpty())
        return decimalInScientificNotation(decimal, selection);
    return selection + QLatin1String("1.2E5");
}
