#include "cvtokenlist.h"

#include "cvoptions.h"

namespace {

const QChar degreeSign(0x00B0);
const QChar graveAccent(0x0060);
const QChar replacementCharacter(0xFFFD);

// Code points that are neither formats nor spaces and still show nothing: the combining
// grapheme joiner, the Hangul fillers, the Khmer inherent vowels, the Mongolian and the other
// variation selectors, and the tag and reserved ignorable blocks.
struct CodePointRange
{
    char32_t first;
    char32_t last;
};
const CodePointRange invisibleRanges[] = {
    {0x034F, 0x034F},   {0x115F, 0x1160},   {0x17B4, 0x17B5},   {0x180B, 0x180F},
    {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

enum class Reading { Kept, Space, Dropped };

// What a character without a glyph of its own reads as: a space where it parts what stands
// around it (spaces of every width, line breaks, control characters, NUL), nothing where it
// sits inside a word (format characters: zero-width spaces and joiners, byte-order marks, soft
// hyphens, direction marks). The user sees "CH4" after a pasted no-break space or BOM, so the
// engine must read that too.
Reading readingOf(char32_t c)
{
    const QChar::Category category = QChar::category(uint(c));
    if (category == QChar::Separator_Space || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph || category == QChar::Other_Control)
        return c == ' ' ? Reading::Kept : Reading::Space;
    if (category == QChar::Other_Format)
        return Reading::Dropped;
    for (const CodePointRange &range : invisibleRanges) {
        if (c >= range.first && c <= range.last)
            return Reading::Dropped;
    }
    return Reading::Kept;
}

// The characters of text as the engine reads them, one string per character: a character
// beyond the basic plane keeps both halves of its surrogate pair, and half a pair alone reads
// as the replacement character.
QStringList readCharacters(const QString &text)
{
    QStringList read;
    read.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        QString one;
        char32_t code = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            one = text.mid(i++, 2);
        } else if (c.isSurrogate()) {
            code = replacementCharacter.unicode();
            one = replacementCharacter;
        } else {
            one = c;
        }
        switch (readingOf(code)) {
        case Reading::Kept:
            read.append(one);
            break;
        case Reading::Space:
            read.append(QStringLiteral(" "));
            break;
        case Reading::Dropped:
            break;
        }
    }
    return read;
}

} // namespace

CvTokenList::CvTokenList(CvElementMode elementMode)
{
    setElementMode(elementMode);
}

CvTokenList::~CvTokenList()
{
    clear();
}

void CvTokenList::clear()
{
    qDeleteAll(tokens);
    tokens.clear();
}

bool CvTokenList::setText(const QString &text, const CvOptions *options)
{
    if (!tokenise(text))
        return false;
    const CvOptions defaults;
    const CvOptions &o = options ? *options : defaults;
    for (CvToken *t : qAsConst(tokens)) {
        t->font = o.Font;
        t->colour = o.FontColor;
    }
    nest(&o);
    return true;
}

bool CvTokenList::tokenise(QString text)
{
    if (text.isEmpty())
        return false;
    text += QLatin1Char(' ');
    text.replace(graveAccent, degreeSign);
    clear();
    const QStringList characters = readCharacters(text);
    tokens.reserve(characters.size());
    // Copies of one fresh token share its font, colour and pen instead of asking the
    // application for its font twice per character.
    const CvToken fresh;
    for (const QString &c : characters) {
        auto *t = new CvToken(fresh);
        t->text = c;
        tokens.append(t);
    }
    reformat();
    return true;
}

int CvTokenList::kind(int i) const
{
    return i >= 0 && i < tokens.size() ? tokens.at(i)->kind : 0;
}

void CvTokenList::setKind(int i, int kind)
{
    if (i >= 0 && i < tokens.size())
        tokens.at(i)->kind = kind;
}

void CvTokenList::setLevel(int i, int level)
{
    if (i >= 0 && i < tokens.size())
        tokens.at(i)->level = level;
}

QString CvTokenList::tokenText(int i) const
{
    return i >= 0 && i < tokens.size() ? tokens.at(i)->text : QString();
}

void CvTokenList::setTokenText(int i, const QString &text)
{
    if (i >= 0 && i < tokens.size())
        tokens.at(i)->text = text;
}

const CvToken &CvTokenList::token(int i) const
{
    return i >= 0 && i < tokens.size() ? *tokens.at(i) : m_blank;
}

QString CvTokenList::rangeText(int from, int to) const
{
    QString s;
    for (int i = std::max(from, 0); i <= to && i < tokens.size(); ++i)
        s += tokens.at(i)->text;
    return s;
}

QString CvTokenList::lastText(int n) const
{
    return rangeText(tokens.size() - n, tokens.size() - 1);
}

int CvTokenList::previousNonSpaceIndex(int i) const
{
    for (int j = std::min(i, int(tokens.size())) - 1; j >= 0; --j) {
        if (tokens.at(j)->kind != CvSpace)
            return j;
    }
    return -1;
}

int CvTokenList::previousNonSpaceKind(int i) const
{
    return kind(previousNonSpaceIndex(i));
}

CvTokenList *CvTokenList::nestedList(CvTokenList *&list)
{
    if (!list)
        list = new CvTokenList(m_elementMode);
    return list;
}

void CvTokenList::appendAbove(int owner, const CvToken &token)
{
    if (owner >= 0 && owner < tokens.size())
        nestedList(tokens.at(owner)->above)->tokens.append(new CvToken(token));
}

void CvTokenList::appendBelow(int owner, const CvToken &token)
{
    if (owner >= 0 && owner < tokens.size())
        nestedList(tokens.at(owner)->below)->tokens.append(new CvToken(token));
}

QString CvTokenList::combinedText() const
{
    QString s;
    for (const CvToken *t : tokens) {
        s += t->text;
        if (t->above)
            s += t->above->combinedText();
        if (t->below)
            s += QLatin1Char(',') + t->below->combinedText();
    }
    return s;
}

QString CvTokenList::formulaText() const
{
    QString s;
    for (const CvToken *t : tokens) {
        // A bond joins the atoms around it: the formula is theirs alone ("H-Cl" is HCl).
        if (t->kind == CvBond)
            continue;
        if (t->level == CvPlain || t->level == CvSub)
            s += t->text;
        else if (t->level == CvUpperCased)
            s += t->text.toUpper();
    }
    s.remove(QLatin1Char(' '));
    return s;
}
