/*
 * Qt Test cases for PmOptions::loadOptions and saveOptions against QSettings. initTestCase fixes
 * the organization and application names, which select the store a default-constructed QSettings
 * opens, and init removes the test group before each test function. Loading is checked for an
 * empty group, for single stored keys that must be clamped or replaced, and for hand-built damaged
 * variant bytes in fresh INI files. Saving is checked for the exact key set, for a round trip
 * through sample records, and for the result when the store's folder cannot be made.
 */
#include "optionsamples.h"
#include "pmoptions.h"
#include "testmain.h"
#include "testsupport.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <functional>

// The options record in the settings store: defaults of an empty group, clamps, the keys written
// and a store that cannot be written.
class TestPmOptionsSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void emptyGroup_data();
    void emptyGroup();
    void currentDefaultsKeepTheRecord();
    void missingKeysLoadANewRecord();
    void storedValues_data();
    void storedValues();
    void roundTrip_data();
    void roundTrip();
    void keysWritten();
    void damagedValues_data();
    void damagedValues();
    void saveReportsTheStore_data();
    void saveReportsTheStore();
};

namespace {

// The group that most tests write and load. damagedValues uses its own "Damaged" group, and
// missingKeysLoadANewRecord adds a second group that it removes afterwards.
const QString group = QStringLiteral("Default Equation Options");

void addValueColumns()
{
    QTest::addColumn<QVariant>("actual");
    QTest::addColumn<QVariant>("expected");
}

// Rows are paired by index, with the tag taken from the actual list, so both lists must name the
// same fields in the same order. A size mismatch fails the data function before any row is added.
void addRows(const FieldRows &actual, const FieldRows &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        QTest::newRow(actual[i].first) << actual[i].second << expected[i].second;
}

// Fields read back by key name, for the rows that store one key.
QVariant fieldByKey(const PmOptions &o, const QString &key)
{
    static const QHash<QString, std::function<QVariant(const PmOptions &)>> fields = {
        {QStringLiteral("PowerRaise"), [](const PmOptions &p) { return QVariant(p.PowerRaise); }},
        {QStringLiteral("FracLevelRatio"), [](const PmOptions &p) { return QVariant(p.FracLevelRatio); }},
        {QStringLiteral("PowerLevelRatio"), [](const PmOptions &p) { return QVariant(p.PowerLevelRatio); }},
        {QStringLiteral("FractionGap"), [](const PmOptions &p) { return QVariant(p.FractionGap); }},
        {QStringLiteral("FracLevelMax"), [](const PmOptions &p) { return QVariant(p.FracLevelMax); }},
        {QStringLiteral("SqrtThickness2"), [](const PmOptions &p) { return QVariant(p.SqrtThickness2); }},
        {QStringLiteral("VectorArrowSize"), [](const PmOptions &p) { return QVariant(p.VectorArrowSize); }},
        {QStringLiteral("MatrixVerticalSpacing"), [](const PmOptions &p) { return QVariant(p.MatrixVerticalSpacing); }},
        {QStringLiteral("MatrixHorizontalSpacing"), [](const PmOptions &p) { return QVariant(p.MatrixHorizontalSpacing); }},
        {QStringLiteral("TabWidth"), [](const PmOptions &p) { return QVariant(p.TabWidth); }},
        {QStringLiteral("VerticalSpacing"), [](const PmOptions &p) { return QVariant(p.VerticalSpacing); }},
        {QStringLiteral("LowerCase"), [](const PmOptions &p) { return QVariant(p.LowerCase); }},
        {QStringLiteral("ArrowHeadStyle"), [](const PmOptions &p) { return QVariant(p.ArrowHeadStyle); }},
        {QStringLiteral("UsePiVariant"), [](const PmOptions &p) { return QVariant(p.UsePiVariant); }},
        {QStringLiteral("AlignEquals"), [](const PmOptions &p) { return QVariant(p.AlignEquals); }},
        {QStringLiteral("MacroList"), [](const PmOptions &p) { return QVariant(p.MacroList); }},
        {QStringLiteral("logicNor"), [](const PmOptions &p) { return QVariant(p.logicNor); }},
        {QStringLiteral("GeneralPen"), [](const PmOptions &p) { return QVariant(p.GeneralPen.widthPoints()); }},
        {QStringLiteral("GreekColor"), [](const PmOptions &p) { return QVariant(colourText(p.GreekColor)); }},
        {QStringLiteral("Font"), [](const PmOptions &p) { return QVariant(p.Font.pointSizeF()); }},
    };
    const auto field = fields.constFind(key);
    return field == fields.cend() ? QVariant() : (*field)(o);
}

// A pen whose width is given in points at 96 dpi.
QPen penOfPoints(double points)
{
    QPen pen(Qt::black);
    pen.setWidthF(points * 96 / 72);
    return pen;
}

// A value as the settings file's "@Variant(...)" text, every byte escaped.
QByteArray variantLine(const QByteArray &variantBytes)
{
    QByteArray line("@Variant(");
    for (char c : variantBytes)
        line += "\\x" + QByteArray::number(uchar(c), 16);
    return line + ')';
}

// The stored form of a QVariant of the sample's type, with its payload written by fill.
// Settings files use stream version Qt 4.0: the type number is Qt 4's, and no null flag follows.
QByteArray variantBytes(const QVariant &sample, const std::function<void(QDataStream &)> &fill)
{
    QByteArray header;
    QDataStream typeOut(&header, QIODevice::WriteOnly);
    typeOut.setVersion(QDataStream::Qt_4_0);
    typeOut << sample;
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    fill(out);
    return header.left(4) + payload;
}

} // namespace

void TestPmOptionsSettings::initTestCase()
{
    // damagedValues changes the application name for each row and must restore this one
    // afterwards, or later tests would open a different store.
    QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
}

void TestPmOptionsSettings::init()
{
    // Removing the group before each test function keeps values written by one case out of the
    // next. Data functions run before init, so the loads done in emptyGroup_data and
    // roundTrip_data do not get this reset.
    QSettings().remove(group);
}

// With no keys present, most fields load preset 0 values. The rows here show the exceptions:
// FractionGap 3, matrix row spacing 10, AlignEquals true, units and quote style flags false, and
// codes for the logic symbols, which a preset record leaves empty. The "(current)" rows keep what
// the record held before loading.
void TestPmOptionsSettings::emptyGroup_data()
{
    addValueColumns();
    PmOptions o;
    o.loadOptions(group);
    QTest::newRow("FractionGap") << QVariant(o.FractionGap) << QVariant(3);
    QTest::newRow("MatrixVerticalSpacing") << QVariant(o.MatrixVerticalSpacing) << QVariant(10);
    QTest::newRow("AlignEquals") << QVariant(o.AlignEquals) << QVariant(true);
    QTest::newRow("UnitsBold") << QVariant(o.UnitsBold) << QVariant(false);
    QTest::newRow("UnitsItalic") << QVariant(o.UnitsItalic) << QVariant(false);
    QTest::newRow("QuoteItalic") << QVariant(o.QuoteItalic) << QVariant(false);
    QTest::newRow("LowerCase (current)") << QVariant(o.LowerCase) << QVariant(1);
    QTest::newRow("MacroList (current)")
        << QVariant(o.MacroList.startsWith(QLatin1String("qf%"))) << QVariant(true);
    QTest::newRow("PowerRaise") << QVariant(o.PowerRaise) << QVariant(0.6);
    QTest::newRow("VectorArrowSize") << QVariant(o.VectorArrowSize) << QVariant(5);
    QTest::newRow("MatrixHorizontalSpacing") << QVariant(o.MatrixHorizontalSpacing) << QVariant(500);
    QTest::newRow("GeneralPen points") << QVariant(o.GeneralPen.widthPoints()) << QVariant(0.75);
    QTest::newRow("GeneralPen colour") << QVariant(colourText(o.GeneralPen.pen.color()))
                                       << QVariant(colourText(Qt::black));
    QTest::newRow("Font") << QVariant(o.Font.toString())
                          << QVariant(QFont(QStringLiteral("Times New Roman"), 12).toString());
    QTest::newRow("GreekColor") << QVariant(colourText(o.GreekColor)) << QVariant(colourText(Qt::black));
    QTest::newRow("UsePiVariant") << QVariant(o.UsePiVariant) << QVariant(false);
    QTest::newRow("ExpandSubtract") << QVariant(o.ExpandSubtract) << QVariant(true);
    QTest::newRow("logicAnd") << QVariant(o.logicAnd) << QVariant(QStringLiteral("8226"));
    QTest::newRow("logicOr") << QVariant(o.logicOr) << QVariant(QStringLiteral("8744"));
    QTest::newRow("logicImplies") << QVariant(o.logicImplies) << QVariant(QStringLiteral("8835"));
    QTest::newRow("logicIff") << QVariant(o.logicIff) << QVariant(QStringLiteral("8801"));
    QTest::newRow("logicNot") << QVariant(o.logicNot) << QVariant(QStringLiteral("126"));
    // Kept as they stand, though the symbol list gives these codes other meanings.
    QTest::newRow("logicNor") << QVariant(o.logicNor) << QVariant(QStringLiteral("8711"));
    QTest::newRow("logicQed") << QVariant(o.logicQed) << QVariant(QStringLiteral("8756"));
}

void TestPmOptionsSettings::emptyGroup()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

// For these fields, a missing key leaves the value the record already held instead of resetting
// it. before is taken through the copy constructor, so the list fields can be compared with what
// they were.
void TestPmOptionsSettings::currentDefaultsKeepTheRecord()
{
    PmOptions o;
    o.LowerCase = 2;
    o.DisplayVect = 0;
    o.DoubleCaps = 3;
    o.DetectColumnVectors = false;
    o.UnitsList = QStringLiteral("m");
    o.MacroList = QStringLiteral("a%b%");
    o.ShrinkNonAlgebraicFractions = false;
    o.UseIndicatedVectors = false;
    o.UseAutomaticVectors = false;
    o.UseWingdings = false;
    o.WipeBackground = true;
    o.UseOneFont = false;
    const PmOptions before = o;
    o.loadOptions(group);
    QCOMPARE(o.LowerCase, 2);
    QCOMPARE(o.DisplayVect, 0);
    QCOMPARE(o.DoubleCaps, 3);
    QCOMPARE(o.DetectColumnVectors, false);
    QCOMPARE(o.UnitsList, before.UnitsList);
    QCOMPARE(o.MacroList, before.MacroList);
    QCOMPARE(o.ShrinkNonAlgebraicFractions, false);
    QCOMPARE(o.UseIndicatedVectors, false);
    QCOMPARE(o.UseAutomaticVectors, false);
    QCOMPARE(o.UseWingdings, false);
    QCOMPARE(o.WipeBackground, true);
    QCOMPARE(o.UseOneFont, false);
}

// Defaults are declared once: every missing key loads what a new record holds, but for the
// few keys that name other values.
void TestPmOptionsSettings::missingKeysLoadANewRecord()
{
    // A new record is saved under a second group, and the empty test group is loaded into another
    // record and saved back. The loop then compares the two groups key by key.
    const QString fresh = QStringLiteral("New Record");
    QVERIFY(PmOptions().saveOptions(fresh));
    PmOptions loaded;
    loaded.loadOptions(group);
    QVERIFY(loaded.saveOptions(group));

    const QStringList otherValues = {
        QStringLiteral("FractionGap"), QStringLiteral("MatrixVerticalSpacing"),
        QStringLiteral("AlignEquals"), QStringLiteral("UnitsBold"),
        QStringLiteral("UnitsItalic"), QStringLiteral("QuoteItalic"),
        QStringLiteral("logicAnd"),    QStringLiteral("logicOr"),
        QStringLiteral("logicImplies"), QStringLiteral("logicIff"),
        QStringLiteral("logicNot"),    QStringLiteral("logicQed"),
        QStringLiteral("logicNor"),
    };
    QSettings settings;
    settings.beginGroup(fresh);
    const QStringList keys = settings.childKeys();
    settings.endGroup();
    // Guards against an empty key list, which would let the loop below pass without checking
    // anything.
    QVERIFY(keys.size() > otherValues.size());
    for (const QString &key : keys) {
        const QVariant newValue = settings.value(fresh + QLatin1Char('/') + key);
        const QVariant loadedValue = settings.value(group + QLatin1Char('/') + key);
        // The key's values must be equal exactly when the key is not in otherValues. A listed key
        // that loads the new record's value fails, and so does an unlisted key that loads
        // something else.
        QVERIFY2((newValue == loadedValue) != otherValues.contains(key), qPrintable(key));
    }
    settings.remove(fresh);
}

// Each row writes one raw key value and expects the loaded field. Out-of-range numbers are
// clamped: matrix row spacing to 0..150, TabWidth down to 80 with 0 kept, PowerRaise to 0..1.
// Non-finite or unparsable values fall back to the preset value instead. A 5000 pt font falls back
// to 12 pt rather than being clamped.
void TestPmOptionsSettings::storedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("expected");
    const auto row = [](const char *name, const char *key, const QVariant &stored,
                        const QVariant &expected) {
        QTest::newRow(name) << QString::fromLatin1(key) << stored << expected;
    };
    row("MatrixVerticalSpacing 500 -> 150", "MatrixVerticalSpacing", 500, 150);
    row("MatrixVerticalSpacing -3 -> 0", "MatrixVerticalSpacing", -3, 0);
    row("MatrixHorizontalSpacing 1000 kept", "MatrixHorizontalSpacing", 1000, 1000);
    row("TabWidth 200 -> 80", "TabWidth", 200, 80);
    row("TabWidth 0 kept", "TabWidth", 0, 0);
    row("VerticalSpacing -5 -> 0", "VerticalSpacing", -5, 0);
    row("PowerRaise 1.5 -> 1.0", "PowerRaise", 1.5, 1.0);
    row("PowerRaise -0.5 -> 0.0", "PowerRaise", -0.5, 0.0);
    row("PowerRaise inf -> 0.6", "PowerRaise", qInf(), 0.6);
    row("PowerRaise nan -> 0.6", "PowerRaise", qQNaN(), 0.6);
    row("PowerRaise text nan -> 0.6", "PowerRaise", QStringLiteral("nan"), 0.6);
    row("PowerLevelRatio -inf -> 0.3", "PowerLevelRatio", -qInf(), 0.3);
    row("FracLevelRatio text 0.5", "FracLevelRatio", QStringLiteral("0.5"), 0.5);
    row("FracLevelMax not a number -> 4", "FracLevelMax", QStringLiteral("many"), 4);
    row("FractionGap 5 kept", "FractionGap", 5, 5);
    row("SqrtThickness2 301 -> 300", "SqrtThickness2", 301, 300);
    row("VectorArrowSize 60 -> 50", "VectorArrowSize", 60, 50);
    row("LowerCase 7 -> 2", "LowerCase", 7, 2);
    row("ArrowHeadStyle -1 -> 0", "ArrowHeadStyle", -1, 0);
    row("AlignEquals false", "AlignEquals", false, false);
    row("UsePiVariant true", "UsePiVariant", true, true);
    row("MacroList text", "MacroList", QStringLiteral("x%y%"), QStringLiteral("x%y%"));
    row("logicNor text", "logicNor", QStringLiteral("172"), QStringLiteral("172"));
    row("GeneralPen 1.3pt -> 1.25pt", "GeneralPen", penOfPoints(1.3), 1.25);
    row("GeneralPen 40pt -> 25pt", "GeneralPen", penOfPoints(40), 25.0);
    row("GreekColor named", "GreekColor", QStringLiteral("red"), colourText(Qt::red));
    row("Font 30pt", "Font", QFont(QStringLiteral("Arial"), 30), 30.0);
    row("Font 5000pt -> 12pt", "Font", QFont(QStringLiteral("Arial"), 5000), 12.0);
}

void TestPmOptionsSettings::storedValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, expected);
    // The value is written through the same default store that loadOptions reads, so the load sees
    // exactly one changed key on top of an empty group.
    QSettings().setValue(group + QLatin1Char('/') + key, stored);
    PmOptions o;
    o.loadOptions(group);
    QCOMPARE(fieldByKey(o, key), expected);
}

// changedOptions and changeSettingsOnlyFields give a record with the stored fields moved, and the
// save must succeed before anything is compared. Rows pair each field of the loaded record with
// the same field of the source.
void TestPmOptionsSettings::roundTrip_data()
{
    addValueColumns();
    PmOptions source = changedOptions();
    changeSettingsOnlyFields(source);
    QVERIFY(source.saveOptions(group));
    PmOptions loaded;
    loaded.loadOptions(group);
    addRows(blockFields(loaded), blockFields(source));
    addRows(settingsOnlyFields(loaded), settingsOnlyFields(source));
    QTest::newRow("GreekColor differs from VariableColor")
        << QVariant(loaded.GreekColor != loaded.VariableColor) << QVariant(true);
}

void TestPmOptionsSettings::roundTrip()
{
    QFETCH(QVariant, actual);
    QFETCH(QVariant, expected);
    QCOMPARE(actual, expected);
}

// Saving a fresh record must write exactly these keys plus Letters_A to Letters_Z, with nothing
// missing and nothing extra. Both lists are sorted because the order childKeys returns keys in is
// not the order written.
void TestPmOptionsSettings::keysWritten()
{
    QVERIFY(PmOptions().saveOptions(group));
    QSettings settings;
    settings.beginGroup(group);
    QStringList expected = {
        "PowerRaise", "FractionGap", "SqrtGap", "BoxGap", "SqrtThickness1", "SqrtThickness2",
        "MultiplyStyle", "FracLevelMax", "PowerLevelMax", "FracLevelRatio", "PowerLevelRatio",
        "VectorArrowSize", "GeneralPen", "IntegralStyle", "PermCombStyle", "UnitsBold",
        "UnitsItalic", "QuoteBold", "QuoteItalic", "UnitsFont", "QuoteFont", "FunctionFont",
        "VectorFont", "GreekColor", "VariableColor", "FunctionColor", "UnitColor", "QuoteColor",
        "VectorColor", "redTicks", "ShrinkNonAlgebraicFractions", "ExpandSubtract",
        "NegativeNumberStyle", "MatrixVerticalSpacing", "MatrixHorizontalSpacing", "MatrixAlign",
        "UseWordFont", "useStandardFont", "useStandardFontSize", "FunctionsItalic",
        "FunctionsBold", "VariablesItalic", "VariablesBold", "GreekItalic", "GreekBold",
        "UsePhiVariant", "UseSigmaVariant", "UseThetaVariant", "UseUpsilonVariant",
        "UsePiVariant", "Font", "FontColor", "TabWidth", "VerticalSpacing", "LowerCase",
        "DisplayVect", "DoubleCaps", "DetectColumnVectors", "UnitsList", "MacroList",
        "RaiseDecimal", "UseZaveridevEntry", "ThickVinculum", "UseIndicatedVectors",
        "UseAutomaticVectors", "UseWingdings", "WipeBackground", "VerticalAlignStyle",
        "AlignEquals", "UseOneFont", "ArrowHeadStyle", "logicAnd", "logicOr", "logicImplies",
        "logicIff", "logicNot", "logicQed", "logicNor"};
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        expected << QStringLiteral("Letters_") + QLatin1Char(letter);
    QStringList written = settings.childKeys();
    written.sort();
    expected.sort();
    QCOMPARE(written, expected);
    // A preset record has empty logic symbols and matrix row spacing 500; they are written as
    // they stand, and the spacing comes back clamped.
    QCOMPARE(settings.value(QStringLiteral("logicAnd")).toString(), QString());
    // The preset value 500 is stored unclamped; the clamp to 150 happens only when it is loaded,
    // as the lines below show.
    QCOMPARE(settings.value(QStringLiteral("MatrixVerticalSpacing")).toInt(), 500);
    settings.endGroup();
    PmOptions loaded;
    loaded.loadOptions(group);
    QCOMPARE(loaded.MatrixVerticalSpacing, 150);
}

// Builds raw variant bytes that decode as a QColor or QPen with invalid or unusual parts. The
// colour bytes are spec, alpha, three components and a pad word, as QColor streams them. 0x8000 is
// 32768 on a 0..65535 scale, hence half = 32768 / 65535 ≈ 0.500008.
void TestPmOptionsSettings::damagedValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("variant");
    QTest::addColumn<QVariant>("expected");
    const auto colour = [](qint8 spec, quint16 hue) {
        return variantBytes(QColor(), [=](QDataStream &out) {
            out << spec << quint16(0xFFFF) << hue << quint16(0x8000) << quint16(0x8000)
                << quint16(0);
        });
    };
    // Style word, cosmetic flag, width, brush style and colour (the brush transform follows
    // only from Qt 4.3 on), miter limit and dashes.
    const auto pen = [](quint8 styles, double width, quint8 brushStyle, quint32 dashCount) {
        return variantBytes(QPen(), [=](QDataStream &out) {
            // A solid brush (style 1) with opaque black as its colour, then miter limit 2.0 and
            // the dash count.
            out << styles << width << brushStyle << qint8(QColor::Rgb) << quint16(0xFFFF)
                << quint16(0) << quint16(0) << quint16(0) << quint16(0) << 2.0 << dashCount;
        });
    };
    const QString greek = QStringLiteral("GreekColor");
    const QString general = QStringLiteral("GeneralPen");
    const QVariant invalid(QStringLiteral("invalid"));
    const double half = 32768.0 / 65535;
    QTest::newRow("colour spec 100") << greek << colour(100, 0) << invalid;
    QTest::newRow("colour hue 40000") << greek << colour(QColor::Hsv, 40000) << invalid;
    QTest::newRow("colour hsv") << greek << colour(QColor::Hsv, 0)
                                << QVariant(colourText(QColor::fromHsvF(0, half, half)));
    // An unusable pen gives what a failed conversion gives: Qt's default pen, 1 px = 0.75 pt.
    QTest::newRow("pen negative width") << general << pen(Qt::SolidLine, -4, 1, 0)
                                        << QVariant(0.75);
    QTest::newRow("pen style 9") << general << pen(9, 4, 1, 0) << QVariant(0.75);
    // A usable 4 px pen loads as 4 * 72 / 96 = 3.0 pt.
    QTest::newRow("pen solid 4px") << general << pen(Qt::SolidLine, 4, 1, 0) << QVariant(3.0);
}

void TestPmOptionsSettings::damagedValues()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, variant);
    QFETCH(QVariant, expected);
    // A file of its own, so that no settings object has it cached.
    static int files = 0;
    // The counter gives each row a new application name and so a new file. A value cached from an
    // earlier row can therefore never stand in for this row's bytes.
    const QString application = QStringLiteral("Damaged %1").arg(++files);
    QCoreApplication::setApplicationName(application);
    // The folder and file follow the INI layout QSettings uses: an organization folder holding one
    // file named after the application with an .ini suffix.
    const QString folder = testSettingsFolder() + QStringLiteral("/Tamrin");
    QVERIFY(QDir().mkpath(folder));
    QFile file(folder + QLatin1Char('/') + application + QStringLiteral(".ini"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One group, "Damaged", holding the single key with its escaped variant bytes.
    file.write("[Damaged]\n" + key.toLatin1() + '=' + variantLine(variant) + '\n');
    file.close();

    PmOptions o;
    o.loadOptions(QStringLiteral("Damaged"));
    const QVariant actual = fieldByKey(o, key);
    // The name is restored before QCOMPARE, because a failing QCOMPARE returns from the function.
    // Restoring it afterwards would then be skipped, leaving later tests on this file.
    QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
    QCOMPARE(actual, expected);
}

void TestPmOptionsSettings::saveReportsTheStore_data()
{
    QTest::addColumn<bool>("folderIsFile");
    QTest::addColumn<bool>("saved");
    QTest::newRow("writable") << false << true;
    // Fails even for root: no folder can be made below a plain file.
    QTest::newRow("folder path is a plain file") << true << false;
}

// When folderIsFile is set, an empty plain file is created and the user INI path is pointed at it,
// so the store's folder cannot be created below it and saveOptions must return false.
void TestPmOptionsSettings::saveReportsTheStore()
{
    QFETCH(bool, folderIsFile);
    QFETCH(bool, saved);
    const QString plainFile = testSettingsFolder() + QStringLiteral("/not-a-folder");
    if (folderIsFile) {
        QFile file(plainFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, plainFile);
    }
    const bool result = PmOptions().saveOptions(group);
    // The path is restored before the comparison for the same reason as in damagedValues: a failed
    // QCOMPARE returns early.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, testSettingsFolder());
    QCOMPARE(result, saved);
}

PM_TEST_MAIN(TestPmOptionsSettings)
#include "tst_pmoptionssettings.moc"
