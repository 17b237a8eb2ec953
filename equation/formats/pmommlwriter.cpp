/*
 * Turns an equation's token lists into Office Math markup. It also wraps the tokens that have a
 * formatted run in HTML bold, italic and span tags. equationToOmml and writeOmmlList create one
 * OmmlWriter, and its PmListWalk base hands each token of a list to writeToken. writeToken
 * switches on the token kind, either writing the markup inline or passing it to a builder method
 * that recurses into the child lists through writeList, runList and writeOne. Run styling is
 * worked out by runStyle and cached per token address in the writer, so it lasts only as long as
 * that one writer. Power, subscript and evaluation-bar tokens put the previous output inside their
 * own markup and set consumed.
 */
#include "pmommlwriter.h"

#include "pmengine.h"
#include "pmfonts.h"
#include "pmlistwalk.h"
#include "pmoptions.h"
#include "pmtoken.h"
#include "pmwriterrules.h"
#include "rylocaleseparators.h"
#include "rynumbers.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace {

// Empty control properties, placed between a token's prefix and suffix by control() and
// writeBrackets so that the run styling surrounds it.
const QString ctrlPr = QStringLiteral("<m:ctrlPr></m:ctrlPr>");
const QString run = QStringLiteral("<m:r>");
const QString runEnd = QStringLiteral("</m:r>");

// The zoom that run sizes are divided by: anything but a positive finite number would write
// "inf" or "nan" sizes.
double usableZoom(double zoom)
{
    // For example, a zoom of 1.5 turns an 18pt run font into 12pt, while a zoom of 0, -2 or NaN
    // becomes 1.0 and leaves the size as it is.
    return std::isfinite(zoom) && zoom > 0 ? zoom : 1.0;
}

bool hasRun(const PmToken &token, const QList<PmFontRun> &runs)
{
    // Any index outside runs, including a negative one, means the token has no run styling;
    // runStyle and OmmlWriter::style both check this before asking for a font.
    return token.runIndex >= 0 && token.runIndex < runs.size();
}

// "<m:chr m:val="c"/>"
QString chr(QChar c)
{
    // The character goes into the attribute as it is; every caller in this file passes a fixed
    // code point such as a combining accent or the sum and product signs.
    return QLatin1String("<m:chr m:val=\"") + c + QLatin1String("\"/>");
}

// formatNumber writes the default locale's decimal point; CSS wants a full stop.
QString cssNumber(double value)
{
    QString text = formatNumber(value);
    // For example, "10,5" from a locale that uses a comma becomes "10.5".
    text.replace(QLocale().decimalPoint(), QLatin1Char('.'));
    return text;
}

// P and S of a token: the font of its run as HTML around its markup.
struct RunStyle
{
    // Opening tags in the order <b>, <i>, span; suffix closes them in the reverse order so the
    // tags nest.
    QString prefix;
    QString suffix;
};

RunStyle runStyle(const PmToken &token, const PmOptions &options, const QList<PmFontRun> &runs,
                  double zoom)
{
    RunStyle style;
    if (!hasRun(token, runs))
        return style;
    // The font and colour come from the token's run under the given options; only the run's font
    // and colour reach the output.
    const PmFontAndColor styled = token.tokenFont(options, runs, false);
    const QFont &font = styled.font;
    // The family sits in a double-quoted CSS string inside a single-quoted attribute.
    QString family = font.family();
    // Removing these characters keeps the family from ending the CSS string, the attribute or the
    // declaration early; a family written a"b;c comes out as abc.
    family.remove(QLatin1Char('"'));
    family.remove(QLatin1Char('\''));
    family.remove(QLatin1Char(';'));

    if (font.bold())
        style.prefix += QLatin1String("<b>");
    if (font.italic())
        style.prefix += QLatin1String("<i>");
    // The size is the run's point size divided by the usable zoom and written with a full stop,
    // for example 18pt at zoom 1.5 gives "font-size:12pt".
    style.prefix += QLatin1String("<span style='font-size:")
        + cssNumber(font.pointSizeF() / usableZoom(zoom)) + QLatin1String("pt;font-family:\"")
        + xmlText(family) + QLatin1String("\";");
    const QColor &color = styled.color;
    // Pure black leaves out the colour declaration; any other RGB value is written as its colour
    // name, and alpha is ignored.
    if (color.red() != 0 || color.green() != 0 || color.blue() != 0)
        style.prefix += QLatin1String("color:") + color.name() + QLatin1Char(';');
    style.prefix += QLatin1String("'>");

    style.suffix = QStringLiteral("</span>");
    // The closing tags mirror the prefix: span first, then i if italic, then b if bold.
    if (font.italic())
        style.suffix += QLatin1String("</i>");
    if (font.bold())
        style.suffix += QLatin1String("</b>");
    return style;
}

// Writes Office Math for one list walk. It keeps references to the options and runs, so both must
// outlive the writer, and m_styles keys on token addresses, so the tokens must not move while it
// is in use.
class OmmlWriter : public PmListWalk<OmmlWriter>
{
public:
    OmmlWriter(const PmOptions &options, const QList<PmFontRun> &runs, double zoom)
        : m_options(options)
        , m_runs(runs)
        , m_zoom(zoom)
    {
    }

    // previous is the output written before this token in its list; a token that builds previous
    // into its own markup sets consumed to true.
    QString writeToken(const PmToken &token, const QString &previous, bool &consumed,
                       const PmListStep &step);

private:
    // Tokens without a run, nearly all of them, have no style; the others are asked for theirs
    // several times (P, S, CP), and the font rule is the costly part.
    const RunStyle &style(const PmToken &token) const
    {
        // A shared empty style lets run-less tokens get a reference back without adding anything
        // to the cache.
        static const RunStyle none;
        if (!hasRun(token, m_runs))
            return none;
        // The first request for a run token builds its style and stores it; later requests for the
        // same address (prefix, suffix, control) reuse it, and prefix() and suffix() copy the
        // strings out at once.
        auto found = m_styles.constFind(&token);
        if (found == m_styles.constEnd())
            found = m_styles.insert(&token, runStyle(token, m_options, m_runs, m_zoom));
        return *found;
    }
    QString prefix(const PmToken &token) const { return style(token).prefix; }
    QString suffix(const PmToken &token) const { return style(token).suffix; }
    // P content S
    QString styled(const PmToken &token, const QString &content) const
    {
        return prefix(token) + content + suffix(token);
    }
    // CP: the control properties, carrying the run styling.
    QString control(const PmToken &token) const
    {
        return prefix(token) + ctrlPr + suffix(token);
    }
    // An accent over content, P and S around the whole.
    QString accent(const PmToken &token, QChar mark, const QString &content) const
    {
        // P and S appear twice: around the whole accent and around the control properties inside
        // it, so styling reaches both the accent and its controls.
        return styled(token, QLatin1String("<m:acc><m:accPr>") + chr(mark) + control(token)
                                 + QLatin1String("</m:accPr><m:e>") + content
                                 + QLatin1String("</m:e></m:acc>"));
    }
    // list(L, "<m:r>", "</m:r>")
    QString runList(const PmTokenList &list) { return writeList(list, run, runEnd); }

    QString writeCodeDraw(const PmToken &token, const QString &previous, bool &consumed);
    QString writeModifier(const PmToken &token);
    QString writeAbVector(const PmToken &token) const;
    QString writeLcVector(const PmToken &token) const;
    QString writeBrackets(const PmToken &token);
    QString writeColumn(const PmToken &token);
    QString writeMatrix(const PmToken &token);
    QString writeBigOperator(const PmToken &token, const QString &properties);
    QString writeSum(const PmToken &token, QChar sign);
    QString writeIntegral(const PmToken &token);
    QString writeLimit(const PmToken &token);
    QString writeBox(const PmToken &token);
    QString writeLongDivision(const PmToken &token);
    QString writePermutation(const PmToken &token, const char *letter);
    QString writeDoubleStruck(const PmToken &token) const;
    QString writeExtraSymbol(const PmToken &token) const;

    // Borrowed from the caller; the writer never copies or changes them.
    const PmOptions &m_options;
    const QList<PmFontRun> &m_runs;
    const double m_zoom;
    // Default-constructed once per writer; supplies the separators used for TK_NUMBER and
    // TK_SEPARATOR.
    const RyLocaleSeparators m_separators;
    // Mutable so that the const builders (writeAbVector, writeLcVector and others) can still fill
    // the cache.
    mutable QHash<const PmToken *, RunStyle> m_styles;
};

QString OmmlWriter::writeToken(const PmToken &token, const QString &previous, bool &consumed,
                               const PmListStep &)
{
    // Checked before the kind switch, so these kinds never reach the token text or the styling.
    if (isConfusedKind(token.kind))
        return QStringLiteral("<m:r>Confused</m:r>");

    // The token text, escaped once; the plain run kinds, TK_GREEK and TK_DEGREE use it.
    const QString text = xmlText(token.text());
    switch (static_cast<PmTokenKind>(token.kind)) {
    // Structural and marker kinds write nothing themselves; their empty string is returned
    // directly.
    case TK_ERROR:
    case TK_NOSPACE:
    case TK_OPEN:
    case TK_CLOSE:
    case TK_OPENLOGICAL:
    case TK_CLOSELOGICAL:
    case TK_PARAMETER:
    case TK_TAB:
    case TK_ABS:
    case TK_DELTA:
    case TK_EQUATIONMARKER:
    case TK_COLUMNSEPARATOR:
        return QString();
    case TK_NUMBER:
        // The number text is first rewritten with the locale separators and then escaped.
        return styled(token, run + xmlText(numberText(token.text(), m_separators)) + runEnd);
    case TK_POWER:
        // The previous output becomes the base in m:e and the first list the superscript, so
        // previous is part of this token's output.
        consumed = true;
        return styled(token, writeList(token.firstList,
                                       QLatin1String("<m:sSup><m:e>") + previous
                                           + QLatin1String("</m:e><m:sup><m:r>"),
                                       QStringLiteral("</m:r></m:sup></m:sSup>")));
    case TK_SUBSCRIPT:
        // The same as TK_POWER, with m:sSub and the first list as the subscript.
        consumed = true;
        return styled(token, writeList(token.firstList,
                                       QLatin1String("<m:sSub><m:e>") + previous
                                           + QLatin1String("</m:e><m:sub><m:r>"),
                                       QStringLiteral("</m:r></m:sub></m:sSub>")));
    case TK_FUNCTION:
    case TK_UNIT:
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_MULTIPLY:
    case TK_RAW:
    case TK_QUOTED:
    case TK_VARIABLE:
    case TK_WHOLENUMBER:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_SPACEDCOLON:
    case TK_EQUATIONNUMBER:
        return styled(token, run + text + runEnd);
    case TK_ARCSINCOSTAN:
        // Only the first three characters of the token text form the base; the superscript is
        // always the fixed run "-1".
        return styled(token, QLatin1String("<m:sSup><m:e>") + xmlText(token.text().left(3))
                                 + QLatin1String("</m:e><m:sup><m:r>-1</m:r></m:sup></m:sSup>"));
    case TK_SQRT:
        // degHide switches the degree off, but an empty m:deg is still written.
        return styled(token, QLatin1String("<m:rad><m:radPr><m:degHide m:val=\"on\"/></m:radPr>"
                                           "<m:deg></m:deg><m:e><m:r>")
                                 + writeList(token.firstList)
                                 + QLatin1String("</m:r></m:e></m:rad>"));
    case TK_ROOT:
        // The second list is the root's degree and the first list what stands under the root.
        return styled(token, QLatin1String("<m:rad><m:radPr></m:radPr><m:deg>")
                                 + runList(token.secondList) + QLatin1String("</m:deg><m:e><m:r>")
                                 + writeList(token.firstList)
                                 + QLatin1String("</m:r></m:e></m:rad>"));
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_CODEDRAW2:
        return writeCodeDraw(token, previous, consumed);
    case TK_SEPARATOR:
        // The list separator comes from the locale rather than from the token text.
        return styled(token, run + xmlText(QString(m_separators.listSeparator)) + runEnd);
    case TK_GREEK:
        return styled(token, QLatin1String("<m:r><span><m:rPr><m:scr\n m:val=\"roman\"/>"
                                           "<m:sty m:val=\"p\"/></m:rPr>")
                                 + text + QLatin1String("</span></m:r>"));
    case TK_MODIFIER:
        return writeModifier(token);
    case TK_ADD:
        return styled(token, QStringLiteral("<m:r>+</m:r>"));
    case TK_SUBTRACT:
        return styled(token, QStringLiteral("<m:r>-</m:r>"));
    case TK_DIVIDE:
        return styled(token, QStringLiteral("<m:r>/</m:r>"));
    case TK_EQUAL:
        return styled(token, QStringLiteral("<m:r>=</m:r>"));
    case TK_GREATER:
        return styled(token, QStringLiteral("<m:r>&gt;</m:r>"));
    case TK_LESS:
        return styled(token, QStringLiteral("<m:r>&lt;</m:r>"));
    case TK_SPACE:
        return styled(token, QStringLiteral("<m:r>&#160;</m:r>"));
    case TK_ABVECTOR:
        return writeAbVector(token);
    case TK_LCVECTOR:
        return writeLcVector(token);
    case TK_BRACKETS:
        return writeBrackets(token);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        // An empty first list produces only the styling tags, and the second list is then not
        // written at all.
        if (token.firstList.isEmpty())
            return styled(token, QString());
        return styled(token, QLatin1String("<m:f><m:num>") + runList(token.firstList)
                                 + QLatin1String("</m:num><m:den>") + runList(token.secondList)
                                 + QLatin1String("</m:den></m:f>"));
    case TK_COLUMN:
        return writeColumn(token);
    case TK_IVRIGHT:
        // The three vector kinds differ only in the combining arrow placed over the first list:
        // right, left or both ways.
        return accent(token, QChar(0x20D7), runList(token.firstList));
    case TK_IVLEFT:
        return accent(token, QChar(0x20D6), runList(token.firstList));
    case TK_IVBOTH:
        return accent(token, QChar(0x20E1), runList(token.firstList));
    case TK_DEGREE:
        return styled(token, QLatin1String("<m:r><m:rPr><m:scr m:val=\"roman\"/>"
                                           "<m:sty m:val=\"p\"/></m:rPr>")
                                 + text + runEnd);
    case TK_MATRIX:
        return writeMatrix(token);
    case TK_ARC:
        // With no m:chr in accPr, Office Math uses its default accent, as it does for the hat
        // modifier.
        return styled(token, QLatin1String("<m:acc><m:accPr></m:accPr><m:e><m:r>")
                                 + writeList(token.firstList)
                                 + QLatin1String("</m:r></m:e></m:acc>"));
    case TK_LONGDIV:
        return writeLongDivision(token);
    case TK_PERMUTATION:
        // The letter is passed as HTML bold markup and styled again inside writePermutation.
        return writePermutation(token, "<b>P</b>");
    case TK_COMBINATION:
        return writePermutation(token, "<b>C</b>");
    case TK_DOUBLESTRUCK:
        return writeDoubleStruck(token);
    case TK_MTEXTRASYMBOL:
        return writeExtraSymbol(token);
    }
    // Reached only by kind values that none of the cases name.
    return QString();
}

QString OmmlWriter::writeCodeDraw(const PmToken &token, const QString &previous, bool &consumed)
{
    // codeDraw sorts the token text into one of the drawn constructs; Unknown writes nothing.
    switch (codeDraw(token.text())) {
    case PmCodeDraw::Limit:
        return writeLimit(token);
    case PmCodeDraw::Integral:
        return writeIntegral(token);
    case PmCodeDraw::Sum:
        return writeSum(token, QChar(0x2211));
    case PmCodeDraw::Product:
        return writeSum(token, QChar(0x220F));
    case PmCodeDraw::Box:
        return writeBox(token);
    case PmCodeDraw::EvaluationBar:
        // What stands before it, closed by a bar carrying the subscript.
        consumed = true;
        // The begin character is empty and the end character is "|", so previous is closed only on
        // the right before the first list is attached as its subscript.
        return writeList(token.firstList,
                         QLatin1String("<m:sSub><m:e><m:d><m:dPr><m:begChr m:val=\"\"/>"
                                       "<m:endChr m:val=\"|\"/><m:ctrlPr></m:ctrlPr></m:dPr><m:e>")
                             + previous + QLatin1String("</m:e></m:d></m:e><m:sub><m:r>"),
                         QStringLiteral("</m:r></m:sub></m:sSub>"));
    case PmCodeDraw::Unknown:
        return QString();
    }
    return QString();
}

QString OmmlWriter::writeModifier(const PmToken &token)
{
    // mark stays empty for Hat, so no m:chr is written and the default accent shows.
    QString mark;
    switch (modifierAccent(token.text())) {
    case PmAccent::Bar:
        mark = chr(QChar(0x0305));
        break;
    case PmAccent::Hat: // Office Math's default accent
        break;
    case PmAccent::Dot:
        mark = chr(QChar(0x0307));
        break;
    case PmAccent::DoubleDot:
        mark = chr(QChar(0x0308));
        break;
    case PmAccent::None:
        // An unknown accent writes nothing, and the first list is not written either.
        return QString();
    }
    // Unlike accent(), there is no prefix and suffix around the whole; only the control properties
    // carry the run styling.
    return QLatin1String("<m:acc><m:accPr>") + mark + control(token)
        + QLatin1String("</m:accPr><m:e>") + runList(token.firstList)
        + QLatin1String("</m:e></m:acc>");
}

QString OmmlWriter::writeAbVector(const PmToken &token) const
{
    // Only the first and last characters of the token text are kept, and they are escaped
    // together.
    const QString letters = xmlText(firstCharacter(token.text()) + lastCharacter(token.text()));
    // DoubleCaps chooses the form: 0 plain letters, 1 right arrow, 2 overline, 3 two-way arrow;
    // any other value writes only the styling.
    switch (m_options.DoubleCaps) {
    case 0:
        return styled(token, run + letters + runEnd);
    case 1:
        return accent(token, QChar(0x20D7), letters);
    case 2:
        return accent(token, QChar(0x0305), letters);
    case 3:
        return accent(token, QChar(0x20E1), letters);
    default:
        return styled(token, QString());
    }
}

QString OmmlWriter::writeLcVector(const PmToken &token) const
{
    const QString bold = QLatin1String("<b>") + xmlText(token.text()) + QLatin1String("</b>");
    // DisplayVect chooses the form: 0 bold run, 1 m:bar, 2 accent with the mark below, 3 arrow;
    // any other value writes only the styling.
    switch (m_options.DisplayVect) {
    case 0:
        return styled(token, run + bold + runEnd);
    case 1:
        return styled(token, QLatin1String("<m:bar><m:barPr>") + control(token)
                                 + QLatin1String("</m:barPr><m:e>") + bold
                                 + QLatin1String("</m:e></m:bar>"));
    case 2:
        return accent(token, QChar(0x0330), bold);
    case 3:
        return accent(token, QChar(0x20D7), bold);
    default:
        return styled(token, QString());
    }
}

QString OmmlWriter::writeBrackets(const PmToken &token)
{
    const QString p = prefix(token);
    const QString s = suffix(token);
    // Both scripts are written only when the second list holds exactly two tokens; any other count
    // writes the group with no scripts.
    const bool bothScripts = token.secondList.size() == 2;
    // A modifier value of 4 puts an overline accent around the delimiter.
    const bool barred = token.modifier == 4;

    QString result;
    if (bothScripts)
        result += QLatin1String("<m:sSubSup><m:sSubSupPr>") + p + ctrlPr + s
            + QLatin1String("</m:sSubSupPr><m:e>") + p;
    // Each form opens P here; the matching S is added at the end, after the accent and script
    // closings.
    result += p;
    if (barred)
        result += QLatin1String("<m:acc><m:accPr>") + chr(QChar(0x0305)) + p + ctrlPr + s
            + QLatin1String("</m:accPr><m:e>");

    const QString text = token.text();
    QString open;
    QString close;
    // OpenOnly writes a space as the closing character; Pair takes the closing character from
    // closingCharacter.
    switch (bracketForm(text)) {
    case PmBracketForm::Invisible:
        // Invisible brackets write their contents directly and no m:d.
        result += runList(token.firstList);
        break;
    case PmBracketForm::Bars:
        open = close = QStringLiteral("|");
        break;
    case PmBracketForm::DoubleBrackets:
        open = QChar(0x27E6);
        close = QChar(0x27E7);
        break;
    case PmBracketForm::OpenOnly:
        open = firstCharacter(text);
        close = QStringLiteral(" ");
        break;
    case PmBracketForm::Pair:
        open = firstCharacter(text);
        close = closingCharacter(text);
        break;
    }
    // bracketForm is asked again here so that the invisible form, already written above, gets no
    // delimiter.
    if (bracketForm(text) != PmBracketForm::Invisible) {
        result += writeList(token.firstList,
                            QLatin1String("<m:d><m:dPr>") + p
                                + QLatin1String("<m:begChr m:val=\"") + xmlAttribute(open)
                                + QLatin1String("\"/><m:endChr m:val=\"") + xmlAttribute(close)
                                + QLatin1String("\"/>") + ctrlPr + s
                                + QLatin1String("</m:dPr><m:e>"),
                            QStringLiteral("</m:e></m:d>"));
    }

    if (barred)
        result += QLatin1String("</m:e></m:acc>");
    if (bothScripts) {
        // The superscript comes first in the list, the subscript second. Both run styles opened
        // inside the base close before it ends.
        result += s + s + QLatin1String("</m:e><m:sub>") + writeOne(token.secondList.tokenAt(1))
            + QLatin1String("</m:sub><m:sup>") + writeOne(token.secondList.tokenAt(0))
            + QLatin1String("</m:sup></m:sSubSup>");
    } else {
        result += s;
    }
    return result;
}

QString OmmlWriter::writeColumn(const PmToken &token)
{
    // Each row token's first list becomes one m:mr of a single centred column.
    const QVector<const PmToken *> rows = columnRows(token);
    // With no rows, only the styling tags are written.
    if (rows.isEmpty())
        return styled(token, QString());
    QString result = QStringLiteral("<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"1\"/>"
                                    "<m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs></m:mPr>");
    for (const PmToken *row : rows)
        result += writeList(row->firstList, QStringLiteral("<m:mr><m:e><m:r>"),
                            QStringLiteral("</m:r></m:e></m:mr>"));
    result += QLatin1String("</m:m>");
    return styled(token, result);
}

QString OmmlWriter::writeMatrix(const PmToken &token)
{
    // scanMatrix gives the row count and columns(); the column count is written into m:count
    // before any cell.
    const PmMatrixLayout layout = scanMatrix(token.firstList);
    QString result = QLatin1String("<m:m><m:mPr><m:mcs><m:mc><m:mcPr><m:count m:val=\"")
        + QString::number(layout.columns())
        + QLatin1String("\"/><m:mcJc m:val=\"center\"/></m:mcPr></m:mc></m:mcs>") + control(token)
        + QLatin1String("</m:mPr>");
    for (int r = 0; r < layout.rows; ++r) {
        result += QLatin1String("<m:mr>");
        for (int c = 0; c < layout.columns(); ++c) {
            const PmToken *cell = matrixCell(token.firstList, layout, r, c);
            // A missing cell is left out, so that row gets one m:e fewer.
            if (!cell)
                continue;
            // Bracket cells write their own m:d, so only other cells get the extra run wrapper.
            const bool bare = cell->kind != TK_BRACKETS;
            result += QLatin1String("<m:e>");
            if (bare)
                result += run;
            result += writeOne(cell);
            if (bare)
                result += runEnd;
            result += QLatin1String("</m:e>");
        }
        result += QLatin1String("</m:mr>");
    }
    result += QLatin1String("</m:m>");
    // The whole matrix is not wrapped in P and S; only its control properties carry the styling.
    return result;
}

// Sum, product and integral after their properties: the limits, hidden when both are empty,
// then the body.
QString OmmlWriter::writeBigOperator(const PmToken &token, const QString &properties)
{
    // The limits are hidden only when both lists are empty; if either has tokens, the first list
    // is written as the lower limit and the second as the upper one, and the third list is always
    // the body.
    const bool noLimits = token.firstList.isEmpty() && token.secondList.isEmpty();
    QString result = properties;
    if (noLimits)
        result += QLatin1String("<m:subHide m:val=\"on\"/><m:supHide m:val=\"on\"/>");
    result += control(token) + QLatin1String("</m:naryPr>");
    if (noLimits) {
        result += QLatin1String("<m:sub></m:sub><m:sup></m:sup>");
    } else {
        result += QLatin1String("<m:sub><m:r>") + writeList(token.firstList)
            + QLatin1String("</m:r></m:sub><m:sup><m:r>") + writeList(token.secondList)
            + QLatin1String("</m:r></m:sup>");
    }
    result += QLatin1String("<m:e><m:r>") + writeList(token.thirdList)
        + QLatin1String("</m:r></m:e></m:nary>");
    return result;
}

QString OmmlWriter::writeSum(const PmToken &token, QChar sign)
{
    // Sums and products place their limits under and over the sign, which is given as m:chr.
    return writeBigOperator(token, QLatin1String("<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/>")
                                       + chr(sign));
}

QString OmmlWriter::writeIntegral(const PmToken &token)
{
    // IntegralStyle 0 puts the limits beside the sign, 1 under and over it; there is no m:chr, so
    // Office Math's default n-ary character is used; any other value writes nothing.
    switch (m_options.IntegralStyle) {
    case 0:
        return writeBigOperator(
            token, QStringLiteral("<m:nary><m:naryPr><m:limLoc m:val=\"subSup\"/>"));
    case 1:
        return writeBigOperator(
            token, QStringLiteral("<m:nary><m:naryPr><m:limLoc m:val=\"undOvr\"/>"));
    default:
        return QString();
    }
}

QString OmmlWriter::writeLimit(const PmToken &token)
{
    // "lim" is an upright roman run, and the first list is written below it.
    return QLatin1String("<m:limLow><m:limLowPr>") + control(token)
        + QLatin1String("</m:limLowPr><m:e>")
        + styled(token, QStringLiteral("<m:r><m:rPr><m:scr m:val=\"roman\"/><m:sty m:val=\"p\"/>"
                                       "</m:rPr>lim</m:r>"))
        + QLatin1String("</m:e><m:lim>") + runList(token.firstList)
        + QLatin1String("</m:lim></m:limLow>");
}

QString OmmlWriter::writeBox(const PmToken &token)
{
    return QLatin1String("<m:borderBox><m:borderBoxPr>") + control(token)
        + QLatin1String("</m:borderBoxPr><m:e>") + runList(token.firstList)
        + QLatin1String("</m:e></m:borderBox>");
}

// The division bracket over the dividend: a border box that shows only its top and left sides.
QString OmmlWriter::writeLongDivision(const PmToken &token)
{
    return styled(token, QLatin1String("<m:borderBox><m:borderBoxPr><m:hideBot m:val=\"on\"/>"
                                       "<m:hideRight m:val=\"on\"/>")
                             + control(token) + QLatin1String("</m:borderBoxPr><m:e>")
                             + runList(token.firstList) + QLatin1String("</m:e></m:borderBox>"));
}

QString OmmlWriter::writePermutation(const PmToken &token, const char *letter)
{
    // The letter is styled on its own; the first list is the number chosen and the second the
    // number of items.
    const QString styledLetter = styled(token, QLatin1String(letter));
    const QString chosen = runList(token.firstList);
    switch (m_options.PermCombStyle) {
    case 0:
        return QLatin1String("<m:sSubSup><m:sSubSupPr>") + control(token)
            + QLatin1String("</m:sSubSupPr><m:e>") + styledLetter + QLatin1String("</m:e><m:sub>")
            + chosen + QLatin1String("</m:sub><m:sup>") + runList(token.secondList)
            + QLatin1String("</m:sup></m:sSubSup>");
    case 1:
    case 2: {
        // The number of items before the letter, below (1) or above (2).
        const QString items = runList(token.secondList);
        // A non-breaking space fills whichever pre-script is not used, so neither m:sub nor m:sup
        // is left empty.
        const QString before = m_options.PermCombStyle == 1
            ? QLatin1String("<m:sub>") + items + QLatin1String("</m:sub><m:sup>&#160;</m:sup>")
            : QLatin1String("<m:sup>") + items + QLatin1String("</m:sup><m:sub>&#160;</m:sub>");
        return QLatin1String("<m:sPre><m:sPrePr>") + control(token)
            + QLatin1String("</m:sPrePr>") + before + QLatin1String("<m:e><m:sSub><m:sSubPr>")
            + control(token) + QLatin1String("</m:sSubPr><m:e>") + styledLetter
            + QLatin1String("</m:e><m:sub>") + chosen
            + QLatin1String("</m:sub></m:sSub></m:e></m:sPre>");
    }
    default:
        return QString();
    }
}

QString OmmlWriter::writeDoubleStruck(const PmToken &token) const
{
    static const struct {
        ushort code;
        char letter;
    } sets[] = {{0x2102, 'C'}, {0x2124, 'Z'}, {0x211D, 'R'}, {0x2115, 'N'}, {0x211A, 'Q'}};
    QString letter;
    const QString text = token.text();
    for (const auto &set : sets) {
        // The whole text must be that single character; any other text leaves letter empty and
        // writes an empty styled run.
        if (text == QString(QChar(set.code)))
            letter = QLatin1Char(set.letter);
    }
    return styled(token, QLatin1String("<m:r><m:rPr><m:scr m:val=\"double-struck\"/>"
                                       "<m:sty m:val=\"p\"/></m:rPr>")
                             + letter + runEnd);
}

QString OmmlWriter::writeExtraSymbol(const PmToken &token) const
{
    const QString text = token.text();
    // Only the texts "l" and "m" have a form here; anything else writes just the styling.
    if (text == QLatin1String("l"))
        return styled(token, QStringLiteral("<m:r><m:rPr><m:scr m:val=\"script\"/>"
                                            "<m:sty m:val=\"i\"/></m:rPr>l</m:r>"));
    if (text == QLatin1String("m"))
        return styled(token, run + QChar(0x2213) + runEnd);
    return styled(token, QString());
}

} // namespace

QString ommlRunPrefix(const PmToken &token, const PmOptions &options,
                      const QList<PmFontRun> &runs, double zoom)
{
    // Unlike the writer, this builds the style again on every call and caches nothing.
    return runStyle(token, options, runs, zoom).prefix;
}

QString ommlRunSuffix(const PmToken &token, const PmOptions &options,
                      const QList<PmFontRun> &runs)
{
    // The zoom only changes the span's size in the prefix, so the suffix is the same for any zoom
    // and 1.0 is passed.
    return runStyle(token, options, runs, 1.0).suffix;
}

QString writeOmmlList(const PmTokenList &list, const QString &prefix, const QString &suffix,
                      const PmOptions &options, const QList<PmFontRun> &runs, double zoom)
{
    // A new writer for each call, so its style cache starts empty and is dropped when the call
    // returns.
    OmmlWriter writer(options, runs, zoom);
    return writer.writeList(list, prefix, suffix);
}

QString equationToOmml(const PmEngine &engine, double zoom)
{
    // No prefix or suffix is added around the root row's output.
    return writeOmmlList(engine.rootRow, QString(), QString(), engine.options,
                         engine.formattedRuns, zoom);
}
