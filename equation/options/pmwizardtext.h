#ifndef PMWIZARDTEXT_H
#define PMWIZARDTEXT_H

#include <QChar>
#include <QString>
#include <QStringList>
#include <QVector>

// The equation text that the entry bar inserts for an accepted insertion wizard. Every field is
// used exactly as typed: no trimming and no checks, so the typesetter sees what the user wrote.

QString rootWizardText(const QString &root, const QString &subject);
QString limitWizardText(const QString &variable, const QString &limit);
QString integralWizardText(const QString &lower, const QString &upper);
QString boundsWizardText(const QString &subject, const QString &lower, const QString &upper);
QString derivativeWizardText(const QString &function, const QString &point);
QString summationWizardText(const QString &lower, const QString &upper);
QString productWizardText(const QString &lower, const QString &upper);
// first, the sign ("C" or "P") and second, with nothing between them: "4C2".
QString combPermWizardText(const QString &first, const QString &sign, const QString &second);

// One cell of a column: empty for an empty text, else "(" text ")", preceded by separator when
// withSeparator is set.
QString wizardCell(const QString &text, QChar separator, bool withSeparator);
// The first cell without, every further one with the separator: ("a", "", "b") -> "(a)&(b)".
QString wizardCellGroup(const QStringList &cells, QChar separator);

// cells from top to bottom: "((1)&(2)&(3)  )"; all empty "()".
QString columnVectorWizardText(const QStringList &cells, QChar separator);
// columns from left to right, each listing its cells from top to bottom: "[(1)&(3)  (2)&(4)  ]".
QString matrixWizardText(const QVector<QStringList> &columns, QChar separator);
// The piecewise function: "{  (x)&(-x)  (x>0)&(x<0)  #".
QString piecewiseWizardText(const QStringList &functions, const QStringList &domains,
                            QChar separator);

// mantissa "E" exponent when either is filled; otherwise the decimal converted to scientific
// notation ("2500" -> "2.5E3", "-2500" -> "-2.5E3"), or the selection unchanged when the decimal
// is zero, unreadable or not finite; with all three empty, selection + "1.2E5".
QString scientificWizardText(const QString &mantissa, const QString &exponent,
                             const QString &decimal, const QString &selection);

#endif
