/*
 * Tests RyGraphicCollection, a widget that lists graphics with one current index, loads and stores
 * settings under the "BaseDoc" group, matches clipboard pictures to its graphics, renders and
 * exports the current graphic, and paints it and passes it input. Before each test, init restores
 * the product constants, sets a screen resolution of 96 and empties the settings store. A
 * collection built after that reads built-in defaults unless the test writes settings first. The
 * Document helper pairs a collection with the graphics added to it and deletes them through
 * deleteAllGraphics when it goes out of scope. A test that takes graphics out of the list must
 * delete those itself. The table-driven tests get their rows from the matching _data slots.
 */
#include "rygraphiccollection.h"
#include "ryproduct.h"
#include "rytestgraphic.h"
#include "rytestproduct.h"
#include "testmain.h"

#include <QDomDocument>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A collection whose graphics die with it, as a product's would through deleteAllGraphics.
struct Document
{
    // Declared first, so it is built before the graphics vector and destroyed after it; the
    // destructor body therefore runs deleteAllGraphics while the collection is still whole.
    RyGraphicCollection collection;
    // Holds the same pointers the collection lists, in the order added, so tests reach each
    // graphic as its own type; it does not own them, and they dangle once the destructor has run.
    QVector<RyTestGraphic *> graphics;

    // Adds count graphics numbered 1 to count; each add makes the new graphic current, so
    // Document(3) starts with index 2 current.
    explicit Document(int count = 0)
    {
        for (int i = 0; i < count; ++i)
            add(new RyTestGraphic(i + 1));
    }
    // Reaches only graphics still listed; ones removed by deleteWidget or releaseGraphics must be
    // deleted by the test.
    ~Document() { collection.deleteAllGraphics(); }

    RyTestGraphic *add(RyTestGraphic *graphic)
    {
        // Appended before addGraphic so both lists keep the same order and the same indices.
        graphics.append(graphic);
        collection.addGraphic(graphic);
        return graphic;
    }
};

// The default QSettings uses the organization and application names set in initTestCase, so this
// empties the store the collection reads when it is built; sync writes the change out before the
// next collection is made.
void clearCollectionSettings()
{
    QSettings settings;
    settings.clear();
    settings.sync();
}

// Maps a key under BaseDoc to the field it loads, so one data table can check every field; an
// unknown key gives an invalid QVariant, which never equals an expected value.
QVariant baseDocField(const RyGraphicCollection &c, const QString &key)
{
    if (key == QLatin1String("copyResolution"))
        return c.copyResolution;
    if (key == QLatin1String("exportResolution"))
        return c.exportResolution;
    if (key == QLatin1String("oleResolution"))
        return c.oleResolution;
    if (key == QLatin1String("cropMargin"))
        return c.cropMargin;
    if (key == QLatin1String("transparentPNG"))
        return c.transparentPNG;
    if (key == QLatin1String("viewZoom"))
        return c.zoom();
    if (key == QLatin1String("interviewed"))
        return c.interviewed;
    if (key == QLatin1String("checkedWordIntegration"))
        return c.checkedWordIntegration;
    return QVariant();
}

} // namespace

// Slots run by QtTest in declaration order, each preceded by init; the _data slots supply rows to
// the slot of the same name.
class TestRyGraphicCollection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void baseDocDefaults();
    void baseDocRead_data();
    void baseDocRead();
    void baseDocSaveRoundTrip();
    void baseDocStructureProgram();

    void addGraphic();
    void setCurrentIndex_data();
    void setCurrentIndex();
    void changeSelection();
    void deleteWidget_data();
    void deleteWidget();
    void deleteAllGraphics();
    void leavingGraphic_data();
    void leavingGraphic();
    void modified();
    void zoomAndScaleReachGraphics();

    void matchClipboardImage();
    void matchClipboardImageWithoutPicture();

    void renderCurrentGraphic();
    void saveAsSVG();
    void saveAsSVGWithoutGraphic();
    void saveImage_data();
    void saveImage();

    void paintShowsCurrentGraphic();
    void partPaintedAsInWhole_data();
    void partPaintedAsInWhole();
    void inputGoesToCurrentGraphic();

private:
    // Scratch folder for the SVG and image files written by the export tests, removed with the
    // test object.
    QTemporaryDir m_files;
};

void TestRyGraphicCollection::initTestCase()
{
    // These names choose the settings location shared by every QSettings here, so the collection
    // and the tests read and write the same store.
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(fictionalProduct().applicationName());
    QVERIFY(m_files.isValid());
}

void TestRyGraphicCollection::init()
{
    // Restored each time because baseDocStructureProgram switches to the other product constants.
    setProductConstants(fictionalProduct());
    // At 96 the default scale is 2540 / 96, about 26.46; paintShowsCurrentGraphic changes it to
    // 50.
    setScreenDpi(96);
    clearCollectionSettings();
}

void TestRyGraphicCollection::baseDocDefaults()
{
    // Built after init cleared the store, so every field shows its built-in default.
    RyGraphicCollection c;
    QCOMPARE(c.currentIndex(), -1);
    QCOMPARE(c.count(), 0);
    QVERIFY(!c.currentGraphic());
    QCOMPARE(c.cropMargin, 5);
    QCOMPARE(c.copyResolution, 300);
    QCOMPARE(c.exportResolution, 300);
    QCOMPARE(c.oleResolution, 300);
    QVERIFY(c.transparentPNG);
    QVERIFY(!c.interviewed);
    QVERIFY(!c.checkedWordIntegration);
    QCOMPARE(c.zoom(), 1.5);
    QCOMPARE(c.background(), QColor(Qt::white));
    QVERIFY(qFuzzyCompare(c.scale(), 2540.0 / 96));
    QVERIFY(!c.isModified());
    QCOMPARE(svgResolution(), 96);
}

void TestRyGraphicCollection::baseDocRead_data()
{
    // Each row writes stored under BaseDoc/key and expects the field baseDocField maps to that key
    // to hold expected.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("expected");
    // Resolutions are kept within 36 to 1200: 20 rises to 36, 5000 falls to 1200, 600 stays, and
    // text that is not a number takes the default 300.
    QTest::newRow("copy 20") << "copyResolution" << QVariant(20) << QVariant(36);
    QTest::newRow("copy 5000") << "copyResolution" << QVariant(5000) << QVariant(1200);
    QTest::newRow("copy 600") << "copyResolution" << QVariant(600) << QVariant(600);
    QTest::newRow("copy not a number") << "copyResolution" << QVariant("abc") << QVariant(300);
    QTest::newRow("export 35") << "exportResolution" << QVariant(35) << QVariant(36);
    QTest::newRow("ole 1201") << "oleResolution" << QVariant(1201) << QVariant(1200);
    // The crop margin is kept within 0 to 1000: -4 becomes 0 and 1001 becomes 1000.
    QTest::newRow("margin -4") << "cropMargin" << QVariant(-4) << QVariant(0);
    QTest::newRow("margin 1001") << "cropMargin" << QVariant(1001) << QVariant(1000);
    QTest::newRow("transparent off") << "transparentPNG" << QVariant(false) << QVariant(false);
    QTest::newRow("interviewed") << "interviewed" << QVariant(true) << QVariant(true);
    QTest::newRow("word checked") << "checkedWordIntegration" << QVariant(true) << QVariant(true);
    // The zoom divides sizes: nonsense takes the default, the rest the General page's range.
    QTest::newRow("zoom 0") << "viewZoom" << QVariant(0.0) << QVariant(1.5);
    QTest::newRow("zoom -2") << "viewZoom" << QVariant(-2.0) << QVariant(1.5);
    QTest::newRow("zoom nan") << "viewZoom" << QVariant("nan") << QVariant(1.5);
    QTest::newRow("zoom inf") << "viewZoom" << QVariant("inf") << QVariant(1.5);
    QTest::newRow("zoom text") << "viewZoom" << QVariant("big") << QVariant(1.5);
    // That range is 1.0 to 3.0: 2.0 stays, 0.5 rises to 1.0 and 7 falls to 3.0.
    QTest::newRow("zoom 2.0") << "viewZoom" << QVariant(2.0) << QVariant(2.0);
    QTest::newRow("zoom 0.5") << "viewZoom" << QVariant(0.5) << QVariant(1.0);
    QTest::newRow("zoom 7") << "viewZoom" << QVariant(7.0) << QVariant(3.0);
}

void TestRyGraphicCollection::baseDocRead()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    {
        QSettings settings;
        // Written in its own scope so this QSettings object is gone before the collection reads
        // the store.
        settings.setValue(QStringLiteral("BaseDoc/") + key, stored);
    }
    // Values are loaded during construction; no later call is needed to read them.
    const RyGraphicCollection c;
    QCOMPARE(baseDocField(c, key), expected);
}

void TestRyGraphicCollection::baseDocSaveRoundTrip()
{
    {
        // This collection is destroyed before the check, so the second one can only get these
        // values back from the store.
        RyGraphicCollection c;
        c.copyResolution = 600;
        c.exportResolution = 150;
        c.oleResolution = 720;
        c.cropMargin = 12;
        c.transparentPNG = false;
        c.interviewed = true;
        c.checkedWordIntegration = true;
        c.setZoom(2.5);
        // Even with an empty string argument, the BaseDoc group is written.
        c.saveBaseDocSettings(QString());
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("BaseDoc"));
    // Eight keys, one for each field baseDocField reads.
    QCOMPARE(settings.childKeys().size(), 8);
    QCOMPARE(settings.value(QStringLiteral("viewZoom")).toDouble(), 2.5);
    settings.endGroup();

    RyGraphicCollection c;
    QCOMPARE(c.copyResolution, 600);
    QCOMPARE(c.exportResolution, 150);
    QCOMPARE(c.oleResolution, 720);
    QCOMPARE(c.cropMargin, 12);
    QVERIFY(!c.transparentPNG);
    QVERIFY(c.interviewed);
    QVERIFY(c.checkedWordIntegration);
    QCOMPARE(c.zoom(), 2.5);
}

void TestRyGraphicCollection::baseDocStructureProgram()
{
    // Under the constants made by fictionalProduct(true), copyResolution is still read,
    // checkedWordIntegration stays false, and saveBaseDocSettings writes nothing.
    setProductConstants(fictionalProduct(true));
    {
        QSettings settings;
        settings.setValue(QStringLiteral("BaseDoc/checkedWordIntegration"), true);
        settings.setValue(QStringLiteral("BaseDoc/copyResolution"), 600);
    }
    RyGraphicCollection c;
    QCOMPARE(c.copyResolution, 600);
    QVERIFY(!c.checkedWordIntegration); // never read by the structure program

    // Cleared so that anything found afterwards could only come from saveBaseDocSettings.
    clearCollectionSettings();
    c.copyResolution = 900;
    c.saveBaseDocSettings(QString()); // kept for the session only
    QSettings settings;
    QVERIFY(!settings.contains(QStringLiteral("BaseDoc/copyResolution")));
    // No group is written at all, not just this key.
    QVERIFY(settings.childGroups().isEmpty());
}

void TestRyGraphicCollection::addGraphic()
{
    Document document;
    // Each addGraphic emits updateSelection once: two adds give two signals.
    QSignalSpy selection(&document.collection, &RyGraphicCollection::updateSelection);
    RyTestGraphic *first = document.add(new RyTestGraphic(1));
    QCOMPARE(document.collection.currentIndex(), 0);
    // addGraphic links the graphic back to the collection that holds it.
    QCOMPARE(first->collection(), &document.collection);
    RyTestGraphic *second = document.add(new RyTestGraphic(2));
    QCOMPARE(document.collection.currentIndex(), 1);
    QCOMPARE(document.collection.currentGraphic(), second);
    QCOMPARE(document.collection.graphics(), (QVector<RyGraphicBase *>{first, second}));
    QCOMPARE(selection.count(), 2);
    // graphicAt returns null for any index outside 0 to count - 1.
    QVERIFY(!document.collection.graphicAt(2));
    QVERIFY(!document.collection.graphicAt(-1));
}

void TestRyGraphicCollection::setCurrentIndex_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::newRow("first") << 0 << 0;
    QTest::newRow("middle") << 1 << 1;
    // Document(3) leaves index 2 current; an index equal to count or below zero keeps it there.
    QTest::newRow("count keeps the index") << 3 << 2;
    QTest::newRow("negative keeps the index") << -1 << 2;
}

void TestRyGraphicCollection::setCurrentIndex()
{
    QFETCH(int, index);
    QFETCH(int, expected);
    Document document(3);
    QSignalSpy selection(&document.collection, &RyGraphicCollection::updateSelection);
    document.collection.setCurrentIndex(index);
    QCOMPARE(document.collection.currentIndex(), expected);
    // updateSelection is emitted once even when the index is out of range and stays unchanged.
    QCOMPARE(selection.count(), 1);
}

void TestRyGraphicCollection::changeSelection()
{
    Document document(3);
    RyGraphicCollection &c = document.collection;
    QSignalSpy selection(&c, &RyGraphicCollection::updateSelection);
    c.changeSelection(nullptr); // only repaints
    QCOMPARE(c.currentIndex(), 2);
    QCOMPARE(selection.count(), 0);
    // Selecting a listed graphic makes its index current and signals once.
    c.changeSelection(document.graphics.at(0));
    QCOMPARE(c.currentIndex(), 0);
    QCOMPARE(selection.count(), 1);
    RyTestGraphic stranger;
    // A graphic not in the list clears the current index to -1 and still emits updateSelection.
    c.changeSelection(&stranger);
    QCOMPARE(c.currentIndex(), -1);
    QVERIFY(!c.currentGraphic());
    QCOMPARE(selection.count(), 2);
}

void TestRyGraphicCollection::deleteWidget_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("expected");
    // Deleting the current graphic makes the one before it current, or none if it was first;
    // deleting one before the current shifts the index down by one, while deleting one after
    // leaves it.
    QTest::newRow("first while current leaves none") << 0 << 0 << -1;
    QTest::newRow("current makes the one before current") << 2 << 2 << 1;
    QTest::newRow("before the current") << 2 << 0 << 1;
    QTest::newRow("after the current") << 0 << 2 << 0;
    // -1 stands for a graphic not in the list: nothing is removed and the count stays 3.
    QTest::newRow("not in the list") << 1 << -1 << 1;
}

void TestRyGraphicCollection::deleteWidget()
{
    QFETCH(int, current);
    QFETCH(int, deleted);
    QFETCH(int, expected);
    Document document(3);
    RyGraphicCollection &c = document.collection;
    c.setCurrentIndex(current);
    RyTestGraphic stranger;
    // The stranger lives on the stack and must never be deleted; only a listed graphic is deleted
    // after removal.
    RyGraphicBase *graphic = deleted >= 0 ? document.graphics.at(deleted) : &stranger;
    c.deleteWidget(graphic);
    QCOMPARE(c.currentIndex(), expected);
    QCOMPARE(c.count(), deleted >= 0 ? 2 : 3);
    QVERIFY(!c.graphics().contains(graphic));
    if (deleted >= 0)
        delete graphic; // the collection does not delete it
}

void TestRyGraphicCollection::deleteAllGraphics()
{
    RyGraphicCollection c;
    // QPointer becomes null when its object is destroyed, which shows deleteAllGraphics deletes
    // the graphics rather than only dropping them; no Document is used, since its destructor would
    // delete them again.
    QPointer<RyTestGraphic> a = new RyTestGraphic(1);
    QPointer<RyTestGraphic> b = new RyTestGraphic(2);
    c.addGraphic(a);
    c.addGraphic(b);
    c.deleteAllGraphics();
    QVERIFY(a.isNull());
    QVERIFY(b.isNull());
    QCOMPARE(c.count(), 0);
    QCOMPARE(c.currentIndex(), -1);
    QVERIFY(!c.currentGraphic());
}

void TestRyGraphicCollection::leavingGraphic_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("left"); // the graphic left, -1 for none
    // Rows start with graphic 1 current of three; the number after a word is an index into that
    // starting list.
    QTest::newRow("add a graphic") << "add" << 1;
    QTest::newRow("index of another") << "index 0" << 1;
    QTest::newRow("index of the current") << "index 1" << -1;
    // Index 3 is out of range, so the current index stays 1 and nothing is announced.
    QTest::newRow("index outside the list") << "index 3" << -1;
    QTest::newRow("choose another") << "choose 0" << 1;
    QTest::newRow("choose the current") << "choose 1" << -1;
    QTest::newRow("choose one not listed") << "choose stranger" << 1;
    QTest::newRow("choose none") << "choose none" << -1;
    QTest::newRow("delete the current") << "delete 1" << 1;
    // Deleting graphic 0 moves the current index from 1 to 0 but keeps the same graphic current,
    // so nothing is announced.
    QTest::newRow("delete one before") << "delete 0" << -1;
    QTest::newRow("delete one after") << "delete 2" << -1;
    QTest::newRow("take a list with another current") << "take 0" << 1;
    QTest::newRow("take a list with the same current") << "take 1" << -1;
    QTest::newRow("release the list") << "release" << 1;
    QTest::newRow("match a picture of another") << "match 2" << 1;
}

// Whatever makes the current graphic another one (or none) tells which graphic it leaves, while
// that graphic is still current; anything that keeps the current graphic tells nothing.
void TestRyGraphicCollection::leavingGraphic()
{
    QFETCH(QString, change);
    QFETCH(int, left);
    Document document;
    for (int i = 0; i < 3; ++i)
        document.add(new RyTestGraphic(i + 1, QSize(100 + 60 * i, 50 + 30 * i)));
    RyGraphicCollection &c = document.collection;
    c.setCurrentIndex(1);
    QVector<RyGraphicBase *> announced;
    QVector<RyGraphicBase *> currentThen;
    // Records both the announced graphic and what the collection calls current at that moment; the
    // two lists agreeing shows the signal comes before the change.
    connect(&c, &RyGraphicCollection::leavingGraphic, &c, [&](RyGraphicBase *graphic) {
        announced.append(graphic);
        currentThen.append(c.currentGraphic());
    });

    // Copied before the change, because delete and release rows alter the list.
    const QVector<RyGraphicBase *> all = c.graphics();
    // "index 3" gives 3; rows with no number, such as "add" or "choose stranger", give 0, which
    // their branches do not use.
    const int at = change.section(QLatin1Char(' '), 1).toInt();
    RyTestGraphic stranger;
    if (change == QLatin1String("add")) {
        document.add(new RyTestGraphic(4));
    } else if (change.startsWith(QLatin1String("index"))) {
        c.setCurrentIndex(at);
    } else if (change == QLatin1String("choose stranger")) {
        c.changeSelection(&stranger);
    } else if (change == QLatin1String("choose none")) {
        c.changeSelection(nullptr);
    } else if (change.startsWith(QLatin1String("choose"))) {
        c.changeSelection(all.at(at));
    } else if (change.startsWith(QLatin1String("delete"))) {
        c.deleteWidget(all.at(at));
    } else if (change.startsWith(QLatin1String("take"))) {
        c.takeGraphics(all, at);
    } else if (change == QLatin1String("release")) {
        c.releaseGraphics();
    } else if (change.startsWith(QLatin1String("match"))) {
        // renderToImage returns an image the caller owns, held here so it is freed; the match must
        // then move the current index to graphic 2.
        const std::unique_ptr<QImage> picture(all.at(at)->renderToImage(96, 5, false, true, false));
        QVERIFY(c.matchClipboardImage(picture.get()));
        QCOMPARE(c.currentIndex(), at);
    }

    // The row's index picks the expected graphic from the list copied before the change; -1
    // expects no announcement.
    const QVector<RyGraphicBase *> expected =
        left >= 0 ? QVector<RyGraphicBase *>{all.at(left)} : QVector<RyGraphicBase *>();
    // deleteWidget and releaseGraphics remove graphics without deleting them, so each graphic no
    // longer listed is deleted here, and the Document deletes the rest.
    const bool taken = change.startsWith(QLatin1String("delete")) || change == QLatin1String("release");
    if (taken) {
        // What the collection no longer lists is not deleted with it.
        for (RyGraphicBase *graphic : all) {
            if (!c.graphics().contains(graphic))
                delete graphic;
        }
    }
    QCOMPARE(announced, expected);
    QCOMPARE(currentThen, expected);
}

void TestRyGraphicCollection::modified()
{
    Document document(2);
    RyGraphicCollection &c = document.collection;
    QVERIFY(!c.isModified());
    // The collection counts as modified as soon as one of its graphics is.
    document.graphics.at(1)->setModified(true);
    QVERIFY(c.isModified());
    // Clearing the flag on the collection also clears it on the graphic that set it.
    c.setModified(false);
    QVERIFY(!c.isModified());
    QVERIFY(!document.graphics.at(1)->isModified());
    // Setting it marks graphics too, including graphic 0, which was never edited.
    c.setModified(true);
    QVERIFY(document.graphics.at(0)->isModified());
    QVERIFY(c.isModified());
}

void TestRyGraphicCollection::zoomAndScaleReachGraphics()
{
    Document document(2);
    // Zoom and scale set on the collection are passed on to each listed graphic.
    document.collection.setZoom(2.0);
    document.collection.setScale(10.0);
    for (RyTestGraphic *g : qAsConst(document.graphics)) {
        QCOMPARE(g->zoom(), 2.0);
        QCOMPARE(g->scale(), 10.0);
    }
    QSignalSpy moving(&document.collection, &RyGraphicCollection::uiMovingFocus);
    // Each movingFocus call is relayed once as uiMovingFocus.
    document.collection.movingFocus();
    QCOMPARE(moving.count(), 1);
}

void TestRyGraphicCollection::matchClipboardImage()
{
    Document document;
    document.add(new RyTestGraphic(1, QSize(100, 50), Qt::blue));
    // Graphics 1 and 2 have the same number, size and colour, so they render alike.
    RyTestGraphic *twin1 = document.add(new RyTestGraphic(2, QSize(100, 50), Qt::green));
    document.add(new RyTestGraphic(2, QSize(100, 50), Qt::green));
    document.add(new RyTestGraphic(4, QSize(60, 80), Qt::yellow));
    RyGraphicCollection &c = document.collection;
    QSignalSpy selection(&c, &RyGraphicCollection::updateSelection);

    // Two graphics identical to the picture: the first wins.
    QImage picture = *twin1->renderToImage(screenDpi(), 5, false, true, false);
    // Starting from index 3, the match has to move the selection and emit updateSelection once.
    c.setCurrentIndex(3);
    selection.clear();
    QVERIFY(c.matchClipboardImage(&picture));
    QCOMPARE(c.currentIndex(), 1);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(picture.size(), QSize(30, 30));

    // A copy at print resolution on an opaque ground still finds its graphic.
    QImage copy = *document.graphics.at(3)->renderToImage(300, 5, true, true, false);
    // RGB32 drops the alpha channel, giving the opaque ground.
    copy = copy.convertToFormat(QImage::Format_RGB32);
    QVERIFY(c.matchClipboardImage(&copy));
    QCOMPARE(c.currentIndex(), 3);

    // An edited graphic gets a fresh fingerprint before it is compared.
    document.graphics.at(0)->colour = Qt::red;
    document.graphics.at(0)->setModified(true);
    // The reference comes from a separate temporary graphic drawn in red, so the match must rest
    // on graphic 0's new look.
    QImage red = *RyTestGraphic(1, QSize(100, 50), Qt::red).renderToImage(96, 5, false, true, false);
    QVERIFY(c.matchClipboardImage(&red));
    QCOMPARE(c.currentIndex(), 0);
}

void TestRyGraphicCollection::matchClipboardImageWithoutPicture()
{
    Document document(2);
    QImage null;
    // Neither a null image nor a null pointer matches, and the current index stays at 1.
    QVERIFY(!document.collection.matchClipboardImage(&null));
    QVERIFY(!document.collection.matchClipboardImage(nullptr));
    QCOMPARE(document.collection.currentIndex(), 1);

    RyGraphicCollection empty;
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QVERIFY(!empty.matchClipboardImage(&picture));
    QCOMPARE(empty.currentIndex(), -1);
    // On an empty collection, matchImageOf(0) gives a null image.
    QVERIFY(empty.matchImageOf(0).isNull());
}

void TestRyGraphicCollection::renderCurrentGraphic()
{
    RyGraphicCollection empty;
    // With nothing current, no image is returned.
    QVERIFY(!empty.renderCurrentGraphic(300, true, true, false));

    Document document(1);
    // With no margin, the size comes from the 100x50 graphic alone: 300 / 96 = 3.125 gives 312.5
    // by 156.25, which comes out as 312x156.
    document.collection.cropMargin = 0;
    const std::unique_ptr<QImage> image =
        document.collection.renderCurrentGraphic(300, true, true, true);
    QVERIFY(image);
    QCOMPARE(image->size(), QSize(312, 156));
    // After this render the graphic's output flag is set, while saveAsSVG leaves it cleared.
    QVERIFY(document.graphics.at(0)->outputFlag());
}

void TestRyGraphicCollection::saveAsSVG()
{
    Document document(1);
    RyGraphicCollection &c = document.collection;
    // An empty file name makes the save fail.
    QVERIFY(!c.saveAsSVG(QString()));

    const QString name = m_files.filePath(QStringLiteral("graphic.svg"));
    // Set beforehand to show that saveAsSVG clears it after painting the graphic exactly once.
    document.graphics.at(0)->setOutputFlag(true);
    QVERIFY(c.saveAsSVG(name));
    QVERIFY(!document.graphics.at(0)->outputFlag());
    QCOMPARE(document.graphics.at(0)->paintCount, 1);

    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument svg;
    QVERIFY(svg.setContent(&file));
    const QDomElement root = svg.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("svg"));
    // The viewBox matches the 100x50 graphic.
    QCOMPARE(root.attribute(QStringLiteral("viewBox")), QStringLiteral("0 0 100 50"));
    // The title holds the organization name set in initTestCase.
    QCOMPARE(root.firstChildElement(QStringLiteral("title")).text(), QStringLiteral("Tamrin"));

    // A path through folders that do not exist makes the save fail.
    QVERIFY(!c.saveAsSVG(m_files.filePath(QStringLiteral("no/such/folder/x.svg"))));
}

void TestRyGraphicCollection::saveAsSVGWithoutGraphic()
{
    RyGraphicCollection c;
    const QString name = m_files.filePath(QStringLiteral("empty.svg"));
    // With no graphic at all, the save still reports success.
    QVERIFY(c.saveAsSVG(name));
    // The promised file exists, as an empty drawing.
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument svg;
    QVERIFY(svg.setContent(&file));
    QCOMPARE(svg.documentElement().tagName(), QStringLiteral("svg"));
}

void TestRyGraphicCollection::saveImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("written");
    // A known suffix decides the written format even over the format argument; an unknown or
    // missing suffix falls back to the format, and JPG is written as jpeg.
    QTest::newRow("png") << "a.png" << "PNG" << true << QByteArray("png");
    QTest::newRow("suffix decides") << "b.bmp" << "PNG" << true << QByteArray("bmp");
    QTest::newRow("unknown suffix takes the format") << "c.temp" << "bmp" << true
                                                      << QByteArray("bmp");
    QTest::newRow("no suffix takes the format") << "d" << "JPG" << true << QByteArray("jpeg");
    // An unknown suffix with no format, or an empty path, fails, and nothing is read back.
    QTest::newRow("nothing known") << "e.temp" << "" << false << QByteArray();
    QTest::newRow("empty name") << "" << "PNG" << false << QByteArray();
}

void TestRyGraphicCollection::saveImage()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(bool, ok);
    QFETCH(QByteArray, written);
    Document document(1);
    // 192 dpi is twice the screen's 96, so the 100x50 graphic comes out at 200x100.
    document.collection.exportResolution = 192;
    const QString path = name.isEmpty() ? QString() : m_files.filePath(name);
    QCOMPARE(document.collection.saveImage(path, format, true, false), ok);
    if (!ok)
        return;
    QImageReader reader(path);
    // The format is read from the file's bytes, not its suffix, so c.temp is still found to be
    // bmp.
    reader.setDecideFormatFromContent(true);
    QCOMPARE(reader.format(), written);
    QCOMPARE(reader.size(), QSize(200, 100));
}

void TestRyGraphicCollection::paintShowsCurrentGraphic()
{
    Document document;
    RyGraphicCollection &c = document.collection;
    c.resize(300, 200);
    c.setBackground(Qt::yellow);
    QImage shot = c.grab().toImage();
    QVERIFY(shot.pixel(150, 100) != QColor(Qt::yellow).rgb()); // nothing current: no fill

    RyTestGraphic *g = document.add(new RyTestGraphic(1, QSize(40, 20), Qt::blue));
    // At zoom 2 the graphic is given the 300x200 view divided by the zoom, 150x100.
    c.setZoom(2.0);
    setScreenDpi(50);
    shot = c.grab().toImage();
    QCOMPARE(g->lastPaintRect, QRect(0, 0, 150, 100));
    // The widget reports the resolution set by setScreenDpi, and the graphic's scale follows as
    // 2540 / 50 = 50.8.
    QCOMPARE(screenDpi(), c.logicalDpiX());
    QVERIFY(qFuzzyCompare(g->scale(), 2540.0 / screenDpi()));
    // The 40x20 graphic drawn at zoom 2 covers 80x40 pixels, so (79, 39) is its last blue pixel,
    // while (150, 100) shows the yellow background.
    QCOMPARE(shot.pixel(79, 39), QColor(Qt::blue).rgb());
    QCOMPARE(shot.pixel(150, 100), QColor(Qt::yellow).rgb());
}

void TestRyGraphicCollection::partPaintedAsInWhole_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QRect>("part");
    // Parts are given in pixels of the 300x200 view; several reach its edges, where the zoomed
    // background ends.
    QTest::newRow("inside") << 1.0 << QRect(40, 30, 100, 60);
    QTest::newRow("inside, zoomed") << 1.5 << QRect(40, 30, 100, 60);
    QTest::newRow("at the top left corner") << 1.0 << QRect(0, 0, 100, 60);
    QTest::newRow("near the top right corner, zoomed") << 1.5 << QRect(200, 1, 99, 60);
    QTest::newRow("the bottom edge") << 1.0 << QRect(20, 190, 200, 10);
    // 200 / 1.5 and 300 / 1.75 pixels end the rectangle within a pixel.
    QTest::newRow("the bottom edge, zoomed") << 1.5 << QRect(20, 190, 200, 10);
    QTest::newRow("the bottom right corner, zoomed") << 1.75 << QRect(250, 150, 50, 50);
}

// A paint of a part of the view gives the pixels of that part as a paint of the whole does: the
// translucent background with its outline, and the graphic.
void TestRyGraphicCollection::partPaintedAsInWhole()
{
    QFETCH(double, zoom);
    QFETCH(QRect, part);
    Document document;
    RyGraphicCollection &c = document.collection;
    c.resize(300, 200);
    c.setBackground(QColor(100, 255, 100, 50));
    c.setZoom(zoom);
    RyTestGraphic *graphic = document.add(new RyTestGraphic(1, QSize(60, 30), Qt::blue));

    // Renders only the region, at its own position, into a white image, so the part can be cut
    // from both images at the same place and compared.
    const auto painted = [&](const QRegion &region) {
        QImage image(c.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        c.render(&image, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
        return image;
    };
    const QImage whole = painted(QRegion(c.rect()));
    const QImage inPart = painted(QRegion(part));
    QCOMPARE(inPart.copy(part), whole.copy(part));

    // Around the graphic, the whole is one antialiased rectangle, filled and outlined, as it
    // always was.
    QImage oneRectangle(c.size(), QImage::Format_ARGB32_Premultiplied);
    oneRectangle.fill(Qt::white);
    QPainter painter(&oneRectangle);
    painter.setWorldTransform(QTransform::fromScale(zoom, zoom));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(c.background());
    painter.setPen(c.background());
    // The expected background is one rectangle, the view size divided by the zoom and drawn under
    // the zoom; at 1.75 that is int(171.4) by int(114.3), or 171x114.
    painter.drawRect(QRect(0, 0, int(c.width() / zoom), int(c.height() / zoom)));
    painter.end();
    QImage background = whole;
    const QRect graphicArea =
        QTransform::fromScale(zoom, zoom).mapRect(graphic->contentRect()).adjusted(-2, -2, 2, 2);
    for (QImage *image : {&background, &oneRectangle}) {
        QPainter blank(image);
        blank.fillRect(graphicArea, Qt::white);
    }
    QCOMPARE(background, oneRectangle);
    // The outline is there to be left out: an edge pixel differs from the middle.
    QVERIFY(whole.pixel(0, 100) != whole.pixel(150, 100));
}

void TestRyGraphicCollection::inputGoesToCurrentGraphic()
{
    Document document;
    RyGraphicCollection &c = document.collection;
    QTest::keyClick(&c, Qt::Key_A); // nothing current: dropped
    // The mouse click with nothing current is dropped too, so no graphic records it.
    QTest::mouseClick(&c, Qt::LeftButton);

    RyTestGraphic *first = document.add(new RyTestGraphic(1));
    RyTestGraphic *second = document.add(new RyTestGraphic(2));
    QTest::keyClick(&c, Qt::Key_A);
    QTest::mouseClick(&c, Qt::LeftButton);
    QTest::mouseDClick(&c, Qt::LeftButton);
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&c, &move);
    // Only the current graphic, the second one added, gets events.
    QCOMPARE(first->events, QStringList());
    // Events are recorded in the order they arrive: the key, press and release from the click,
    // then the double click and the move.
    QCOMPARE(second->events, QStringList({QStringLiteral("key %1").arg(Qt::Key_A), "press",
                                          "release", "double", "move"}));
}

PM_TEST_MAIN(TestRyGraphicCollection)
#include "tst_rygraphiccollection.moc"
