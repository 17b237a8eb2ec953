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

void setProductConstants(const RyProductConstants &product)
{
    currentProduct() = &product;
}

const RyProductConstants &productConstants()
{
    static const RyProductConstants none;
    const RyProductConstants *product = currentProduct();
    return product ? *product : none;
}

QString applicationVersionText()
{
    const RyProductConstants &product = productConstants();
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
