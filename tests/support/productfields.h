#ifndef PRODUCTFIELDS_H
#define PRODUCTFIELDS_H

// A program's product record as its tests compare it: one "field=value" line a field, in the
// record's order, so that one list per program says what the program carries.

#include "ryproduct.h"

#include <QString>
#include <QStringList>
#include <QtTest>

inline QStringList productFields(const RyProductConstants &p)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    return {QStringLiteral("productName=") + p.productName,
            QStringLiteral("runTogetherName=") + p.runTogetherName,
            QStringLiteral("productNumber=") + QString::number(p.productNumber),
            QStringLiteral("shortCode=") + p.shortCode,
            QStringLiteral("dataFileName=") + p.dataFileName,
            QStringLiteral("iconFile=") + p.iconFile,
            QStringLiteral("helpFile=") + p.helpFile,
            QStringLiteral("manualFile=") + p.manualFile,
            QStringLiteral("whatsNewFile=") + p.whatsNewFile,
            QStringLiteral("quickReferenceFile=") + p.quickReferenceFile,
            QStringLiteral("writesDebugLines=") + flag(p.writesDebugLines),
            QStringLiteral("keepsBaseDoc=") + flag(p.keepsBaseDoc),
            QStringLiteral("graphicRectFactor=") + QString::number(p.graphicRectFactor)};
}

// Once product is the running program's record, the version text and the application name
// follow from it.
inline void checkRunningProduct(const RyProductConstants &product, const QString &version,
                                const QString &applicationName)
{
    setProductConstants(product);
    QCOMPARE(&productConstants(), &product);
    QCOMPARE(applicationVersionText(), version);
    QCOMPARE(productConstants().applicationName(), applicationName);
}

#endif
