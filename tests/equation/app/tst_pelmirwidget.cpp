// One equation: its start values, its layout and paint through the typeset document, the one-shot
// output flags, the key press and the empty thumbnail.

#include "pelmircollection.h"
#include "pelmirwidget.h"
#include "testsupport.h"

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
    void outputFlagsLastOnePaint();
    void keyPressReports();
    void thumbnailCellOnly();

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
    QSignalSpy reports(&equation, &RyGraphicBase::needUpdate);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    equation.keyPressEvent(&press);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(equation.entryText(), QStringLiteral("<p>k</p>"));
}

void TestPelmirWidget::thumbnailCellOnly()
{
    PelmirWidget equation(0, nullptr);
    equation.setEntryText(QStringLiteral("<p>x=1</p>"));
    QCOMPARE(equation.thumbnailImage(112, 75), nullptr);
    QImage cell(112, 75, QImage::Format_ARGB32);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    painter.translate(30, 30);
    equation.drawThumbnail(&painter, QColor(240, 255, 240), 0, 0, 112, 75);
    painter.end();
    for (const QPoint &p : {QPoint(1, 1), QPoint(56, 37), QPoint(110, 73)})
        QCOMPARE(QColor(cell.pixel(p)), QColor(240, 255, 240));
}

QTEST_MAIN(TestPelmirWidget)
#include "tst_pelmirwidget.moc"
