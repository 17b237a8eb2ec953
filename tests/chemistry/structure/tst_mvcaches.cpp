// The structure program's caches change nothing that is drawn or clicked: lines typed, erased,
// rotated, reflected, clicked and selected, drawn under changing options, wider than their image
// and as thumbnails, give the same images with the caches on as with them off, and clicks on
// them leave the same records.
#include "mvcaches.h"
#include "mvdrawsupport.h"
#include "mvink.h"
#include "rychemicalatom.h"
#include "rychemicalcompound.h"
#include "rystructureline.h"
#include "testmain.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <functional>

namespace {

// Applied to the line before the draw of the given step.
using Edit = std::function<void(RyStructureLine &, int step)>;

QStringList corpus()
{
    QStringList texts;
    QFile file(QStringLiteral(PM_TEST_DATA "/chemistry/school-chemistry.txt"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.trimmed().isEmpty())
                texts << QString::fromUtf8(line);
        }
    }
    return texts;
}

QStringList repeated(int count, const QString &text)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << text;
    return texts;
}

QString reactionLine(int length)
{
    const QStringList species = {QStringLiteral("CH4"),   QStringLiteral("2O2"),
                                 QStringLiteral("NaCl"),  QStringLiteral("H2SO4"),
                                 QStringLiteral("CuSO4"), QStringLiteral("C6H12O6")};
    QString line;
    for (int i = 0; line.size() < length; ++i) {
        if (!line.isEmpty())
            line += i == 20 ? QStringLiteral(" => ") : QStringLiteral(" + ");
        line += species.at(i % species.size());
    }
    return line;
}

// A click at the centre of the root of the line's species at index, when drawn.
void clickSpecies(RyStructureLine &line, int index)
{
    if (index < line.compounds.size() && line.compounds.at(index)->root) {
        const QPoint at = line.compounds.at(index)->root->labelRect.center();
        line.recordClick(at.x(), at.y(), false);
    }
}

struct Drawn
{
    QList<QImage> images;
    QList<int> clickCounts;
    QList<int> selected;
};

// dpis, when not empty, gives each step's image its resolution.
Drawn drawSteps(const QStringList &texts, const QSize &size, bool forClicks, const Edit &edit,
                const QList<int> &dpis = {})
{
    Drawn drawn;
    RyStructureLine line;
    for (int step = 0; step < texts.size(); ++step) {
        if (edit)
            edit(line, step);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        if (step < dpis.size()) {
            image.setDotsPerMeterX(qRound(dpis.at(step) / 0.0254));
            image.setDotsPerMeterY(qRound(dpis.at(step) / 0.0254));
        }
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            line.setText(texts.at(step));
            line.draw(&painter, image.rect(), true, forClicks);
        }
        drawn.images << image;
        drawn.clickCounts << line.editData.clickCount;
        drawn.selected << line.editData.selectedCompound * 1000 + line.editData.selectedAtom;
    }
    return drawn;
}

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestMvCaches : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void drawsTheSame_data();
    void drawsTheSame();
    void longTextsAreNotKept();
    void textWiderThanItsBoxDrawnWhole_data();
    void textWiderThanItsBoxDrawnWhole();
    void inkChecksArePaidOnce();
};

void TestMvCaches::cleanup()
{
    MvCaches::setAll(true);
}

void TestMvCaches::drawsTheSame_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("forClicks");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QList<int>>("dpis");

    const QSize screen(800, 300);
    int row = 0;
    for (const QString &text : corpus()) {
        // Typed to its end, a key more, erased again.
        const QStringList typed = {text.chopped(1), text, text + QLatin1Char('2'), text};
        QTest::addRow("corpus %d", ++row) << typed << screen << true << Edit() << QList<int>();
    }

    const QString reaction = QStringLiteral("CH3CH2OH + C6H12O6 => CuSO4 + 2H2O");
    QTest::newRow("rotated, reflected, clicked, selected")
        << repeated(6, reaction) << screen << true << Edit([](RyStructureLine &line, int step) {
               switch (step) {
               case 1: line.editData.rotation[0] = 90; break;
               case 2: line.editData.reflectVertical[1] = 1; break;
               case 3: clickSpecies(line, 1); break;
               case 4: clickSpecies(line, 0); break;
               case 5:
                   line.editData.selectedCompound = 3;
                   line.editData.selectedAtom = 0;
                   break;
               }
           }) << QList<int>();
    QTest::newRow("options changed between keys")
        << repeated(5, reaction) << screen << true << Edit([](RyStructureLine &line, int step) {
               switch (step) {
               case 1: line.options.Spacing = 12; break;
               case 2: line.options.ShowAllElectrons = true; break;
               case 3: line.options.HideHydrogenBond = true; break;
               case 4: line.options.Font.setPointSize(line.options.Font.pointSize() + 6); break;
               }
           }) << QList<int>();
    QTest::newRow("species moved to another place")
        << QStringList{QStringLiteral("NH3 + CH4"), QStringLiteral("CH4"),
                       QStringLiteral("H2O + CH4")}
        << screen << true << Edit([](RyStructureLine &line, int step) {
               if (step == 1)
                   clickSpecies(line, 1);
           }) << QList<int>();
    const QString wide = reactionLine(600);
    QTest::newRow("wider than the image, drawn smaller")
        << QStringList{wide, wide + QLatin1Char('2'), wide, wide} << screen << true
        << Edit([](RyStructureLine &line, int step) {
               if (step == 3)
                   line.editData.rotation[0] = 45;
           }) << QList<int>();
    const QString salts = QStringLiteral("CuSO4 + Al2(SO4)3 => Ca(OH)2 + 2NH4Cl + CuSO4.5H2O");
    QTest::newRow("salts rotated, reflected and clicked")
        << repeated(6, salts) << screen << true << Edit([](RyStructureLine &line, int step) {
               switch (step) {
               case 1: line.editData.rotation[0] = 90; break;
               case 2: line.editData.reflectHorizontal[1] = 1; break;
               case 3: clickSpecies(line, 2); break;
               case 4: line.editData.rotation[4] = 30; break;
               }
           }) << QList<int>();
    QTest::newRow("colours, line widths and charge texts changed between keys")
        << repeated(7, reaction + QStringLiteral(" + NO2 + Cr2O72- + 3CO")) << screen << true
        << Edit([](RyStructureLine &line, int step) {
               switch (step) {
               case 1: line.options.FontColor = Qt::blue; break;
               case 2: line.options.LineWidth = 3; break;
               case 3: line.options.ShowChargeOption = 2; break;
               case 4: line.options.ShowChargeOption = 1; break;
               case 5: line.options.Font.setUnderline(true); break;
               case 6:
                   line.options.Font.setUnderline(false);
                   line.options.FontColor = QColor();
                   break;
               }
           }) << QList<int>();
    // Times New Roman 12 pt, as a drawing loads its options with nothing saved: bond lines stop
    // short of wide symbols, coefficients move off their species.
    const QString touching = QStringLiteral(
        "2Na + K2Cr2O7 + HClO3 => {CH2CH2CH2CH2CH2CH2} + Fe(OH)3 + 3OH- + 2NO2");
    QTest::newRow("the options the program starts with")
        << repeated(3, touching) << screen << true << Edit([](RyStructureLine &line, int step) {
               if (step == 0)
                   line.options.loadOptions(QStringLiteral("Default"));
           }) << QList<int>{96, 100, 96};
    // A charge on an atom keeps clear of its label's outline, at every charged atom of a salt.
    const QString charged = QStringLiteral(
        "Na2SO4 + CaCl2 + (NH4)2SO4 + NaOH + Fe(OH)3 + K2Cr2O7 + KMnO4 + Na2CO3 + AgNO3");
    QTest::newRow("salts at the options the program starts with")
        << QStringList{charged, charged + QStringLiteral(" + Al2(SO4)3"), charged}
        << QSize(1200, 300) << true << Edit([](RyStructureLine &line, int step) {
               if (step == 0)
                   line.options.loadOptions(QStringLiteral("Default"));
           }) << QList<int>{96, 100, 300};
    QTest::newRow("drawn at other resolutions")
        << repeated(4, reaction) << screen << true << Edit() << QList<int>{96, 300, 72, 96};
    const QString quoted = QStringLiteral("CH4 + \"") + QString(200, QLatin1Char('w')) + QStringLiteral("\" + O2");
    QTest::newRow("a long quoted text")
        << QStringList{quoted, quoted.left(quoted.size() - 6), quoted} << screen << true << Edit() << QList<int>();
    QTest::newRow("thumbnails")
        << QStringList{reaction, reaction + QLatin1Char('2'), reaction} << QSize(112, 75) << false
        << Edit() << QList<int>();
}

void TestMvCaches::drawsTheSame()
{
    QFETCH(QStringList, texts);
    QFETCH(QSize, size);
    QFETCH(bool, forClicks);
    QFETCH(Edit, edit);
    QFETCH(QList<int>, dpis);

    MvCaches::setAll(false);
    const Drawn off = drawSteps(texts, size, forClicks, edit, dpis);
    MvCaches::setAll(true);
    const Drawn on = drawSteps(texts, size, forClicks, edit, dpis);

    for (int step = 0; step < texts.size(); ++step) {
        QVERIFY2(on.images.at(step) == off.images.at(step),
                 qPrintable(QStringLiteral("step %1: %2").arg(step).arg(texts.at(step).left(60))));
    }
    QCOMPARE(on.clickCounts, off.clickCounts);
    QCOMPARE(on.selected, off.selected);
}

// A long quoted text, typed key by key, keeps no layout of itself: each would hold the whole text.
void TestMvCaches::longTextsAreNotKept()
{
    const QString words = QStringLiteral("heat ").repeated(400);
    RyStructureLine line;
    QImage image(800, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const int before = mvKeptTextCharacters();
    for (int key = words.size() - 20; key <= words.size(); ++key) {
        line.setText(QStringLiteral("CH4 + \"") + words.left(key) + QStringLiteral("\""));
        line.draw(&painter, image.rect(), true, true);
    }
    QVERIFY(mvKeptTextCharacters() - before < 20 * mvKeptTextLength);
}

void TestMvCaches::textWiderThanItsBoxDrawnWhole_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("kept");
    QTest::newRow("from the top left, laid out by QPainter") << 0 << false;
    QTest::newRow("from the top left, kept layout") << 0 << true;
    QTest::newRow("centred, laid out by QPainter") << int(Qt::AlignCenter) << false;
    QTest::newRow("centred, kept layout") << int(Qt::AlignCenter) << true;
}

// A sign in a large font drawn in a box narrower and lower than itself is drawn whole, where a
// box that holds it puts it: clipped to the box, a "+" lost its arms.
void TestMvCaches::textWiderThanItsBoxDrawnWhole()
{
    QFETCH(int, flags);
    QFETCH(bool, kept);
    MvCaches::setAll(kept);
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(72);
    const QString sign = QStringLiteral("+");
    // A box that holds the sign with the same top left, or the same centre, as the narrow one.
    const QRect narrow(100, 100, 13, 20);
    const QRect wide = flags == 0 ? QRect(100, 100, 400, 300) : QRect(-84, -40, 381, 300);
    if (flags != 0)
        QCOMPARE(QRectF(wide).center(), QRectF(narrow).center());
    QImage blank(400, 300, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    const auto drawn = [&](const QRect &box) {
        QImage image = blank;
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        mvDrawText(&painter, box, flags, sign);
        return image;
    };
    const QImage whole = drawn(wide);
    QVERIFY(whole != blank);
    QVERIFY(drawn(narrow) == whole);
}

// The checks that keep a charge off its label's letters and bond lines off the labels' ink make
// each label's outline once and paint each way a line meets a label once: a line typed on and
// erased again makes no outline and paints no line. Without the caches it does both at every
// draw.
void TestMvCaches::inkChecksArePaidOnce()
{
    const QString salts = QStringLiteral("Na2SO4 + CaCl2 + (NH4)2SO4 + NaOH + Fe(OH)3 + KMnO4");
    for (const bool cached : {true, false}) {
        MvCaches::setAll(cached);
        RyStructureLine line;
        line.options.loadOptions(QStringLiteral("Default"));
        // A size no other test draws in (a larger one draws the 12 pt drawing): nothing of it
        // is kept yet.
        line.options.Font.setPointSize(7);
        QImage image(1200, 300, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        const int outlines = mvOutlinesMade();
        const int paints = mvLinePaints();
        line.setText(salts);
        line.draw(&painter, image.rect(), true, true);
        QVERIFY(mvOutlinesMade() > outlines);
        QVERIFY(mvLinePaints() > paints);
        const int outlinesOnce = mvOutlinesMade();
        const int paintsOnce = mvLinePaints();
        for (const QString &text : {salts + QLatin1Char('2'), salts}) {
            line.setText(text);
            line.draw(&painter, image.rect(), true, true);
        }
        QCOMPARE(mvOutlinesMade() == outlinesOnce, cached);
        QCOMPARE(mvLinePaints() == paintsOnce, cached);
    }
}

PM_TEST_MAIN(TestMvCaches)
#include "tst_mvcaches.moc"
