#include "pmengine.h"

#include "pmalign.h"
#include "pmnesting.h"
#include "pmtoken.h"

#include <QBitArray>
#include <QHash>
#include <QMutex>
#include <QPaintDevice>
#include <QPainter>
#include <QStringView>
#include <QVector>

#include <algorithm>

namespace {

const QChar maskChar(0x07AD);  // stands in for quoted text while keywords are substituted
const QChar guardChar(pmGuardChar);

const QString letterClass = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// Quoted text in the strings that setEquationText substitutes: each quoted character is masked
// so that no keyword is found inside it, and the masked contents are kept per string to be put
// back afterwards.
struct MaskedText
{
    QString text;
    QStringList spans;
};

// Masks everything between a double quote and the next one (the quotes stay). A quote left open
// masks to the end of the string and stays open for the next string of the same sequence.
MaskedText maskQuotedText(const QString &text, bool &inQuote)
{
    MaskedText masked{text, {}};
    QString span;
    for (QChar &c : masked.text) {
        if (c == QLatin1Char('"')) {
            if (inQuote)
                masked.spans << span;
            span.clear();
            inQuote = !inQuote;
        } else if (inQuote) {
            span += c;
            c = maskChar;
        }
    }
    if (inQuote)
        masked.spans << span;
    return masked;
}

// Puts the kept spans back, each into the next run of mask characters. A span never replaces
// more than that run, so a damaged mask can neither reach past the string nor eat its text.
void restoreQuotedText(MaskedText &masked)
{
    int from = 0;
    for (const QString &span : qAsConst(masked.spans)) {
        if (span.isEmpty())
            continue;
        const int at = masked.text.indexOf(maskChar, from);
        if (at < 0)
            return;
        int length = 0;
        while (length < span.length() && at + length < masked.text.length()
               && masked.text.at(at + length) == maskChar)
            ++length;
        masked.text.replace(at, length, span);
        from = at + span.length();
    }
}

// The text substitution of setEquationText: the keyword tables applied as plain replacements.
void substituteKeywords(MaskedText &masked, const PmKeywordTables &tables, int &budget)
{
    for (const PmKeywordTable *table : {&tables.macroTable, &tables.arrowTable, &tables.extraTable,
                                        &tables.mainTable, &tables.abbreviationTable})
        table->expandMacros(masked.text, budget);
    masked.text.remove(guardChar);
    // The main table's one-letter keyword "o" (the ring operator) reaches into the guarded forms
    // of these function names; put them back.
    for (const char *name : {"cos", "cot", "mod", "log"}) {
        QString broken = QLatin1String(name);
        broken[1] = QChar(0x2218);
        masked.text.replace(broken, QLatin1String(name));
    }
}

// Finds token texts in the substituted text for the run mapping. Each occurrence is taken once:
// the first occurrence whose first character is still unused wins. Used characters never
// become free again, so the search for a text can go on where it last ended.
class RunMapper
{
public:
    RunMapper(const QString &text, const QStringList &runTexts)
        : m_text(text)
        , m_used(text.length())
    {
        int end = 0;
        for (const QString &run : runTexts) {
            end += run.length();
            m_runEnds.append(end);
        }
    }

    // The run that contains the first free occurrence of s, which is then marked used;
    // -2 when there is none.
    int take(const QString &s)
    {
        if (m_text.length() >= indexedFrom && !s.isEmpty() && s.length() <= indexedLength)
            return takeIndexed(s);
        int &from = m_nextFrom[s];
        for (;;) {
            const int at = m_text.indexOf(s, from);
            if (at < 0) {
                from = m_text.length();
                return -2;
            }
            from = at + 1;
            if (m_used.testBit(at))
                continue;
            m_used.fill(true, at, at + s.length());
            return runAt(at);
        }
    }

    void visitRow(const PmTokenList &row, int level)
    {
        for (PmToken *token : row.tokens) {
            if (token->kind == TK_BRACKETS) {
                bracketRule(token, true);
                visitChild(token->firstList, level);
                bracketRule(token, false);
            } else if (token->kind == TK_FRACTION) {
                visitChild(token->firstList, level);
                textRule(token);
                visitChild(token->secondList, level);
            } else {
                textRule(token);
                visitChild(token->firstList, level);
                visitChild(token->secondList, level);
                visitChild(token->thirdList, level);
            }
        }
    }

private:
    // In a long text each new token text would search it from the start (a paragraph of N
    // different words, N searches of the whole): short texts find their occurrences, in order,
    // in a table of every position's text of that length, built once a length.
    static constexpr int indexedFrom = 2048;
    static constexpr int indexedLength = 16;

    int takeIndexed(const QString &s)
    {
        QHash<QStringView, QVector<int>> &table = m_byLength[s.length()];
        if (table.isEmpty()) {
            const QStringView text(m_text);
            for (int at = 0; at + s.length() <= text.length(); ++at)
                table[text.mid(at, s.length())].append(at);
        }
        const auto found = table.constFind(QStringView(s));
        if (found == table.cend())
            return -2;
        int &next = m_nextIndex[s];
        while (next < found->size()) {
            const int at = found->at(next++);
            if (m_used.testBit(at))
                continue;
            m_used.fill(true, at, at + s.length());
            return runAt(at);
        }
        return -2;
    }

    void visitChild(const PmTokenList &list, int level)
    {
        if (level < PmNestingLimit && !list.isEmpty())
            visitRow(list, level + 1);
    }

    // A position beyond every run gives the number of runs; readers check the index.
    int runAt(int position) const
    {
        return int(std::upper_bound(m_runEnds.cbegin(), m_runEnds.cend(), position)
                   - m_runEnds.cbegin());
    }

    void textRule(PmToken *token)
    {
        QString s = token->text();
        if (token->kind == TK_QUOTED)
            s.remove(QLatin1Char('"'));
        if (s.isEmpty() || s == QLatin1String(",") || s == QLatin1String("(,)"))
            token->runIndex = m_currentRun;
        else
            takeInto(token, s);
        m_currentRun = token->runIndex;
    }

    void bracketRule(PmToken *token, bool opening)
    {
        const QString text = token->text();
        if (text.isEmpty() || text == QLatin1String(","))
            token->runIndex = m_currentRun;
        else
            takeInto(token, QString(opening ? text.front() : text.back()));
        m_currentRun = token->runIndex;
    }

    // A text that cannot be found keeps the token's run index.
    void takeInto(PmToken *token, const QString &s)
    {
        const int run = take(s);
        if (run != -2)
            token->runIndex = run;
    }

    const QString &m_text;
    QBitArray m_used;
    QVector<int> m_runEnds;
    QHash<QString, int> m_nextFrom;
    QHash<int, QHash<QStringView, QVector<int>>> m_byLength;
    QHash<QString, int> m_nextIndex;
    int m_currentRun = -1;
};

} // namespace

PmEngine::PmEngine() = default;

bool PmEngine::parseEquation(const QString &text, const PmOptions *options)
{
    const PmOptions &callerOptions = options ? *options : this->options;
    // Nothing to do for the same text under the same layout.
    if (text == sourceText && callerOptions.sameLayoutOptions(this->options))
        return false;
    runParseSteps(text, callerOptions);
    return true;
}

void PmEngine::runParseSteps(const QString &text, const PmOptions &callerOptions)
{
    // Every switch below is read from the caller's record: the engine copy keeps some switches
    // of its own (copyOptions leaves them).
    const PmOptions &o = callerOptions;
    const bool plain = o.plainMode;

    // Start clean: no token survives from the previous parse.
    rootRow.tokens.clear();
    m_keptMeasurements = false;
    m_rootMeasurements.clear();
    factory.clear();
    m_expansionBudget = pmExpansionCap;

    // The keyword tables and the engine's copy of the options follow the caller's record.
    buildKeywordTables(o);
    if (&o != &options)
        options.copyOptions(o);
    sourceText = text;

    // One raw token carries the whole text; the cutting passes split it into a flat row.
    PmToken *root = factory.createToken(TK_RAW);
    root->setToken(TK_RAW, text, QString(), 0);
    rootRow.tokens.append(root);

    // Quoted text first, so that nothing inside it is read as a keyword; then macros and the
    // arrow words.
    if (!plain) {
        if (o.useQuotedText)
            cutQuotedSpans();
        if (o.useMacros)
            cutKeywords(keywordTables.macroTable);
        if (o.UseIndicatedVectors || o.presetNumber == 0)
            cutKeywords(keywordTables.arrowTable);
    }
    // Equation numbers and the extra symbols, as whole words only.
    if (o.UseWingdings) {
        cutWholeWordKeywords(keywordTables.equationNumberTable);
        cutWholeWordKeywords(keywordTables.extraTable);
    }
    // The keywords of the main table.
    cutKeywords(keywordTables.mainTable);
    // The abbreviated entry words, when the options ask for them.
    if (!plain && o.UseZaveridevEntry)
        cutKeywords(keywordTables.abbreviationTable);
    // Numbers, before the single characters are cut.
    cutNumbers();
    // Then single characters, in one pass: spaces and no-break spaces, bars (paired after the
    // cut, so that a pair can become an absolute value), operators and brackets, division (even
    // in plain mode), powers, subscript marks and, last, the letters that remain. A character
    // in two classes takes the first.
    QVector<QPair<QString, int>> classes;
    classes.reserve(24);
    classes.append({QStringLiteral(" "), TK_SPACE});
    classes.append({QString(QChar(0x00A0)), TK_NOSPACE});
    if (!plain) {
        classes.append({QStringLiteral("|"), TK_ABS});
        classes.append({QStringLiteral("[{("), TK_OPEN});
        classes.append({QStringLiteral(")}]#"), TK_CLOSE});
        classes.append({QStringLiteral("+"), TK_ADD});
        classes.append({QStringLiteral("-"), TK_SUBTRACT});
        classes.append({QStringLiteral("*"), TK_MULTIPLY});
        classes.append({QString(o.argumentSeparator), TK_SEPARATOR});
        classes.append({QStringLiteral("&"), TK_COLUMNSEPARATOR});
        classes.append({QStringLiteral("="), TK_EQUAL});
        classes.append({QStringLiteral(">"), TK_GREATER});
        classes.append({QStringLiteral("<"), TK_LESS});
        if (o.useDegreeLetter)
            classes.append({QStringLiteral("o"), TK_DEGREE});
        if (o.useTabChar)
            classes.append({QString(QChar(0x00BB)), TK_TAB});
        if (o.useEquationMarker)
            classes.append({QStringLiteral("#"), TK_EQUATIONMARKER});
    }
    if (o.useDegreeBacktick)
        classes.append({QStringLiteral("`"), TK_DEGREE});
    classes.append({QStringLiteral("/"), TK_DIVIDE});
    if (!plain) {
        classes.append({QStringLiteral("^"), TK_POWER});
        if (o.useSubscriptChar)
            classes.append({QStringLiteral("\\"), TK_SUBSCRIPT});
        classes.append({letterClass, TK_VARIABLE});
    }
    cutCharacterClasses(classes);
    // Bars are paired by what stands between them, which is the same whether the other
    // characters are cut yet or not.
    if (!plain)
        rootRow.pairBars();

    // The flat row is complete; a parse stopped after it only marks the tree for measuring.
    // Otherwise the structuring passes nest it into the tree (see runStructuringPasses).
    if (m_parseStop == ParseStop::AfterAllSteps)
        runStructuringPasses(o);

    // The new tree has not been measured yet. Its tokens and their lists are all new, and
    // dirty as made; only the root row itself was measured before.
    needsMeasuring = true;
    rootRow.dirty = true;
}

bool PmEngine::setEquationText(const QString &text, const QStringList &runTexts,
                               const QList<PmFontRun> &runs, const PmOptions *options)
{
    // The same text keeps its tree and its runs.
    if (text == sourceText)
        return false;
    formattedRuns = runs;

    // The tree, always: the text has changed.
    runParseSteps(text, options ? *options : this->options);

    // The texts with the keyword replacements made, quoted text excepted, so that a
    // token whose text is a replacement character is found in them. The run texts together hold
    // the same text, so they share one expansion budget, and the text has one of its own.
    bool inQuote = false;
    MaskedText masked = maskQuotedText(text, inQuote);
    int budget = pmExpansionCap;
    substituteKeywords(masked, keywordTables, budget);
    restoreQuotedText(masked);

    inQuote = false;
    budget = pmExpansionCap;
    QStringList substitutedRuns;
    substitutedRuns.reserve(runTexts.size());
    for (const QString &runText : runTexts) {
        MaskedText maskedRun = maskQuotedText(runText, inQuote);
        substituteKeywords(maskedRun, keywordTables, budget);
        restoreQuotedText(maskedRun);
        substitutedRuns << maskedRun.text;
    }

    // Each token takes the formatted run its text came from.
    mapTokensToRuns(masked.text, substitutedRuns);
    return true;
}

void PmEngine::mapTokensToRuns(const QString &substituted, const QStringList &substitutedRuns)
{
    RunMapper mapper(substituted, substitutedRuns);
    mapper.visitRow(rootRow, 0);
}

PmCaches &PmCaches::current()
{
    static PmCaches caches;
    return caches;
}

void PmCaches::setAll(bool on)
{
    current().keywordTables = on;
    current().lineReuse = on;
    current().linePens = on;
    current().painterFonts = on;
    current().rowMeasurements = on;
    current().unseenLines = on;
    current().fontMetrics = on;
    current().glyphRuns = on;
    current().wordScores = on;
    current().paragraphHtml = on;
    current().spareLines = on;
    current().partialRepaint = on;
    current().thumbnails = on;
}

void PmEngine::forgetLayout(bool keepSpacers)
{
    if (!keepSpacers)
        removeDeltaMarkers(*this);
    // Alignment reads the widths of the root row before anything is measured: a new tree's are 0.
    for (PmToken *token : qAsConst(rootRow.tokens)) {
        token->metrics = PmMetrics();
        token->x = 0;
    }
    // Nothing below the root row changed; the root row's own widths must stay 0.
    if (PmCaches::current().rowMeasurements) {
        rootRow.dirty = true;
        for (PmToken *token : qAsConst(rootRow.tokens))
            token->dirty = true;
        keepMeasurements();
    } else {
        rootRow.markDirty();
    }
    needsMeasuring = true;
    bounds = PmMetrics();
}

namespace {

QVector<QPair<int, int>> spacersOf(const PmTokenList &row)
{
    QVector<QPair<int, int>> spacers;
    for (int i = 0; i < row.size(); ++i) {
        if (row.kindAt(i) == TK_DELTA)
            spacers.append({i, row.tokenAt(i)->extra});
    }
    return spacers;
}

} // namespace

QVector<QPair<int, int>> PmEngine::spacers() const
{
    return spacersOf(rootRow);
}

namespace {

// Two alignments in turn: spacers of no width before the first measuring, then the real ones.
constexpr int keptRootMeasurements = 2;

} // namespace

void PmEngine::markRootDirty()
{
    needsMeasuring = true;
    if (restoreRootMeasurement())
        return;
    rootRow.dirty = true;
    for (PmToken *token : qAsConst(rootRow.tokens))
        token->dirty = true;
}

bool PmEngine::restoreRootMeasurement()
{
    if (m_rootMeasurements.isEmpty())
        return false;
    const QVector<QPair<int, int>> spacers = spacersOf(rootRow);
    for (const RootMeasurement &kept : qAsConst(m_rootMeasurements)) {
        if (kept.spacers != spacers || kept.tokens.size() != rootRow.size())
            continue;
        for (int i = 0; i < rootRow.size(); ++i) {
            PmToken &token = *rootRow.tokens.at(i);
            const RootMeasurement::Token &was = kept.tokens.at(i);
            token.metrics = was.metrics;
            token.partMetrics = was.partMetrics;
            token.extra = was.extra;
            token.matrixRowHeights = was.matrixRowHeights;
            token.matrixColumnWidths = was.matrixColumnWidths;
            token.matrixColumnOffsets = was.matrixColumnOffsets;
            token.dirty = false;
        }
        rootRow.metrics = kept.row;
        rootRow.rowAscent = kept.rowAscent;
        rootRow.rowDescent = kept.rowDescent;
        rootRow.dirty = false;
        return true;
    }
    return false;
}

void PmEngine::noteMeasuring(QPainter *painter, const PmOptions &options)
{
    // A context that matches would take only what it compares equal already.
    if (!m_measuredFor.matches(painter, options)) {
        m_rootMeasurements.clear();
        m_measuredFor.take(painter, options);
    }
    if (!PmCaches::current().rowMeasurements)
        return;
    RootMeasurement measured;
    measured.spacers = spacersOf(rootRow);
    measured.tokens.reserve(rootRow.size());
    for (const PmToken *token : qAsConst(rootRow.tokens))
        measured.tokens.append({token->metrics, token->partMetrics, token->extra,
                                token->matrixRowHeights, token->matrixColumnWidths,
                                token->matrixColumnOffsets});
    measured.row = rootRow.metrics;
    measured.rowAscent = rootRow.rowAscent;
    measured.rowDescent = rootRow.rowDescent;
    for (int i = 0; i < m_rootMeasurements.size(); ++i) {
        if (m_rootMeasurements.at(i).spacers == measured.spacers)
            m_rootMeasurements.remove(i--);
    }
    m_rootMeasurements.append(measured);
    while (m_rootMeasurements.size() > keptRootMeasurements)
        m_rootMeasurements.removeFirst();
}

namespace {

// Images, pixmaps and widgets measure alike at one logical resolution: fonts and text layouts
// read nothing else of them.
bool isRaster(int deviceType)
{
    return deviceType == QInternal::Image || deviceType == QInternal::Pixmap
        || deviceType == QInternal::Widget;
}

int measuringClass(int deviceType)
{
    return isRaster(deviceType) ? int(QInternal::Image) : deviceType;
}

} // namespace

void PmEngine::MeasuringContext::take(QPainter *painter, const PmOptions &given)
{
    const QPaintDevice *device = painter->device();
    deviceType = measuringClass(device->devType());
    logicalDpiX = device->logicalDpiX();
    logicalDpiY = device->logicalDpiY();
    physicalDpiX = device->physicalDpiX();
    physicalDpiY = device->physicalDpiY();
    options.copyOptions(given);
    // Read by the token styles, not copied with the options.
    highlightBold = given.highlightBold;
    highlightItalic = given.highlightItalic;
    highlightColored = given.highlightColored;
    highlightColor = given.highlightColor;
    scale = given.scale;
}

bool PmEngine::MeasuringContext::matches(QPainter *painter, const PmOptions &given) const
{
    const QPaintDevice *device = painter->device();
    return deviceType == measuringClass(device->devType()) && logicalDpiX == device->logicalDpiX()
        && logicalDpiY == device->logicalDpiY()
        && (isRaster(deviceType)
            || (physicalDpiX == device->physicalDpiX() && physicalDpiY == device->physicalDpiY()))
        && highlightBold == given.highlightBold
        && highlightItalic == given.highlightItalic && highlightColored == given.highlightColored
        && highlightColor == given.highlightColor && scale == given.scale
        && options.sameCopiedOptions(given);
}

void PmEngine::settleKeptMeasurements(QPainter *painter, const PmOptions &options)
{
    if (!m_keptMeasurements || !painter || !painter->isActive() || !painter->device())
        return;
    m_keptMeasurements = false;
    if (!m_measuredFor.matches(painter, options)) {
        rootRow.markDirty();
        needsMeasuring = true;
    }
}

bool PmEngine::hasSpacers() const
{
    return std::any_of(rootRow.tokens.cbegin(), rootRow.tokens.cend(),
                       [](const PmToken *token) { return token->kind == TK_DELTA; });
}

namespace {

// The tables of the last fill outside plain mode, shared by every engine: the editor makes new
// engines for its lines at every keystroke, and all of them read the same lists.
struct SharedKeywordTables
{
    QMutex mutex;
    PmKeywordSource source;
    PmKeywordTables tables;
    bool valid = false;
};

SharedKeywordTables &sharedKeywordTables()
{
    static SharedKeywordTables shared;
    return shared;
}

} // namespace

void PmEngine::buildKeywordTables(const PmOptions &options)
{
    if (tablesBuilt && !options.rebuildKeywordTables)
        return;
    // Plain mode adds to the main table on every fill, so only fills outside it repeat exactly.
    const bool cacheable = !options.plainMode && PmCaches::current().keywordTables;
    if (cacheable && tablesBuilt && m_tableSourceValid && m_tableSource.matches(options))
        return;
    tablesBuilt = true;
    m_tableSourceValid = false;
    if (!cacheable) {
        fillKeywordTables(keywordTables, options);
        return;
    }
    SharedKeywordTables &shared = sharedKeywordTables();
    const QMutexLocker lock(&shared.mutex);
    if (!shared.valid || !shared.source.matches(options)) {
        shared.valid = false;
        fillKeywordTables(shared.tables, options);
        shared.source = PmKeywordSource::from(options);
        shared.valid = true;
    }
    // A fill outside plain mode empties and refills every table but the extra one, which it
    // only sorts.
    keywordTables.macroTable = shared.tables.macroTable;
    keywordTables.abbreviationTable = shared.tables.abbreviationTable;
    keywordTables.arrowTable = shared.tables.arrowTable;
    keywordTables.mainTable = shared.tables.mainTable;
    keywordTables.equationNumberTable = shared.tables.equationNumberTable;
    keywordTables.extraTable.sortKeywordTable();
    m_tableSource = shared.source;
    m_tableSourceValid = true;
}
