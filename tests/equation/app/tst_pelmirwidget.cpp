// One equation: its start values, its layout and paint through the typeset document, the one-shot
// output flags, the key press and the film-strip thumbnail.

#include "pelmircollection.h"
#include "pelmirwidget.h"
#include "pmengine.h"
#include "ryimages.h"
#include "testmain.h"
#include "testsupport.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

class TestPelmirWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newEquation();
    void emptyEquationLayout();
    void collectionFollowsViewport_data();
    void collectionFollowsViewport();
    void roomFollowsTheInk_data();
    void roomFollowsTheInk();
    void outputFlagsLastOnePaint();
    void keyPressReports();
    void thumbnailShowsTheEquation();
    void thumbnailLeavesTheOutputFlags();
    void thumbnailFollowsChangesOnceSettled_data();
    void thumbnailFollowsChangesOnceSettled();

private:
    static QImage painted(PelmirWidget &equation, QSize size = QSize(600, 300));
};

QImage TestPelmirWidget::painted(PelmirWidget &equation, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    equation.paint(&painter, QRect());
    return image;
}

void TestPelmirWidget::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
    QSettings().setValue(QStringLiteral("Default Equation Options/TabWidth"), 33);
}

void TestPelmirWidget::newEquation()
{
    PelmirWidget equation(0, nullptr);
    QCOMPARE(equation.mode, PelmirAutoEquate);
    QVERIFY(equation.entryText().isEmpty());
    QCOMPARE(equation.margin, 10);
    QCOMPARE(equation.zoom(), 1.0);
    QCOMPARE(equation.options.TabWidth, 33);
    QCOMPARE(equation.objectName(), QStringLiteral("PelmirWidget"));
    QCOMPARE(equation.focusPolicy(), Qt::StrongFocus);
    QVERIFY(equation.undoStack());
    QVERIFY(!equation.drawBaselineMarker);
    QVERIFY(!equation.layoutForOutput);
}

void TestPelmirWidget::emptyEquationLayout()
{
    PelmirWidget equation(0, nullptr);
    painted(equation);
    const int m = equation.margin;
    QCOMPARE(equation.contentRect(), QRect(0, 0, equation.documentSize.width + 3 * m,
                                           equation.documentSize.height + 3 * m));
}

void TestPelmirWidget::collectionFollowsViewport_data()
{
    QTest::addColumn<QSize>("viewport");
    QTest::newRow("larger than the equation") << QSize(900, 700);
    QTest::newRow("smaller") << QSize(40, 30);
}

void TestPelmirWidget::collectionFollowsViewport()
{
    QFETCH(QSize, viewport);
    PelmirCollection collection(nullptr);
    QScrollArea area;
    area.setWidget(&collection);
    area.setWidgetResizable(true);
    collection.setScrollArea(&area);
    area.viewport()->setFixedSize(viewport);

    auto *equation = new PelmirWidget(0, &collection);
    equation->setEntryText(QStringLiteral("<p>x=(-b+-sr(b2-4ac))/2a</p>"));
    equation->mode = PelmirEquationText;
    collection.addGraphic(equation);
    painted(*equation);
    const int m = equation->margin;
    QCOMPARE(collection.minimumSize(),
             QSize(qMax(viewport.width(), equation->documentSize.width + m),
                   qMax(viewport.height(), equation->documentSize.height + m)));
    QCOMPARE(collection.minimumSize(), collection.maximumSize());
    area.takeWidget();
    collection.deleteAllGraphics();
}

void TestPelmirWidget::roomFollowsTheInk_data()
{
    QTest::addColumn<QString>("equation");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("grown");
    // At the entry's sizes (12 pt, written enlarged by the view zoom) every school equation's
    // ink stays well inside the margin, and nothing moves.
    QFile school(QStringLiteral(PM_TEST_DATA "/engine/school-equations.txt"));
    QVERIFY(school.open(QIODevice::ReadOnly | QIODevice::Text));
    int row = 0;
    for (const QByteArray &line : school.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            QTest::addRow("school %d", ++row) << QString::fromUtf8(line) << 18 << false;
    }
    // An italic letter's tail passes the margin at the start, and the radical's bar at the end.
    QTest::newRow("y at 400 pt") << QStringLiteral("y=(a+b)/(c+d)") << 400 << true;
    QTest::newRow("quadratic formula at 400 pt")
        << QStringLiteral("x=(-b+-sr(b2-4ac))/2a") << 400 << true;
}

// The typeset document keeps the margin, and two to its right and below; where its ink reaches
// past that, the room grows so that half a margin stays clear of all of it.
void TestPelmirWidget::roomFollowsTheInk()
{
    QFETCH(QString, equation);
    QFETCH(int, points);
    QFETCH(bool, grown);
    PelmirWidget widget(0, nullptr);
    widget.setEntryText(QStringLiteral("<p><span style=\" font-size:%1pt; "
                                       "text-decoration: underline;\">%2</span></p>")
                            .arg(points)
                            .arg(equation.toHtmlEscaped()));
    widget.mode = PelmirEquationText;
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    widget.layOutGraphic(&probe);
    const int m = widget.margin;
    const QSize size(widget.documentSize.width, widget.documentSize.height);
    if (!grown) {
        QCOMPARE(widget.documentOrigin(), QPoint(m, m));
        QCOMPARE(widget.contentRect(), QRect(QPoint(0, 0), size + QSize(3 * m, 3 * m)));
        return;
    }
    QVERIFY(widget.documentOrigin().x() > m);
    QVERIFY(widget.contentRect().width() > size.width() + 3 * m);

    // Painted as a picture paints it, the ink keeps half a margin from every edge.
    QImage picture(widget.contentRect().size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(0);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, true);
        widget.paint(&painter, widget.graphicRect());
    }
    const QRect ink = contentBounds(picture, 0u, 0u);
    QVERIFY(!ink.isEmpty());
    const QRect clear = QRect(QPoint(0, 0), picture.size()).adjusted(m / 2, m / 2, -m / 2, -m / 2);
    QVERIFY2(clear.contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4 in %5x%6")
                                                 .arg(ink.x())
                                                 .arg(ink.y())
                                                 .arg(ink.width())
                                                 .arg(ink.height())
                                                 .arg(picture.width())
                                                 .arg(picture.height())));
}

void TestPelmirWidget::outputFlagsLastOnePaint()
{
    PelmirWidget equation(0, nullptr);
    // An underlined stretch is an equation, in the enlarged entry size the entry edit writes.
    equation.setEntryText(
        QStringLiteral("<p><span style=\" font-size:18pt; text-decoration: underline;\">y=x/2</span></p>"));
    equation.mode = PelmirEquationText;
    painted(equation);
    const int screenHeight = equation.documentSize.height;

    // At output size the view zoom does not enlarge the equation, and the marker is drawn.
    equation.layoutForOutput = true;
    equation.drawBaselineMarker = true;
    const QImage output = painted(equation);
    QVERIFY(!equation.layoutForOutput);
    QVERIFY(!equation.drawBaselineMarker);
    QVERIFY2(equation.documentSize.height < screenHeight,
             qPrintable(QStringLiteral("%1 against %2").arg(equation.documentSize.height).arg(screenHeight)));
    bool marker = false;
    for (int y = 0; y < output.height() && !marker; ++y) {
        for (int x = 0; x < output.width() && !marker; ++x)
            marker = output.pixel(x, y) == qRgb(255, 255, 254);
    }
    QVERIFY(marker);

    const QImage screen = painted(equation);
    QCOMPARE(equation.documentSize.height, screenHeight);
    bool again = false;
    for (int y = 0; y < screen.height() && !again; ++y) {
        for (int x = 0; x < screen.width() && !again; ++x)
            again = screen.pixel(x, y) == qRgb(255, 255, 254);
    }
    QVERIFY(!again);
}

void TestPelmirWidget::keyPressReports()
{
    PelmirWidget equation(0, nullptr);
    equation.setEntryText(QStringLiteral("<p>k</p>"));
    const QImage *thumbnail = equation.thumbnailImage(112, 75);
    QSignalSpy reports(&equation, &RyGraphicBase::needUpdate);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    equation.keyPressEvent(&press);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(equation.entryText(), QStringLiteral("<p>k</p>"));
    // Nothing changed: the thumbnail is not made again.
    QCOMPARE(equation.cachedThumbnail(), thumbnail);
}

namespace {

// Pixels dark enough to be ink of black text, whatever the cell's fill.
int inkIn(const QImage &image, const QRect &area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            ink += c.alpha() > 128 && c.lightness() < 100;
        }
    }
    return ink;
}

QImage thumbnailOf(const QString &html, PelmirMode mode)
{
    PelmirWidget equation(0, nullptr);
    equation.setEntryText(html);
    equation.mode = mode;
    const QImage *thumbnail = equation.thumbnailImage(112, 75);
    return thumbnail ? *thumbnail : QImage();
}

} // namespace

// The strip's cell shows the typeset equation on the cell's fill, and only inside the cell.
void TestPelmirWidget::thumbnailShowsTheEquation()
{
    PelmirWidget equation(0, nullptr);
    equation.setEntryText(QStringLiteral("<p>x=(-b+-sr(b2-4ac))/2a</p>"));
    const QImage *thumbnail = equation.thumbnailImage(112, 75);
    QVERIFY(thumbnail);
    QCOMPARE(thumbnail->size(), QSize(112, 75));
    QVERIFY(inkIn(*thumbnail, thumbnail->rect()) > 50);
    QCOMPARE(equation.thumbnailImage(56, 40), thumbnail); // kept until the equation changes

    QImage cells(3 * 112, 75, QImage::Format_ARGB32);
    cells.fill(Qt::white);
    QPainter painter(&cells);
    painter.translate(30, 30); // drawThumbnail starts from no transform
    equation.drawThumbnail(&painter, QColor(240, 255, 240), 112, 0, 112, 75);
    painter.end();
    QVERIFY(inkIn(cells, QRect(112, 0, 112, 75)) > 50);
    QCOMPARE(inkIn(cells, QRect(0, 0, 112, 75)) + inkIn(cells, QRect(224, 0, 112, 75)), 0);
    QCOMPARE(QColor(cells.pixel(113, 1)), QColor(240, 255, 240));

    // An empty equation's cell is the fill alone.
    PelmirWidget empty(0, nullptr);
    const QImage *blank = empty.thumbnailImage(112, 75);
    QVERIFY(blank);
    QCOMPARE(inkIn(*blank, blank->rect()), 0);
}

// A copy or hand-back sets its flags just before its own paint; a thumbnail made in between
// neither uses them up nor draws the baseline marker.
void TestPelmirWidget::thumbnailLeavesTheOutputFlags()
{
    PelmirWidget equation(0, nullptr);
    equation.setEntryText(QStringLiteral("<p>y=2</p>"));
    equation.layoutForOutput = true;
    equation.drawBaselineMarker = true;
    const QImage *thumbnail = equation.thumbnailImage(112, 75);
    QVERIFY(thumbnail);
    QVERIFY(equation.layoutForOutput);
    QVERIFY(equation.drawBaselineMarker);
    for (int y = 0; y < thumbnail->height(); ++y) {
        for (int x = 0; x < thumbnail->width(); ++x)
            QVERIFY(thumbnail->pixel(x, y) != qRgb(255, 255, 254));
    }
}

void TestPelmirWidget::thumbnailFollowsChangesOnceSettled_data()
{
    QTest::addColumn<bool>("caches");
    QTest::newRow("caches on: made once typing pauses") << true;
    QTest::newRow("caches off: made again at once") << false;
}

// A typed change keeps the thumbnail the strip shows until the change settles; then the thumbnail
// shows exactly what a fresh equation of the typed text shows.
void TestPelmirWidget::thumbnailFollowsChangesOnceSettled()
{
    QFETCH(bool, caches);
    PmCaches::current().thumbnails = caches;
    PelmirWidget equation(0, nullptr);
    equation.setEntryText(QStringLiteral("<p>a+b</p>"));
    const QImage before = *equation.thumbnailImage(112, 75);
    const QImage *kept = equation.cachedThumbnail();

    QSignalSpy reports(&equation, &RyGraphicBase::needUpdate);
    const QString typed = QStringLiteral("<p>a+b=c</p>");
    equation.setEntryText(typed);
    equation.showChange();
    QCOMPARE(reports.size(), 1); // the view repaints at once
    QCOMPARE(equation.thumbnailPending(), caches);
    if (caches) {
        QCOMPARE(equation.cachedThumbnail(), kept);
        QCOMPARE(*equation.thumbnailImage(112, 75), before);
        equation.refreshThumbnail(); // what the pause does
        QVERIFY(!equation.thumbnailPending());
    }
    QVERIFY(!equation.cachedThumbnail());
    const QImage after = *equation.thumbnailImage(112, 75);
    QVERIFY(after != before);
    QCOMPARE(after, thumbnailOf(typed, equation.mode));
    PmCaches::current().thumbnails = true;
}

PM_TEST_MAIN(TestPelmirWidget)
#include "tst_pelmirwidget.moc"
