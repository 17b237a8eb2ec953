#include "cvtokenlist.h"

#include "cvoptions.h"

namespace {

const QChar degreeSign(0x00B0);
const QChar graveAccent(0x0060);

} // namespace

CvTokenList::CvTokenList(int elementMode)
{
    setElementMode(elementMode);
    modeZero = elementMode == 0;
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
    tokens.reserve(text.size());
    for (const QChar c : qAsConst(text)) {
        auto *t = new CvToken;
        t->text = QString(c);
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
    if (!list) {
        list = new CvTokenList(m_elementMode);
        list->modeZero = m_elementMode == 0;
    }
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
        if (t->level == CvPlain || t->level == CvSub)
            s += t->text;
        else if (t->level == CvUpperCased)
            s += t->text.toUpper();
    }
    s.remove(QLatin1Char(' '));
    return s;
}
