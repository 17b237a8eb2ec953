/*
 * Fetches a version list from the maker's web page, at most weekly unless forced. It shows a
 * notice for a newer minor release of the installed major version, or, at most every 30 days, for
 * a newer major release. checkForUpdates decides whether to ask, and requestVersions sends the GET
 * and records the date. watchSize aborts replies that grow past maxReplySize, and replyReceived
 * drops failed, non-200 or oversized replies. processVersionList parses each line into the shared
 * record member and opens the dialogs, and setClock can replace the date used for every
 * comparison.
 */
#include "ryupdatechecker.h"

#include "ryproduct.h"
#include "ryupdateavailabledlg.h"
#include "rywebaddress.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>

namespace {

const char updatesGroup[] = "Updates";
const char oversizeProperty[] = "ryOversize";

constexpr int weeklyDays = 7;
constexpr int majorNoticeDays = 30;

// 1 to 6 ASCII digits: a version number, never a sign, exponent, "nan" or overflow.
bool readSmallNumber(const QString &field, int &value)
{
    // At most six digits keep n at or below 999999, so the sum cannot overflow int: "007" gives 7,
    // while "" and "0123456" are refused.
    if (field.isEmpty() || field.size() > 6)
        return false;
    int n = 0;
    for (const QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        n = n * 10 + (c.unicode() - '0');
    }
    value = n;
    return true;
}

// "Earlier than today" with an absent or unreadable date counting as earlier than any day.
bool isDue(const QVariant &stored, int days, const QDate &today)
{
    // With 7 days and a last check on the 1st, addDays gives the 8th, so the check is due on the
    // 9th but not on the 8th.
    const QDate last = stored.toDate();
    return !last.isValid() || last.addDays(days) < today;
}

} // namespace

RyUpdateChecker::RyUpdateChecker()
    : network(new QNetworkAccessManager(this))
{
    connect(network, &QNetworkAccessManager::finished, this, &RyUpdateChecker::replyReceived);
}

RyUpdateChecker::~RyUpdateChecker() = default;

void RyUpdateChecker::setClock(Clock newClock)
{
    clock = std::move(newClock);
}

QDate RyUpdateChecker::today() const
{
    return clock ? clock() : QDate::currentDate();
}

QUrl RyUpdateChecker::versionListUrl()
{
    return makerPageUrl(QString::fromLatin1(RyMaker::versionListPage));
}

void RyUpdateChecker::checkForUpdates(bool force)
{
    QSettings settings;
    settings.beginGroup(QLatin1String(updatesGroup));
    // A forced request skips both the CheckForUpdates setting and the weekly limit, but still
    // records LastCheck.
    if (force) {
        requestVersions();
        return;
    }
    // An absent setting counts as enabled.
    if (!settings.value(QStringLiteral("CheckForUpdates"), true).toBool())
        return;
    if (isDue(settings.value(QStringLiteral("LastCheck")), weeklyDays, today()))
        requestVersions();
}

void RyUpdateChecker::requestVersions()
{
    const QUrl url = versionListUrl();
    // An empty URL sends nothing and leaves LastCheck unchanged.
    if (url.isEmpty())
        return;
    QNetworkRequest request(url);
    // A redirect is answered with a status other than 200, which is not parsed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
#if QT_VERSION >= QT_VERSION_CHECK(5, 15, 0)
    request.setTransferTimeout(transferTimeoutMs);
#endif
    watchSize(network->get(request));

    // The check counts as made whether or not an answer ever comes.
    QSettings settings;
    settings.beginGroup(QLatin1String(updatesGroup));
    settings.setValue(QStringLiteral("LastCheck"), today());
}

void RyUpdateChecker::watchSize(QNetworkReply *reply)
{
    // Aborting also emits finished, and the property lets replyReceived tell a size refusal apart
    // from other failures.
    const auto refuse = [reply] {
        reply->setProperty(oversizeProperty, true);
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuse] {
        bool known = false;
        const QVariant header = reply->header(QNetworkRequest::ContentLengthHeader);
        // Only a Content-Length that parses as a number is compared; with a missing header, known
        // stays false.
        if (header.toLongLong(&known) > maxReplySize && known)
            refuse();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply,
            [refuse](qint64 received, qint64 total) {
                // total is -1 while the size is unknown, so then only the received count guards
                // the reply.
                if (received > maxReplySize || total > maxReplySize)
                    refuse();
            });
}

bool RyUpdateChecker::parseVersionLine(const QString &line)
{
    // Reset first, so after a failed parse the shared record never carries an earlier line's
    // product number.
    record.productNumber = RyVersionLine::noProduct;
    QString text = line;
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    const QStringList fields = text.split(QLatin1Char(';'));
    // "VER;12;Name;5;9;dl;wn;x" has 8 fields: product 12, its text, major 5, minor 9, then the two
    // addresses. The eighth field and any later ones are not read.
    if (fields.size() < 8 || fields.at(0) != QLatin1String("VER"))
        return false;
    int product = 0;
    int major = 0;
    int minor = 0;
    if (!readSmallNumber(fields.at(1), product) || !readSmallNumber(fields.at(3), major)
        || !readSmallNumber(fields.at(4), minor))
        return false;
    record.productNumber = product;
    record.text = fields.at(2);
    record.major = major;
    record.minor = minor;
    record.downloadAddress = fields.at(5);
    record.whatsNewAddress = fields.at(6);
    return true;
}

void RyUpdateChecker::replyReceived(QNetworkReply *reply)
{
    if (!reply)
        return;
    // Scheduled before the early returns, so every finished reply is freed.
    reply->deleteLater();
    if (reply->property(oversizeProperty).toBool() || reply->error() != QNetworkReply::NoError)
        return;
    if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        return;
    // Reading one byte past the limit shows whether the body went beyond it.
    const QByteArray body = reply->read(maxReplySize + 1);
    if (body.size() > maxReplySize)
        return;
    processVersionList(body);
}

void RyUpdateChecker::processVersionList(const QByteArray &body)
{
    const RyProductConstants &product = productConstants();
    const QDate now = today();
    const QStringList lines = QString::fromUtf8(body).split(QLatin1Char('\n'));
    // One minor-version notice per reply is enough; the major notice limits itself through
    // "LastCheckMajor".
    bool minorShown = false;
    QPointer<RyUpdateChecker> alive(this);
    for (const QString &line : lines) {
        if (!parseVersionLine(line) || record.productNumber != product.productNumber)
            continue;
        // Copied because a dialog's event loop can deliver another reply whose parse overwrites
        // record.
        const RyVersionLine found = record;
        // With 5.8 installed, a line for 5.9 gives a minor notice, 6.0 a major notice, and 5.7 or
        // 4.x nothing.
        if (found.major == product.majorVersion && found.minor > product.minorVersion) {
            if (minorShown)
                continue;
            minorShown = true;
            RyUpdateAvailableDlg dialog;
            dialog.setVersions(found.major, found.minor);
            dialog.setAddresses(found.downloadAddress, found.whatsNewAddress);
            dialog.exec();
        } else if (found.major > product.majorVersion) {
            QSettings settings;
            settings.beginGroup(QLatin1String(updatesGroup));
            // Read again here, so even a forced check shows no major notice while the user has
            // checks turned off.
            if (!settings.value(QStringLiteral("CheckForUpdates"), true).toBool())
                continue;
            if (isDue(settings.value(QStringLiteral("LastCheckMajor")), majorNoticeDays, now)) {
                RyUpdateAvailableDlg dialog;
                dialog.setVersions(found.major, found.minor);
                dialog.showMajorUpgrade(found.major);
                dialog.setAddresses(found.downloadAddress, found.whatsNewAddress);
                dialog.exec();
            }
            settings.setValue(QStringLiteral("LastCheckMajor"), now);
        }
        // The dialogs run an event loop; the window and its checker may be gone after one.
        if (!alive)
            return;
    }
}
