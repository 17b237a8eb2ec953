#include "damagedfonts.h"
#include "greenpixels.h"
#include "marginink.h"
#include "molvanecollection.h"
#include "molvaneproduct.h"
#include "molvanewidget.h"
#include "mvcaches.h"
#include "mvoptions.h"
#include "rylineedit.h"
#include "rychemicalatom.h"
#include "rychemicalcompound.h"
#include "rygraphiccollection.h"
#include "ryimages.h"
#include "ryproduct.h"
#include "ryscreen.h"
#include "rystructureline.h"
#include "testmain.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

void release(MolvaneWidget &widget, const QPointF &at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    widget.mouseReleaseEvent(&event);
}

// A document with one drawing, shown at the given zoom, as the window holds it.
struct Document
{
    explicit Document(double zoom, const QString &text = QStringLiteral("CH4"))
    {
        collection.resize(900, 700);
        widget = new MolvaneWidget(1, &collection);
        collection.addGraphic(widget);
        collection.setZoom(zoom);
        widget->setText(text);
    }
    ~Document() { delete widget; }

    // What the screen shows: the collection paints the current drawing into itself.
    QImage screen() { return collection.grab().toImage(); }

    // Where the carbon was drawn on the screen, in the collection's widget coordinates.
    QPointF carbonOnScreen() const
    {
        const RyChemicalAtom *carbon = widget->structureLine.compounds.first()->root;
        return QPointF(carbon->labelRect.center()) * collection.zoom();
    }

    RyGraphicCollection collection;
    MolvaneWidget *widget = nullptr;
};

} // namespace

class TestMolvaneWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void construction();
    void copyContent();
    void clickSelectsAtom_data();
    void clickSelectsAtom();
    void clickAfterOtherRenders();
    void clickAtZoom();
    void selectionOnScreenOnly();
    void hostileOptions();
    void damagedDefaultFont();
    void thumbnail();
    void thumbnailFillsItsCell_data();
    void thumbnailFillsItsCell();
    void pictureHoldsTheWholeLine_data();
    void pictureHoldsTheWholeLine();
    void pictureHoldsAllItsInk_data();
    void pictureHoldsAllItsInk();
    void drawingHoldsItsLineAtItsSize_data();
    void drawingHoldsItsLineAtItsSize();
    void thumbnailAfterTyping_data();
    void thumbnailAfterTyping();
    void cleanup();
};

void TestMolvaneWidget::initTestCase()
{
    setProductConstants(molvaneProductConstants());
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("MolvaneWidgetTest"));
}

// A new drawing: zoom 1, 619 x 554, its title, and the options stored under "Default".
void TestMolvaneWidget::construction()
{
    MvOptions stored;
    stored.StructuralBondLen = 42;
    stored.DotSize = 3;
    stored.Font = QFont(QStringLiteral("Courier"), 20);
    QVERIFY(stored.saveOptions(QStringLiteral("Default")));
    MvOptions expected;
    expected.loadOptions(QStringLiteral("Default"));

    RyGraphicCollection collection;
    MolvaneWidget widget(1, &collection);
    QCOMPARE(widget.zoom(), 1.0);
    QCOMPARE(widget.size(), QSize(619, 554));
    QCOMPARE(widget.windowTitle(), QStringLiteral("CorvineWidget"));
    QCOMPARE(widget.objectName(), QStringLiteral("MolvaneWidget"));
    QCOMPARE(widget.collection(), &collection);
    QVERIFY(widget.followsWidgetSize());
    QVERIFY(widget.undoStack());
    QCOMPARE(widget.focusPolicy(), Qt::StrongFocus);
    QVERIFY(widget.text().isEmpty());
    QVERIFY(widget.options == expected);
    QCOMPARE(widget.options.StructuralBondLen, 42);
    QVERIFY(!widget.renderForOutput);
    // The drawing sizes itself only, never its collection.
    QVERIFY(collection.size() != QSize(1, 1));

    stored.StructuralBondLen = 7;
    QVERIFY(stored.saveOptions(QStringLiteral("Default")));
    QCOMPARE(widget.options.StructuralBondLen, 42);
}

// A copy has the source's text and options but none of its edits.
void TestMolvaneWidget::copyContent()
{
    RyGraphicCollection collection;
    MolvaneWidget source(1, &collection);
    source.setText(QStringLiteral("CH3COOH"));
    source.options.Spacing = 9;
    source.structureLine.editData.rotation[0] = 30;
    source.structureLine.editData.clickCount = 2;
    source.structureLine.editData.reflectVertical[0] = 1;

    MolvaneWidget copy(1, &collection);
    QCOMPARE(&copy.copyContent(source), &copy);
    QCOMPARE(copy.text(), QStringLiteral("CH3COOH"));
    QVERIFY(copy.options == source.options);
    QCOMPARE(copy.structureLine.editData.rotation[0], 0);
    QCOMPARE(copy.structureLine.editData.clickCount, 0);
    QCOMPARE(copy.structureLine.editData.reflectVertical[0], 0);
}

void TestMolvaneWidget::clickSelectsAtom_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("clickCount");

    QTest::newRow("left") << int(Qt::LeftButton) << false << 1;
    QTest::newRow("left with Shift") << int(Qt::LeftButton) << true << 1;
    QTest::newRow("right: nothing") << int(Qt::RightButton) << false << 0;
    QTest::newRow("middle: nothing") << int(Qt::MiddleButton) << false << 0;
}

void TestMolvaneWidget::clickSelectsAtom()
{
    QFETCH(int, button);
    QFETCH(bool, shift);
    QFETCH(int, clickCount);

    Document document(1.0);
    document.screen();
    release(*document.widget, document.carbonOnScreen(), Qt::MouseButton(button),
            shift ? Qt::ShiftModifier : Qt::NoModifier);
    const RyChemicalStructureData &data = document.widget->structureLine.editData;
    QCOMPARE(data.clickCount, clickCount);
    if (clickCount) {
        QCOMPARE(data.clicks[0].atomId, 0);
        QCOMPARE(data.clicks[0].shift, shift ? 1 : 0);
        QCOMPARE(data.clicks[0].compoundIndex, 0);
        QCOMPARE(data.selectedAtom, 0);
        QCOMPARE(data.selectedCompound, 0);
    } else {
        QCOMPARE(data.selectedAtom, -1);
    }
}

// A picture for the clipboard at 300 dpi and a thumbnail paint in between do not move the
// layout that the next click is tested against.
void TestMolvaneWidget::clickAfterOtherRenders()
{
    Document document(1.0);
    document.screen();
    const QPointF at = document.carbonOnScreen();
    release(*document.widget, at);
    QCOMPARE(document.widget->structureLine.editData.clickCount, 1);

    document.screen();
    const QPointF again = document.carbonOnScreen();
    document.widget->renderForOutput = true;
    const std::unique_ptr<QImage> picture = document.widget->renderToImage(300, 10, true, false, true);
    QVERIFY(picture && !picture->isNull());
    document.widget->invalidateCache();
    QVERIFY(document.widget->thumbnailImage(112, 75));
    release(*document.widget, again);
    QCOMPARE(document.widget->structureLine.editData.clickCount, 2);
}

// The collection paints at its zoom and hands on unscaled positions.
void TestMolvaneWidget::clickAtZoom()
{
    Document document(1.5);
    document.screen();
    release(*document.widget, document.carbonOnScreen());
    QCOMPARE(document.widget->structureLine.editData.clickCount, 1);
    QCOMPARE(document.widget->structureLine.editData.selectedAtom, 0);
}

// The screen shows the selected atom in green; a picture for the clipboard does not, and the
// screen does again afterwards.
void TestMolvaneWidget::selectionOnScreenOnly()
{
    Document document(1.0);
    QCOMPARE(greenPixels(document.screen()), 0);
    release(*document.widget, document.carbonOnScreen());
    QVERIFY(greenPixels(document.screen()) > 0);

    document.widget->renderForOutput = true;
    const std::unique_ptr<QImage> picture = document.widget->renderToImage(300, 10, true, false, true);
    QVERIFY(picture && !picture->isNull());
    QCOMPARE(greenPixels(*picture), 0);
    QVERIFY(!document.widget->renderForOutput);
    QCOMPARE(document.widget->structureLine.editData.selectedAtom, 0);

    QVERIFY(greenPixels(document.screen()) > 0);

    // A flag left set by a render that painted nothing does not hide the selection.
    document.widget->renderForOutput = true;
    QVERIFY(greenPixels(document.screen()) > 0);
    // Nor does a thumbnail show it.
    document.widget->invalidateCache();
    const QImage *thumbnail = document.widget->thumbnailImage(112, 75);
    QVERIFY(thumbnail);
    QCOMPARE(greenPixels(*thumbnail), 0);
}

// Outside factors far beyond any dialog's range draw without overflow.
void TestMolvaneWidget::hostileOptions()
{
    RyGraphicCollection collection;
    MolvaneWidget widget(1, &collection);
    widget.options.cvOptions.TextSub = 1e300;
    widget.options.TextFrontNum = 20;
    widget.options.StructuralBondLen = 10000;
    widget.options.LineWidth = 100;
    widget.structureLine.editData.rotation[0] = 359;
    widget.setText(QStringLiteral("2bzbzoh + CH3COO-"));
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        widget.paint(&painter, image.rect());
    }
    QCOMPARE(widget.structureLine.compounds.size(), 2);
    for (const auto &compound : widget.structureLine.compounds)
        QVERIFY(compound->root);
}

// The label and chemistry fonts of "Default" (one key) with a damaged pixel size: a new drawing
// takes them repaired and paints; the damaged size used to crash the first paint.
void TestMolvaneWidget::damagedDefaultFont()
{
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("Default"));
        settings.setValue(QStringLiteral("Font"),
                          damagedfonts::fontWithPixelSize(QFont(QStringLiteral("Arial"), 18),
                                                          damagedfonts::flippedPixelSize));
    }
    Document document(1.0, QStringLiteral("CH3COO- + H2O"));
    for (const QFont &font : {document.widget->options.Font, document.widget->options.cvOptions.Font}) {
        QCOMPARE(font.pixelSize(), -1);
        QCOMPARE(font.pointSizeF(), 18.0);
    }
    const QImage screen = document.screen();
    bool ink = false;
    for (int y = 0; y < screen.height() && !ink; ++y) {
        for (int x = 0; x < screen.width() && !ink; ++x)
            ink = qGray(screen.pixel(x, y)) < 96;
    }
    QVERIFY(ink);
    QSettings().remove(QStringLiteral("Default"));
}

void TestMolvaneWidget::thumbnail()
{
    Document document(1.0, QStringLiteral("CH3CH2OH"));
    QImage cell(200, 100, QImage::Format_ARGB32_Premultiplied);
    cell.fill(Qt::white);
    {
        QPainter painter(&cell);
        painter.translate(40, 40);
        document.widget->drawThumbnail(&painter, Qt::red, 10, 5, 112, 75);
    }
    // Centred in its cell and drawn without the painter's earlier transform; the cell itself is
    // not filled.
    QCOMPARE(cell.pixel(0, 0), QColor(Qt::white).rgb());
    bool ink = false;
    for (int y = 5; y < 80 && !ink; ++y) {
        for (int x = 10; x < 122 && !ink; ++x)
            ink = cell.pixel(x, y) != QColor(Qt::white).rgb();
    }
    QVERIFY(ink);
    for (int y = 85; y < 100; ++y) {
        for (int x = 0; x < 200; ++x)
            QCOMPARE(cell.pixel(x, y), QColor(Qt::white).rgb());
    }
}

void TestMolvaneWidget::thumbnailFillsItsCell_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("molecule") << QStringLiteral("CH3CH2OH") << true;
    QTest::newRow("reaction line") << QStringLiteral("2H2 + O2 => 2H2O") << true;
    QTest::newRow("one atom") << QStringLiteral("Ne") << true;
    QTest::newRow("salt") << QStringLiteral("NaCl") << true;
    QTest::newRow("line wider than the drawing")
        << QStringLiteral("CH4 + 2O2 => CO2 + 2H2O + ").repeated(3) + QStringLiteral("H2O") << true;
    QTest::newRow("empty") << QString() << false;
    // What the entry line passes through on every edit.
    QTest::newRow("one space") << QStringLiteral(" ") << false;
}

// A thumbnail shows the line, not the drawing area around it: the ink spans most of the cell's
// width or height, whole and centred, however small the view the screen last painted.
void TestMolvaneWidget::thumbnailFillsItsCell()
{
    QFETCH(QString, text);
    QFETCH(bool, drawn);

    Document document(1.0, text);
    document.collection.resize(300, 200);
    document.screen();
    const QImage *thumbnail = document.widget->thumbnailImage(112, 75);
    QVERIFY(thumbnail);
    QCOMPARE(thumbnail->size(), QSize(112, 75));
    QRect ink;
    for (int y = 0; y < thumbnail->height(); ++y) {
        for (int x = 0; x < thumbnail->width(); ++x) {
            if (qAlpha(thumbnail->pixel(x, y)) > 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    if (!drawn) {
        QVERIFY(ink.isEmpty());
        return;
    }
    const QString where = QStringLiteral("ink %1,%2 %3x%4")
                              .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height());
    QVERIFY2(ink.width() >= 0.75 * 112 || ink.height() >= 0.75 * 75, qPrintable(where));
    QVERIFY2(QRect(1, 1, 110, 73).contains(ink), qPrintable(where));
    // Centred: as much free on either side, to a pixel or two of rounding.
    QVERIFY2(std::abs(ink.left() - (111 - ink.right())) <= 2, qPrintable(where));
    QVERIFY2(std::abs(ink.top() - (74 - ink.bottom())) <= 2, qPrintable(where));

    // Laid out for itself: the same as a drawing the screen never showed.
    RyGraphicCollection other;
    MolvaneWidget fresh(1, &other);
    fresh.setText(text);
    QCOMPARE(*thumbnail, *fresh.thumbnailImage(112, 75));
}

void TestMolvaneWidget::pictureHoldsTheWholeLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wide");
    QTest::newRow("a line of the usual size") << QStringLiteral("CH4 + 2O2 => CO2 + 2H2O") << false;
    QTest::newRow("a line wider than the drawing")
        << QStringLiteral("CH4 + 2O2 => CO2 + 2H2O + ").repeated(3) + QStringLiteral("H2O")
        << true;
}

// A picture holds the whole line at its size, laid out for the picture whatever the screen last
// showed: here a view too small for the line, which draws it smaller.
void TestMolvaneWidget::pictureHoldsTheWholeLine()
{
    QFETCH(QString, text);
    QFETCH(bool, wide);

    Document document(1.0, text);
    document.collection.resize(300, 200);
    document.screen();
    RyStructureLine measured;
    measured.setText(text);
    measured.options = document.widget->options;
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter probePainter(&probe);
    const int lineWidth = measured.extent(&probePainter).width;
    probePainter.end();
    QCOMPARE(lineWidth > 619 * 2, wide);

    const std::unique_ptr<QImage> picture = document.widget->renderToImage(96, 0, true, false, true);
    QRect ink;
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            if (picture->pixel(x, y) != QColor(Qt::white).rgb())
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(ink.width() >= lineWidth * 0.9);
    QVERIFY2(QRect(1, 1, picture->width() - 2, picture->height() - 2).contains(ink),
             qPrintable(QStringLiteral("%1 %2").arg(picture->width()).arg(ink.right())));
    QCOMPARE(picture->width() > 619 * 2, wide);
}

void TestMolvaneWidget::pictureHoldsAllItsInk_data()
{
    QTest::addColumn<QString>("text");
    // Whether the picture is painted as a part round its ink, as one beyond the bound of every
    // picture is.
    QTest::addColumn<bool>("part");
    for (const bool part : {false, true}) {
        const char *how = part ? "part round its ink" : "whole";
        // The charge above the bracket and the phase below the ion reach beyond the line's boxes
        // by more than the picture's margin.
        QTest::addRow("ion with its phase, 200 pt, %s", how)
            << QStringLiteral("Cr2O72-(aq)") << part;
        QTest::addRow("reaction line, 200 pt, %s", how)
            << QStringLiteral("K2Cr2O7 + HNO3 + H3O+") << part;
        QTest::addRow("charges at an end of the line, 200 pt, %s", how)
            << QStringLiteral("ba2+(aq) + NH4+") << part;
    }
}

// A picture of a drawing in a large font holds all of its ink: cropped, it keeps its margin of
// background on every side, which it cannot where the drawing is cut at its edge. The charge
// above an ion's bracket reached past the top of the picture.
void TestMolvaneWidget::pictureHoldsAllItsInk()
{
    QFETCH(QString, text);
    QFETCH(bool, part);

    Document document(1.0, text);
    document.widget->options.Font.setPointSize(200);
    document.screen();
    constexpr int margin = 5;
    RyPictureBound bound = pictureBound;
    if (part) {
        const std::unique_ptr<QImage> whole =
            document.widget->renderToImage(96, margin, true, false, true);
        bound.pixels = qint64(whole->width()) * whole->height() / 4;
    }
    RyPictureMade made;
    const std::unique_ptr<QImage> picture =
        document.widget->renderToImage(96, margin, true, true, true, &made, bound);
    QVERIFY(picture && picture->width() > 4 * margin && picture->height() > 4 * margin);
    QCOMPARE(made.reduced(), part);
    const QRect edgeInk = inkWithinMargin(*picture, margin);
    QVERIFY2(edgeInk.isEmpty(),
             qPrintable(QStringLiteral("picture %1x%2, ink at its edge %3,%4 %5x%6")
                            .arg(picture->width())
                            .arg(picture->height())
                            .arg(edgeInk.x())
                            .arg(edgeInk.y())
                            .arg(edgeInk.width())
                            .arg(edgeInk.height())));
}

void TestMolvaneWidget::drawingHoldsItsLineAtItsSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("points");
    // The charge at the end of the line came to the drawing's right edge.
    QTest::newRow("three species, 200 pt") << QStringLiteral("Na+ + Cl- => NaCl") << 200;
    // The line was drawn smaller than its size to fit the drawing. At 200 pt, the 12 pt drawing
    // enlarged, its picture is larger than a picture may be.
    QTest::newRow("seven species, 100 pt")
        << QStringLiteral("Na+ + Cl- + Ag+ + NO3- => AgCl + Na+ + NO3-") << 100;
}

// A drawing is large enough for its whole line at the line's own size, with half the picture
// margin of 20 units free round all of its ink. The line is centred by its measured width, and
// its drawing reaches a Spacing further right after each formula but the last.
void TestMolvaneWidget::drawingHoldsItsLineAtItsSize()
{
    QFETCH(QString, text);
    QFETCH(int, points);

    Document document(1.0, text);
    document.widget->options.Font.setPointSize(points);
    document.screen();
    const std::unique_ptr<QImage> picture =
        document.widget->renderToImage(screenDpi(), 0, true, false, true);
    const QRect ink = contentBounds(*picture, 0xFFFFFFFFu, 0xFFFFFFFFu);
    QVERIFY(!ink.isEmpty());

    // The same line drawn in a target with room to spare, at its own size.
    RyStructureLine alone;
    alone.setText(text);
    alone.options = document.widget->options;
    QImage spare(picture->width() * 2, picture->height() * 2, QImage::Format_ARGB32_Premultiplied);
    spare.fill(0xFFFFFFFFu);
    {
        QPainter painter(&spare);
        painter.setRenderHint(QPainter::Antialiasing, true);
        alone.draw(&painter, spare.rect(), false, false);
    }
    const QRect aloneInk = contentBounds(spare, 0xFFFFFFFFu, 0xFFFFFFFFu);
    QVERIFY2(std::abs(ink.width() - aloneInk.width()) <= 1
                 && std::abs(ink.height() - aloneInk.height()) <= 1,
             qPrintable(QStringLiteral("ink %1 x %2, drawn alone %3 x %4")
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(aloneInk.width())
                            .arg(aloneInk.height())));

    const QMargins room(ink.left(), ink.top(), picture->width() - 1 - ink.right(),
                        picture->height() - 1 - ink.bottom());
    QVERIFY2(std::min({room.left(), room.top(), room.right(), room.bottom()}) >= 10,
             qPrintable(QStringLiteral("room %1 %2 %3 %4")
                            .arg(room.left())
                            .arg(room.top())
                            .arg(room.right())
                            .arg(room.bottom())));
}

void TestMolvaneWidget::cleanup()
{
    MvCaches::setAll(true);
}

void TestMolvaneWidget::thumbnailAfterTyping_data()
{
    QTest::addColumn<bool>("caches");
    QTest::newRow("caches on") << true;
    QTest::newRow("caches off") << false;
}

// Typing does not make the film-strip thumbnail again at every key: it keeps the one it has
// until typing pauses, and then shows what a drawing of the typed text shows. Without the
// caches every key drops it.
void TestMolvaneWidget::thumbnailAfterTyping()
{
    QFETCH(bool, caches);
    MvCaches::setAll(caches);
    MolvaneCollection collection(nullptr);
    collection.resize(900, 700);
    auto *widget = new MolvaneWidget(1, &collection);
    collection.addGraphic(widget);
    RyLineEdit *entry = collection.entryTextBar.ui.lineEdit;
    QTest::keyClicks(entry, QStringLiteral("CH4"));
    widget->refreshThumbnail();
    const QImage methane = widget->thumbnailImage(112, 75)->copy();

    entry->clear();
    QTest::keyClicks(entry, QStringLiteral("NH3"));
    QCOMPARE(widget->thumbnailPending(), caches);
    QCOMPARE(widget->cachedThumbnail() != nullptr, caches);
    if (caches) {
        QCOMPARE(*widget->thumbnailImage(112, 75), methane);
        QTRY_VERIFY_WITH_TIMEOUT(!widget->thumbnailPending(), 60000);
    }
    const QImage typed = widget->thumbnailImage(112, 75)->copy();
    QVERIFY(typed != methane);

    RyGraphicCollection other;
    MolvaneWidget fresh(1, &other);
    fresh.setText(QStringLiteral("NH3"));
    QCOMPARE(typed, *fresh.thumbnailImage(112, 75));
    collection.deleteAllGraphics();
}

PM_TEST_MAIN(TestMolvaneWidget)
#include "tst_molvanewidget.moc"
