#ifndef WRITERCORPUS_H
#define WRITERCORPUS_H

// Typed equations for the writers' checks through the real parser: the engine's corpus of school
// equations and the writers' own cases, under each value of the options that change what the
// writers write.

#include "pmoptions.h"

#include <QFile>
#include <QSet>
#include <QStringList>
#include <QTextStream>
#include <QVector>

namespace writercorpus {

// Every non-empty line of both corpus files; "" and a failure message when one cannot be read.
inline QStringList equations(QString *failure)
{
    QStringList result;
    const QStringList files = {QStringLiteral(PM_TEST_DATA "/engine/school-equations.txt"),
                               QStringLiteral(PM_TEST_DATA "/formats/writer-equations.txt")};
    for (const QString &name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            *failure = name + QStringLiteral(": ") + file.errorString();
            return {};
        }
        QTextStream in(&file);
        in.setCodec("UTF-8");
        while (!in.atEnd()) {
            const QString line = in.readLine();
            if (!line.trimmed().isEmpty())
                result << line;
        }
    }
    return result;
}

struct Variant
{
    QString name;
    PmOptions options;
};

// The stock options, then each value of MultiplyStyle, DoubleCaps, DisplayVect, IntegralStyle
// and PermCombStyle in turn, the others at their stock values.
inline QVector<Variant> variants()
{
    QVector<Variant> result;
    result.append({QStringLiteral("stock"), PmOptions()});
    const auto add = [&result](const char *name, int last, int PmOptions::*field) {
        for (int value = 0; value <= last; ++value) {
            Variant variant{QStringLiteral("%1=%2").arg(QLatin1String(name)).arg(value),
                            PmOptions()};
            variant.options.*field = value;
            result.append(variant);
        }
    };
    add("MultiplyStyle", 2, &PmOptions::MultiplyStyle);
    add("DoubleCaps", 3, &PmOptions::DoubleCaps);
    add("DisplayVect", 3, &PmOptions::DisplayVect);
    add("IntegralStyle", 1, &PmOptions::IntegralStyle);
    add("PermCombStyle", 2, &PmOptions::PermCombStyle);
    return result;
}

// Every equation written under every variant and each distinct text checked: write(equation,
// variant) gives the texts written for one equation, check(text) a problem or "". One entry a
// problem, with the variant, the equation and the text.
template <typename Write, typename Check>
QStringList problems(const QStringList &equations, Write write, Check check)
{
    QSet<QString> checked; // equal texts are read once
    QStringList found;
    for (const Variant &variant : variants()) {
        for (const QString &text : equations) {
            for (const QString &written : write(text, variant)) {
                if (checked.contains(written))
                    continue;
                checked.insert(written);
                const QString problem = check(written);
                if (!problem.isEmpty())
                    found << variant.name + QStringLiteral(": ") + text + QStringLiteral(": ")
                            + problem + QLatin1Char('\n') + written;
            }
        }
    }
    return found;
}

} // namespace writercorpus

#endif
