/*
 * Keeps the running program's product record and derives names from it: namedProductConstants
 * fills a record from name, short code and version, setProductConstants stores a pointer to the
 * program's own record, and productConstants and applicationVersionText read it back, falling back
 * to an empty record.
 */
#include "ryproduct.h"

namespace {

const RyProductConstants *&currentProduct()
{
    static const RyProductConstants *product = nullptr;
    return product;
}

} // namespace

QString RyProductConstants::applicationName() const
{
    return productName + QLatin1Char(' ') + QString::number(majorVersion);
}

RyProductConstants namedProductConstants(const QString &name, const QString &shortCode,
                                         int productNumber, int major, int minor, int build)
{
    RyProductConstants p;
    p.productName = name;
    p.runTogetherName = name;
    p.productNumber = productNumber;
    p.majorVersion = major;
    p.minorVersion = minor;
    p.buildNumber = build;
    p.shortCode = shortCode;
    // The exchange file keeps the year its format was fixed in.
    p.dataFileName = shortCode + QStringLiteral("2011.dat");
    const QString version = QString::number(major);
    p.iconFile = name + version + QStringLiteral(".ico");
    p.helpFile = QStringLiteral("%APP%/") + shortCode + version + QStringLiteral(".chm");
    // The documents are named by the code's first two letters: "pm5_manl.pdf".
    const QString documents = QStringLiteral("%APP%/") + shortCode.left(2) + version;
    p.manualFile = documents + QStringLiteral("_manl.pdf");
    p.whatsNewFile = documents + QStringLiteral("_whatsnew.pdf");
    p.quickReferenceFile = documents + QStringLiteral("_card.pdf");
    return p;
}

void setProductConstants(const RyProductConstants &product)
{
    // Only the address is stored, never a copy, so a later call replaces the record and the
    // argument must stay alive while anything reads it.
    currentProduct() = &product;
}

const RyProductConstants &productConstants()
{
    // Returned until setProductConstants runs, so readers never need to check for null.
    static const RyProductConstants none;
    const RyProductConstants *product = currentProduct();
    return product ? *product : none;
}

QString applicationVersionText()
{
    const RyProductConstants &product = productConstants();
    // The width 3 is a minimum: minor 12 prints as "012", while minor 1000 keeps all four digits.
    return QStringLiteral("%1.%2.%3")
        .arg(product.majorVersion)
        .arg(product.minorVersion, 3, 10, QLatin1Char('0'))
        .arg(product.buildNumber);
}

namespace RyMaker {

QString legalNotice()
{
    return QStringLiteral("Copyright (C) Tamrin. All rights reserved.");
}

QStringList contactLines()
{
    return {QStringLiteral("Tamrin"), QStringLiteral("PO Box 100"), QStringLiteral("Example Town"),
            QStringLiteral("Voice mail: see the web site"), QStringLiteral("Fax: see the web site")};
}

} // namespace RyMaker
