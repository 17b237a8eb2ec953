/*
 * Checks copyEveryOption, which copies a whole PmOptions record into another so the options dialog
 * can edit the copy. changedRecord builds a preset-1 record with many fields set away from their
 * defaults, so any field the copy skipped would keep its default and fail a comparison. The tests
 * compare fields one by one, then the document form and layout comparison, and finally what
 * saveOptions writes for the copy against what it writes for the source record.
 */
#include "pmoptions.h"
#include "optionsblocks.h"
#include "pmoptionscopy.h"
#include "testmain.h"

#include <QDataStream>
#include <QSettings>
#include <QtTest>

// The full copy that the options dialog edits.
class TestPmOptionsCopy : public QObject
{
    Q_OBJECT
private slots:
    void copiesWhatCopyOptionsLeaves();
    void copiesTheStoredFields();
    void setAsDefaultFormKeepsHiddenKeys();
};

namespace {

// A record whose every field differs from a preset-0 record.
PmOptions changedRecord()
{
    // Preset 1 is used so that presetNumber also differs from a default record; it is checked as 1
    // after the copy.
    PmOptions o(1);
    o.layoutToggle = true;
    o.UsePiVariant = true;
    o.VectorArrowSize = 17;
    o.useDegreeLetter = true;
    o.useDegreeBacktick = false;
    o.useTabChar = false;
    o.useLongDivision = false;
    o.useArcKeyword = false;
    o.useCombinations = false;
    o.rebuildKeywordTables = false;
    o.useBinomialColumns = false;
    o.useWholeNumberTokens = true;
    o.equationNumberList = QStringLiteral("(1),1");
    o.dingbatList = QStringLiteral("x,2");
    o.doubleStruckList = QStringLiteral("RR,8477");
    o.extraSymbolList = QStringLiteral("q,3");
    o.scale = 2.5;
    o.highlightBold = true;
    o.highlightItalic = true;
    o.highlightColored = true;
    o.highlightColor = Qt::red;
    o.MultiplyStyle = 2;
    o.MacroList = QStringLiteral("a%b%");
    o.logicAnd = QStringLiteral("38");
    return o;
}

} // namespace

void TestPmOptionsCopy::copiesWhatCopyOptionsLeaves()
{
    const PmOptions source = changedRecord();
    PmOptions target;
    copyEveryOption(target, source);
    QCOMPARE(target.layoutToggle, true);
    QCOMPARE(target.UsePiVariant, true);
    QCOMPARE(target.VectorArrowSize, 17);
    QCOMPARE(target.useDegreeLetter, true);
    QCOMPARE(target.useDegreeBacktick, false);
    QCOMPARE(target.useTabChar, false);
    QCOMPARE(target.useLongDivision, false);
    QCOMPARE(target.useArcKeyword, false);
    QCOMPARE(target.useCombinations, false);
    QCOMPARE(target.rebuildKeywordTables, false);
    QCOMPARE(target.useBinomialColumns, false);
    QCOMPARE(target.useWholeNumberTokens, true);
    QCOMPARE(target.equationNumberList, source.equationNumberList);
    QCOMPARE(target.dingbatList, source.dingbatList);
    QCOMPARE(target.doubleStruckList, source.doubleStruckList);
    QCOMPARE(target.extraSymbolList, source.extraSymbolList);
    QCOMPARE(target.presetNumber, 1);
    QCOMPARE(target.scale, 2.5);
    QVERIFY(target.highlightBold && target.highlightItalic && target.highlightColored);
    QCOMPARE(target.highlightColor, QColor(Qt::red));
    // Copying a record onto itself must leave it as it was; scale is checked as a sample.
    copyEveryOption(target, target);
    QCOMPARE(target.scale, 2.5);
}

void TestPmOptionsCopy::copiesTheStoredFields()
{
    const PmOptions source = changedRecord();
    PmOptions target;
    copyEveryOption(target, source);
    // The two records must give byte-identical document forms and must agree on their layout
    // options.
    QCOMPARE(optionsblocks::documentForm(target), optionsblocks::documentForm(source));
    QVERIFY(target.sameLayoutOptions(source));
}

void TestPmOptionsCopy::setAsDefaultFormKeepsHiddenKeys()
{
    // What Set As Default writes from the copy is what the live record would write.
    PmOptions live = changedRecord();
    // These two fields are set again before copying, so their stored values are known for the
    // explicit checks below.
    live.UsePiVariant = true;
    live.VectorArrowSize = 17;
    PmOptions copy;
    copyEveryOption(copy, live);
    copy.saveOptions(QStringLiteral("FromCopy"));
    live.saveOptions(QStringLiteral("FromLive"));
    // The test reads both groups back through a default QSettings.
    QSettings settings;
    settings.beginGroup(QStringLiteral("FromCopy"));
    QCOMPARE(settings.value(QStringLiteral("UsePiVariant")).toBool(), true);
    QCOMPARE(settings.value(QStringLiteral("VectorArrowSize")).toInt(), 17);
    const QStringList keys = settings.allKeys();
    settings.endGroup();
    settings.beginGroup(QStringLiteral("FromLive"));
    // Both groups must hold the same set of keys and, key by key, equal values.
    QCOMPARE(settings.allKeys(), keys);
    // QSettings reads one group at a time, so each pass switches to FromCopy and back. Each pass
    // ends inside FromLive, which the next pass leaves again.
    for (const QString &key : keys) {
        settings.endGroup();
        settings.beginGroup(QStringLiteral("FromCopy"));
        const QVariant fromCopy = settings.value(key);
        settings.endGroup();
        settings.beginGroup(QStringLiteral("FromLive"));
        QVERIFY2(settings.value(key) == fromCopy, qPrintable(key));
    }
}

PM_TEST_MAIN(TestPmOptionsCopy)
#include "tst_pmoptionscopy.moc"
