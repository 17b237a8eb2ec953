// The text engine's caches change nothing that is drawn: every line of the school corpus and a
// few lines that reach every level, typeset with the caches on and off under several option
// sets, gives the same image, the same recorded texts and lines, the same extent and leaves the
// painter with the same font and pen; so does a line far wider than its image, partly shown,
// under a scaling and a turning transform.
#include "cvcaches.h"
#include "rychemtext.h"
#include "testmain.h"

#include "paintrecorder.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>

class TestCvCaches : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void corpusDrawsTheSame_data();
    void corpusDrawsTheSame();
    void partlyShownLineDrawsTheSame_data();
    void partlyShownLineDrawsTheSame();
};

namespace {

QStringList lines()
{
    QStringList texts;
    QFile corpus(QStringLiteral(PM_TEST_DATA "/chemistry/school-chemistry.txt"));
    if (corpus.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray &line : corpus.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                texts << QString::fromUtf8(line);
        }
    }
    // Every level: Greek words, nuclide stacks, arrows with texts, phases, quotes, charges.
    texts << QStringLiteral("hnu_ + DEH + nu => {238,92}U + {1,0}n")
          << QStringLiteral("co32-(aq) <heat,cat> \"hot\" [Cu(NH3)4]2+ + Fe(SCN)2+")
          << QStringLiteral("A=x,y>B + C<>D + \U0001F9EA + Cl-x");
    return texts;
}

using Options = std::function<void(CvOptions &)>;

void addOptionRows()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<Options>("options");
    QTest::newRow("defaults") << 0 << Options([](CvOptions &) {});
    QTest::newRow("structure mode, arrow style 0")
        << 1 << Options([](CvOptions &o) { o.EquilibriumArrow = 0; });
    QTest::newRow("upright phases, texts above, 20 pt")
        << 0 << Options([](CvOptions &o) {
               o.ItalicPhase = false;
               o.ArrowTextLayout = 2;
               o.Font.setPointSize(20);
           });
    QTest::newRow("pixel font, red, style 3")
        << 2 << Options([](CvOptions &o) {
               o.Font.setPixelSize(11);
               o.FontColor = Qt::red;
               o.EquilibriumArrow = 3;
               o.TextSub = 0.8;
               o.LevelSuper = 0.3;
           });
}

QStringList recordedTexts(const PaintRecorder &recorder)
{
    QStringList texts;
    for (const PaintRecorder::Text &t : recorder.texts()) {
        texts << QStringLiteral("%1 at %2,%3 %4 %5")
                     .arg(t.text)
                     .arg(t.at.x())
                     .arg(t.at.y())
                     .arg(t.font.toString(), t.color.name());
    }
    return texts;
}

struct Drawing
{
    QImage image;
    QStringList texts; // as recorded
    QList<QLineF> lines;
    CvExtent extent;
    QFont font;
    QPen pen;
};

// The line typeset with the caches as they stand and drawn onto an image (at x from the left,
// under transform) and onto a recorder.
Drawing draw(const QString &text, int mode, const CvOptions &options, int x = 10,
             const QTransform &transform = QTransform(), QSize size = QSize(1400, 160))
{
    Drawing d;
    RyChemText chem;
    chem.setElementMode(CvElementMode(mode));
    chem.setText(text, &options);
    d.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    d.image.fill(Qt::white);
    QPainter painter(&d.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(transform);
    d.extent = chem.extent(&painter, &options);
    chem.draw(&painter, x, 100, &options);
    d.font = painter.font();
    d.pen = painter.pen();
    painter.end();
    PaintRecorder recorder;
    QPainter recording(&recorder);
    chem.draw(&recording, x, 100, &options);
    d.texts = recordedTexts(recorder);
    d.lines = recorder.lines();
    return d;
}

void compare(const Drawing &on, const Drawing &off, const QString &text)
{
    QVERIFY2(on.image == off.image, qPrintable(text));
    QCOMPARE(on.texts, off.texts);
    QCOMPARE(on.lines, off.lines);
    QCOMPARE(on.extent.width, off.extent.width);
    QCOMPARE(on.extent.height, off.extent.height);
    QCOMPARE(on.extent.descent, off.extent.descent);
    QCOMPARE(on.font, off.font);
    QCOMPARE(on.pen, off.pen);
}

} // namespace

Q_DECLARE_METATYPE(Options)

void TestCvCaches::cleanup()
{
    CvCaches::setAll(true);
}

void TestCvCaches::corpusDrawsTheSame_data()
{
    addOptionRows();
}

void TestCvCaches::corpusDrawsTheSame()
{
    QFETCH(int, mode);
    QFETCH(Options, options);
    CvOptions o;
    options(o);
    for (const QString &text : lines()) {
        CvCaches::setAll(false);
        const Drawing off = draw(text, mode, o);
        CvCaches::setAll(true);
        // Twice: the second asks the kept metrics.
        draw(text, mode, o);
        const Drawing on = draw(text, mode, o);
        compare(on, off, text);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestCvCaches::partlyShownLineDrawsTheSame_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<QTransform>("transform");
    QTest::newRow("cut on the right") << 10 << QTransform();
    QTest::newRow("cut on both sides") << -3000 << QTransform();
    QTest::newRow("scaled down") << -9000 << QTransform::fromScale(0.25, 0.5);
    QTest::newRow("turned") << -200 << QTransform().rotate(7).scale(1.5, 1.5);
}

// Tokens wholly outside the image are not drawn, and what the image shows stays the same.
void TestCvCaches::partlyShownLineDrawsTheSame()
{
    QFETCH(int, x);
    QFETCH(QTransform, transform);
    const QString text = QStringLiteral("2H2 + O2 => 2H2O(l) + co32-(aq) + nu_ ").repeated(60);
    const CvOptions options;
    CvCaches::setAll(false);
    const Drawing off = draw(text, 1, options, x, transform, QSize(600, 200));
    CvCaches::setAll(true);
    const Drawing on = draw(text, 1, options, x, transform, QSize(600, 200));
    compare(on, off, text);
}

PM_TEST_MAIN(TestCvCaches)
#include "tst_cvcaches.moc"
