#ifndef RYUPDATECHECKER_H
#define RYUPDATECHECKER_H

#include <QDate>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// One record of the version list: "VER;product;text;major;minor;download;whatsnew;...".
struct RyVersionLine
{
    // 12 matches no product; a line that does not parse sets it back.
    static constexpr int noProduct = 12;

    int productNumber = noProduct;
    QString text;
    int major = 0;
    int minor = 0;
    QString downloadAddress;
    QString whatsNewAddress;
};

// Asks the maker's web server, at most once a week, for the version list and tells the user
// about a newer version of this product. The reply arrives later on the GUI thread.
class RyUpdateChecker : public QObject
{
    Q_OBJECT
public:
    // Replies larger than this are dropped unread: a version list is a few lines.
    static constexpr qint64 maxReplySize = 64 * 1024;
    static constexpr int transferTimeoutMs = 30000;

    RyUpdateChecker();
    ~RyUpdateChecker() override;

    // force: ask now; otherwise ask when "CheckForUpdates" is on and the last check is a
    // week old or more.
    void checkForUpdates(bool force);
    // Sends the request and records today as "LastCheck". Without a usable base address (an
    // absolute http or https address) nothing is sent and nothing recorded.
    void requestVersions();
    // Fills the record from one line of the list; false (and product number 12) when the line
    // is not a version record. Fields 1, 3 and 4 must be 1-6 ASCII digits.
    bool parseVersionLine(const QString &line);
    const RyVersionLine &versionLine() const { return record; }

    // Reacts to a whole version list as replyReceived does with a good reply.
    void processVersionList(const QByteArray &body);

    // "Today" for the weekly and monthly rules; tests replace it.
    using Clock = std::function<QDate()>;
    void setClock(Clock clock);
    QDate today() const;

    // The address the request goes to, or an empty URL when none is configured.
    static QUrl versionListUrl();

public slots:
    void replyReceived(QNetworkReply *reply);

private:
    void watchSize(QNetworkReply *reply);

    QNetworkAccessManager *network;
    RyVersionLine record;
    Clock clock;
};

#endif
