#include "drawnbrackets.h"
#include "mvoptions.h"
#include "paintrecorder.h"
#include "rychemicalatom.h"
#include "rychemicalcompound.h"
#include "rystructureline.h"
#include "testmain.h"

#include <QBuffer>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <QtTest>

namespace {

const QRect target(0, 0, 800, 600);

// Draws text on a fresh recorder with the given line's options, its labels at the starting size:
// there the lengths below are the options' own pixels (larger, the drawing is enlarged).
void drawOn(RyStructureLine &line, PaintRecorder &device, const QString &text,
            bool withSelection = true, bool forClicks = true)
{
    line.options.Font.setPointSizeF(mvStartingPoints);
    QPainter painter(&device);
    line.setText(text);
    line.draw(&painter, target, withSelection, forClicks);
}

RyChemicalAtom *atomWithSymbol(const RyChemicalCompound &compound, const QString &symbol)
{
    for (RyChemicalAtom *atom : compound.atoms) {
        if (atom->symbol == symbol)
            return atom;
    }
    return nullptr;
}

} // namespace

class TestRyStructureLine : public QObject
{
    Q_OBJECT

private slots:
    void reactionLine();
    void ionInBrackets();
    void coefficientClearOfTheStructure_data();
    void coefficientClearOfTheStructure();
    void oneAtomIonWithoutBrackets();
    void oneAtomIonChargedOnce_data();
    void oneAtomIonChargedOnce();
    void loneAtomShowsOnlyTypedCharges_data();
    void loneAtomShowsOnlyTypedCharges();
    void closingGroupIsDrawn();
    void invisibleCharactersAreNotAtoms_data();
    void invisibleCharactersAreNotAtoms();
    void specialWordsAreDrawn_data();
    void specialWordsAreDrawn();
    void overallCharge_data();
    void overallCharge();
    void emptyTextResets();
    void selectionRestored();
    void clicks_data();
    void clicks();
    void clickLimit();
    void particlesAreText_data();
    void particlesAreText();
    void extentMeasuresTheDrawnFonts_data();
    void extentMeasuresTheDrawnFonts();
    void otherPaintsKeepTheClickLayout();
    void svgHoldsOnlyTheDrawing();
};

// "2H2 + O2": two compounds, the coefficient before H2, 13 units (5 x 2.67) for "+" and each space.
void TestRyStructureLine::reactionLine()
{
    RyStructureLine line;
    PaintRecorder device;
    drawOn(line, device, QStringLiteral("2H2 + O2"));

    QCOMPARE(line.compounds.size(), 2);
    QCOMPARE(line.compounds.at(0)->index, 0);
    QCOMPARE(line.compounds.at(1)->index, 1);
    QCOMPARE(line.compounds.at(0)->coefficientText, QStringLiteral("2"));

    QCOMPARE(line.segments.size(), 6);
    const int h2 = line.segments.at(0)->rect.width();
    const int o2 = line.segments.at(4)->rect.width();
    QVERIFY(h2 > 0);
    QVERIFY(o2 > 0);
    QCOMPARE(line.extentRect.width(), h2 + o2 + 4 * 13);

    const QList<PaintRecorder::Text> plus = device.textsOf(QStringLiteral("+"));
    QCOMPARE(plus.size(), 1);
    const int left = int(400 - 0.5 * line.extentRect.width());
    QCOMPARE(plus.first().at.x(), double(left + h2 + 5 + 13));

    const QList<PaintRecorder::Text> coefficient = device.textsOf(QStringLiteral("2"));
    QCOMPARE(coefficient.size(), 1);
    QVERIFY(coefficient.first().at.x() < plus.first().at.x());
    for (const RyChemicalAtom *atom : line.compounds.at(0)->atoms)
        QVERIFY(coefficient.first().at.x() < atom->labelRect.left());
}

// An ion of several atoms stands in square brackets with its typed charge above the right one,
// its minus drawn as the en dash; the segment keeps the charge as typed.
void TestRyStructureLine::ionInBrackets()
{
    RyStructureLine line;
    PaintRecorder device;
    drawOn(line, device, QStringLiteral("SO42-"));

    const QList<QLineF> left = drawnBrackets(device, 5);
    const QList<QLineF> right = drawnBrackets(device, -5);
    QCOMPARE(left.size(), 1);
    QCOMPARE(right.size(), 1);
    QCOMPARE(left.first().p1().y(), right.first().p1().y());
    QVERIFY(left.first().x1() < right.first().x1());
    for (const RyChemicalAtom *atom : line.compounds.first()->atoms) {
        QVERIFY(atom->labelRect.left() > left.first().x1());
        QVERIFY(atom->labelRect.right() < right.first().x1());
    }
    QVERIFY(device.textsOf(QStringLiteral("2-")).isEmpty());
    const QList<PaintRecorder::Text> charge = device.textsOf(QStringLiteral("2") + QChar(0x2013));
    QCOMPARE(charge.size(), 1);
    QCOMPARE(charge.first().at, right.first().p1() + QPointF(10, 0));
    QCOMPARE(line.compounds.first()->chargeText, QStringLiteral("2-"));
    QCOMPARE(line.editData.text, QStringLiteral("SO42-"));
}

void TestRyStructureLine::coefficientClearOfTheStructure_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("coefficients");

    QTest::newRow("water's left pair") << QStringLiteral("2H2 + O2 => 2H2O") << 2;
    QTest::newRow("one atom with pairs") << QStringLiteral("hnu + Cl2 => 2Cl") << 1;
    QTest::newRow("ion in brackets") << QStringLiteral("Fe3+ + 3OH- => Fe(OH)3(s)") << 1;
    QTest::newRow("peroxide") << QStringLiteral("2H2O2 => 2H2O + O2") << 2;
}

// A coefficient stands left of everything drawn for its compound: no electron of a lone pair and
// no label lies under it.
void TestRyStructureLine::coefficientClearOfTheStructure()
{
    QFETCH(QString, text);
    QFETCH(int, coefficients);

    RyStructureLine line;
    PaintRecorder device;
    drawOn(line, device, text);

    QList<QRectF> drawn;
    for (const PaintRecorder::Shape &dot : device.ellipses())
        drawn << dot.rect;
    QVERIFY(!drawn.isEmpty());
    int checked = 0;
    for (const auto &compound : line.compounds) {
        if (compound->coefficientText.isEmpty())
            continue;
        QList<QRectF> own = drawn;
        QRect labels;
        for (const RyChemicalAtom *atom : compound->atoms) {
            own << QRectF(atom->labelRect);
            labels |= atom->labelRect;
        }
        // Its coefficient: the nearest text before its labels in at least the label font (the
        // subscripts of labels are smaller).
        const PaintRecorder::Text *coefficient = nullptr;
        for (const PaintRecorder::Text &t : device.texts()) {
            if (t.text == compound->coefficientText && t.at.x() < labels.left()
                && t.font.pointSizeF() >= line.options.Font.pointSizeF()
                && (!coefficient || t.at.x() > coefficient->at.x()))
                coefficient = &t;
        }
        QVERIFY(coefficient);
        const QFontMetricsF metrics(coefficient->font, &device);
        const QRectF rect(coefficient->at.x(), coefficient->at.y() - metrics.ascent(),
                          metrics.horizontalAdvance(coefficient->text), metrics.height());
        for (const QRectF &other : qAsConst(own))
            QVERIFY(!rect.intersects(other));
        ++checked;
    }
    QCOMPARE(checked, coefficients);
}

// Na+ has one atom: no brackets and the charge follows without a gap.
void TestRyStructureLine::oneAtomIonWithoutBrackets()
{
    RyStructureLine line;
    line.options.ShowChargeOption = 0;
    PaintRecorder device;
    drawOn(line, device, QStringLiteral("Na+"));
    QVERIFY(drawnBrackets(device, 5).isEmpty());
    QCOMPARE(device.textsOf(QStringLiteral("+")).size(), 1);
    const PaintRecorder::Text plus = device.textsOf(QStringLiteral("+")).first();
    const RyChemicalAtom *sodium = line.compounds.first()->root;
    QCOMPARE(plus.at, QPointF(sodium->labelRect.right(), sodium->labelRect.top()));
}

void TestRyStructureLine::oneAtomIonChargedOnce_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("charge");

    QTest::newRow("sodium") << QStringLiteral("Na+") << QStringLiteral("+");
    QTest::newRow("iron(III)") << QStringLiteral("Fe3+") << QStringLiteral("3+");
    QTest::newRow("chloride: its minus the en dash") << QStringLiteral("Cl-") << QString(QChar(0x2013));
    QTest::newRow("with a phase") << QStringLiteral("Ba2+(aq)") << QStringLiteral("2+");
}

// With the atoms' charges shown, a lone atom typed with its charge shows that charge once: after
// the label, as typed, and not its own charge at the label's corner as well.
void TestRyStructureLine::oneAtomIonChargedOnce()
{
    QFETCH(QString, text);
    QFETCH(QString, charge);

    RyStructureLine line;
    QCOMPARE(line.options.ShowChargeOption, 1);
    PaintRecorder device;
    drawOn(line, device, text);
    QCOMPARE(line.compounds.size(), 1);
    const RyChemicalAtom *atom = line.compounds.first()->root;
    QVERIFY(atom);
    QCOMPARE(line.compounds.first()->atoms.size(), 1);

    QList<PaintRecorder::Text> charges;
    for (const PaintRecorder::Text &t : device.texts()) {
        if (t.text.contains(QLatin1Char('+')) || t.text.contains(QLatin1Char('-'))
            || t.text.contains(QChar(0x2013)))
            charges << t;
    }
    QCOMPARE(charges.size(), 1);
    QCOMPARE(charges.first().text, charge);
    // At the top right of the compound (lone pairs may widen it beyond the label).
    QVERIFY(charges.first().at.x() >= atom->labelRect.right());
    QVERIFY(charges.first().at.y() <= atom->labelRect.top());
}

void TestRyStructureLine::loneAtomShowsOnlyTypedCharges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("charges");

    const QString enDash(QChar(0x2013));
    QTest::newRow("copper metal") << QStringLiteral("Cu") << QStringList();
    // The electron is no atom: it is typeset as chemistry text.
    QTest::newRow("reduced copper") << QStringLiteral("Cu2+ + 2e- => Cu") << QStringList{"2+"};
    // NaOH is drawn as its ions: the sodium's "+", the hydroxide's own "-" and its oxygen's;
    // every minus is drawn as the en dash, typed or not.
    QTest::newRow("sodium metal") << QStringLiteral("2Na + 2H2O => 2NaOH + H2") << QStringList{"+", enDash, enDash};
    QTest::newRow("chlorine atoms") << QStringLiteral("Cl2 => 2Cl") << QStringList();
    QTest::newRow("oxygen atom") << QStringLiteral("O") << QStringList();
    QTest::newRow("hydrogen atom") << QStringLiteral("H") << QStringList();
    QTest::newRow("ions keep their typed charge") << QStringLiteral("Na+ + Cl-") << QStringList{"+", enDash};
    QTest::newRow("several atoms keep their own") << QStringLiteral("OH-") << QStringList{enDash, enDash};
    QTest::newRow("a neutral radical has none") << QStringLiteral("OH") << QStringList();
}

// A lone atom typed without a charge is the neutral atom: with each atom's charge shown, the
// drawing holds only the charges that were typed and those of atoms inside larger species (the
// ions of NaOH).
void TestRyStructureLine::loneAtomShowsOnlyTypedCharges()
{
    QFETCH(QString, text);
    QFETCH(QStringList, charges);

    RyStructureLine line;
    QCOMPARE(line.options.ShowChargeOption, 1);
    PaintRecorder device;
    drawOn(line, device, text);
    QFont small = line.options.Font;
    small.setPointSizeF(small.pointSizeF() * line.options.cvOptions.TextSub);
    QStringList drawn;
    for (const PaintRecorder::Text &t : device.texts()) {
        const bool sign = t.text.contains(QLatin1Char('+')) || t.text.contains(QLatin1Char('-'))
                          || t.text.contains(QChar(0x2013));
        // The plus signs between species are drawn in the label font.
        if (sign && t.font.pointSizeF() == small.pointSizeF())
            drawn << t.text;
    }
    QCOMPARE(drawn, charges);
}

// "Fe(SCN)2+": the charge takes the "2+", and the group before it is still drawn (the builder
// leaves it unbonded beside the iron), not lost as if it were a phase label.
void TestRyStructureLine::closingGroupIsDrawn()
{
    RyStructureLine line;
    PaintRecorder device;
    drawOn(line, device, QStringLiteral("Fe(SCN)2+"));
    QCOMPARE(line.compounds.size(), 1);
    // The builder cannot bond the thiocyanate, so the species is typeset as typed.
    QVERIFY(line.compounds.first()->drawnAsText);
    QString drawn;
    for (const PaintRecorder::Text &t : device.texts())
        drawn += t.text;
    QVERIFY2(drawn.contains(QStringLiteral("Fe")), qPrintable(drawn));
    QVERIFY2(drawn.contains(QStringLiteral("SCN")), qPrintable(drawn));
    QVERIFY2(drawn.contains(QStringLiteral("2")), qPrintable(drawn));
}

void TestRyStructureLine::invisibleCharactersAreNotAtoms_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no-break space") << QStringLiteral("\u00A0CH4");
    QTest::newRow("byte-order mark") << QStringLiteral("\uFEFFCH4");
    QTest::newRow("zero-width space") << QStringLiteral("\u200BCH4");
    QTest::newRow("soft hyphen") << QStringLiteral("\u00ADCH4");
    QTest::newRow("NUL") << QString(QChar(0)) + QStringLiteral("CH4");
}

// A character pasted with a formula that shows nothing in the entry is no atom of it: the
// methane after it is built, a carbon with four hydrogens and nothing left over.
void TestRyStructureLine::invisibleCharactersAreNotAtoms()
{
    QFETCH(QString, text);
    RyStructureLine line;
    PaintRecorder device;
    drawOn(line, device, text);
    QCOMPARE(line.compounds.size(), 1);
    const RyChemicalCompound &methane = *line.compounds.first();
    QVERIFY(methane.root);
    QCOMPARE(methane.root->symbol, QStringLiteral("C"));
    QCOMPARE(methane.atoms.size(), 5);
    QCOMPARE(methane.unbondedText, QString());
    QCOMPARE(line.editData.text, text);
}

void TestRyStructureLine::specialWordsAreDrawn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("greek");
    QTest::addColumn<QString>("after");

    QTest::newRow("delta H") << QStringLiteral("DEH") << QStringLiteral("\u0394") << QStringLiteral("H");
    QTest::newRow("photon") << QStringLiteral("hnu + Cl2 => 2Cl") << QStringLiteral("\u03bd") << QStringLiteral("+");
}

// The special words of chemistry text ("deh" for a capital delta, "nu") are typeset where they
// stand, not left out of the drawing.
void TestRyStructureLine::specialWordsAreDrawn()
{
    QFETCH(QString, text);
    QFETCH(QString, greek);
    QFETCH(QString, after);

    RyStructureLine line;
    PaintRecorder device;
    drawOn(line, device, text);
    const QList<PaintRecorder::Text> letter = device.textsOf(greek);
    QCOMPARE(letter.size(), 1);
    const QList<PaintRecorder::Text> next = device.textsOf(after);
    QVERIFY(!next.isEmpty());
    QVERIFY(letter.first().at.x() < next.last().at.x());
}

void TestRyStructureLine::overallCharge_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("charge");

    // The formal charges of a drawn structure add up to the typed charge, so a species typed
    // without one shows none: "OH" is the hydroxyl radical, not hydroxide.
    QTest::newRow("radical: none") << "OH" << QString();
    QTest::newRow("neutral: none") << "H2O" << QString();
}

// With ShowChargeOption 2 a compound without a typed charge shows its computed overall charge.
void TestRyStructureLine::overallCharge()
{
    QFETCH(QString, text);
    QFETCH(QString, charge);

    RyStructureLine line;
    line.options.ShowChargeOption = 2;
    PaintRecorder device;
    drawOn(line, device, text);
    QCOMPARE(device.textsOf(QString(QChar(0x2013))).size(), charge.isEmpty() ? 0 : 1);
    QCOMPARE(drawnBrackets(device, -5).size(), charge.isEmpty() ? 0 : 1);
}

void TestRyStructureLine::emptyTextResets()
{
    RyStructureLine line;
    line.editData.rotation[0] = 45;
    line.editData.reflectHorizontal[1] = 1;
    line.editData.clickCount = 2;
    line.editData.selectedAtom = 1;
    line.editData.selectedCompound = 0;
    PaintRecorder device;
    drawOn(line, device, QString());

    QCOMPARE(line.editData.rotation[0], 0);
    QCOMPARE(line.editData.reflectHorizontal[1], 0);
    QCOMPARE(line.editData.clickCount, 0);
    QCOMPARE(line.editData.selectedAtom, -1);
    QCOMPARE(line.editData.selectedCompound, -1);
    QVERIFY(device.texts().isEmpty());
    QVERIFY(device.lines().isEmpty());
    QVERIFY(line.compounds.isEmpty());
}

// Without the selection nothing is green, and the selection is the same afterwards.
void TestRyStructureLine::selectionRestored()
{
    RyStructureLine line;
    line.editData.selectedAtom = 0;
    line.editData.selectedCompound = 0;
    PaintRecorder device;
    drawOn(line, device, QStringLiteral("CH4"), false);
    QCOMPARE(line.editData.selectedAtom, 0);
    QCOMPARE(line.editData.selectedCompound, 0);
    for (const PaintRecorder::Text &text : device.texts())
        QVERIFY(text.color != QColor(Qt::green));

    PaintRecorder selected;
    drawOn(line, selected, QStringLiteral("CH4"), true);
    QCOMPARE(selected.textsOf(QStringLiteral("C")).size(), 1);
    QCOMPARE(selected.textsOf(QStringLiteral("C")).first().color, QColor(Qt::green));
}

void TestRyStructureLine::clicks_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("clickCount");
    QTest::addColumn<int>("selectedAtom");
    QTest::addColumn<int>("selectedCompound");

    QTest::newRow("central atom: a record") << "C" << false << 1 << 0 << 0;
    QTest::newRow("with Shift") << "C" << true << 1 << 0 << 0;
    QTest::newRow("terminal atom: the compound only") << "H" << false << 0 << -1 << 0;
    QTest::newRow("nothing hit") << "" << false << 0 << 5 << 7;
}

void TestRyStructureLine::clicks()
{
    QFETCH(QString, symbol);
    QFETCH(bool, shift);
    QFETCH(int, clickCount);
    QFETCH(int, selectedAtom);
    QFETCH(int, selectedCompound);

    RyStructureLine line;
    PaintRecorder device;
    drawOn(line, device, QStringLiteral("CH4"));
    line.editData.selectedAtom = 5;
    line.editData.selectedCompound = 7;
    QPoint at(1, 1);
    if (!symbol.isEmpty()) {
        const RyChemicalAtom *atom = atomWithSymbol(*line.compounds.first(), symbol);
        QVERIFY(atom);
        at = atom->labelRect.center();
    }
    line.recordClick(at.x(), at.y(), shift);

    QCOMPARE(line.editData.clickCount, clickCount);
    QCOMPARE(line.editData.selectedAtom, selectedAtom);
    QCOMPARE(line.editData.selectedCompound, selectedCompound);
    if (clickCount) {
        const RyClickRecord &record = line.editData.clicks[0];
        QCOMPARE(record.atomId, 0);
        QCOMPARE(record.shift, shift ? 1 : 0);
        QCOMPARE(record.compoundIndex, 0);
    }
}

// With 100 records stored a hit records nothing and leaves the selection.
void TestRyStructureLine::clickLimit()
{
    RyStructureLine line;
    PaintRecorder device;
    drawOn(line, device, QStringLiteral("CH4"));
    line.editData.clickCount = RyChemicalStructureData::maxClicks;
    const QPoint at = line.compounds.first()->root->labelRect.center();
    line.recordClick(at.x(), at.y(), false);
    QCOMPARE(line.editData.clickCount, RyChemicalStructureData::maxClicks);
    QCOMPARE(line.editData.selectedAtom, -1);
    QCOMPARE(line.editData.selectedCompound, -1);
}

void TestRyStructureLine::particlesAreText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("compound");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("absent");
    QTest::addColumn<QString>("next");

    // A photon is no hydrogen atom: h and nu as typeset, and the species after it keep their
    // places in the line.
    const QString nu = QStringLiteral("\u03BD");
    QTest::newRow("photon") << QStringLiteral("hnu + Cl2 => 2Cl") << 0 << QStringList{"h", nu} << QStringLiteral("H")
                            << QStringLiteral("Cl2");
    QTest::newRow("photons") << QStringLiteral("2hnu + Cl2 => 2Cl") << 0 << QStringList{"h", nu}
                             << QStringLiteral("H") << QStringLiteral("Cl2");
    // In brackets, the photon keeps both, and the species before it is not cut short.
    QTest::newRow("photon in brackets") << QStringLiteral("(hnu) + Cl2 => 2Cl") << 0
                                        << QStringList{"(", "h", nu, ")"} << QStringLiteral("H")
                                        << QStringLiteral("Cl2");
    QTest::newRow("photon in brackets after a species")
        << QStringLiteral("Cl2 + (hnu) => 2Cl") << 1 << QStringList{"(", "h", nu, ")"} << QStringLiteral("H")
        << QStringLiteral("Cl");
    // So is a species of a phase label alone: drawn as typed, not left out.
    QTest::newRow("phase label alone") << QStringLiteral("CH4 + (aq) + O2") << 1 << QStringList{"(", "a", "q", ")"}
                                       << QString() << QStringLiteral("O2");
    QTest::newRow("electrons") << QStringLiteral("Cu2+ + 2e- => Cu") << 1 << QStringList{"e"} << QString()
                               << QStringLiteral("Cu");
}

// A particle is a species of the line drawn as its typeset text, with no atom to click.
void TestRyStructureLine::particlesAreText()
{
    QFETCH(QString, text);
    QFETCH(int, compound);
    QFETCH(QStringList, shown);
    QFETCH(QString, absent);
    QFETCH(QString, next);

    RyStructureLine line;
    PaintRecorder device;
    drawOn(line, device, text);
    QCOMPARE(line.compounds.size(), 3);
    const RyChemicalCompound &particle = *line.compounds.at(compound);
    QVERIFY(particle.drawnAsText);
    QVERIFY(particle.atoms.isEmpty());
    for (const QString &each : shown)
        QVERIFY2(!device.textsOf(each).isEmpty(), qPrintable(each));
    if (!absent.isEmpty())
        QVERIFY(device.textsOf(absent).isEmpty());
    QCOMPARE(line.compounds.at(compound + 1)->segment.text, next);
}

void TestRyStructureLine::extentMeasuresTheDrawnFonts_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("arrow texts") << QStringLiteral("CH4 + 2O2 =\"a long text above\",\"and one below\"> CO2 + 2H2O");
    QTest::newRow("quoted text") << QStringLiteral("\"a long quoted text\" + CH4");
}

// A picture is sized from the line's extent: it is measured in the label font the line is drawn
// in, not in the chemistry text's own font.
void TestRyStructureLine::extentMeasuresTheDrawnFonts()
{
    QFETCH(QString, text);
    RyStructureLine line;
    line.options.Font = QFont(QStringLiteral("DejaVu Sans"), 30);
    line.setText(text);
    QImage image(1600, 600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const CvExtent measured = line.extent(&painter);
    line.draw(&painter, image.rect(), false, false);
    QCOMPARE(measured.width, line.extentRect.width());
    QCOMPARE(measured.height, line.extentRect.height());
}

// A drawing elsewhere (a thumbnail, a picture for the clipboard) leaves the layout that clicks test.
void TestRyStructureLine::otherPaintsKeepTheClickLayout()
{
    RyStructureLine line;
    PaintRecorder screen;
    drawOn(line, screen, QStringLiteral("CH4"));
    const QPoint at = line.compounds.first()->root->labelRect.center();

    PaintRecorder elsewhere;
    {
        QPainter painter(&elsewhere);
        line.draw(&painter, QRect(0, 0, 112, 75), true, false);
    }
    QVERIFY(line.compounds.first()->root->labelRect.center() != at);
    line.recordClick(at.x(), at.y(), false);
    QCOMPARE(line.editData.clickCount, 1);
    QCOMPARE(line.editData.selectedAtom, 0);
}

// Measuring paints on a scratch image: an SVG file holds only the drawing itself.
void TestRyStructureLine::svgHoldsOnlyTheDrawing()
{
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(600, 300));
    svg.setViewBox(QRect(0, 0, 600, 300));
    svg.setResolution(96);
    RyStructureLine line;
    {
        QPainter painter(&svg);
        line.setText(QStringLiteral("CH3CH2OH"));
        line.draw(&painter, QRect(0, 0, 600, 300), true, false);
    }
    const QString text = QString::fromUtf8(buffer.data());
    QVERIFY(text.contains(QLatin1String("<text")) || text.contains(QLatin1String("<path")));
    QRegularExpression number(QStringLiteral("-?\\d+(\\.\\d+)?"));
    auto it = number.globalMatch(text);
    double lowest = 0;
    while (it.hasNext())
        lowest = std::min(lowest, it.next().captured(0).toDouble());
    QVERIFY2(lowest >= -1000, qPrintable(QString::number(lowest)));
}

PM_TEST_MAIN(TestRyStructureLine)
#include "tst_rystructureline.moc"
