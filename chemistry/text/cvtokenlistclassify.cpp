// The character classifier: each token's kind from its first character and the kind of the token
// before it, with a few rules that look back and change earlier tokens.

#include "cvtokenlist.h"

#include "rynumbers.h"

#include <vector>

namespace {

const ushort cvDigits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 0};
const ushort cvLetters[] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N',
                            'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', 'a', 'b',
                            'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o', 'p',
                            'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', 0};

bool isDigit(QChar c)
{
    return isCharInList(c, cvDigits);
}

bool isLetter(QChar c)
{
    return isCharInList(c, cvLetters);
}

bool isOpening(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[');
}

bool startsWithDigit(const CvToken *t)
{
    return !t->text.isEmpty() && isDigit(t->text.at(0));
}

// Whether a "-" after this token and before a letter joins two atoms of one formula: the token
// ends an element symbol (R' included), a count or a bracket. A last digit kept as a possible
// charge magnitude ("C10H21-OH") is then a count.
bool endsAtomBeforeBond(CvToken *before)
{
    const int k = before->kind;
    if (k == CvSymbol)
        return !before->text.isEmpty()
            && (isLetter(before->text.at(0)) || before->text.at(0) == QLatin1Char('\''));
    if (k == CvCharge && startsWithDigit(before)) {
        before->kind = CvCount;
        return true;
    }
    return k == CvCount || k == CvFirstCount || k == CvCloseParen || k == CvCloseBracket;
}

// The signs, arrows, spaces and quotes that most rows share.
void signsAndArrows(QChar c, int &k)
{
    if (c == QLatin1Char(' '))
        k = CvSpace;
    else if (c == QLatin1Char('+'))
        k = CvPlus;
    else if (c == QLatin1Char('-'))
        k = CvMinus;
    else if (c == QLatin1Char('='))
        k = CvSingleArrow;
    else if (c == QLatin1Char('<'))
        k = CvEquilibriumArrow;
    else if (c == QLatin1Char('"'))
        k = CvOpenQuote;
}

} // namespace

void CvTokenList::classify()
{
    const int n = tokens.size();
    bool insideBraces = false;
    // The nearest earlier token that is not a space, kept as the walk goes: looking it up
    // afresh after every space would make a run of spaces cost its square.
    int lastNonSpace = -1;
    // A phase-label walk back stops at an opening bracket or the first token; where an earlier
    // walk ended at position e, markedFrom[e] is where it stopped, and a later walk jumps there.
    std::vector<int> markedFrom;

    for (int i = 0; i < n; ++i) {
        CvToken *t = tokens.at(i);
        CvToken *prev = i > 0 ? tokens.at(i - 1) : nullptr;
        const QChar c = t->text.isEmpty() ? QChar() : t->text.at(0);
        const int p = prev ? prev->kind : 0;
        int k = t->kind;
        const bool closingBrace = c == QLatin1Char('}') && !modeZero();

        switch (CvKind(p)) {
        case CvUnclassified:
        // A bond is set on the token before the current one, so none is read here; were one
        // read, what follows it starts anew.
        case CvBond:
        case CvCloser:
        case CvCloseQuote:
        case CvCloseBrace:
            k = CvSymbol;
            if (isDigit(c))
                k = CvCoefficient;
            else if (isOpening(c))
                k = CvOpenBracket;
            else if (c == QLatin1Char('{'))
                k = CvOpenBrace;
            else if (c != QLatin1Char('-'))
                signsAndArrows(c, k);
            break;
        case CvCoefficient:
            k = CvSymbol;
            if (isDigit(c))
                k = CvCoefficient;
            else if (isOpening(c))
                k = CvOpenBracket;
            else if (c == QLatin1Char('{'))
                k = CvOpenBrace;
            else if (c == QLatin1Char('"'))
                k = CvOpenQuote;
            break;
        case CvCount:
        case CvCharge:
        case CvFirstCount:
        case CvSymbol:
            k = CvSymbol;
            if (isDigit(c)) {
                if (p == CvCount) {
                    k = CvFirstCount;
                } else if (p == CvSymbol) {
                    k = prev->text.startsWith(QLatin1Char('.')) ? CvCoefficient : CvFirstCount;
                } else {
                    k = CvCharge;
                    prev->kind = CvCount;
                }
            } else if (isOpening(c)) {
                k = CvOpenBracket;
            } else if (c == QLatin1Char('{')) {
                k = CvOpenBrace;
            } else if (c == QLatin1Char(')')) {
                k = CvCloseParen;
            } else if (c == QLatin1Char(']')) {
                k = CvCloseBracket;
            } else if (closingBrace) {
                k = CvCloseBrace;
            } else {
                signsAndArrows(c, k);
            }
            if (p == CvCharge && isLetter(c))
                prev->kind = CvCount;
            // A dash after a closing parenthesis reads as a symbol; before a letter it is a bond
            // as after an atom.
            if (p == CvSymbol && isLetter(c) && prev->text == QLatin1String("-") && i >= 2
                && tokens.at(i - 2)->kind == CvCloseParen)
                prev->kind = CvBond;
            if (p == CvFirstCount && (isOpening(c) || c == QLatin1Char(')')
                                      || c == QLatin1Char(']') || closingBrace))
                prev->kind = CvCount;
            break;
        case CvArrowAbove:
        case CvSingleArrow:
        case CvEquilibriumArrow:
            if (c == QLatin1Char('>'))
                k = CvCloser;
            else if (t->text == QLatin1String(","))
                k = CvSeparator;
            else
                k = CvArrowAbove;
            break;
        case CvArrowBelow:
            k = c == QLatin1Char('>') ? CvCloser : CvArrowBelow;
            break;
        case CvOpenBracket:
            k = CvSymbol;
            if (isDigit(c))
                k = CvCount;
            else if (c == QLatin1Char('='))
                k = CvSingleArrow;
            else if (c == QLatin1Char('<'))
                k = CvEquilibriumArrow;
            else if (c == QLatin1Char('"'))
                k = CvOpenQuote;
            if (i >= 2 && tokens.at(i - 2)->kind == CvCharge && startsWithDigit(tokens.at(i - 2)))
                tokens.at(i - 2)->kind = CvCount;
            break;
        case CvCloseParen:
            k = CvSymbol;
            if (isDigit(c)) {
                k = CvFirstCount;
            } else if (c == QLatin1Char(' ') || c == QLatin1Char('+') || c == QLatin1Char('=')
                       || c == QLatin1Char('<') || c.isNull()) {
                signsAndArrows(c, k);
                if (c.isNull())
                    k = CvSpace;
                markedFrom.resize(n, -1);
                int j = i - 1;
                while (j >= 0 && tokens.at(j)->kind != CvOpenBracket) {
                    if (markedFrom[j] >= 0) {
                        j = markedFrom[j] - 1;
                        continue;
                    }
                    tokens.at(j)->kind = CvPhase;
                    --j;
                }
                const int stop = j >= 0 ? j : 0;
                if (j >= 0)
                    tokens.at(j)->kind = CvPhase;
                markedFrom[i - 1] = stop;
            } else if (c == QLatin1Char('"')) {
                k = CvOpenQuote;
            }
            break;
        case CvPhase:
        case CvElementStart:
            break;
        case CvPlus:
            k = CvSymbol;
            if (isDigit(c)) {
                k = CvCoefficient;
            } else if (c == QLatin1Char(' ')) {
                k = CvSpace;
            } else if (c == QLatin1Char('{')) {
                k = CvOpenBrace;
            } else if (c == QLatin1Char('"')) {
                k = CvOpenQuote;
            } else if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('=')
                       || c == QLatin1Char('<') || isOpening(c) || c == QLatin1Char(']')) {
                if (isOpening(c))
                    k = CvOpenBracket;
                else if (c == QLatin1Char(']'))
                    k = CvCloseBracket;
                else
                    signsAndArrows(c, k);
                prev->kind = CvCharge;
            }
            break;
        case CvMinus:
            if (isOpening(c)) {
                k = CvOpenBracket;
            } else if (c == QLatin1Char('{')) {
                k = CvOpenBrace;
            } else if (c == QLatin1Char(')')) {
                k = CvCloseParen;
            } else if (c == QLatin1Char(']')) {
                k = CvCloseBracket;
            } else if (closingBrace) {
                k = CvCloseBrace;
            } else {
                // Anything else reads as at the start of a line: a charge ends its species and
                // hides nothing typed after it.
                k = isDigit(c) ? CvCoefficient : CvSymbol;
                signsAndArrows(c, k);
            }
            // Between an atom and a letter the dash is a bond ("H-Cl", "CH3-CH3").
            if (isLetter(c) && i >= 2 && endsAtomBeforeBond(tokens.at(i - 2)))
                prev->kind = CvBond;
            break;
        case CvSpace: {
            k = CvSymbol;
            if (isDigit(c))
                k = CvCoefficient;
            else if (isOpening(c))
                k = CvOpenBracket;
            else if (c == QLatin1Char('{'))
                k = CvOpenBrace;
            else
                signsAndArrows(c, k);
            CvToken *before = lastNonSpace >= 0 ? tokens.at(lastNonSpace) : nullptr;
            if (before
                && (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('=')
                    || c == QLatin1Char('<'))
                && before->kind == CvPlus)
                before->kind = CvCharge;
            if (before && before->kind == CvCharge && startsWithDigit(before))
                before->kind = CvCount;
            break;
        }
        case CvSeparator:
            if (insideBraces) {
                if (c == QLatin1Char('}')) {
                    k = CvCloser;
                    insideBraces = false;
                } else {
                    k = CvAtomicNumber;
                }
            } else if (c == QLatin1Char('>')) {
                k = CvCloser;
            } else if (t->text == QLatin1String("=") || t->text == QLatin1String("<")) {
                k = CvArrowAbove;
            } else {
                k = CvArrowBelow;
            }
            break;
        case CvCloseBracket:
            k = CvSymbol;
            if (isDigit(c))
                k = CvCharge;
            else if (c.isNull())
                k = CvSpace;
            else if (isOpening(c))
                k = CvOpenBracket;
            else
                signsAndArrows(c, k);
            break;
        case CvOpenQuote:
        case CvQuoted:
            k = c == QLatin1Char('"') ? CvCloseQuote : CvQuoted;
            break;
        case CvOpenBrace:
            if (!modeZero()) {
                k = CvSymbol;
                break;
            }
            // The first token inside the braces reads as one after a mass number.
            insideBraces = true;
            [[fallthrough]];
        case CvMassNumber:
            if (c == QLatin1Char('}')) {
                k = CvCloser;
                insideBraces = false;
            } else if (t->text == QLatin1String(",")) {
                k = CvSeparator;
            } else {
                k = CvMassNumber;
            }
            break;
        case CvAtomicNumber:
            if (c == QLatin1Char('}')) {
                k = CvCloser;
                insideBraces = false;
            } else {
                k = CvAtomicNumber;
            }
            break;
        // A special word comes after classifying; it is classified again only as an arrow's
        // text, where it sets no rule for what follows.
        case CvDone:
            break;
        }
        t->kind = k;
        if (k != CvSpace)
            lastNonSpace = i;
    }

    // A line ends in its space: what stands before it is settled as a space would settle it.
    if (n > 0 && tokens.at(n - 1)->kind == CvSpace && lastNonSpace >= 0) {
        CvToken *before = tokens.at(lastNonSpace);
        if (before->kind == CvPlus)
            before->kind = CvCharge;
        if (before->kind == CvCharge && startsWithDigit(before))
            before->kind = CvCount;
    }
}
