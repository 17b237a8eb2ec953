/*
 * Drives RyUpdateChecker and RyUpdateAvailableDlg end to end against a local VersionServer. It
 * covers version-line parsing, the weekly check schedule and its settings, which reply lines raise
 * minor or major notices, refusal of bad replies and unusable addresses, and which addresses the
 * dialog opens. Every test starts from init(), which clears QSettings, restores the Pelmir
 * constants, resets the server and routes file, http and https URLs to the UrlRecorder. A check
 * starts with checkForUpdates and is awaited through the finished signal of the checker's own
 * QNetworkAccessManager. Meanwhile a DialogRecorder answers each modal dialog with OK and keeps
 * what it showed.
 */
#include "modalanswer.h"
#include "ryproduct.h"
#include "ryupdateavailabledlg.h"
#include "ryupdatechecker.h"
#include "testmain.h"
#include "urlrecorder.h"
#include "versionserver.h"

#include <QDesktopServices>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

namespace {

// Fixed date handed to each checker through setClock, so day differences such as eight days since
// the last check are the same on every run.
const QDate today(2024, 3, 15);

// Product 1 at version 5.8, build 1; the lambda runs once and the static object is returned by
// reference on every call.
const RyProductConstants &updatingPelmir()
{
    static const RyProductConstants product = [] {
        RyProductConstants p;
        p.productName = QStringLiteral("Pelmir");
        p.productNumber = 1;
        p.majorVersion = 5;
        p.minorVersion = 8;
        p.buildNumber = 1;
        return p;
    }();
    return product;
}

// Product 6 at version 2.4, used where a reply line for product 6 must match the running product.
const RyProductConstants &updatingMolvane()
{
    static const RyProductConstants product = [] {
        RyProductConstants p;
        p.productName = QStringLiteral("Molvane");
        p.productNumber = 6;
        p.majorVersion = 2;
        p.minorVersion = 4;
        return p;
    }();
    return product;
}

// What an update dialog showed.
struct Shown
{
    // Title label text: "Update Available" marks a minor notice, "<name> <major> Available" a
    // major one.
    QString label;
    QString newVersion;
    QString versionCompare;
    // Whether the download button was enabled, which dialogAddresses uses to tell whether an
    // address was accepted.
    bool downloadEnabled = false;
    bool whatsNewEnabled = false;
};

// Text of the named QLabel child, or an empty string when the dialog has no label by that name.
QString labelText(const QWidget *dialog, const char *name)
{
    const auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QString();
}

// Answers every update dialog with OK and records what it showed.
class DialogRecorder : public ModalAnswer
{
public:
    QList<Shown> shown;
    // The callback copies the labels and button states before clicking OK, because the click
    // closes the dialog as Accepted (see dialogForm).
    DialogRecorder()
        : ModalAnswer([this](QWidget *dialog) {
            Shown s;
            s.label = labelText(dialog, "label");
            s.newVersion = labelText(dialog, "newVersion");
            s.versionCompare = labelText(dialog, "versionCompare");
            s.downloadEnabled = dialog->findChild<QPushButton *>("download")->isEnabled();
            s.whatsNewEnabled = dialog->findChild<QPushButton *>("whatsNew")->isEnabled();
            shown.append(s);
            dialog->findChild<QPushButton *>("OK")->click();
        })
    {
    }
};

// First QNetworkAccessManager child of the checker; signal spies attach to it to see replies
// finish.
QNetworkAccessManager *managerOf(RyUpdateChecker &checker)
{
    return checker.findChild<QNetworkAccessManager *>();
}

// Counts replies still parented to the manager; read right after checkForUpdates, 1 means a
// request went out and 0 means none did.
int pendingRequests(RyUpdateChecker &checker)
{
    return managerOf(checker)->findChildren<QNetworkReply *>().size();
}

// The checker builds its request address from this setting, and init() points it at the local
// server.
void setBaseAddress(const QString &address)
{
    QSettings().setValue(QStringLiteral("Web/BaseAddress"), address);
}

QVariant updatesValue(const char *key)
{
    return QSettings().value(QStringLiteral("Updates/") + QLatin1String(key));
}

void setUpdatesValue(const char *key, const QVariant &value)
{
    QSettings().setValue(QStringLiteral("Updates/") + QLatin1String(key), value);
}

} // namespace

class TestRyUpdateCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void parseVersionLine_data();
    void parseVersionLine();
    void failedLineResetsProduct();

    void schedule_data();
    void schedule();
    void noUsableBaseAddress_data();
    void noUsableBaseAddress();

    void replies_data();
    void replies();
    void majorNoticeOncePerMonth_data();
    void majorNoticeOncePerMonth();

    void badReplies_data();
    void badReplies();
    void refusedConnection();

    void dialogForm();
    void dialogAddresses_data();
    void dialogAddresses();

private:
    // Runs a forced check against the server and waits for its reply to be handled.
    void checkAgainstServer(RyUpdateChecker &checker);

    VersionServer server;
    UrlRecorder recorder;
};

void TestRyUpdateCheck::initTestCase()
{
    // QSignalSpy can only record finished(QNetworkReply *) arguments once the pointer type is
    // registered with the meta-type system.
    qRegisterMetaType<QNetworkReply *>();
    // The server runs for the whole test case; init() only resets its status, body, length flag
    // and request log.
    QVERIFY(server.start());
}

void TestRyUpdateCheck::init()
{
    // Removes LastCheck, LastCheckMajor, CheckForUpdates and the base address left by the previous
    // row, so each row sets only what it tests.
    QSettings().clear();
    setProductConstants(updatingPelmir());
    server.status = 200;
    server.body.clear();
    // By default the reply announces its length; badReplies turns this off to test bodies of
    // unknown size.
    server.sendLength = true;
    server.requests.clear();
    setBaseAddress(server.baseAddress());
    recorder.opened.clear();
    // openUrl for these schemes now reaches the recorder's open slot, so no browser or program
    // starts and the opened URLs can be compared.
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");
}

void TestRyUpdateCheck::cleanup()
{
    // Handlers are removed after each test so none outlives the recorder.
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestRyUpdateCheck::checkAgainstServer(RyUpdateChecker &checker)
{
    // The spy exists before the call so a reply that finishes quickly is not missed.
    QSignalSpy handled(managerOf(checker), &QNetworkAccessManager::finished);
    // Forced, so neither the schedule nor the CheckForUpdates setting can hold the request back.
    checker.checkForUpdates(true);
    QCOMPARE(pendingRequests(checker), 1);
    QVERIFY(handled.wait(20000));
}

// A record is VER; product; text; major; minor; download; whatsNew and at least one more field.
// Numbers are one to six ASCII digits, with leading zeros allowed. A sign, space, point, letter or
// non-ASCII digit rejects the line, as does a tag that is not exactly VER at the very start. A CR
// ending the line is dropped, but one inside a field rejects it.
void TestRyUpdateCheck::parseVersionLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("download");
    QTest::addColumn<QString>("whatsNew");

    QTest::newRow("record") << "VER;1;x;5;9;d;w;z" << true << 1 << 5 << 9 << "d" << "w";
    QTest::newRow("more fields") << "VER;6;t;2;5;a;b;c;d;e" << true << 6 << 2 << 5 << "a" << "b";
    QTest::newRow("empty addresses") << "VER;1;x;5;9;;;" << true << 1 << 5 << 9 << "" << "";
    QTest::newRow("trailing CR dropped") << "VER;1;x;5;9;d;w;z\r" << true << 1 << 5 << 9 << "d"
                                         << "w";
    QTest::newRow("six digits") << "VER;999999;x;999999;0;d;w;z" << true << 999999 << 999999 << 0
                                << "d" << "w";
    QTest::newRow("leading zeros") << "VER;01;x;005;009;d;w;z" << true << 1 << 5 << 9 << "d"
                                   << "w";

    // Not records: the product number stays 12.
    QTest::newRow("seven fields") << "VER;1;x;6;0;d;w" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("empty line") << "" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("lower-case tag") << "ver;1;x;5;9;d;w;z" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("space before tag") << " VER;1;x;5;9;d;w;z" << false << 12 << 0 << 0 << ""
                                      << "";
    QTest::newRow("nan major") << "VER;1;x;nan;9;d;w;z" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("inf minor") << "VER;1;x;5;inf;d;w;z" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("e is no digit") << "VER;1;x;5;1e;d;w;z" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("pi is no digit") << "VER;1;x;5;pi;d;w;z" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("fraction") << "VER;1;x;5;9/2;d;w;z" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("sign") << "VER;+1;x;5;9;d;w;z" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("negative") << "VER;1;x;-5;9;d;w;z" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("decimal") << "VER;1;x;5.0;9;d;w;z" << false << 12 << 0 << 0 << "" << "";
    // Seven digits pass the six-digit limit that the "six digits" row reaches with 999999.
    QTest::newRow("seven digits") << "VER;1;x;1234567;9;d;w;z" << false << 12 << 0 << 0 << ""
                                  << "";
    QTest::newRow("empty product") << "VER;;x;5;9;d;w;z" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("spaces") << "VER; 1;x;5;9;d;w;z" << false << 12 << 0 << 0 << "" << "";
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("VER;1;x;\xd9\xa5;9;d;w;z") << false
                                     << 12 << 0 << 0 << "" << "";
    QTest::newRow("CR inside") << "VER;1;x;5;9\r;d;w;z" << false << 12 << 0 << 0 << "" << "";
}

void TestRyUpdateCheck::parseVersionLine()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(int, product);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, download);
    QFETCH(QString, whatsNew);
    RyUpdateChecker checker;
    QCOMPARE(checker.parseVersionLine(line), ok);
    const RyVersionLine &record = checker.versionLine();
    QCOMPARE(record.productNumber, product);
    // A rejected line leaves no other fields worth comparing.
    if (!ok)
        return;
    // The text field is the third section, index 2, stored unchanged.
    QCOMPARE(record.text, line.section(QLatin1Char(';'), 2, 2));
    QCOMPARE(record.major, major);
    QCOMPARE(record.minor, minor);
    QCOMPARE(record.downloadAddress, download);
    QCOMPARE(record.whatsNewAddress, whatsNew);
}

void TestRyUpdateCheck::failedLineResetsProduct()
{
    RyUpdateChecker checker;
    QVERIFY(checker.parseVersionLine(QStringLiteral("VER;1;x;5;9;d;w;z")));
    QVERIFY(!checker.parseVersionLine(QStringLiteral("VER;1;x;5;nan;d;w;z")));
    // A rejected line resets the record instead of keeping product 1 from the line before.
    QCOMPARE(checker.versionLine().productNumber, RyVersionLine::noProduct);
}

void TestRyUpdateCheck::schedule_data()
{
    QTest::addColumn<QVariant>("lastCheck");
    QTest::addColumn<QVariant>("wanted");
    QTest::addColumn<bool>("force");
    QTest::addColumn<bool>("sent");

    // Absent means the key is not written at all.
    const QVariant absent;
    QTest::newRow("first run") << absent << absent << false << true;
    // A check is due only when more than seven days have passed: six and seven days ago send
    // nothing, eight days ago sends.
    QTest::newRow("six days ago") << QVariant(today.addDays(-6)) << absent << false << false;
    QTest::newRow("seven days ago") << QVariant(today.addDays(-7)) << absent << false << false;
    QTest::newRow("eight days ago") << QVariant(today.addDays(-8)) << absent << false << true;
    // A LastCheck that does not read as a date counts as no previous check.
    QTest::newRow("unreadable date") << QVariant("garbage") << absent << false << true;
    // CheckForUpdates false stops unforced checks even when one is due, while true behaves as if
    // the key were absent.
    QTest::newRow("switched off") << QVariant(today.addDays(-8)) << QVariant(false) << false
                                  << false;
    QTest::newRow("switched on") << QVariant(today.addDays(-8)) << QVariant(true) << false
                                 << true;
    // Forcing overrides both a recent date and the switch.
    QTest::newRow("forced yesterday") << QVariant(today.addDays(-1)) << absent << true << true;
    QTest::newRow("forced while off") << QVariant(today.addDays(-1)) << QVariant(false) << true
                                      << true;
}

void TestRyUpdateCheck::schedule()
{
    QFETCH(QVariant, lastCheck);
    QFETCH(QVariant, wanted);
    QFETCH(bool, force);
    QFETCH(bool, sent);
    if (lastCheck.isValid())
        setUpdatesValue("LastCheck", lastCheck);
    if (wanted.isValid())
        setUpdatesValue("CheckForUpdates", wanted);

    RyUpdateChecker checker;
    checker.setClock([] { return today; });
    QSignalSpy handled(managerOf(checker), &QNetworkAccessManager::finished);
    checker.checkForUpdates(force);

    QCOMPARE(pendingRequests(checker), sent ? 1 : 0);
    if (!sent) {
        // An unsent check must leave LastCheck exactly as stored, including absent.
        QCOMPARE(updatesValue("LastCheck"), lastCheck);
        return;
    }
    // Recorded when sent, before any answer.
    QCOMPARE(updatesValue("LastCheck").toDate(), today);
    QVERIFY(handled.wait(20000));
    // One plain GET of RyVersions.php, resolved against the base address.
    QCOMPARE(server.requests, QStringList{QStringLiteral("GET /RyVersions.php HTTP/1.1")});
}

void TestRyUpdateCheck::noUsableBaseAddress_data()
{
    QTest::addColumn<QString>("base");
    // Only http or https addresses with a host are usable; every row here fails that, so even a
    // forced check sends nothing.
    QTest::newRow("empty") << "";
    QTest::newRow("ftp") << "ftp://127.0.0.1/";
    QTest::newRow("file") << "file:///tmp";
    QTest::newRow("no host") << "http://";
    QTest::newRow("relative") << "versions";
    QTest::newRow("javascript") << "javascript:alert(1)";
}

void TestRyUpdateCheck::noUsableBaseAddress()
{
    QFETCH(QString, base);
    setBaseAddress(base);
    RyUpdateChecker checker;
    checker.checkForUpdates(true);
    QCOMPARE(pendingRequests(checker), 0);
    // With no request sent, no LastCheck is recorded either.
    QVERIFY(!updatesValue("LastCheck").isValid());
}

void TestRyUpdateCheck::replies_data()
{
    // structureProgram selects the Molvane constants instead of Pelmir.
    QTest::addColumn<bool>("structureProgram");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("compares");
    QTest::addColumn<bool>("majorSeen");

    const QString minorTitle = QStringLiteral("Update Available");
    // Minor versions print as three digits: 5.8 becomes 5.008 and 5.9 becomes 5.009.
    const QString pm59 = QStringLiteral("Current Version 5.008   -  New Version  5.009");
    QTest::newRow("newer minor") << false << QByteArray("VER;1;x;5;9;d;w;z") << QStringList{minorTitle}
                                 << QStringList{pm59} << false;
    // Only a newer version for the running product number raises a notice; equal or older versions
    // stay silent.
    QTest::newRow("same version") << false << QByteArray("VER;1;x;5;8;d;w;z") << QStringList{}
                                  << QStringList{} << false;
    QTest::newRow("older minor") << false << QByteArray("VER;1;x;5;7;d;w;z") << QStringList{}
                                 << QStringList{} << false;
    QTest::newRow("older major") << false << QByteArray("VER;1;x;4;99;d;w;z") << QStringList{}
                                 << QStringList{} << false;
    // A seven-field line is not a record, so its newer major is ignored.
    QTest::newRow("seven fields") << false << QByteArray("VER;1;x;6;0;d;w") << QStringList{}
                                  << QStringList{} << false;
    // A newer major shows the title "<name> <major> Available" and records LastCheckMajor as
    // today.
    QTest::newRow("newer major") << false << QByteArray("VER;1;x;6;0;d;w;z")
                                 << QStringList{QStringLiteral("Pelmir 6 Available")}
                                 << QStringList{QStringLiteral(
                                        "Current Version 5.008   -  New Version  6.000")}
                                 << true;
    // A product-6 line is ignored while Pelmir (product 1) runs, but shown once Molvane (product 6
    // at 2.4) runs.
    QTest::newRow("other product") << false << QByteArray("VER;6;x;2;5;d;w;z") << QStringList{}
                                   << QStringList{} << false;
    QTest::newRow("structure program")
        << true << QByteArray("VER;6;x;2;5;d;w;z") << QStringList{minorTitle}
        << QStringList{QStringLiteral("Current Version 2.004   -  New Version  2.005")} << false;
    // The CR before each LF is dropped; the HTML line and the product-6 line are skipped, and the
    // product-1 line is found.
    QTest::newRow("CRLF and other lines")
        << false << QByteArray("<html>\r\nVER;6;x;9;9;d;w;z\r\nVER;1;x;5;9;d;w;z\r\n")
        << QStringList{minorTitle} << QStringList{pm59} << false;
    // Only the first newer minor line of a reply raises a dialog, so 5.010 and 5.011 are not
    // shown.
    QTest::newRow("one minor notice per reply")
        << false << QByteArray("VER;1;x;5;9;d;w;z\nVER;1;x;5;10;d;w;z\nVER;1;x;5;11;d;w;z")
        << QStringList{minorTitle} << QStringList{pm59} << false;
    // Likewise only the first newer major, 6, is announced.
    QTest::newRow("two majors, one notice")
        << false << QByteArray("VER;1;x;6;0;d;w;z\nVER;1;x;7;0;d;w;z")
        << QStringList{QStringLiteral("Pelmir 6 Available")}
        << QStringList{QStringLiteral("Current Version 5.008   -  New Version  6.000")} << true;
    // A minor and a major in one reply give two dialogs, here in the order of their lines.
    QTest::newRow("minor and major")
        << false << QByteArray("VER;1;x;5;9;d;w;z\nVER;1;x;6;1;d;w;z")
        << QStringList{minorTitle, QStringLiteral("Pelmir 6 Available")}
        << QStringList{pm59, QStringLiteral("Current Version 5.008   -  New Version  6.001")}
        << true;
    // Padded with spaces to exactly maxReplySize bytes, the body is still accepted; badReplies
    // shows that one byte more is refused.
    QByteArray exactlyFull("VER;1;x;5;9;d;w;z\n");
    exactlyFull.append(QByteArray(int(RyUpdateChecker::maxReplySize) - exactlyFull.size(), ' '));
    QTest::newRow("exactly 64 KiB") << false << exactlyFull << QStringList{minorTitle}
                                    << QStringList{pm59} << false;
    // A body that is not valid UTF-8 raises no dialog.
    QTest::newRow("not UTF-8") << false << QByteArray("\xff\xfe\x00V\x00E\x00R", 8)
                               << QStringList{} << QStringList{} << false;
}

void TestRyUpdateCheck::replies()
{
    QFETCH(bool, structureProgram);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, compares);
    QFETCH(bool, majorSeen);
    // The running product is set before the checker is built.
    setProductConstants(structureProgram ? updatingMolvane() : updatingPelmir());
    server.body = body;

    RyUpdateChecker checker;
    checker.setClock([] { return today; });
    DialogRecorder dialogs;
    checkAgainstServer(checker);

    QStringList shownLabels;
    QStringList shownCompares;
    // Each dialog's subtitle must fit its kind: a major title (ends in " Available" but is not the
    // minor title) carries the MAJOR sentence, and any other carries the product-name sentence.
    for (const Shown &s : qAsConst(dialogs.shown)) {
        shownLabels << s.label;
        shownCompares << s.versionCompare;
        QCOMPARE(s.newVersion, s.label.endsWith(QLatin1String(" Available"))
                                       && s.label != QLatin1String("Update Available")
                                   ? QStringLiteral("A new MAJOR version update is available "
                                                    "for download")
                                   : QStringLiteral("A new version of %1 is available for "
                                                    "download.")
                                         .arg(productConstants().productName));
    }
    QCOMPARE(shownLabels, labels);
    QCOMPARE(shownCompares, compares);
    // LastCheckMajor is today only when a newer major was seen; otherwise it stays unset, and
    // toDate gives an invalid QDate.
    QCOMPARE(updatesValue("LastCheckMajor").toDate(), majorSeen ? today : QDate());
}

void TestRyUpdateCheck::majorNoticeOncePerMonth_data()
{
    QTest::addColumn<QVariant>("lastMajor");
    QTest::addColumn<QVariant>("wanted");
    QTest::addColumn<bool>("notice");
    QTest::addColumn<QVariant>("lastMajorAfter");

    const QVariant absent;
    // The major notice returns only after more than thirty days: seven and thirty days ago stay
    // silent, while 31 days ago shows it again. In every row with checks on, LastCheckMajor moves
    // to today.
    QTest::newRow("never seen") << absent << absent << true << QVariant(today);
    QTest::newRow("a week ago") << QVariant(today.addDays(-7)) << absent << false
                                << QVariant(today);
    QTest::newRow("thirty days ago") << QVariant(today.addDays(-30)) << absent << false
                                     << QVariant(today);
    QTest::newRow("31 days ago") << QVariant(today.addDays(-31)) << absent << true
                                 << QVariant(today);
    // With checks switched off, the forced check shows no major notice and leaves LastCheckMajor
    // unwritten.
    QTest::newRow("checks switched off") << absent << QVariant(false) << false << absent;
}

void TestRyUpdateCheck::majorNoticeOncePerMonth()
{
    QFETCH(QVariant, lastMajor);
    QFETCH(QVariant, wanted);
    QFETCH(bool, notice);
    QFETCH(QVariant, lastMajorAfter);
    if (lastMajor.isValid())
        setUpdatesValue("LastCheckMajor", lastMajor);
    if (wanted.isValid())
        setUpdatesValue("CheckForUpdates", wanted);
    // A forced check while switched off still shows a newer minor version.
    server.body = "VER;1;x;6;0;d;w;z\nVER;1;x;5;9;d;w;z\n";

    RyUpdateChecker checker;
    checker.setClock([] { return today; });
    DialogRecorder dialogs;
    checkAgainstServer(checker);

    // The minor dialog appears in every row; when the major one is due it comes first, as its line
    // does.
    QStringList expected{QStringLiteral("Update Available")};
    if (notice)
        expected.prepend(QStringLiteral("Pelmir 6 Available"));
    QStringList shown;
    for (const Shown &s : qAsConst(dialogs.shown))
        shown << s.label;
    QCOMPARE(shown, expected);
    // An absent lastMajorAfter gives an invalid date, matching a setting that was never written.
    QCOMPARE(updatesValue("LastCheckMajor").toDate(), lastMajorAfter.toDate());
}

void TestRyUpdateCheck::badReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("sendLength");

    // This line would pass on its own, so only the status, size or content makes each row fail.
    const QByteArray good("VER;1;x;5;9;d;w;z\n");
    QByteArray huge = good;
    huge.append(QByteArray(1024 * 1024, 'x'));
    QByteArray justOver = good;
    // One byte over maxReplySize, padded with newlines.
    justOver.append(QByteArray(int(RyUpdateChecker::maxReplySize) + 1 - good.size(), '\n'));

    // Oversized bodies are refused whether or not the server announces their length.
    QTest::newRow("1 MB with length") << 200 << huge << true;
    QTest::newRow("1 MB without length") << 200 << huge << false;
    QTest::newRow("64 KiB + 1 without length") << 200 << justOver << false;
    QTest::newRow("64 KiB + 1 with length") << 200 << justOver << true;
    QTest::newRow("server error") << 500 << good << true;
    QTest::newRow("not found") << 404 << good << true;
    // Any status other than 200 is refused, including a redirect.
    QTest::newRow("redirect") << 302 << good << true;
    QTest::newRow("no content") << 204 << QByteArray() << true;
    QTest::newRow("nan") << 200 << QByteArray("VER;1;x;nan;9;d;w;z") << true;
    QTest::newRow("exponent") << 200 << QByteArray("VER;1;x;5;1e;d;w;z") << true;
    // Twenty digits pass the six-digit limit.
    QTest::newRow("huge number") << 200 << QByteArray("VER;1;x;5;99999999999999999999;d;w;z")
                                 << true;
    QTest::newRow("binary") << 200 << QByteArray("\0\xff;VER;\0;;;\n\n\r", 13) << true;
}

void TestRyUpdateCheck::badReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, sendLength);
    server.status = status;
    server.body = body;
    server.sendLength = sendLength;

    RyUpdateChecker checker;
    checker.setClock([] { return today; });
    DialogRecorder dialogs;
    checkAgainstServer(checker);
    QCOMPARE(dialogs.count(), 0);
    // A failed reply still counts as a check, so LastCheck is today.
    QCOMPARE(updatesValue("LastCheck").toDate(), today);
}

void TestRyUpdateCheck::refusedConnection()
{
    // Listening on port 0 picks a free port, and closing it leaves a port that refuses
    // connections.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    setBaseAddress(QStringLiteral("http://127.0.0.1:%1/").arg(port));

    RyUpdateChecker checker;
    checker.setClock([] { return today; });
    DialogRecorder dialogs;
    QSignalSpy handled(managerOf(checker), &QNetworkAccessManager::finished);
    // Unforced; with settings cleared this counts as a first run, so the check is due.
    checker.checkForUpdates(false);
    QVERIFY(handled.wait(20000));
    QCOMPARE(dialogs.count(), 0);
    // The attempt counts: the next automatic check comes a week later.
    QCOMPARE(updatesValue("LastCheck").toDate(), today);
}

void TestRyUpdateCheck::dialogForm()
{
    // Uses the Pelmir constants set in init(), hence the product name in every text.
    RyUpdateAvailableDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("RyUpdateAvailableDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Available"));
    QCOMPARE(labelText(&dialog, "label"), QStringLiteral("Update Available"));
    QCOMPARE(labelText(&dialog, "newVersion"),
             QStringLiteral("A new version of Pelmir is available for download."));
    QCOMPARE(labelText(&dialog, "closeFirst"),
             QStringLiteral("Close Pelmir BEFORE installing downloaded updates."));
    QCOMPARE(dialog.findChild<QPushButton *>("download")->text(), QStringLiteral("Download Pelmir"));
    QCOMPARE(dialog.findChild<QPushButton *>("whatsNew")->text(), QStringLiteral("What's New?"));
    const QFont title = dialog.findChild<QLabel *>("label")->font();
    QCOMPARE(title.pointSize(), 21);
    QVERIFY(title.bold());
    QCOMPARE(dialog.findChild<QLabel *>("label")->palette().color(QPalette::Active,
                                                                   QPalette::WindowText),
             QColor(20, 132, 3));

    // The current version comes from the product constants (5.8); the new minor 123 prints as
    // 5.123, still three digits.
    dialog.setVersions(5, 123);
    QCOMPARE(labelText(&dialog, "versionCompare"),
             QStringLiteral("Current Version 5.008   -  New Version  5.123"));
    // Replaces the title with the major form, using the given major number.
    dialog.showMajorUpgrade(12);
    QCOMPARE(labelText(&dialog, "label"), QStringLiteral("Pelmir 12 Available"));

    dialog.findChild<QPushButton *>("OK")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestRyUpdateCheck::dialogAddresses_data()
{
    // Only absolute http or https URLs with a host are opened, with the scheme compared regardless
    // of case; otherwise the dialog disables both buttons.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opens");
    QTest::newRow("https") << "https://downloads.example/pelmir" << true;
    QTest::newRow("http") << "http://downloads.example/pelmir?v=5.009" << true;
    QTest::newRow("upper-case scheme") << "HTTPS://downloads.example/" << true;
    QTest::newRow("local program") << "file:///bin/sh" << false;
    QTest::newRow("script") << "javascript:x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("relative") << "download.php" << false;
    QTest::newRow("no host") << "http:///path" << false;
    QTest::newRow("mail") << "mailto:someone@example.org" << false;
    // The space in the host makes the URL invalid.
    QTest::newRow("not a URL") << "http://exa mple.org/" << false;
}

void TestRyUpdateCheck::dialogAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opens);

    // Through the whole road: the address arrives in a reply.
    server.body = "VER;1;x;5;9;" + address.toUtf8() + ";" + address.toUtf8() + ";z\n";
    RyUpdateChecker checker;
    DialogRecorder dialogs;
    checkAgainstServer(checker);
    // 5.9 is newer than 5.8, so exactly one dialog must come.
    QCOMPARE(dialogs.shown.size(), 1);
    QCOMPARE(dialogs.shown.at(0).downloadEnabled, opens);
    QCOMPARE(dialogs.shown.at(0).whatsNewEnabled, opens);

    // Even when called directly, the slots open only web addresses.
    RyUpdateAvailableDlg dialog;
    // The same address goes to both slots, so an accepted address is recorded twice, first for
    // download and then for whatsNew.
    dialog.setAddresses(address, address);
    dialog.download();
    dialog.whatsNew();
    if (opens)
        QCOMPARE(recorder.opened, (QList<QUrl>{QUrl(address), QUrl(address)}));
    else
        QVERIFY(recorder.opened.isEmpty());
}

PM_TEST_MAIN(TestRyUpdateCheck)
#include "tst_ryupdatecheck.moc"
