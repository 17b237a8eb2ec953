/*
 * The tests build RyAboutDialog under different product records and find its widgets by object
 * name. init clears the settings, makes Pelmir the product, and routes file, http, https, mailto
 * and javascript URLs to a UrlRecorder, so every link the dialog opens is recorded rather than
 * launched. cleanup removes those handlers again. The data-driven tests cover the version line and
 * title, and which saved web addresses produce a visible link that can be followed. The remaining
 * tests check the contact labels, the icon, the mail link and the two buttons.
 */
#include "ryaboutdialog.h"
#include "ryproduct.h"
#include "testmain.h"
#include "urlrecorder.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Only the name, number, version parts and icon are set; every other constant keeps its default.
RyProductConstants record(const char *name, int number, int major, int minor, int build,
                          const char *icon)
{
    RyProductConstants p;
    p.productName = QLatin1String(name);
    p.productNumber = number;
    p.majorVersion = major;
    p.minorVersion = minor;
    p.buildNumber = build;
    p.iconFile = QLatin1String(icon);
    return p;
}

// Each record is function-static, so the pointer stored in a data row stays valid when the row
// runs.
const RyProductConstants &pelmir()
{
    static const RyProductConstants p = record("Pelmir", 1, 5, 8, 1, "Pelmir5.ico");
    return p;
}

const RyProductConstants &molvane()
{
    // The lambda sets the one extra flag while the record stays const and static.
    static const RyProductConstants p = [] {
        RyProductConstants m = record("Molvane", 6, 2, 4, 0, "Molvane2.ico");
        m.offersTellAFriend = true;
        return m;
    }();
    return p;
}

const RyProductConstants &wideVersion()
{
    // This record has a two-digit major version, a three-digit minor version and an icon name, and
    // it is used where the icon label is expected to stay empty.
    static const RyProductConstants p = record("Pelmir", 1, 12, 345, 67, "Missing.ico");
    return p;
}

QLabel *label(const QDialog &dialog, const char *name)
{
    // The result is null when no child QLabel carries that name.
    return dialog.findChild<QLabel *>(QLatin1String(name));
}

} // namespace

// The declaration lets QTest data columns hold a pointer to a const record.
Q_DECLARE_METATYPE(const RyProductConstants *)

class TestRyAboutDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void productLine_data();
    void productLine();
    void contactTexts();
    void missingIconLeavesLabelEmpty();
    void productIcon();
    void webLink_data();
    void webLink();
    void mailLink();
    void tellAFriendOnlyInTheStructureProgram();
    void okAccepts();

private:
    UrlRecorder recorder;
};

void TestRyAboutDialog::init()
{
    // Clearing the settings keeps a base address written by one webLink row from leaking into the
    // next test.
    QSettings().clear();
    setProductConstants(pelmir());
    // The recorder is emptied so that each test counts opened URLs from zero.
    recorder.opened.clear();
    for (const char *scheme : {"file", "http", "https", "mailto", "javascript"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &recorder, "open");
}

void TestRyAboutDialog::cleanup()
{
    for (const char *scheme : {"file", "http", "https", "mailto", "javascript"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

void TestRyAboutDialog::productLine_data()
{
    QTest::addColumn<const RyProductConstants *>("product");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("title");
    // The minor version is padded to three digits (8 becomes "008", 345 stays), and the title is
    // the name followed by the major version.
    QTest::newRow("equation editor") << &pelmir() << "Pelmir - V5.008.1" << "Pelmir 5";
    QTest::newRow("structure program") << &molvane() << "Molvane - V2.004.0" << "Molvane 2";
    QTest::newRow("three-digit minor") << &wideVersion() << "Pelmir - V12.345.67" << "Pelmir 12";
}

void TestRyAboutDialog::productLine()
{
    QFETCH(const RyProductConstants *, product);
    QFETCH(QString, line);
    QFETCH(QString, title);
    setProductConstants(*product);
    RyAboutDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("RyAboutDialog"));
    QCOMPARE(label(dialog, "productLine")->text(), line);
    QCOMPARE(dialog.windowTitle(), title);
    const QFont font = label(dialog, "productLine")->font();
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.pointSize(), 17);
    QVERIFY(font.bold());
    const QPalette palette = label(dialog, "productLine")->palette();
    // The product line's text colour is checked separately for the active and disabled palette
    // groups.
    QCOMPARE(palette.color(QPalette::Active, QPalette::WindowText), QColor(20, 132, 3));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::WindowText), QColor(120, 120, 120));
}

void TestRyAboutDialog::contactTexts()
{
    RyAboutDialog dialog;
    // The notice label puts two spaces before the legal text.
    QCOMPARE(label(dialog, "notice")->text(), QStringLiteral("  ") + RyMaker::legalNotice());
    const QStringList contact = RyMaker::contactLines();
    // value() yields an empty string for a missing index, so a short contact list compares as
    // empty labels instead of failing on an index.
    QCOMPARE(label(dialog, "address1")->text(), contact.value(0));
    QCOMPARE(label(dialog, "address2")->text(), contact.value(1));
    QCOMPARE(label(dialog, "address3")->text(), contact.value(2));
    QCOMPARE(label(dialog, "phone")->text(), contact.value(3));
    QCOMPARE(label(dialog, "fax")->text(), contact.value(4));
    QCOMPARE(dialog.findChild<QGroupBox *>()->title(), QStringLiteral("Tamrin Software"));
}

void TestRyAboutDialog::missingIconLeavesLabelEmpty()
{
    setProductConstants(wideVersion());
    RyAboutDialog dialog;
    const QPixmap *pixmap = label(dialog, "icon")->pixmap();
    // Both a null pointer and a null pixmap count as an empty label.
    QVERIFY(!pixmap || pixmap->isNull());
}

void TestRyAboutDialog::productIcon()
{
    RyAboutDialog dialog; // registers the framework's resources
    QVERIFY(QFile::exists(QStringLiteral(":/Icons/Pelmir5.ico")));
    QVERIFY(QFile::exists(QStringLiteral(":/Icons/Molvane2.ico")));
    const QPixmap *pixmap = label(dialog, "icon")->pixmap();
    QVERIFY(pixmap && !pixmap->isNull());
    // The icon is shown at 32 x 32, while the label may grow to 48 x 48.
    QCOMPARE(pixmap->size(), QSize(32, 32));
    QVERIFY(label(dialog, "icon")->minimumSize() == QSize(32, 32));
    QVERIFY(label(dialog, "icon")->maximumSize() == QSize(48, 48));
}

void TestRyAboutDialog::webLink_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("opens");
    // An empty expected URL means the link label is hidden; an https site without a path is opened
    // with a trailing slash.
    QTest::newRow("none") << "" << "";
    QTest::newRow("https site") << "https://www.tamrin.example" << "https://www.tamrin.example/";
    QTest::newRow("http with folder") << "http://tamrin.example/site/"
                                      << "http://tamrin.example/site/";
    // Non-web schemes, and a base address that contains markup characters, produce no link at all.
    QTest::newRow("script") << "javascript:alert(1)" << "";
    QTest::newRow("local file") << "file:///etc/passwd" << "";
    QTest::newRow("markup") << "https://a.example/\"><b>x</b>" << "";
}

void TestRyAboutDialog::webLink()
{
    QFETCH(QString, base);
    QFETCH(QString, opens);
    QSettings().setValue(QStringLiteral("Web/BaseAddress"), base);
    RyAboutDialog dialog;
    QLabel *link = label(dialog, "label");
    // isVisibleTo is used because the dialog is never shown.
    QCOMPARE(link->isVisibleTo(&dialog), !opens.isEmpty());
    if (opens.isEmpty())
        return;
    // The base must appear HTML-escaped inside an anchor.
    QVERIFY(link->text().contains(base.toHtmlEscaped()));
    QVERIFY(link->text().startsWith(QLatin1String("<a href=")));
    // Emitting the signal directly stands in for a click on the chosen URL.
    emit link->linkActivated(opens);
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(opens)});
    // Only web addresses are handed on.
    emit link->linkActivated(QStringLiteral("file:///bin/sh"));
    emit link->linkActivated(QStringLiteral("javascript:x"));
    QCOMPARE(recorder.opened.size(), 1);
}

void TestRyAboutDialog::mailLink()
{
    RyAboutDialog dialog;
    QLabel *mail = label(dialog, "email");
    const QString address = RyAboutDialog::contactMailAddress();
    QVERIFY(mail->text().contains(address));
    QVERIFY(address.endsWith(QLatin1String(".example")));
    emit mail->linkActivated(QStringLiteral("mailto:") + address);
    QCOMPARE(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:") + address)});
    // A mailto link to any other address is ignored, so only the dialog's own address is opened.
    emit mail->linkActivated(QStringLiteral("mailto:someone@elsewhere.example"));
    QCOMPARE(recorder.opened.size(), 1);
}

void TestRyAboutDialog::tellAFriendOnlyInTheStructureProgram()
{
    RyAboutDialog dialog;
    // Pelmir, the product set in init, hides the tell-a-friend button.
    QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("tellAFriend"))->isVisibleTo(&dialog));

    setProductConstants(molvane());
    RyAboutDialog structure;
    QPushButton *tell = structure.findChild<QPushButton *>(QStringLiteral("tellAFriend"));
    QVERIFY(tell->isVisibleTo(&structure));
    // The spy proves that the button reaches the dialog's tellAFriend signal exactly once.
    QSignalSpy friends(&structure, &RyAboutDialog::tellAFriend);
    tell->click();
    QCOMPARE(friends.count(), 1);
}

void TestRyAboutDialog::okAccepts()
{
    RyAboutDialog dialog;
    QSignalSpy friends(&dialog, &RyAboutDialog::tellAFriend);
    dialog.findChild<QPushButton *>(QStringLiteral("ok"))->click();
    // OK accepts the dialog without emitting tellAFriend.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(friends.count(), 0);
}

PM_TEST_MAIN(TestRyAboutDialog)
#include "tst_ryaboutdialog.moc"
