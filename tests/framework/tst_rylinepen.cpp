#include "rylinepen.h"

#include <QDataStream>
#include <QtTest>

#include <limits>

namespace {

double pixelsAt96(double points)
{
    return points / 72 * 96;
}

QByteArray storedLinePen(const QPen &pen, double widthPoints, const QString &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(12);
    out << pen << widthPoints << text;
    return bytes;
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
};

void TestRyLinePen::newPen()
{
    const RyLinePen linePen;
    QCOMPARE(linePen.widthPoints(), 1.0);
    QCOMPARE(linePen.pen.widthF(), 96.0 / 72.0);
    QCOMPARE(linePen.text, QStringLiteral("1pt"));
    QCOMPARE(linePen.dpi(), 96.0);
}

void TestRyLinePen::fromColor()
{
    const RyLinePen linePen{QColor(Qt::red)};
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
    QTest::newRow("space before unit fails") << "10 pt" << 0.25;
    QTest::newRow("not a number") << "abc" << 0.25;
    QTest::newRow("empty") << "" << 0.25;
    QTest::newRow("zero over zero") << "0/0" << 0.25;
    QTest::newRow("zero denominator") << "1/0pt" << 0.25;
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
    QCOMPARE(bytes, storedLinePen(original.pen, 1.5, QStringLiteral("1,5pt")));

    QDataStream in(bytes);
    in.setVersion(12);
    RyLinePen read;
    readLinePen(in, read);
    QCOMPARE(in.status(), QDataStream::Ok);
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
    QCOMPARE(linePen.widthPoints(), 10.0);
    QCOMPARE(linePen.pen.widthF(), 7.0);
    QCOMPARE(linePen.text, QStringLiteral("ten"));
}

void TestRyLinePen::readDamagedStreamLeavesPen()
{
    const QByteArray bytes = storedLinePen(QPen(Qt::red), 3, QStringLiteral("3pt"));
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

QTEST_GUILESS_MAIN(TestRyLinePen)
#include "tst_rylinepen.moc"
