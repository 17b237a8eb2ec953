#ifndef PMENGINE_H
#define PMENGINE_H

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include "pmalignanchor.h"
#include "pmfontrun.h"
#include "pmkeywordtable.h"
#include "pmmetrics.h"
#include "pmoptions.h"
#include "pmtokenfactory.h"
#include "pmtokenlist.h"

class QPainter;

// The engine's caches, each with its own switch (all on). Output is the same either way; tests
// typeset with them off and on and compare.
struct PmCaches
{
    bool keywordTables = true; // tables kept while the lists they come from stay the same
    bool lineReuse = true;     // a multi-line document keeps its unchanged lines' engines
    bool linePens = true;      // a token's line pen and brush: the last made at width and colour
    bool painterFonts = true;  // the painter keeps its font when a token's is equal to it, and a
                               // paint gives it a kept style's font only where it is read
    bool rowMeasurements = true; // alignment measures again only the root rows it changed
    bool unseenLines = true;   // lines outside the repainted part of a view are not drawn
    bool fontMetrics = true;   // text sizes, font metrics and Symbol-piece fits kept per font
    bool glyphRuns = true;     // token texts drawn from their kept glyphs where that is the same
    bool wordScores = true;    // AutoEquate weighs a word seen before under the same macros once
    bool paragraphHtml = true; // a paragraph normalised before comes back without a rich-text pass
    bool spareLines = true;    // lines an earlier build left over may come back (erased keys, undo)
    bool partialRepaint = true; // a typed key repaints only the part of the view it changed
    bool thumbnails = true;    // a typed change makes the film-strip thumbnail once typing pauses

    static PmCaches &current();
    static void setAll(bool on);
};

// One equation's parser and typesetter: turns linear equation text such as
// "x=(-b+-sr(b2-4ac))/2a" into a token tree under an options record and keeps what measuring
// and painting need. The tree is valid from the end of one parse to the start of the next; the
// typesetting code and the equation writers read the root row, the engine options and the
// formatted runs directly in between.
class PmEngine
{
public:
    // Where a parse stops. Only tests and the programs under tools/ stop early, to look at the
    // flat row that the character classes leave before the structuring passes run.
    enum class ParseStop { AfterFlatRow, AfterAllSteps };

    PmEngine();
    PmEngine(const PmEngine &) = delete;
    PmEngine &operator=(const PmEngine &) = delete;

    // Builds the token tree of text under options (the engine's own options when null). Returns
    // false, changing nothing, when text is the text of the last parse and the options agree on
    // the layout (PmOptions::sameLayoutOptions); otherwise parses and returns true.
    bool parseEquation(const QString &text, const PmOptions *options);

    // text is the concatenation of runTexts; runs holds their fonts and colours. Returns false,
    // changing nothing, when text is the text of the last parse, whatever the options. Otherwise
    // stores text and runs, rebuilds the tree and gives every token the run its text came from.
    bool setEquationText(const QString &text, const QStringList &runTexts,
                         const QList<PmFontRun> &runs, const PmOptions *options);

    // The equation's box, measured again first when needed and the painter is active.
    PmMetrics equationBounds(QPainter *painter, const PmOptions &options);
    // Paints the equation at (x, y) as the two anchors place it.
    void drawEquation(QPainter *painter, int x, int y, const PmOptions &options);
    // What drawEquation does to the engine, without drawing: for an equation out of sight.
    void layOutForPaint(QPainter *painter, const PmOptions &options);

    // Back to what measuring and aligning find after a parse: the root row's tokens without a
    // box and dirty (with PmCaches::rowMeasurements the rows below keep their measurements, see
    // keepMeasurements; else every token is dirty), no equation box. The spacers of an earlier
    // alignment leave the row unless keepSpacers is set, for an alignment that takes them out
    // and uses them again.
    void forgetLayout(bool keepSpacers);
    // Whether an alignment left spacers in the root row.
    bool hasSpacers() const;
    // Where the alignment's spacers stand in the root row, and how wide they are.
    QVector<QPair<int, int>> spacers() const;
    // The measurements below the root row, or all of them, are kept although the layout
    // changed around them: they hold only for the device and options they were made with, which
    // the next measuring (equationBounds, drawEquation) checks, measuring everything again when
    // either differs.
    void keepMeasurements() { m_keptMeasurements = true; }
    // The root row and its tokens are to be measured again (needsMeasuring), the rows below them
    // only when dirty; when the root row was measured before with its spacers where and as wide
    // as they are now, in this context, those measurements come back instead (alignments
    // differ only in the spacers).
    void markRootDirty();

    // Fills the keyword tables from options on the first parse, and on every parse whose
    // options ask for rebuildKeywordTables and hold lists other than those of the last fill.
    void buildKeywordTables(const PmOptions &options);

    // Cutting passes over the TK_RAW tokens of the root row; each ends without empty TK_RAW
    // tokens. Quoted spans become TK_QUOTED, keywords take their table entry's kind, numbers
    // become TK_NUMBER (decimal point of the system locale), a character class its kind.
    void cutQuotedSpans();
    void cutKeywords(const PmKeywordTable &table);
    // Only keywords that stand alone between spaces or the ends of a text.
    void cutWholeWordKeywords(const PmKeywordTable &table);
    void cutNumbers();
    void cutCharacterClass(const QString &characters, int kind);
    // The classes (characters, kind) in one pass, a character taking the first class that has it:
    // the same row as cutCharacterClass for each class in turn.
    void cutCharacterClasses(const QVector<QPair<QString, int>> &classes);

    // Two capital letters in a row, alone, become one TK_ABVECTOR ("AB"); root row only.
    void markCapitalVectors();

    void setParseStop(ParseStop stop) { m_parseStop = stop; }

    PmAlignAnchor leadingAnchor;
    PmAlignAnchor mainAnchor;
    std::array<int, 5> spacerWidths = {}; // multi-line alignment's spacers
    bool alignFlag = true;                // the equation takes part in multi-line alignment
    bool tablesBuilt = false;
    bool antialiasingSaved = false;       // scratch of drawEquation
    PmTokenList rootRow;
    QString sourceText;                   // the text of the last parse
    PmMetrics bounds;                     // kept by equationBounds
    int horizontalAnchor = 1;             // 1 left, 2 right, 4 centre
    int verticalAnchor = -1;              // 32 top, 64 bottom, 128 centre, else the baseline
    PmKeywordTables keywordTables;
    PmOptions options;                    // copy of the options of the last parse
    bool needsMeasuring = false;
    PmTokenFactory factory;
    QList<PmFontRun> formattedRuns;

private:
    struct Cut;
    template <typename Finder>
    void cutRawTokens(Finder find);
    void cutKeywordTokens(const PmKeywordTable &table, bool wholeWord);

    // Steps 2 to 23 of a parse.
    void runParseSteps(const QString &text, const PmOptions &callerOptions);
    // Steps 15 (after the letters) to 22 (pmparsesteps.cpp).
    void runStructuringPasses(const PmOptions &o);
    void mapTokensToRuns(const QString &substituted, const QStringList &substitutedRuns);

    // What the last measuring was made for.
    struct MeasuringContext
    {
        int deviceType = -1;
        int logicalDpiX = 0;
        int logicalDpiY = 0;
        int physicalDpiX = 0;
        int physicalDpiY = 0;
        PmOptions options{0};
        bool highlightBold = false;
        bool highlightItalic = false;
        bool highlightColored = false;
        QColor highlightColor;
        double scale = 1.0;

        void take(QPainter *painter, const PmOptions &options);
        bool matches(QPainter *painter, const PmOptions &options) const;
    };
    // Before measuring: kept measurements made for another context are measured again.
    void settleKeptMeasurements(QPainter *painter, const PmOptions &options);

    // What measuring the root row wrote, for one place and width of its spacers.
    struct RootMeasurement
    {
        QVector<QPair<int, int>> spacers;
        struct Token
        {
            PmMetrics metrics;
            PmMetrics partMetrics;
            int extra = 0;
            QVector<int> matrixRowHeights;
            QVector<int> matrixColumnWidths;
            QVector<int> matrixColumnOffsets;
        };
        QVector<Token> tokens;
        PmMetrics row;
        int rowAscent = 0;
        int rowDescent = 0;
    };
    // After measuring: the context, and the root row's measurements for its spacers.
    void noteMeasuring(QPainter *painter, const PmOptions &options);
    bool restoreRootMeasurement();

    MeasuringContext m_measuredFor;
    QVector<RootMeasurement> m_rootMeasurements; // of the current tree and context, newest last
    bool m_keptMeasurements = false;
    ParseStop m_parseStop = ParseStop::AfterAllSteps;
    PmKeywordSource m_tableSource; // what the tables were last filled from
    bool m_tableSourceValid = false;
    int m_expansionBudget = pmExpansionCap; // what keyword replacements may still add
};

#endif
