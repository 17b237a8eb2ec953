/*
 * Checks that after initFrameworkResources every bar icon the programs load by resource path
 * decodes to an image, and that a repeated call does no harm.
 */
#include "ryresources.h"
#include "testmain.h"

#include <QImage>
#include <QtTest>

// Both programs' bars load these icons by path; the framework must register them itself.
class TestRyResources : public QObject
{
    Q_OBJECT
private slots:
    void iconsLoad_data();
    void iconsLoad();
};

void TestRyResources::iconsLoad_data()
{
    QTest::addColumn<QString>("path");
    // The font bar's ten icons share one folder, so their paths are built from the names.
    for (const char *name : {"fontEquation", "fontBold", "fontItalic", "fontStrikeOut",
                             "fontIncrease", "fontDecrease", "justifyLeft", "justifyCentre",
                             "justifyRight", "alignEquals"})
        QTest::newRow(name) << QStringLiteral(":/RyFontCombo/%1.png").arg(QLatin1String(name));
    QTest::newRow("options") << ":/ToolButtons/optionsEquation.png";
    QTest::newRow("film strip") << ":/RyFilmStrip/FilmStripLeft.png";
    QTest::newRow("tool bar") << ":/Toolbar/Resources/GreenTick.png";
}

void TestRyResources::iconsLoad()
{
    QFETCH(QString, path);
    initFrameworkResources();
    initFrameworkResources(); // a second call changes nothing
    // The path is the failure message, naming the icon that did not load.
    QVERIFY2(!QImage(path).isNull(), qPrintable(path));
}

PM_TEST_MAIN(TestRyResources)
#include "tst_ryresources.moc"
