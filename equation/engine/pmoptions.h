#ifndef PMOPTIONS_H
#define PMOPTIONS_H

#include <QChar>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include "rylinepen.h"

class QDataStream;

// The equation line pen of a new record: black, 0.75 pt.
RyLinePen pmStandardPen();

// Everything that decides how one equation is parsed and typeset. A plain value record: every
// equation graphic owns one, every engine keeps its own copy, and the user's defaults live in the
// settings store. Field names that match a settings key bear exactly that key's name.
//
// Assignment and the copy constructor go through copyOptions, which copies a fixed subset of the
// fields: the engine builds its keyword tables from the caller's record and must not lose its own
// parser switches when it takes the caller's layout values.
class PmOptions
{
public:
    // Preset 0 is the one the programs use; presets 1 to 6 are older vocabularies.
    PmOptions();
    explicit PmOptions(int preset);
    PmOptions(const PmOptions &other);
    PmOptions &operator=(const PmOptions &other);
    ~PmOptions() = default;

    // Applies the common defaults, the vocabulary of the preset (0..6; any other number leaves
    // the lists and switches of the preset part as they are) and the common tail.
    void setDefaultOptions(int preset);

    // Copies the layout, style and keyword fields that an engine takes from its caller, plus
    // layoutToggle so that a confirmed options dialog reaches the engine's copy.
    PmOptions &copyOptions(const PmOptions &other);
    // True when every field that copyOptions copies is equal: a copy of either record would be
    // the same.
    bool sameCopiedOptions(const PmOptions &other) const;

    // True when nothing that forces a new parse differs.
    bool sameLayoutOptions(const PmOptions &other) const;

    // MacroList split at every "%" with empty parts kept: name, expansion, name, expansion, ...
    QStringList macroPairs() const;

    // Letters_A .. Letters_Z by index 0..25 (false / no effect outside that range).
    bool letterFlag(int index) const;
    void setLetterFlag(int index, bool on);

    // The settings form: every key of the options table in the group, read back with fixed
    // defaults and clamped into range. saveOptions reports whether the store was written.
    bool saveOptions(const QString &group) const;
    void loadOptions(const QString &group);

    // The stream readers behind operator>>. Each reads only in its own mode of typedStreamMode
    // (the typed layout when it is true, the raw little-endian one when it is false) and returns
    // whether the block's end tag matched; a block it cannot take marks the stream corrupt.
    virtual bool readCurrentStream(QDataStream &stream);
    virtual bool readRawStream(QDataStream &stream);

    // The initial values below are the defaults, those of preset 0. setDefaultOptions takes
    // its common fields from them before the preset's own, and a missing settings key loads
    // them unless its key names another value. Fields that no preset sets (layoutToggle,
    // VectorArrowSize, UsePiVariant, useStandardFont, useStandardFontSize) keep them from
    // construction on, as do those some presets leave.
    static const PmOptions &initialValues();
    QChar decimalPoint;
    QChar argumentSeparator;
    int LowerCase = 1;
    int DisplayVect = 3;
    int DoubleCaps = 1;
    int TabWidth = 80;
    int VerticalSpacing = 1000;
    bool RaiseDecimal = false;
    bool layoutToggle = false;
    bool DetectColumnVectors = true;
    bool FunctionsItalic = false;
    bool FunctionsBold = false;
    bool VariablesItalic = true;
    bool VariablesBold = false;
    bool GreekItalic = false;
    bool GreekBold = false;
    bool Letters_A = false;
    bool Letters_B = false;
    bool Letters_C = false;
    bool Letters_D = false;
    bool Letters_E = false;
    bool Letters_F = false;
    bool Letters_G = false;
    bool Letters_H = false;
    bool Letters_I = false;
    bool Letters_J = false;
    bool Letters_K = false;
    bool Letters_L = false;
    bool Letters_M = false;
    bool Letters_N = false;
    bool Letters_O = false;
    bool Letters_P = false;
    bool Letters_Q = false;
    bool Letters_R = false;
    bool Letters_S = false;
    bool Letters_T = false;
    bool Letters_U = false;
    bool Letters_V = false;
    bool Letters_W = false;
    bool Letters_X = false;
    bool Letters_Y = false;
    bool Letters_Z = false;
    QFont Font{QStringLiteral("Times New Roman"), 12};
    QColor FontColor{Qt::black};
    bool UsePhiVariant = false;
    bool UseSigmaVariant = false;
    bool UseThetaVariant = false;
    bool UseUpsilonVariant = false;
    bool UsePiVariant = false; // kept in the settings store only
    double PowerRaise = 0.6;
    int FractionGap = 0;
    int SqrtGap = 6;
    int BoxGap = 5;
    int SqrtThickness1 = 30;
    int SqrtThickness2 = 90;
    int MultiplyStyle = 0;
    int FracLevelMax = 4;
    int PowerLevelMax = 2;
    double FracLevelRatio = 0.3;
    double PowerLevelRatio = 0.3;
    int VectorArrowSize = 5; // kept and edited, read by no layout step
    RyLinePen GeneralPen = pmStandardPen();
    int IntegralStyle = 0;
    int PermCombStyle = 2;
    bool UseZaveridevEntry = true;
    bool UseIndicatedVectors = true;
    bool UseAutomaticVectors = true;
    bool UseOneFont = true;
    bool UnitsBold = true;
    bool UnitsItalic = true;
    bool QuoteBold = false;
    bool QuoteItalic = true;
    bool redTicks = false;
    QString UnitsFont{QStringLiteral("Times New Roman")};
    QString QuoteFont{QStringLiteral("Times New Roman")};
    QString FunctionFont{QStringLiteral("Times New Roman")};
    QString VectorFont{QStringLiteral("Times New Roman")};
    QColor GreekColor{Qt::black};
    QColor VariableColor{Qt::black};
    QColor FunctionColor{Qt::black};
    QColor UnitColor{Qt::black};
    QColor QuoteColor{Qt::black};
    QColor VectorColor{Qt::black};
    QString UnitsList;
    QString MacroList;
    bool ShrinkNonAlgebraicFractions = true;
    bool ExpandSubtract = true;
    int NegativeNumberStyle = 0;
    int MatrixVerticalSpacing = 500;
    int MatrixHorizontalSpacing = 500;
    int MatrixAlign = 1;
    bool UseWordFont = false;
    bool useStandardFont = false;
    bool useStandardFontSize = false;
    bool UseWingdings = true;
    bool WipeBackground = false;
    int VerticalAlignStyle = 0;
    bool AlignEquals = false;
    int ArrowHeadStyle = 0;

    // Parser switches (never stored in the settings or in documents).
    bool plainMode = false;
    bool useMacros = true;
    bool spaceAroundSymbols = true;
    bool useScientificE = true;
    bool useSubscriptChar = true;
    bool useSubscriptGroups = false;
    bool useMatrices = true;
    bool useQuotedText = true;
    bool usePlusMinusKeyword = true;
    bool useDegreeLetter = false;
    bool useDegreeBacktick = true;
    bool useTabChar = true;
    bool useLongDivision = true;
    bool useArcKeyword = true;
    bool useCombinations = true;
    bool rebuildKeywordTables = true;
    bool useBinomialColumns = true;
    bool useWholeNumberTokens = false;

    // Decimal code points of the symbols behind "_and", "_or", "_imp", "_iff", "_not", "_nor"
    // and "_qed"; empty until the settings store fills them.
    QString logicAnd;
    QString logicOr;
    QString logicImplies;
    QString logicIff;
    QString logicNot;
    QString logicNor;
    QString logicQed;

    // Keyword source lists: "pairs" alternate keyword and value, "names" are plain lists.
    QString relationList;       // pairs, TK_SPACEDSYMBOL
    QString symbolList;         // pairs, TK_SYMBOL
    QString unboldSymbolList;   // pairs, TK_UNBOLDSYMBOL
    QString equationNumberList; // pairs, TK_EQUATIONNUMBER
    QString dingbatList;        // pairs, TK_WDSYMBOL
    QString doubleStruckList;   // pairs, TK_DOUBLESTRUCK
    QString extraSymbolList;    // pairs, TK_MTEXTRASYMBOL
    QString greekList;          // pairs, TK_GREEK
    QString functionList;       // names, TK_FUNCTION
    QString inverseFunctionList; // names, TK_ARCSINCOSTAN
    QString abbreviationList;   // pairs, TK_RAW
    QString bigOperatorList;    // names, TK_CODEDRAW2
    QString modifierList;       // names, TK_MODIFIER

    int presetNumber = 0;
    double scale = 1.0; // only compared by sameLayoutOptions
    bool highlightBold = false;
    bool highlightItalic = false;
    bool highlightColored = false;
    QColor highlightColor{0, 0, 255, 255};
    bool useEquationMarker = false;
    bool ThickVinculum = false;

private:
    // Only the initial values, no preset applied.
    struct InitialOnly
    {
    };
    explicit PmOptions(InitialOnly) {}
};

// The tagged, versioned stream block of a document: writes the current version, reads the
// typed or the raw layout as typedStreamMode says. The stream's status tells the caller whether
// the block was good.
QDataStream &operator<<(QDataStream &stream, const PmOptions &options);
QDataStream &operator>>(QDataStream &stream, PmOptions &options);

// Whether options blocks are read in the typed layout of current documents (true) or in the raw
// layout of the oldest ones. The document reader sets it; whoever changes it restores it, which
// PmTypedStreamModeScope does on every way out of a scope.
extern bool typedStreamMode;

// Which generation of equation document is being read: 5 a current file, 4 the older format
// tagged "Pm", 3 the one tagged "Pm3DOC" (0 before any). The document reader sets it and the
// equation record reader follows it.
extern int documentReadVersion;
constexpr int currentDocumentVersion = 5;
constexpr int pmDocumentVersion = 4;
constexpr int pm3DocumentVersion = 3;

class PmTypedStreamModeScope
{
public:
    explicit PmTypedStreamModeScope(bool mode) : m_saved(typedStreamMode) { typedStreamMode = mode; }
    ~PmTypedStreamModeScope() { typedStreamMode = m_saved; }
    PmTypedStreamModeScope(const PmTypedStreamModeScope &) = delete;
    PmTypedStreamModeScope &operator=(const PmTypedStreamModeScope &) = delete;

private:
    bool m_saved;
};

#endif
