#ifndef RYWEBADDRESS_H
#define RYWEBADDRESS_H

#include <QString>
#include <QUrl>

// The maker's web pages are addressed from one setting, group "Web" key "BaseAddress": an
// absolute http or https address with a host. It is empty by default, and then no page exists.
QString webBaseAddress();

// The page under the base address; "newsletter.php" and "/newsletter.php" give the same page.
// An empty URL when the base address is absent or not an http or https address with a host.
QUrl makerPageUrl(const QString &page);

// The same join for a given base address.
QUrl pageUnderBase(const QString &baseAddress, const QString &page);

#endif
