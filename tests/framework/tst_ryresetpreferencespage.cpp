/*
 * Tests the page that resets or opens the settings file whose path it is given. Each test starts
 * from a freshly written file and routes file URLs opened through QDesktopServices to the
 * recorder, so opening the file is captured instead of launching an editor; cleanup undoes both.
 * The message box each button raises is answered by a callback that clicks Ok or Cancel. The test
 * then checks that the box came up once, what it said, and whether the file was removed or opened.
 */
#include "modalanswer.h"
#include "ryresetpreferencespage.h"
#include "testmain.h"

#include "testsupport.h"
#include "urlrecorder.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {

// Writes a small settings file so each test can see whether it was removed or kept.
void writeFile(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[General]\nkey=1\n");
}

} // namespace

class TestRyResetPreferencesPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void form();
    void reset_data();
    void reset();
    void editConfig_data();
    void editConfig();
    void editMissingFile();

private:
    QString path;
    UrlRecorder recorder;
};

void TestRyResetPreferencesPage::init()
{
    path = testSettingsFolder() + QStringLiteral("/reset-test.ini");
    writeFile(path);
    recorder.opened.clear();
    // Sends each file URL the page opens to the recorder's open slot; without it the file would
    // open in the system's editor during the run.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
}

void TestRyResetPreferencesPage::cleanup()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QFile::remove(path);
}

void TestRyResetPreferencesPage::form()
{
    RyResetPreferencesPage page(path);
    QCOMPARE(page.objectName(), QStringLiteral("RyResetPreferencesPage"));
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label"))->text(),
             QStringLiteral("Reset All Options"));
    QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("reset"))->text(),
             QStringLiteral("Reset"));
    QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("editConfig"))->text(),
             QStringLiteral("Edit Configuration File"));
}

void TestRyResetPreferencesPage::reset_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("removed");
    // Only Ok removes the file; Cancel leaves it on disk.
    QTest::newRow("Ok removes the file") << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel keeps it") << int(QMessageBox::Cancel) << false;
}

void TestRyResetPreferencesPage::reset()
{
    QFETCH(int, answer);
    QFETCH(bool, removed);
    RyResetPreferencesPage page(path);
    QString title;
    QString question;
    ModalAnswer box([&](QWidget *dialog) {
        auto *message = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(message);
        title = message->windowTitle();
        question = message->text();
        message->button(QMessageBox::StandardButton(answer))->click();
    });
    page.findChild<QPushButton *>(QStringLiteral("reset"))->click();
    QCOMPARE(box.count(), 1);
    QCOMPARE(title, QStringLiteral("Reset"));
    QCOMPARE(question, QStringLiteral("Reset All Options to Factory Defaults"));
    QCOMPARE(QFile::exists(path), !removed);
}

void TestRyResetPreferencesPage::editConfig_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("Ok opens the file") << int(QMessageBox::Ok) << true;
    QTest::newRow("Cancel opens nothing") << int(QMessageBox::Cancel) << false;
}

void TestRyResetPreferencesPage::editConfig()
{
    QFETCH(int, answer);
    QFETCH(bool, opened);
    RyResetPreferencesPage page(path);
    QString question;
    ModalAnswer box([&](QWidget *dialog) {
        auto *message = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(message);
        QCOMPARE(message->windowTitle(), QStringLiteral("Edit"));
        question = message->text();
        message->button(QMessageBox::StandardButton(answer))->click();
    });
    page.findChild<QPushButton *>(QStringLiteral("editConfig"))->click();
    QCOMPARE(box.count(), 1);
    QCOMPARE(question, QStringLiteral("You should only edit the configuration file if requested "
                                      "by Tamrin Software"));
    // Ok opens the settings file's own URL exactly once and Cancel opens nothing; in neither case
    // is the file removed.
    QCOMPARE(recorder.opened, opened ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
    QVERIFY(QFile::exists(path));
}

void TestRyResetPreferencesPage::editMissingFile()
{
    // With the file gone the page still asks once, but after Ok it opens nothing.
    QFile::remove(path);
    RyResetPreferencesPage page(path);
    ModalAnswer box([](QWidget *dialog) {
        qobject_cast<QMessageBox *>(dialog)->button(QMessageBox::Ok)->click();
    });
    page.editConfig();
    QCOMPARE(box.count(), 1);
    QVERIFY(recorder.opened.isEmpty());
}

PM_TEST_MAIN(TestRyResetPreferencesPage)
#include "tst_ryresetpreferencespage.moc"
