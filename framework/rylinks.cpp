/*
 * Accepts only absolute http or https addresses with a host, reading the trimmed text in strict
 * mode, and opens an accepted one through the desktop's handler.
 */
#include "rylinks.h"

#include <QDesktopServices>

bool isWebLink(const QUrl &url)
{
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl webLink(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return isWebLink(url) ? url : QUrl();
}

bool openWebLink(const QString &text)
{
    const QUrl url = webLink(text);
    return !url.isEmpty() && QDesktopServices::openUrl(url);
}
