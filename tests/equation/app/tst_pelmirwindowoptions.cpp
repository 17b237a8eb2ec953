// The equation editor's two option dialogs as the running window opens them.

#include "../../framework/modalanswer.h"

#include "pelmirproduct.h"
#include "pelmirwindow.h"
#include "rygraphiccollection.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

std::unique_ptr<PelmirWindow> startWindow()
{
    setProductConstants(pelmirProductConstants());
    auto window = std::make_unique<PelmirWindow>();
    window->initializeWindow();
    window->show();
    return window;
}

QAction *menuAction(const QWidget &window, const QString &menuTitle, const QString &text)
{
    for (const QMenu *menu : window.findChildren<QMenu *>()) {
        if (menu->title() != menuTitle)
            continue;
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

void press(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which)->click();
}

} // namespace

class TestPelmirWindowOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void toolsPreferencesOpensPelmirPreferences();
};

void TestPelmirWindowOptions::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
}

void TestPelmirWindowOptions::init()
{
    QSettings().clear();
}

void TestPelmirWindowOptions::toolsPreferencesOpensPelmirPreferences()
{
    auto window = startWindow();
    QAction *preferences = menuAction(*window, QStringLiteral("&Tools"), QStringLiteral("&Preferences..."));
    QVERIFY(preferences);
    QVERIFY(preferences->isEnabled());
    RyGraphicCollection *document = window->findChild<RyGraphicCollection *>();
    QVERIFY(document);
    QCOMPARE(document->zoom(), 1.0);
    QStringList titles;
    double zoomWhileOpen = 0;
    ModalAnswer answer([&](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        titles << dialog->windowTitle();
        zoomWhileOpen = document->zoom();
        dialog->findChild<QComboBox *>(QStringLiteral("viewZoom"))
            ->setCurrentText(QStringLiteral("200%"));
        press(*dialog, QDialogButtonBox::Ok);
    });
    preferences->trigger();
    QCOMPARE(titles, QStringList{QStringLiteral("Pelmir Preferences")});
    QCOMPARE(zoomWhileOpen, 1.5);
    QSettings settings;
    QCOMPARE(settings.value(QStringLiteral("BaseDoc/viewZoom")).toDouble(), 2.0);
    QCOMPARE(document->zoom(), 1.0);
}

QTEST_MAIN(TestPelmirWindowOptions)
#include "tst_pelmirwindowoptions.moc"
