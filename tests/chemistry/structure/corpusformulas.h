#ifndef CORPUSFORMULAS_H
#define CORPUSFORMULAS_H

// The formula species of the school-chemistry corpus, each once, for the species table, the
// toolkit check and the checker test.

#include "compoundnotation.h"
#include "mvoptions.h"
#include "rycompoundcheck.h"

#include <QFile>
#include <QStringList>

namespace corpusformulas {

using namespace compoundnotation;

struct Species
{
    // The formula as typed with its charge ("SO42-"): coefficients and phases do not change it.
    // A hydrate keeps its counts ("CuSO4.5H2O").
    QString key;
    CvSegment segment;
};

inline QStringList corpusLines()
{
    QFile file(QStringLiteral(PM_TEST_DATA "/chemistry/school-chemistry.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            lines << QString::fromUtf8(line);
    }
    return lines;
}

inline QList<Species> corpusSpecies(const MvOptions &options)
{
    QList<Species> species;
    QStringList seen;
    for (const QString &line : corpusLines()) {
        for (const CvSegment &segment : formulaSegments(line, options)) {
            QString key = segment.text + segment.charge;
            // A hydrate's counts went into the coefficient: its key is its typed text without
            // the species' own coefficient and phase ("CuSO4.5H2O").
            if (segment.text.contains(QLatin1Char('.'))) {
                key = segment.source;
                while (!key.isEmpty() && key.at(0).isDigit())
                    key.remove(0, 1);
                key.chop(segment.extra.size());
            }
            if (seen.contains(key))
                continue;
            seen << key;
            species << Species{key, segment};
        }
    }
    return species;
}

} // namespace corpusformulas

#endif
