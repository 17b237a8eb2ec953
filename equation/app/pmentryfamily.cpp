#include "pmentryfamily.h"

#include <QFont>
#include <QStringList>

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

} // namespace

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
