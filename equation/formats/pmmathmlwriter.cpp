/*
 * Writes an equation's token tree as MathML presentation markup, every element prefixed "mml:".
 * MathMLWriter rides PmListWalk: writeList walks a list and calls back writeToken for each token,
 * which switches on the kind and recurses through writeList or writeOne into the token's first,
 * second and third lists. A power or subscript takes the held output of the token before it as its
 * base, which is why those cases set consumed. Engine options pick among fixed markup shapes for
 * vectors, integrals and permutations, and the list separator and number text use the
 * RyLocaleSeparators made with the writer. writeMathMLList and equationToMathML each build a fresh
 * writer per call.
 */
#include "pmmathmlwriter.h"

#include "pmengine.h"
#include "pmlistwalk.h"
#include "pmoptions.h"
#include "pmwriterrules.h"
#include "rylocaleseparators.h"

namespace {

// Joins the two Latin-1 literals around content without escaping it, so callers pass token text
// that has already been through xmlText.
QString tagged(const char *open, const QString &content, const char *close)
{
    return QLatin1String(open) + content + QLatin1String(close);
}

// The accent sign for a modifier; "" where the name is not an accent.
QString mathMLAccent(PmAccent accent)
{
    // Bar, hat, dot and double dot map to the sign that the TK_MODIFIER case draws over its base;
    // None, or any value the switch does not list, gives an empty string, which makes that case
    // write nothing.
    switch (accent) {
    case PmAccent::Bar:
        return QStringLiteral("-");
    case PmAccent::Hat:
        return QStringLiteral("^");
    case PmAccent::Dot:
        return QStringLiteral(".");
    case PmAccent::DoubleDot:
        return QString(QChar(0x00A8));
    case PmAccent::None:
        return QString();
    }
    return QString();
}

// One writer per call of writeMathMLList. It keeps a reference to the options, so it must not
// outlive them, and the nesting depth counted by PmListWalk starts at zero for each call.
class MathMLWriter : public PmListWalk<MathMLWriter>
{
public:
    explicit MathMLWriter(const PmOptions &options)
        : m_options(options)
    {
    }

    // A multiplication sign is not written between its factors: MathML multiplies by placing.
    bool dropsToken(const PmToken &token) const { return token.kind == TK_MULTIPLY; }

    // The PmListStep is not read here: where MathML needs a base, the subscript case tests the
    // previous output for emptiness directly.
    QString writeToken(const PmToken &token, const QString &previous, bool &consumed,
                       const PmListStep &step);

private:
    QString writeCodeDraw(const PmToken &token);
    QString writeBrackets(const PmToken &token);
    QString writeColumn(const PmToken &token);
    QString writeMatrix(const PmToken &token);
    QString writeBigOperator(const PmToken &token, const QString &sign, const char *scripts);
    QString writeIntegral(const PmToken &token);
    QString writeLimit(const PmToken &token);
    QString writeBox(const PmToken &token);
    QString writeAbVector(const QString &text) const;
    QString writeLcVector(const QString &text) const;
    QString writePermutation(const PmToken &token, const char *letter);

    // Referenced, not copied: the options belong to the caller for the writer's whole life.
    const PmOptions &m_options;
    const RyLocaleSeparators m_separators;
};

QString MathMLWriter::writeToken(const PmToken &token, const QString &previous, bool &consumed,
                                 const PmListStep &)
{
    // Confused kinds are answered with a visible text placeholder before anything else, so none of
    // the kind cases below ever sees them.
    if (isConfusedKind(token.kind))
        return QStringLiteral("<mml:mtext>Confused</mml:mtext>");

    // Escaped once for every case that writes the token text unchanged; cases that reshape the
    // text first (numbers, arc functions, letter vectors) escape their own result instead.
    const QString text = xmlText(token.text());
    switch (static_cast<PmTokenKind>(token.kind)) {
    // These kinds draw nothing. In a list walk the empty string still becomes the held output, so
    // a power that follows one of them gets an empty base.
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
    // The number text goes through numberText with the locale separators and only then is escaped,
    // so whatever characters those separators produce are made XML-safe.
    case TK_NUMBER:
        return tagged("<mml:mn>", xmlText(numberText(token.text(), m_separators)), "</mml:mn>");
    case TK_WHOLENUMBER:
        return tagged("<mml:mn>", text, "</mml:mn>");
    // Setting consumed makes the walk drop its held copy: the previous token's output is moved
    // inside msup as the base and the exponent list follows it. For x^2 the result is msup holding
    // an mrow with x, then the exponent's own output.
    case TK_POWER:
        consumed = true;
        return writeList(token.firstList,
                         QLatin1String("<mml:msup><mml:mrow>") + previous
                             + QLatin1String("</mml:mrow>"),
                         QStringLiteral("</mml:msup>"));
    // Unlike the power, the base here is not wrapped in an mrow, while the subscript list is.
    case TK_SUBSCRIPT:
        consumed = true;
        // msub takes exactly two children: a subscript without a base (first in its list, or
        // the second of "x_1_2") gets an empty one.
        return QLatin1String("<mml:msub>")
            + (previous.isEmpty() ? QStringLiteral("<mml:mrow></mml:mrow>") : previous)
            + writeList(token.firstList, QStringLiteral("<mml:mrow>"),
                        QStringLiteral("</mml:mrow></mml:msub>"));
    case TK_FUNCTION:
        return tagged("<mml:mi mathvariant=\"normal\">", text, "</mml:mi>");
    // Only the first three characters of the text are kept as the upright function name, with a
    // superscript made of a minus sign and 1; a text beginning "sin" thus writes sin with
    // superscript −1.
    case TK_ARCSINCOSTAN:
        return tagged("<mml:msup><mml:mrow><mml:mi mathvariant=\"normal\">",
                      xmlText(token.text().left(3)),
                      "</mml:mi></mml:mrow><mml:mrow><mml:mo>-</mml:mo><mml:mn>1</mml:mn>"
                      "</mml:mrow></mml:msup>");
    case TK_SQRT:
        return writeList(token.firstList, QStringLiteral("<mml:msqrt>"),
                         QStringLiteral("</mml:msqrt>"));
    // mroot reads its first child as the base and its second as the index, so the first list goes
    // under the sign and the second list is the index.
    case TK_ROOT:
        return QLatin1String("<mml:mroot><mml:mrow>") + writeList(token.firstList)
            + QLatin1String("</mml:mrow>")
            + writeList(token.secondList, QStringLiteral("<mml:mrow>"),
                        QStringLiteral("</mml:mrow>"))
            + QLatin1String("</mml:mroot>");
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_CODEDRAW2:
        return writeCodeDraw(token);
    // The sign comes from the locale's list separator, not from the token text.
    case TK_SEPARATOR:
        return tagged("<mml:mo>", xmlText(QString(m_separators.listSeparator)), "</mml:mo>");
    case TK_UNIT:
    case TK_RAW:
    case TK_QUOTED:
    case TK_SPACEDCOLON:
        return tagged("<mml:mtext>", text, "</mml:mtext>");
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREEK:
    case TK_VARIABLE:
    case TK_DEGREE:
    case TK_WDSYMBOL:
    case TK_UNBOLDSYMBOL:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
    case TK_EQUATIONNUMBER:
        return tagged("<mml:mi>", text, "</mml:mi>");
    // modifierAccent reads the accent from the token's text. A name that is no accent writes
    // nothing at all, the modified list included; otherwise the list is the mover's base and the
    // sign its accent.
    case TK_MODIFIER: {
        const QString accent = mathMLAccent(modifierAccent(token.text()));
        if (accent.isEmpty())
            return QString();
        return writeList(token.firstList,
                         QStringLiteral("<mml:mover accent=\"true\"><mml:mrow>"),
                         QStringLiteral("</mml:mrow>"))
            + tagged("<mml:mo>", accent, "</mml:mo></mml:mover>");
    }
    case TK_ADD:
        return QStringLiteral("<mml:mo>+</mml:mo>");
    case TK_SUBTRACT:
        return QStringLiteral("<mml:mo>-</mml:mo>");
    case TK_DIVIDE:
        return QStringLiteral("<mml:mo>/</mml:mo>");
    case TK_MULTIPLY: // reached only as a cell or a column entry: the walk drops it
        return QStringLiteral("<mml:mo>*</mml:mo>");
    case TK_EQUAL:
        return QStringLiteral("<mml:mo>=</mml:mo>");
    case TK_GREATER:
        return QStringLiteral("<mml:mo>&gt;</mml:mo>");
    case TK_LESS:
        return QStringLiteral("<mml:mo>&lt;</mml:mo>");
    case TK_SPACE:
        return tagged("<mml:mi>", QString(QChar(0x00A0)), "</mml:mi>");
    // The unescaped text is passed: writeAbVector escapes the two characters it takes from it.
    case TK_ABVECTOR:
        return writeAbVector(token.text());
    // The escaped text is passed: writeLcVector puts it straight into markup.
    case TK_LCVECTOR:
        return writeLcVector(text);
    case TK_BRACKETS:
        return writeBrackets(token);
    // An empty numerator writes nothing, not even the denominator. Otherwise the numerator and
    // denominator become the two mrow children of mfrac, in that order; small fractions are
    // written just the same.
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        if (token.firstList.isEmpty())
            return QString();
        return QLatin1String("<mml:mfrac>")
            + writeList(token.firstList, QStringLiteral("<mml:mrow>"),
                        QStringLiteral("</mml:mrow>"))
            + writeList(token.secondList, QStringLiteral("<mml:mrow>"),
                        QStringLiteral("</mml:mrow>"))
            + QLatin1String("</mml:mfrac>");
    case TK_COLUMN:
        return writeColumn(token);
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH: {
        // The kind picks the arrow drawn over the list: right, left, or both ways.
        const QChar arrow = token.kind == TK_IVRIGHT ? QChar(0x2192)
            : token.kind == TK_IVLEFT                ? QChar(0x2190)
                                                     : QChar(0x20E1);
        return QLatin1String("<mml:mover accent=\"true\">")
            + writeList(token.firstList, QStringLiteral("<mml:mrow>"),
                        QStringLiteral("</mml:mrow>"))
            + tagged("<mml:mo>", QString(arrow), "</mml:mo></mml:mover>");
    }
    case TK_MATRIX:
        return writeMatrix(token);
    case TK_ARC:
        // The list is the base of a plain mover, not an accent, with the arc sign above it.
        return writeList(token.firstList, QStringLiteral("<mml:mover><mml:mrow>"),
                         QLatin1String("</mml:mrow><mml:mo>") + QChar(0x2312)
                             + QLatin1String("</mml:mo></mml:mover>"));
    case TK_LONGDIV:
        return writeList(token.firstList, QStringLiteral("<mml:menclose notation=\"longdiv\">"),
                         QStringLiteral("</mml:menclose>"));
    case TK_PERMUTATION:
        return writePermutation(token, "P");
    case TK_COMBINATION:
        return writePermutation(token, "C");
    }
    // Reached only for a kind value that no case of the enum lists.
    return QString();
}

// The first and last characters of the text become two identifiers in one mrow; ends already
// carries the closing tag, so each case supplies only the opening. DoubleCaps 0 writes them bare,
// 1 with an arrow over, 2 with an underscore sign over, 3 with a two-way arrow; any other value
// writes nothing. For "AB" and style 1: an accent mover of A and B with an arrow.
QString MathMLWriter::writeAbVector(const QString &letters) const
{
    const QString ends = QLatin1String("<mml:mi>") + xmlText(firstCharacter(letters))
        + QLatin1String("</mml:mi><mml:mi>") + xmlText(lastCharacter(letters))
        + QLatin1String("</mml:mi></mml:mrow>");
    switch (m_options.DoubleCaps) {
    case 0:
        return QLatin1String("<mml:mrow>") + ends;
    case 1:
        return QLatin1String("<mml:mover accent=\"true\"><mml:mrow>") + ends
            + tagged("<mml:mo>", QString(QChar(0x2192)), "</mml:mo></mml:mover>");
    case 2:
        return QLatin1String("<mml:mover accent=\"true\"><mml:mrow>") + ends
            + QLatin1String("<mml:mo>_</mml:mo></mml:mover>");
    case 3:
        return QLatin1String("<mml:mover accent=\"true\"><mml:mrow>") + ends
            + tagged("<mml:mo>", QString(QChar(0x20E1)), "</mml:mo></mml:mover>");
    default:
        return QString();
    }
}

QString MathMLWriter::writeLcVector(const QString &text) const
{
    // The text arrives already escaped and is set bold; DisplayVect 0 leaves it so, 1 and 2 put an
    // underscore or a tilde beneath it with munder, 3 an arrow above; any other value writes
    // nothing.
    const QString bold = tagged("<mml:mrow><mml:mi mathvariant=\"bold\">", text,
                                "</mml:mi></mml:mrow>");
    switch (m_options.DisplayVect) {
    case 0:
        return bold;
    case 1:
        return QLatin1String("<mml:munder underaccent=\"false\">") + bold
            + QLatin1String("<mml:mo>_</mml:mo></mml:munder>");
    case 2:
        return QLatin1String("<mml:munder accent=\"true\">") + bold
            + QLatin1String("<mml:mo>~</mml:mo></mml:munder>");
    case 3:
        return QLatin1String("<mml:mover accent=\"true\">") + bold
            + tagged("<mml:mo>", QString(QChar(0x2192)), "</mml:mo></mml:mover>");
    default:
        return QString();
    }
}

QString MathMLWriter::writeBrackets(const PmToken &token)
{
    // A modifier of 4 wraps the whole group, including any mfenced below, in an accent mover whose
    // minus sign is appended after it.
    const bool barred = token.modifier == 4;
    QString result;
    if (barred)
        result += QLatin1String("<mml:mover accent=\"true\">");

    const QString text = token.text();
    QString open;
    QString close;
    // Invisible brackets write only the contents in an mrow; every other form sets the open and
    // close signs for the mfenced below. OpenOnly leaves close empty, so mfenced gets close="".
    switch (bracketForm(text)) {
    case PmBracketForm::Invisible:
        result += writeList(token.firstList, QStringLiteral("<mml:mrow>"),
                            QStringLiteral("</mml:mrow>"));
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
        break;
    case PmBracketForm::Pair:
        open = firstCharacter(text);
        close = closingCharacter(text);
        break;
    }
    if (bracketForm(text) != PmBracketForm::Invisible) {
        // Both signs are escaped as attribute values; the contents are written without prefix or
        // suffix inside one mrow.
        result += QLatin1String("<mml:mfenced open=\"") + xmlAttribute(open)
            + QLatin1String("\" close=\"") + xmlAttribute(close)
            + QLatin1String("\" separators=\"|\">\r\n<mml:mrow>") + writeList(token.firstList)
            + QLatin1String("</mml:mrow></mml:mfenced>\r\n");
    }

    if (barred)
        result += QLatin1String("<mml:mo>-</mml:mo></mml:mover>");

    // A group that carries both scripts (superscript first, subscript second) is their base.
    if (token.secondList.size() == 2) {
        // The finished group, bar included, becomes the msubsup base. tokenAt(1), the subscript,
        // fills the second child and tokenAt(0), the superscript, the third, each written alone
        // through writeOne. Any other size of secondList leaves the group without scripts.
        result = QLatin1String("<mml:msubsup><mml:mrow>") + result
            + QLatin1String("</mml:mrow><mml:mrow>") + writeOne(token.secondList.tokenAt(1))
            + QLatin1String("</mml:mrow><mml:mrow>") + writeOne(token.secondList.tokenAt(0))
            + QLatin1String("</mml:mrow></mml:msubsup>");
    }
    return result;
}

QString MathMLWriter::writeColumn(const PmToken &token)
{
    // columnRows gives the row tokens; with none the column writes nothing. Each row's first list
    // fills the single cell of one table row.
    const QVector<const PmToken *> rows = columnRows(token);
    if (rows.isEmpty())
        return QString();
    QString result = QStringLiteral("<mml:mtable>");
    for (const PmToken *row : rows)
        result += writeList(row->firstList, QStringLiteral("<mml:mtr><mml:mtd>"),
                            QStringLiteral("</mml:mtd></mml:mtr>"));
    result += QLatin1String("</mml:mtable>");
    return result;
}

QString MathMLWriter::writeMatrix(const PmToken &token)
{
    // scanMatrix gives the row count and the column count; each cell is looked up by matrixCell
    // and written alone, so a cell returned as null leaves an empty mtd.
    const PmMatrixLayout layout = scanMatrix(token.firstList);
    QString result = QStringLiteral("<mml:mrow><mml:mtable>");
    for (int r = 0; r < layout.rows; ++r) {
        result += QLatin1String("<mml:mtr>");
        for (int c = 0; c < layout.columns(); ++c)
            result += tagged("<mml:mtd>", writeOne(matrixCell(token.firstList, layout, r, c)),
                             "</mml:mtd>");
        result += QLatin1String("</mml:mtr>");
    }
    result += QLatin1String("</mml:mtable></mml:mrow>");
    return result;
}

// Sum, product and integral: the sign alone when neither limit is given, otherwise the sign
// with its limits in the `scripts` element; the body follows.
QString MathMLWriter::writeCodeDraw(const PmToken &token)
{
    switch (codeDraw(token.text())) {
    case PmCodeDraw::Limit:
        return writeLimit(token);
    case PmCodeDraw::Integral:
        return writeIntegral(token);
    case PmCodeDraw::Sum:
        // Sums and products always carry their limits below and above; only the integral lets the
        // options choose.
        return writeBigOperator(token, QString(QChar(0x2211)), "munderover");
    case PmCodeDraw::Product:
        return writeBigOperator(token, QString(QChar(0x220F)), "munderover");
    case PmCodeDraw::Box:
        return writeBox(token);
    case PmCodeDraw::EvaluationBar: // not drawn in MathML
    case PmCodeDraw::Unknown:
        return QString();
    }
    return QString();
}

// The third list is the body. With both limit lists empty, the sign stands alone in an mrow and
// the body follows outside it; otherwise the scripts element holds the sign, the first list, then
// the second, and the body follows inside the outer mrow. For msubsup and munderover alike the
// first list is therefore the lower limit and the second the upper.
QString MathMLWriter::writeBigOperator(const PmToken &token, const QString &sign,
                                       const char *scripts)
{
    const QString body = writeList(token.thirdList, QStringLiteral("<mml:mrow>"),
                                   QStringLiteral("</mml:mrow>"));
    const QString mo = tagged("<mml:mo stretchy=\"false\">", sign, "</mml:mo>");
    if (token.firstList.isEmpty() && token.secondList.isEmpty())
        return QLatin1String("<mml:mrow>") + mo + QLatin1String("</mml:mrow>") + body;
    const QString element = QLatin1String(scripts);
    return QLatin1String("<mml:mrow><mml:") + element + QLatin1Char('>') + mo
        + writeList(token.firstList, QStringLiteral("<mml:mrow>"), QStringLiteral("</mml:mrow>"))
        + writeList(token.secondList, QStringLiteral("<mml:mrow>"),
                    QStringLiteral("</mml:mrow>"))
        + QLatin1String("</mml:") + element + QLatin1Char('>') + body
        + QLatin1String("</mml:mrow>");
}

QString MathMLWriter::writeIntegral(const PmToken &token)
{
    const QString sign = QString(QChar(0x222B));
    // IntegralStyle 0 sets the limits beside the sign (msubsup), 1 below and above it
    // (munderover); any other value writes nothing.
    switch (m_options.IntegralStyle) {
    case 0:
        return writeBigOperator(token, sign, "msubsup");
    case 1:
        return writeBigOperator(token, sign, "munderover");
    default:
        return QString();
    }
}

QString MathMLWriter::writeLimit(const PmToken &token)
{
    // The first list is set under an upright "lim"; nothing of the limited expression is part of
    // this token.
    return writeList(token.firstList,
                     QStringLiteral("<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">lim"
                                    "</mml:mi></mml:mrow><mml:mrow>"),
                     QStringLiteral("</mml:mrow></mml:munder>"));
}

QString MathMLWriter::writeBox(const PmToken &token)
{
    return writeList(token.firstList, QStringLiteral("<mml:menclose notation=\"box\">"),
                     QStringLiteral("</mml:menclose>"));
}

QString MathMLWriter::writePermutation(const PmToken &token, const char *letter)
{
    // A style outside 0 to 2 writes nothing; every style in range gives the same bold letter with
    // the first list as its subscript and the second as its superscript.
    if (m_options.PermCombStyle < 0 || m_options.PermCombStyle > 2)
        return QString();
    return QLatin1String("<mml:msubsup><mml:mrow><mml:mi mathvariant=\"bold\">")
        + QLatin1String(letter) + QLatin1String("</mml:mi></mml:mrow>")
        + writeList(token.firstList, QStringLiteral("<mml:mrow>"), QStringLiteral("</mml:mrow>"))
        + writeList(token.secondList, QStringLiteral("<mml:mrow>"),
                    QStringLiteral("</mml:mrow>"))
        + QLatin1String("</mml:msubsup>");
}

} // namespace

// A writer made for this call alone, so nothing carries over from one list to the next.
QString writeMathMLList(const PmTokenList &list, const QString &prefix, const QString &suffix,
                        const PmOptions &options)
{
    MathMLWriter writer(options);
    return writer.writeList(list, prefix, suffix);
}

// The whole equation is one mrow around the root row's tokens.
QString equationToMathML(const PmEngine &engine)
{
    return writeMathMLList(engine.rootRow, QStringLiteral("<mml:mrow>"),
                           QStringLiteral("</mml:mrow>"), engine.options);
}
