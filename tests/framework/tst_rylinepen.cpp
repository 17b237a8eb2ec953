/*
 * Checks RyLinePen, which keeps a QPen together with a width in points and the text that width was
 * typed as, at 96 dpi. The constructors and setters (from text, from points, from a whole number
 * of points, assignPen) set the pen width in pixels from the points. writeLinePen and readLinePen
 * move the three through a QDataStream as Qt's own pen record followed by the width and the text.
 * The reader tests build streams by hand with the helpers in the anonymous namespace. They check
 * that cut-off or corrupt records are refused with the pen left as new, that undrawable values are
 * replaced, and that the kinds of pen Qt writes come back as Qt's own reader gives them.
 */
#include "rylinepen.h"
#include "testmain.h"

#include <QDataStream>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The pen width in pixels for a width in points at 96 dpi: 3 points give 4 pixels, and 1 point
// gives 96 / 72.
double pixelsAt96(double points)
{
    return points / 72 * 96;
}

// Writes the record a line pen takes in a stream (the pen through Qt's own writer, then the width
// in points, then the text) at a chosen stream version. Tests can compare writeLinePen's bytes
// against it or feed readLinePen with it.
QByteArray storedLinePen(const QPen &pen, double widthPoints, const QString &text,
                         int version = 12)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(version);
    out << pen << widthPoints << text;
    return bytes;
}

// The stored pen up to the dash-pattern count, at stream version 12: style word, cosmetic flag,
// width, a solid black brush with its transform, the miter limit.
QByteArray penHead(quint16 styles, double width)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(12);
    out << styles << false << width << quint8(Qt::SolidPattern) << QColor(Qt::black)
        << QTransform() << 2.0;
    return bytes;
}

// Appends the dash count, the dashes given, the pen's last field 0.0, a width of 1 point and the
// text "1pt" to a penHead. The count need not match the dashes written, which lets rows store
// impossible counts.
QByteArray withTail(QByteArray head, quint32 dashCount, const QVector<double> &dashes)
{
    QDataStream out(&head, QIODevice::Append);
    out.setVersion(12);
    out << dashCount;
    for (double d : dashes)
        out << d;
    out << 0.0 << 1.0 << QStringLiteral("1pt");
    return head;
}

} // namespace

class TestRyLinePen : public QObject
{
    Q_OBJECT

private slots:
    void newPen();
    void fromColor();
    void fromStyle();
    void fromPenKeepsExactWidth();
    void assignPenRoundsToQuarterPoints();
    void assignment();
    void setFromText_data();
    void setFromText();
    void setWidthPoints_data();
    void setWidthPoints();
    void streamRoundTrip();
    void readClampsWidth_data();
    void readClampsWidth();
    void readKeepsStoredValuesInRange();
    void readDamagedStreamLeavesPen();
    void readsQtPenForm_data();
    void readsQtPenForm();
    void refusesDamagedTexture();
    void refusesCorruptData_data();
    void refusesCorruptData();
    void replacesUnusableValues();
};

void TestRyLinePen::newPen()
{
    const RyLinePen linePen;
    QCOMPARE(linePen.widthPoints(), 1.0);
    // 1 point at 96 dpi is 96 / 72 pixels.
    QCOMPARE(linePen.pen.widthF(), 96.0 / 72.0);
    QCOMPARE(linePen.text, QStringLiteral("1pt"));
    QCOMPARE(linePen.dpi(), 96.0);
}

void TestRyLinePen::fromColor()
{
    const RyLinePen linePen{QColor(Qt::red)};
    // A line pen made from a colour, or from a style below, is 1 pixel wide, which is 0.75 points
    // at 96 dpi.
    QCOMPARE(linePen.widthPoints(), 0.75);
    QCOMPARE(linePen.text, QStringLiteral("0.75pt"));
    QCOMPARE(linePen.pen.color(), QColor(Qt::red));
    QCOMPARE(linePen.pen.widthF(), 1.0);
}

void TestRyLinePen::fromStyle()
{
    const RyLinePen linePen{Qt::DashLine};
    QCOMPARE(linePen.pen.style(), Qt::DashLine);
    QCOMPARE(linePen.widthPoints(), 0.75);
    QCOMPARE(linePen.text, QStringLiteral("0.75pt"));
}

void TestRyLinePen::fromPenKeepsExactWidth()
{
    QPen pen(Qt::blue);
    pen.setWidthF(1.1);
    const RyLinePen linePen{pen};
    // Made from a QPen, the width is converted exactly: 1.1 px * 72 / 96 = 0.825 pt, with the text
    // to match.
    QCOMPARE(linePen.widthPoints(), 1.1 * 72 / 96);
    QCOMPARE(linePen.text, QStringLiteral("0.825pt"));
    QCOMPARE(linePen.pen.widthF(), 1.1);
}

void TestRyLinePen::assignPenRoundsToQuarterPoints()
{
    RyLinePen linePen;
    QPen pen(Qt::green);
    pen.setWidthF(1.1);
    linePen.assignPen(pen);
    // assignPen rounds the points to a quarter: 1.1 px is 0.825 pt, kept as 0.75, while the pen
    // itself keeps its 1.1 px width and colour.
    QCOMPARE(linePen.widthPoints(), 0.75);
    QCOMPARE(linePen.text, QStringLiteral("0.75pt"));
    QCOMPARE(linePen.pen.widthF(), 1.1);
    QCOMPARE(linePen.pen.color(), QColor(Qt::green));

    pen.setWidthF(4); // 3 points exactly
    linePen.assignPen(pen);
    QCOMPARE(linePen.widthPoints(), 3.0);
    QCOMPARE(linePen.text, QStringLiteral("3pt"));
}

void TestRyLinePen::assignment()
{
    RyLinePen source;
    source.pen.setColor(Qt::red);
    source.setWidthPoints(2.5);
    RyLinePen target;
    target = source;
    QCOMPARE(target.widthPoints(), 2.5);
    QCOMPARE(target.text, QStringLiteral("2.5pt"));
    QCOMPARE(target.pen, source.pen);
    QCOMPARE(target.dpi(), 96.0);
}

void TestRyLinePen::setFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");

    QTest::newRow("points") << "2pt" << 2.0;
    QTest::newRow("no unit is points") << "3" << 3.0;
    QTest::newRow("comma") << "1,5pt" << 1.5;
    QTest::newRow("millimetres") << "2mm" << 200 / 35.2777777777;
    QTest::newRow("zero") << "0pt" << 0.0;
    // A space before the unit makes the text unreadable. Unreadable, empty and division-by-zero
    // texts fall back to 0.25 points, while the text is stored exactly as typed.
    QTest::newRow("space before unit fails") << "10 pt" << 0.25;
    QTest::newRow("not a number") << "abc" << 0.25;
    QTest::newRow("empty") << "" << 0.25;
    QTest::newRow("zero over zero") << "0/0" << 0.25;
    QTest::newRow("zero denominator") << "1/0pt" << 0.25;
    // -3 clamps to zero, but -1/0 is infinite and takes the 0.25 fallback like 0/0, so a
    // non-finite result counts as unreadable rather than being clamped.
    QTest::newRow("negative clamps to zero") << "-3pt" << 0.0;
    QTest::newRow("negative infinity") << "-1/0" << 0.25;
}

void TestRyLinePen::setFromText()
{
    QFETCH(QString, text);
    QFETCH(double, points);
    RyLinePen linePen;
    linePen.setFromText(text);
    QCOMPARE(linePen.widthPoints(), points);
    // The pen width follows the points at 96 dpi in every row, the fallback rows included.
    QCOMPARE(linePen.pen.widthF(), pixelsAt96(points));
    QCOMPARE(linePen.text, text);
}

void TestRyLinePen::setWidthPoints_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("text");

    QTest::newRow("fraction") << 2.5 << 2.5 << "2.5pt";
    QTest::newRow("zero") << 0.0 << 0.0 << "0pt";
    // setWidthPoints maps negative, NaN and infinite values to 0 and rewrites the text to "0pt".
    // There is no 0.25 fallback here, unlike setFromText.
    QTest::newRow("negative") << -1.0 << 0.0 << "0pt";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0 << "0pt";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0 << "0pt";
}

void TestRyLinePen::setWidthPoints()
{
    QFETCH(double, value);
    QFETCH(double, points);
    QFETCH(QString, text);
    RyLinePen linePen;
    linePen.setWidthPoints(value);
    QCOMPARE(linePen.widthPoints(), points);
    QCOMPARE(linePen.pen.widthF(), pixelsAt96(points));
    QCOMPARE(linePen.text, text);

    // The whole-number setter overrides whatever the row set: 3 points give 4 pixels.
    linePen.setWidthPointsInt(3);
    QCOMPARE(linePen.widthPoints(), 3.0);
    QCOMPARE(linePen.pen.widthF(), 4.0);
    QCOMPARE(linePen.text, QStringLiteral("3pt"));
}

void TestRyLinePen::streamRoundTrip()
{
    RyLinePen original;
    original.pen.setColor(QColor(10, 20, 30));
    original.pen.setStyle(Qt::DotLine);
    original.setFromText(QStringLiteral("1,5pt"));

    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(12);
        writeLinePen(out, original);
    }
    // writeLinePen's bytes are exactly Qt's pen record followed by the width and the text at the
    // same version, so readLinePen can be checked against Qt's reader.
    QCOMPARE(bytes, storedLinePen(original.pen, 1.5, QStringLiteral("1,5pt")));

    QDataStream in(bytes);
    in.setVersion(12);
    RyLinePen read;
    readLinePen(in, read);
    QCOMPARE(in.status(), QDataStream::Ok);
    // atEnd shows the reader takes the whole record and no more.
    QVERIFY(in.atEnd());
    QCOMPARE(read.pen, original.pen);
    QCOMPARE(read.widthPoints(), 1.5);
    QCOMPARE(read.text, QStringLiteral("1,5pt"));
}

void TestRyLinePen::readClampsWidth_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("points");
    QTest::addColumn<QString>("text");

    // A stored width above 25 points is cut to 25, and negative, NaN and infinite ones become 0.
    // In each case the text is rewritten and the pen width recomputed at 96 dpi, while the stored
    // colour is kept.
    QTest::newRow("too wide") << 30.0 << 25.0 << "25pt";
    QTest::newRow("negative") << -1.0 << 0.0 << "0pt";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 0.0 << "0pt";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0 << "0pt";
}

void TestRyLinePen::readClampsWidth()
{
    QFETCH(double, stored);
    QFETCH(double, points);
    QFETCH(QString, text);
    QDataStream in(storedLinePen(QPen(Qt::red), stored, QStringLiteral("stored")));
    in.setVersion(12);
    RyLinePen linePen;
    readLinePen(in, linePen);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(linePen.widthPoints(), points);
    QCOMPARE(linePen.pen.widthF(), pixelsAt96(points));
    QCOMPARE(linePen.text, text);
    QCOMPARE(linePen.pen.color(), QColor(Qt::red));
}

void TestRyLinePen::readKeepsStoredValuesInRange()
{
    QPen pen(Qt::blue);
    pen.setWidthF(7);
    QDataStream in(storedLinePen(pen, 10, QStringLiteral("ten")));
    in.setVersion(12);
    RyLinePen linePen;
    readLinePen(in, linePen);
    // An in-range width is taken as stored, and the pen width and text are not brought in line
    // with it: 10 points sit beside a 7-pixel pen and the text "ten".
    QCOMPARE(linePen.widthPoints(), 10.0);
    QCOMPARE(linePen.pen.widthF(), 7.0);
    QCOMPARE(linePen.text, QStringLiteral("ten"));
}

void TestRyLinePen::readDamagedStreamLeavesPen()
{
    const QByteArray bytes = storedLinePen(QPen(Qt::red), 3, QStringLiteral("3pt"));
    // Each cut of the record, from no bytes up to one short of the whole, must fail the stream and
    // leave the pen, width and text as new, so nothing is assigned from a partial read.
    for (int size = 0; size < bytes.size(); ++size) {
        QDataStream in(bytes.left(size));
        in.setVersion(12);
        RyLinePen linePen;
        readLinePen(in, linePen);
        QVERIFY(in.status() != QDataStream::Ok);
        QCOMPARE(linePen.widthPoints(), 1.0);
        QCOMPARE(linePen.text, QStringLiteral("1pt"));
        QCOMPARE(linePen.pen, RyLinePen().pen);
    }
}

void TestRyLinePen::readsQtPenForm_data()
{
    QTest::addColumn<QPen>("pen");
    QTest::addColumn<int>("version");

    QPen custom(Qt::darkGreen);
    custom.setDashPattern({3, 1, 0.5, 1});
    custom.setDashOffset(2);
    QPen capped(QBrush(Qt::red), 3, Qt::DashDotLine, Qt::RoundCap, Qt::BevelJoin);
    capped.setMiterLimit(4);
    capped.setCosmetic(true);
    QLinearGradient linear(0, 0, 10, 5);
    linear.setColorAt(0, Qt::red);
    linear.setColorAt(1, Qt::blue);
    linear.setSpread(QGradient::ReflectSpread);
    QRadialGradient radial(QPointF(1, 2), 5, QPointF(2, 2));
    radial.setColorAt(0.5, Qt::yellow);
    QConicalGradient conical(QPointF(3, 4), 45);
    conical.setColorAt(0.25, Qt::cyan);
    QBrush patterned(Qt::magenta, Qt::Dense4Pattern);
    patterned.setTransform(QTransform::fromScale(2, 3));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QBrush texture(image);
    texture.setTransform(QTransform::fromScale(2, 3));

    // Each pen below is written at three stream versions: 12, Qt_5_15 and Qt_4_0. The reader has
    // to follow Qt's layout at each of them.
    const QList<int> versions = {12, QDataStream::Qt_5_15, QDataStream::Qt_4_0};
    for (int version : versions) {
        const QByteArray v = "v" + QByteArray::number(version) + ' ';
        QTest::newRow(v + "default") << QPen() << version;
        QTest::newRow(v + "colour") << QPen(QColor(10, 20, 30, 40)) << version;
        QTest::newRow(v + "no pen") << QPen(Qt::NoPen) << version;
        QTest::newRow(v + "dash style") << QPen(QBrush(Qt::blue), 2.5, Qt::DashLine) << version;
        QTest::newRow(v + "custom dashes") << custom << version;
        QTest::newRow(v + "caps and joins") << capped << version;
        QTest::newRow(v + "linear gradient") << QPen(QBrush(linear), 2) << version;
        QTest::newRow(v + "radial gradient") << QPen(QBrush(radial), 2) << version;
        QTest::newRow(v + "conical gradient") << QPen(QBrush(conical), 2) << version;
        QTest::newRow(v + "patterned brush") << QPen(patterned, 1.5) << version;
        QTest::newRow(v + "texture") << QPen(texture, 2) << version;
    }
}

// Pens of every kind Qt writes come back as Qt's own reader gives them, and the fields after
// the pen stay aligned. Gradients and textures, which nothing here draws, come back as a solid
// brush of the stored colour.
void TestRyLinePen::readsQtPenForm()
{
    QFETCH(QPen, pen);
    QFETCH(int, version);
    // The same bytes go to Qt's own operator>> and to readLinePen, and the two results must agree.
    const QByteArray bytes = storedLinePen(pen, 2, QStringLiteral("2pt"), version);

    QDataStream qtIn(bytes);
    qtIn.setVersion(version);
    QPen qtPen;
    qtIn >> qtPen;

    QDataStream in(bytes);
    in.setVersion(version);
    RyLinePen linePen;
    readLinePen(in, linePen);
    const Qt::BrushStyle style = pen.brush().style();
    // Qt's reader keeps textures and gradients, so its pen is reduced to a solid brush of the
    // stored colour before comparing.
    if (style == Qt::TexturePattern || pen.brush().gradient())
        qtPen.setBrush(QBrush(pen.brush().color()));
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(linePen.pen, qtPen);
    // QPen equality is checked alongside the brush on its own, so a difference in the brush shows
    // up by itself.
    QCOMPARE(linePen.pen.brush(), qtPen.brush());
    QCOMPARE(linePen.widthPoints(), 2.0);
    QCOMPARE(linePen.text, QStringLiteral("2pt"));
}

// A texture is skipped by its image's chunk lengths, never decoded: one that is no whole image
// leaves no place to go on from.
void TestRyLinePen::refusesDamagedTexture()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // From version 17 on Qt stores the image itself, so no pixmap (and no display) is needed.
    const int version = QDataStream::Qt_5_15;
    QByteArray bytes = storedLinePen(QPen(QBrush(image), 2), 2, QStringLiteral("2pt"), version);
    // Finds the PNG signature of the stored image and changes its second byte, so what follows is
    // no whole image.
    const int png = bytes.indexOf("\x89PNG");
    QVERIFY(png > 0);
    bytes[png + 1] = 'Q';
    QDataStream in(bytes);
    in.setVersion(version);
    RyLinePen linePen;
    readLinePen(in, linePen);
    // The reader marks the stream corrupt and leaves the pen as new.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QCOMPARE(linePen.widthPoints(), 1.0);
    QCOMPARE(linePen.pen, RyLinePen().pen);
}

void TestRyLinePen::refusesCorruptData_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // A dash count of 0xFFFFFFFF with no dashes after it.
    QTest::newRow("dash count") << withTail(penHead(Qt::CustomDashLine, 1), 0xFFFFFFFFu, {});

    QByteArray gradient;
    QDataStream out(&gradient, QIODevice::WriteOnly);
    out.setVersion(12);
    // A linear gradient brush whose stop count, 0x7FFFFFFF, is far beyond the one stop that
    // follows.
    out << quint16(Qt::SolidLine) << false << 1.0 << quint8(Qt::LinearGradientPattern)
        << QColor(Qt::black) << qint32(0) << qint32(0) << qint32(0) << qint32(0)
        << quint32(0x7FFFFFFF) << 0.5 << QColor(Qt::red);
    QTest::newRow("gradient stop count") << gradient;

    QByteArray colour;
    QDataStream colourOut(&colour, QIODevice::WriteOnly);
    colourOut.setVersion(12);
    // A solid brush whose colour spec byte lies outside the enum, followed by an otherwise
    // ordinary tail.
    colourOut << quint16(Qt::SolidLine) << false << 1.0 << quint8(Qt::SolidPattern) << qint8(-106)
              << quint16(0xFFFF) << quint16(0) << quint16(0) << quint16(0) << quint16(0)
              << QTransform() << 2.0 << quint32(0) << 0.0 << 1.0 << QStringLiteral("1pt");
    QTest::newRow("colour spec outside the enum") << colour;

    // What no pen of Qt's can hold: an unknown style, a width below zero or not finite.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("style outside the enum") << withTail(penHead(0x0F, 1), 0, {});
    QTest::newRow("NaN width") << withTail(penHead(Qt::SolidLine, nan), 0, {});
    QTest::newRow("negative width") << withTail(penHead(Qt::SolidLine, -4), 0, {});

    QByteArray brush;
    QDataStream brushOut(&brush, QIODevice::WriteOnly);
    brushOut.setVersion(12);
    // Brush style 20, followed by an otherwise ordinary record.
    brushOut << quint16(Qt::SolidLine) << false << 1.0 << quint8(20) << QColor(Qt::black)
             << QTransform() << 2.0 << quint32(0) << 0.0 << 1.0 << QStringLiteral("1pt");
    QTest::newRow("brush style outside the enum") << brush;
}

void TestRyLinePen::refusesCorruptData()
{
    QFETCH(QByteArray, bytes);
    QDataStream in(bytes);
    in.setVersion(12);
    RyLinePen linePen;
    readLinePen(in, linePen);
    // Each row must end as ReadCorruptData, not as a short read, with the pen left as new.
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QCOMPARE(linePen.pen, RyLinePen().pen);
}

void TestRyLinePen::replacesUnusableValues()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char *name;
        QByteArray bytes;
        Qt::PenStyle style;
    };
    // Dashes no pen can draw (an odd count, a zero, a NaN) are not corrupt data. The record is
    // read to its end, the style drops to a solid line, and the width stays finite with 1 point.
    // Usable dashes keep the custom style.
    const Case cases[] = {
        {"odd dash count", withTail(penHead(Qt::CustomDashLine, 1), 3, {1, 2, 3}), Qt::SolidLine},
        {"zero dash", withTail(penHead(Qt::CustomDashLine, 1), 2, {0, 2}), Qt::SolidLine},
        {"NaN dash", withTail(penHead(Qt::CustomDashLine, 1), 2, {nan, 2}), Qt::SolidLine},
        {"usable dashes", withTail(penHead(Qt::CustomDashLine, 1), 2, {1, 2}), Qt::CustomDashLine},
    };
    for (const Case &c : cases) {
        QDataStream in(c.bytes);
        in.setVersion(12);
        RyLinePen linePen;
        readLinePen(in, linePen);
        QVERIFY2(in.status() == QDataStream::Ok, c.name);
        QVERIFY2(in.atEnd(), c.name);
        QVERIFY2(linePen.pen.style() == c.style, c.name);
        QVERIFY2(std::isfinite(linePen.pen.widthF()) && linePen.pen.widthF() >= 0, c.name);
        QVERIFY2(linePen.widthPoints() == 1.0, c.name);
    }
}

PM_TEST_GUILESS_MAIN(TestRyLinePen)
#include "tst_rylinepen.moc"
