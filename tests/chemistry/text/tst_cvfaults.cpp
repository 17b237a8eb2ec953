/*
 * Drives the chemistry text engine with input it must survive. cvTruncate and cvScaledFont are
 * held to exact clamped values. Option factors and long lines are pushed through setText, the
 * formula text, segment building, extent and draw in turn, and need only finish with a width in
 * range. typesetEverything runs those steps for the last three tests.
 */
#include "cvnumbers.h"
#include "cvoptions.h"
#include "rychemtext.h"
#include "testmain.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>

// What documents, settings and typing can feed the engine that it must survive: factors that
// are no usable numbers, fonts of odd sizes, empty nuclide braces and very long hostile lines.
class TestCvFaults : public QObject
{
    Q_OBJECT
private slots:
    void truncation_data();
    void truncation();
    void scaledFonts_data();
    void scaledFonts();
    void hostileFactors_data();
    void hostileFactors();
    void emptyBracesInModeZero_data();
    void emptyBracesInModeZero();
    void hostileLines_data();
    void hostileLines();
};

namespace {

// Every step of the text object on one line: what a paint and the structure program ask.
CvExtent typesetEverything(const QString &text, const CvOptions &options, int mode = 0)
{
    RyChemText chem;
    chem.setElementMode(CvElementMode(mode));
    chem.setText(text, &options);
    chem.formulaText();
    // The segments built here are handed to the caller, which deletes them at once; only building
    // them without failing matters.
    QList<CvSegment *> segments;
    chem.buildSegments(segments);
    qDeleteAll(segments);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const CvExtent e = chem.extent(&painter, &options);
    const CvExtent d = chem.draw(&painter, 10, 60, &options);
    // A mismatch between the measured and the drawn extent only warns, so a hostile line still
    // passes if it survives; the draw's extent is what the tests check.
    if (e.width != d.width || e.height != d.height)
        qWarning("extent and draw differ for %s", qPrintable(text.left(40)));
    return d;
}

QString repeated(const char *unit, int length)
{
    QString s;
    const QString u = QString::fromLatin1(unit);
    // Whole units are appended until the length is reached and the tail is cut, so a unit may be
    // split: repeated("SO42-", 7) gives "SO42-SO".
    while (s.size() < length)
        s += u;
    s.truncate(length);
    return s;
}

QString letters(int length)
{
    QString s;
    // Letters cycle from a to z, so the 27th character is 'a' again.
    for (int i = 0; i < length; ++i)
        s += QChar(char16_t(u'a' + i % 26));
    return s;
}

} // namespace

void TestCvFaults::truncation_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // cvTruncate rounds toward zero, maps NaN to 0 and clamps to plus or minus 1000000, infinities
    // included.
    QTest::newRow("NaN") << std::nan("") << 0;
    QTest::newRow("toward zero") << 2.9 << 2;
    QTest::newRow("negative toward zero") << -2.9 << -2;
    QTest::newRow("huge") << 1e300 << 1000000;
    QTest::newRow("minus huge") << -1e300 << -1000000;
    QTest::newRow("inf") << HUGE_VAL << 1000000;
    QTest::newRow("minus inf") << -HUGE_VAL << -1000000;
}

void TestCvFaults::truncation()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(cvTruncate(value), expected);
}

void TestCvFaults::scaledFonts_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<bool>("pixelFont");
    QTest::addColumn<double>("expected"); // points, or pixels for a pixel-sized font
    // A 12 pt font scaled by 0.5 becomes 6 pt; zero, NaN and negative factors floor at 1 pt, and a
    // huge factor stops at 1000 pt.
    QTest::newRow("half") << 0.5 << false << 6.0;
    QTest::newRow("zero") << 0.0 << false << 1.0;
    QTest::newRow("NaN") << std::nan("") << false << 1.0;
    QTest::newRow("huge") << 1e300 << false << 1000.0;
    QTest::newRow("negative") << -2.0 << false << 1.0;
    // A pixel-sized font scales its pixel size instead, 20 px times 0.5 giving 10 px, and has its
    // own ceiling of 1333 px.
    QTest::newRow("pixel font") << 0.5 << true << 10.0;
    QTest::newRow("pixel font zero") << 0.0 << true << 1.0;
    QTest::newRow("pixel font huge") << 1e300 << true << 1333.0;
}

void TestCvFaults::scaledFonts()
{
    QFETCH(double, factor);
    QFETCH(bool, pixelFont);
    QFETCH(double, expected);
    QFont font(QStringLiteral("Times New Roman"), 12);
    if (pixelFont)
        font.setPixelSize(20);
    const QFont scaled = cvScaledFont(font, factor);
    if (pixelFont)
        QCOMPARE(double(scaled.pixelSize()), expected);
    else
        QCOMPARE(scaled.pointSizeF(), expected);
}

void TestCvFaults::hostileFactors_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("pixelFont");
    QTest::newRow("NaN") << std::nan("") << false;
    QTest::newRow("0") << 0.0 << false;
    QTest::newRow("1e300") << 1e300 << false;
    QTest::newRow("-1e300") << -1e300 << false;
    QTest::newRow("inf") << HUGE_VAL << false;
    QTest::newRow("0 with a pixel font") << 0.0 << true;
    QTest::newRow("1e300 with a pixel font") << 1e300 << true;
}

void TestCvFaults::hostileFactors()
{
    QFETCH(double, value);
    QFETCH(bool, pixelFont);
    CvOptions options;
    // All nine factors take the same value, so arrows, levels, superscripts, subscripts and phases
    // all meet it in the one line.
    for (double *f : {&options.ArrowWidth, &options.LevelArrow, &options.LevelSuper,
                      &options.LevelSub, &options.LevelPhase, &options.TextArrow,
                      &options.TextSuper, &options.TextSub, &options.TextPhase})
        *f = value;
    if (pixelFont)
        options.Font.setPixelSize(20);
    // The line holds an arrow with two quoted texts, a nuclide stack, Greek words, a charged ion
    // with a phase and a bare equilibrium arrow.
    const QString line =
        QStringLiteral("2H2 + O2 =\"heat\",\"x\"> {238,92}U + nu_ + DEH + SO42-(aq) <>");
    const CvExtent e = typesetEverything(line, options);
    QVERIFY(e.width >= 0 && e.width <= cvCoordinateLimit);
    // Thousands of arrows each held at the limit: the sums stay in range too.
    const CvExtent many = typesetEverything(repeated("<>", 4000), options);
    QVERIFY(many.width >= 0 && many.width <= cvCoordinateLimit);
}

void TestCvFaults::emptyBracesInModeZero_data()
{
    // Nuclide braces with missing numbers or no closing brace must still give a line with positive
    // height and a width that is not negative.
    QTest::addColumn<QString>("text");
    QTest::newRow("{}") << "{}";
    QTest::newRow("{,}") << "{,}";
    QTest::newRow("{") << "{";
    QTest::newRow("{,") << "{,";
    QTest::newRow("{1,}") << "{1,}U";
    QTest::newRow("{,1}") << "{,1}U";
}

void TestCvFaults::emptyBracesInModeZero()
{
    QFETCH(QString, text);
    const CvOptions options;
    const CvExtent e = typesetEverything(text, options);
    QVERIFY(e.height > 0);
    QVERIFY(e.width >= 0);
}

void TestCvFaults::hostileLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    // Each row is thousands of characters of one repeated construct; the test asks only that
    // typesetting returns a width that is not negative.
    QTest::newRow("brackets") << repeated("(", 10000) << 0;
    QTest::newRow("phase walks") << repeated("a) ", 9000) << 0;
    QTest::newRow("long arrow text") << QStringLiteral("=") + letters(10000) << 0;
    // Five thousand sevens over five thousand threes in a single nuclide stack.
    QTest::newRow("long nuclide") << QStringLiteral("{") + repeated("7", 5000) + QLatin1Char(',')
            + repeated("3", 5000) + QLatin1Char('}')
                                  << 0;
    QTest::newRow("ions") << repeated("SO42-", 10000) << 1;
    QTest::newRow("letters") << letters(10000) << 2;
    QTest::newRow("nu") << repeated("nu_", 9000) << 0;
    QTest::newRow("arrows") << repeated("=a,b>", 10000) << 0;
    QTest::newRow("quotes") << repeated("\"", 10000) << 0;
    QTest::newRow("spaces") << repeated(" ", 10000) << 0;
}

void TestCvFaults::hostileLines()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    const CvOptions options;
    const CvExtent e = typesetEverything(text, options, mode);
    QVERIFY(e.width >= 0);
}

PM_TEST_MAIN(TestCvFaults)
#include "tst_cvfaults.moc"
