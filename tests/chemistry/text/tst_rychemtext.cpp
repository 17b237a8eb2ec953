/*
 * Tests the chemistry text object, the layer above the token list: setText, formulaText,
 * buildSegments, extent and draw. Rows check the formula text that remains once charges, phases,
 * nuclide braces, special words and spaces are left out, and they check the segments, each printed
 * as a line of text, coefficient, charge and extra. Other slots cover setText's early return when
 * nothing it compares has changed, when a new element mode takes effect, whether draw and extent
 * agree, and a randomized check that segments keep every typed character. The segments that
 * buildSegments appends belong to the caller, which deletes them.
 */
#include "rychemtext.h"
#include "shortlines.h"
#include "testmain.h"

#include "ryscreen.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

#include <memory>

// Registers the enum with the meta-type system, so that QList<CvSegmentKind> can serve as a QTest
// data column.
Q_DECLARE_METATYPE(CvSegmentKind)

// The text object: formula text, display segments and the early return of setText.
class TestRyChemText : public QObject
{
    Q_OBJECT
private slots:
    void formulaText_data();
    void formulaText();
    void segments_data();
    void segments();
    void segmentKinds_data();
    void segmentKinds();
    void segmentsKeepEveryCharacter();
    void emptyTextOnFreshObject();
    void unchangedTextReturnsEarly();
    void elementModeWaitsForNewText();
    void drawReturnsWhatExtentReturns_data();
    void drawReturnsWhatExtentReturns();
};

namespace {

// A segment in one line: main|coefficient|charge|extra.
QString segmentLine(const CvSegment *s)
{
    // Empty fields show as adjacent bars: "SO42-(aq)" gives SO4||2-|(aq), with no coefficient.
    return s->text + QLatin1Char('|') + s->coefficient + QLatin1Char('|') + s->charge
        + QLatin1Char('|') + s->extra;
}

QStringList segmentsOf(const RyChemText &text)
{
    // The caller owns what buildSegments appends; the segments are deleted once their lines are
    // read, leaving only strings to compare.
    QList<CvSegment *> segments;
    text.buildSegments(segments);
    QStringList lines;
    for (CvSegment *s : qAsConst(segments))
        lines << segmentLine(s);
    qDeleteAll(segments);
    return lines;
}

} // namespace

void TestRyChemText::formulaText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("formula");
    // The coefficient is kept in the formula text and the symbols are re-cased.
    QTest::newRow("2h2o") << "2h2o" << 0 << "2H2O";
    QTest::newRow("charge left out") << "SO42-" << 0 << "SO4";
    QTest::newRow("CO2") << "CO2" << 0 << "CO2";
    QTest::newRow("co2") << "co2" << 0 << "CO2";
    // With a capital typed, Co2 keeps its case instead of becoming CO2.
    QTest::newRow("Co2 as typed") << "Co2" << 0 << "Co2";
    QTest::newRow("phase left out") << "NaCl(aq)" << 0 << "NaCl";
    // In a reaction the spaces and the arrow vanish while the plus stays: 2H2 + O2 => 2H2O gives
    // 2H2+O22H2O.
    QTest::newRow("reaction") << "2H2 + O2 => 2H2O" << 1 << "2H2+O22H2O";
    QTest::newRow("nuclide left out") << "{238,92}U" << 0 << "U";
    // Only the H of DEH is in the formula.
    QTest::newRow("delta H") << "DEH" << 0 << "H";
    QTest::newRow("hydrate") << "CuSO4.5H2O" << 1 << "CuSO4.5H2O";
    QTest::newRow("star in mode 1") << "*" << 1 << "*";
    // Read as the entry shows them.
    QTest::newRow("no-break space before") << QStringLiteral("\u00A0ch4") << 1 << "CH4";
    QTest::newRow("byte-order mark before") << QStringLiteral("\uFEFFch4") << 1 << "CH4";
    QTest::newRow("zero-width space before") << QStringLiteral("\u200Bch4") << 1 << "CH4";
    QTest::newRow("soft hyphen inside") << QStringLiteral("c\u00ADh4") << 1 << "CH4";
    QTest::newRow("NUL parts the species")
        << QStringLiteral("h2") + QChar(0) + QStringLiteral("o2") << 1 << "H2O2";
    QTest::newRow("emoji whole") << QStringLiteral("H\U0001F600") << 1
                                 << QStringLiteral("H\U0001F600");
    // After a charge it reads as at the start of a line, both halves together.
    QTest::newRow("emoji after a minus") << QStringLiteral("Cl-\U0001F600") << 1
                                         << QStringLiteral("Cl\U0001F600");
    // A bond joins its atoms into one formula.
    QTest::newRow("bond") << "H-Cl" << 1 << "HCl";
    QTest::newRow("bonds after counts") << "CH3-CH2-OH" << 1 << "CH3CH2OH";
    QTest::newRow("bonds in lower case") << "h-o-h" << 1 << "HOH";
    QTest::newRow("charge before a phase") << "NO3-(aq)" << 1 << "NO3";
}

void TestRyChemText::formulaText()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QString, formula);
    RyChemText chem;
    chem.setElementMode(CvElementMode(mode));
    const CvOptions options;
    QVERIFY(chem.setText(text, &options));
    QCOMPARE(chem.formulaText(), formula);
}

void TestRyChemText::segments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("segments");
    // The coefficient gets its own field, so 2H2 gives main text H2 and coefficient 2; spaces
    // become CVMODE_SPACE segments, and every row ends with one.
    QTest::newRow("reaction") << "2H2 + O2"
                              << QStringList{"H2|2||", "CVMODE_SPACE|||", "+|||",
                                             "CVMODE_SPACE|||", "O2|||", "CVMODE_SPACE|||"};
    // An arrow becomes a CVMODE_OPENSINGLE segment whose extra holds its typeset source; in =x,y>
    // the second text is re-cased to Y.
    QTest::newRow("equilibrium") << "A<>B"
                                 << QStringList{"A|||", "CVMODE_OPENSINGLE|||<>", "B|||",
                                                "CVMODE_SPACE|||"};
    QTest::newRow("arrow texts")
        << "=x,y>" << QStringList{"CVMODE_OPENSINGLE|||=x ,Y >", "CVMODE_SPACE|||"};
    QTest::newRow("charge and phase")
        << "SO42-(aq)" << QStringList{"SO4||2-|(aq)", "CVMODE_SPACE|||"};
    QTest::newRow("quoted") << "\"hot\"" << QStringList{"CVMODE_QUOTED|||hot", "CVMODE_SPACE|||"};
    // The closing bracket of [Cu] and the numbers and closing brace of the nuclide are not in the
    // main text.
    QTest::newRow("square brackets") << "[Cu]" << QStringList{"[Cu|||", "CVMODE_SPACE|||"};
    QTest::newRow("nuclide") << "{238,92}U" << QStringList{"{U|||", "CVMODE_SPACE|||"};
    // A special word is typeset again from its source text, as an arrow's is.
    QTest::newRow("delta H") << "DEH" << QStringList{"CVMODE_OPENSINGLE|||DEH", "CVMODE_SPACE|||"};
    QTest::newRow("NUL is a space")
        << QStringLiteral("H2") + QChar(0) + QStringLiteral("O2")
        << QStringList{"H2|||", "CVMODE_SPACE|||", "O2|||", "CVMODE_SPACE|||"};
    QTest::newRow("no-break spaces around a plus")
        << QStringLiteral("H2\u00A0+\u00A0O2")
        << QStringList{"H2|||", "CVMODE_SPACE|||", "+|||", "CVMODE_SPACE|||", "O2|||",
                       "CVMODE_SPACE|||"};
    QTest::newRow("emoji whole")
        << QStringLiteral("\U0001F600 + Na")
        << QStringList{QStringLiteral("\U0001F600|||"), "CVMODE_SPACE|||", "+|||",
                       "CVMODE_SPACE|||", "Na|||", "CVMODE_SPACE|||"};
    // A photon, h nu, is a species: Planck's h stays as typed and takes its coefficient along.
    QTest::newRow("photon") << "hnu_ + X"
                            << QStringList{"hnu_|||", "CVMODE_SPACE|||", "+|||", "CVMODE_SPACE|||", "X|||",
                                           "CVMODE_SPACE|||"};
    // With no typed spaces there are no space segments between species, and the 2 goes to hnu as
    // its coefficient.
    QTest::newRow("photons") << "2hnu+X" << QStringList{"hnu|2||", "+|||", "X|||", "CVMODE_SPACE|||"};
    QTest::newRow("photon in brackets")
        << "(hnu)" << QStringList{"(hnu)|||", "CVMODE_SPACE|||"};
    QTest::newRow("photon in brackets after a species")
        << "Cl2 + (hnu)"
        << QStringList{"Cl2|||", "CVMODE_SPACE|||", "+|||", "CVMODE_SPACE|||", "(hnu)|||", "CVMODE_SPACE|||"};
    // After Rh, the nu is read as a special word segment instead of a photon.
    QTest::newRow("h inside a word is no photon")
        << "Rhnu" << QStringList{"Rh|||", "CVMODE_OPENSINGLE|||nu", "CVMODE_SPACE|||"};
    // A bond stays in its formula's text; a charge goes to the charge.
    QTest::newRow("bonds")
        << "H-Cl + CH3-CH2-OH"
        << QStringList{"H-Cl|||", "CVMODE_SPACE|||", "+|||", "CVMODE_SPACE|||", "CH3-CH2-OH|||",
                       "CVMODE_SPACE|||"};
    QTest::newRow("bond and charge") << "CH3COO-Na+" << QStringList{"CH3COO-Na||+|", "CVMODE_SPACE|||"};
    QTest::newRow("charges")
        << "Cl- + Ag+" << QStringList{"Cl||-|", "CVMODE_SPACE|||", "+|||", "CVMODE_SPACE|||", "Ag||+|",
                                     "CVMODE_SPACE|||"};
}

void TestRyChemText::segments()
{
    QFETCH(QString, text);
    QFETCH(QStringList, segments);
    RyChemText chem;
    const CvOptions options;
    QVERIFY(chem.setText(text, &options));
    QCOMPARE(segmentsOf(chem), segments);
}

void TestRyChemText::emptyTextOnFreshObject()
{
    RyChemText chem;
    const CvOptions options;
    // On a fresh object the first empty text returns false, and the extent is then zero wide.
    QVERIFY(!chem.setText(QString(), &options));
    QVERIFY(chem.formulaText().isEmpty());
    QVERIFY(segmentsOf(chem).isEmpty());
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const CvExtent e = chem.extent(&painter, &options);
    QCOMPARE(e.width, 0);
    painter.setFont(QFont());
    // The expected height is that of an "A" in a default QFont on the same painter.
    QCOMPARE(e.height, painter.fontMetrics().size(0, QStringLiteral("A")).height());
    // The second empty text finds nothing changed.
    QVERIFY(chem.setText(QString(), &options));
}

void TestRyChemText::unchangedTextReturnsEarly()
{
    RyChemText chem;
    CvOptions options;
    QVERIFY(chem.setText(QStringLiteral("=a,b>"), &options));
    // The default layout splits the arrow texts and re-cases b to B.
    QCOMPARE(segmentsOf(chem).first(), QStringLiteral("CVMODE_OPENSINGLE|||=a ,B >"));
    // ArrowTextLayout takes no part in equality: nothing is typeset again.
    options.ArrowTextLayout = 2;
    QVERIFY(chem.setText(QStringLiteral("=a,b>"), &options));
    QCOMPARE(segmentsOf(chem).first(), QStringLiteral("CVMODE_OPENSINGLE|||=a ,B >"));
    // A changed TextArrow counts as a change, so the line is typeset again, now under layout 2:
    // both texts above and b left in lower case.
    options.TextArrow = 0.6;
    QVERIFY(chem.setText(QStringLiteral("=a,b>"), &options));
    QCOMPARE(segmentsOf(chem).first(), QStringLiteral("CVMODE_OPENSINGLE|||=a,b >"));
}

void TestRyChemText::elementModeWaitsForNewText()
{
    RyChemText chem;
    const CvOptions options;
    QVERIFY(chem.setText(QStringLiteral("ph"), &options));
    QCOMPARE(chem.formulaText(), QStringLiteral("PH"));
    // setElementMode alone does not typeset again: the same text returns early and keeps PH, and
    // only a changed text, here with a trailing space, reads ph as Ph under StructureWithPh.
    chem.setElementMode(CvElementMode::StructureWithPh);
    QVERIFY(chem.setText(QStringLiteral("ph"), &options));
    QCOMPARE(chem.formulaText(), QStringLiteral("PH"));
    QVERIFY(chem.setText(QStringLiteral("ph "), &options));
    QCOMPARE(chem.formulaText(), QStringLiteral("Ph"));
}

void TestRyChemText::drawReturnsWhatExtentReturns_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("reaction") << "2H2 + O2 => 2H2O";
    QTest::newRow("preview") << "co32-(aq)<>{238,92}U=\"ABOVE\",\"BELOW\">";
    QTest::newRow("greek") << "nu_ DEH";
}

void TestRyChemText::drawReturnsWhatExtentReturns()
{
    QFETCH(QString, text);
    RyChemText chem;
    const CvOptions options;
    QVERIFY(chem.setText(text, &options));
    QImage image(600, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    // The width, height and descent that draw returns at (10, 100) have to match those that extent
    // measures afterwards on the same painter.
    const CvExtent drawn = chem.draw(&painter, 10, 100, &options);
    const CvExtent measured = chem.extent(&painter, &options);
    QVERIFY(drawn.width > 0);
    QCOMPARE(drawn.width, measured.width);
    QCOMPARE(drawn.height, measured.height);
    QCOMPARE(drawn.descent, measured.descent);
}

// Each segment's kind is set where it is made; typed text equal to a marker is a formula.
void TestRyChemText::segmentKinds_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QList<CvSegmentKind>>("kinds");
    using K = CvSegmentKind;
    QTest::newRow("reaction") << "2H2 + O2 => 2H2O"
                              << QList<K>{K::Formula, K::Space, K::Plus,  K::Space, K::Formula,
                                          K::Space,   K::Arrow, K::Space, K::Formula, K::Space};
    QTest::newRow("quoted") << "\"hot\" Na" << QList<K>{K::Quoted, K::Space, K::Formula, K::Space};
    QTest::newRow("special word") << "DEH" << QList<K>{K::Arrow, K::Space};
    // Each marker name, typed in Structure mode, gives one Formula segment and the final Space.
    for (const char *typed : {"CVMODE_SPACE", "CVMODE_QUOTED", "CVMODE_OPENSINGLE", "CVMODE_UNHANDLED"})
        QTest::newRow(typed) << QString::fromLatin1(typed) << QList<K>{K::Formula, K::Space};
}

void TestRyChemText::segmentKinds()
{
    QFETCH(QString, line);
    QFETCH(QList<CvSegmentKind>, kinds);
    RyChemText chem;
    chem.setElementMode(CvElementMode::Structure);
    const CvOptions options;
    QVERIFY(chem.setText(line, &options));
    QList<CvSegment *> segments;
    chem.buildSegments(segments);
    QList<CvSegmentKind> read;
    for (const CvSegment *s : qAsConst(segments))
        read << s->kind;
    qDeleteAll(segments);
    QCOMPARE(read, kinds);
}

namespace {

// The characters of s but spaces, upper-cased, in order.
QString letters(QString s)
{
    s.remove(QLatin1Char(' '));
    return s.toUpper();
}

QString sorted(QString s)
{
    // Sorting makes the compare a match of characters as a multiset: the parts must hold each
    // character of the source, but not in the same order.
    std::sort(s.begin(), s.end());
    return s;
}

} // namespace

// Nothing typed vanishes between the line and the structure program: over many short lines, each
// formula's source is the line's characters in order, and its coefficient, main text, charge and
// phase hold every one of them (closing square brackets aside: one that closes a bracket is left
// to the brackets the drawing draws).
void TestRyChemText::segmentsKeepEveryCharacter()
{
    // A fixed seed repeats the same 20000 lines on every run.
    QRandomGenerator random(7);
    const CvOptions options;
    for (int line = 0; line < 20000; ++line) {
        const QString typed = randomShortLine(random);
        RyChemText chem;
        chem.setElementMode(CvElementMode::Structure);
        QVERIFY(chem.setText(typed, &options));
        QList<CvSegment *> segments;
        chem.buildSegments(segments);
        // The deleter frees the segments even when a QVERIFY2 returns out of the loop early.
        std::unique_ptr<QList<CvSegment *>, void (*)(QList<CvSegment *> *)> owner(
            &segments, [](QList<CvSegment *> *list) { qDeleteAll(*list); });
        QString covered;
        for (const CvSegment *s : qAsConst(segments)) {
            switch (s->kind) {
            case CvSegmentKind::Formula:
            case CvSegmentKind::Unhandled: {
                // For an Unhandled segment the text field is left out of the parts.
                const QString main = s->kind == CvSegmentKind::Formula ? s->text : QString();
                QString source = s->source;
                QString parts = s->coefficient + main + s->charge + s->extra;
                source.remove(QLatin1Char(']'));
                parts.remove(QLatin1Char(']'));
                QVERIFY2(sorted(letters(source)) == sorted(letters(parts)),
                         qPrintable(QStringLiteral("\"%1\": %2").arg(typed, segmentLine(s))));
                // covered gathers, in segment order, each formula's source and each plus's text;
                // spaces, arrows and quoted segments add nothing, and the final compare needs
                // covered to equal the typed line, spaces and case aside.
                covered += s->source;
                break;
            }
            case CvSegmentKind::Plus:
                covered += s->text;
                break;
            case CvSegmentKind::Space:
            case CvSegmentKind::Arrow:
            case CvSegmentKind::Quoted:
                break;
            }
        }
        QVERIFY2(letters(covered) == letters(typed), qPrintable(QStringLiteral("\"%1\" gives \"%2\"").arg(typed, covered)));
    }
}

PM_TEST_MAIN(TestRyChemText)
#include "tst_rychemtext.moc"
