/*
 * Builds addresses of the maker's pages from the configured base address. Anything that is not an
 * absolute http or https address with a host is refused.
 */
#include "rywebaddress.h"

#include <QSettings>

QString webBaseAddress()
{
    QSettings settings;
    return settings.value(QStringLiteral("Web/BaseAddress")).toString().trimmed();
}

QUrl makerPageUrl(const QString &page)
{
    return pageUnderBase(webBaseAddress(), page);
}

QUrl pageUnderBase(const QString &baseAddress, const QString &page)
{
    QUrl base(baseAddress.trimmed(), QUrl::StrictMode);
    const QString scheme = base.scheme().toLower();
    if (!base.isValid() || base.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();

    // Pages lie under the base folder, whether or not the page is written with a leading "/".
    base.setQuery(QString());
    base.setFragment(QString());
    // Without the trailing slash, resolving would replace the last segment: a base path /app gives
    // /app/news.php, not /news.php.
    if (!base.path().endsWith(QLatin1Char('/')))
        base.setPath(base.path() + QLatin1Char('/'));
    QString relative = page;
    // A leading slash would resolve from the host's root and drop the base path.
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    QUrl pageUrl;
    pageUrl.setPath(relative);
    return base.resolved(pageUrl);
}
