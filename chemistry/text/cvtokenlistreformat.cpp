// The reformat pipeline after the classifier: element symbols typed in lower case, the ion
// table, nucleon notation, special words and display levels; then nesting of arrow texts and
// nuclide numbers. Every pass is linear in the length of the line.

#include "cvoptions.h"
#include "cvtokenlist.h"

#include "cvnumbers.h"
#include "rynumbers.h"

#include <QHash>
#include <QVector>

#include <algorithm>
#include <climits>

namespace {

// In matching priority; the first entry is never matched.
const char *const cvModeZeroSymbols =
    "zz,cu,ca,al,cl,cr,he,hg,mg,na,ne,ni,pb,pt,sn,h,c,o,k,p,s,i,fe,n,u,f,ag,ar,au,ba,br,b,li,mn,co,"
    "ra,rn,sb,si,w,ce,as,at,be,bi,bk,cd,xe,cf,cm,zn,cs,dy,er,es,eu,r,fm,fr,ga,gd,ge,hf,ho,in,ir,kr,"
    "la,lr,lu,md,mo,nb,zr,no,np,os,pa,pd,pm,po,pr,yb,pu,rb,re,rh,ru,sc,se,sm,sr,ta,tb,tc,te,th,ti,"
    "tl,tm,v,y,ac,am";
const char *const cvModeOneSymbols =
    "zz,cu,ca,al,cl,cr,he,hg,mg,na,ne,ni,pb,pt,sn,h,c,o,k,s,i,bk,fe,n,u,f,ag,ar,au,ba,br,bz,li,mn,"
    "co,ra,rn,sb,si,w,ce,as,at,be,bi,b,cd,xe,cf,cm,zn,cs,dy,er,es,eu,r,fm,fr,ga,gd,ge,hf,ho,in,ir,"
    "kr,la,lr,lu,md,mo,nb,zr,no,np,os,pa,p,pm,po,pr,yb,pu,rb,re,rh,ru,sc,se,sm,sr,ta,tb,tc,te,th,"
    "ti,tl,tm,v,y,ac,pd,me,et,*,am";
const char *const cvModeTwoSymbols =
    "zz,cu,ca,al,cl,cr,he,hg,mg,na,ne,ni,pb,pt,sn,h,c,o,k,ph,s,i,bk,fe,n,u,f,ag,ar,au,ba,br,bz,li,"
    "mn,co,ra,rn,sb,si,w,ce,as,at,be,bi,b,cd,xe,cf,cm,zn,cs,dy,er,es,eu,r,fm,fr,ga,gd,ge,hf,ho,in,"
    "ir,kr,la,lr,lu,md,mo,nb,zr,no,np,os,pa,p,pm,po,pr,yb,pu,rb,re,rh,ru,sc,se,sm,sr,ta,tb,tc,te,"
    "th,ti,tl,tm,v,y,ac,pd,me,et,*,am";

// Each ends in its sign; the character before the sign is the charge digit.
const char *const cvIons[] = {
    "Ba2+", "Ca2+", "Cr2+", "Co2+", "Cu2+", "Fe2+", "Pb2+", "Mg2+", "Mn2+", "Hg2+", "Sn2+", "Zn2+",
    "Al3+", "Cr3+", "Fe3+", "O2-",  "S2-",  "N3-",  "P3-",  "Sn4+", "Ni2+", "Cd2+", "Co3+", "Ga3+",
    "Ge2+", "Au3+", "La3+", "Pb4+", "Mn3+", "Pd2+", "Pt2+", "Ra2+", "Sc2+", "Ag2+", "Sr2+", "Te2-",
    "Tl3+", "Ti2+", "Ti3+", "U4+",  "U3+",  "V3+",  "V2+",  "Ce2+", "Ce4+", "Fe(SCN)2+", "Bi3+",
    "Be2+",
};

// The first index (from 1 on) of each entry of a symbol list, for the matching of element
// recognition.
QHash<QString, int> firstIndices(const QStringList &symbols)
{
    QHash<QString, int> first;
    for (int i = symbols.size() - 1; i >= 1; --i)
        first.insert(symbols.at(i), i);
    return first;
}

const QHash<QString, int> &symbolIndex(CvElementMode elementMode)
{
    static const QHash<QString, int> indices[3] = {
        firstIndices(QString::fromLatin1(cvModeZeroSymbols).split(QLatin1Char(','))),
        firstIndices(QString::fromLatin1(cvModeOneSymbols).split(QLatin1Char(','))),
        firstIndices(QString::fromLatin1(cvModeTwoSymbols).split(QLatin1Char(','))),
    };
    static const QHash<QString, int> none;
    const int mode = int(elementMode);
    return mode >= 0 && mode <= 2 ? indices[mode] : none;
}

// The texts of a list joined into one line, with where each token starts and which token holds
// each character: the passes that compare "the texts from here to the end" compare against the
// line at an offset.
struct JoinedText
{
    QString line;
    QVector<int> start; // per token, and one past the last
    QVector<int> owner; // per character

    JoinedText(const QList<CvToken *> &tokens, bool upperElementStarts)
    {
        start.reserve(tokens.size() + 1);
        for (int i = 0; i < tokens.size(); ++i) {
            const CvToken *t = tokens.at(i);
            start.append(line.size());
            line += upperElementStarts && t->kind == CvElementStart ? t->text.toUpper() : t->text;
            owner.insert(owner.size(), t->text.size(), i);
        }
        start.append(line.size());
    }

    bool startsWith(int token, const QString &text) const
    {
        return line.midRef(start.at(token)).startsWith(text);
    }
};

bool bothAboveLayout(const CvOptions *options)
{
    return options->arrowTextLayout() == CvArrowTextLayout::BothAbove;
}

} // namespace

void CvTokenList::setElementMode(CvElementMode mode)
{
    // The lists are split once per process; symbolIndex() hands out the one of the mode.
    m_elementMode = mode;
    m_modeZero = mode == CvElementMode::Text;
}

void CvTokenList::reformat()
{
    classify();
    recogniseElements();
    applyIonTable();
    keepNucleonsLowerCase();
    applySpecialWords();
    applyLevels();
}

void CvTokenList::reformatScaled(double factor)
{
    for (CvToken *t : qAsConst(tokens)) {
        t->level = CvPlain;
        t->font = cvScaledFont(t->font, factor);
    }
    reformat();
}

void CvTokenList::recogniseElements()
{
    const QHash<QString, int> &index = symbolIndex(m_elementMode);
    const int n = tokens.size();
    int i = 0;
    while (i < n) {
        if (tokens.at(i)->kind != CvSymbol) {
            ++i;
            continue;
        }
        m_runStart = i;
        QString run;
        while (i < n && tokens.at(i)->kind == CvSymbol)
            run += tokens.at(i++)->text;
        if (!isAllLowerCase(run))
            continue;
        int pos = 0;
        while (pos < run.size()) {
            const QString one = run.mid(pos, 1);
            const QString two = run.mid(pos, 2);
            const int atOne = index.value(one, INT_MAX);
            const int atTwo = index.value(two, INT_MAX);
            const int first = std::min(atOne, atTwo);
            if (first == INT_MAX) {
                ++pos;
            } else if (first == atOne) {
                setKind(m_runStart + pos, CvElementStart);
                ++pos;
            } else if (two.size() == 2) {
                setKind(m_runStart + pos, CvElementStart);
                pos += 2;
            } else {
                ++pos;
            }
        }
    }
}

void CvTokenList::applyIonTable()
{
    static const QStringList ions = [] {
        QStringList list;
        for (const char *ion : cvIons)
            list << QString::fromLatin1(ion);
        return list;
    }();
    // The ions by their first character, in table order: most places of a line start none.
    static const QHash<QChar, QVector<int>> byFirst = [] {
        QHash<QChar, QVector<int>> first;
        for (int i = 0; i < ions.size(); ++i)
            first[ions.at(i).at(0)].append(i);
        return first;
    }();
    const JoinedText joined(tokens, true);
    for (int p = 0; p < tokens.size(); ++p) {
        const int at = joined.start.at(p);
        if (at >= joined.line.size())
            continue;
        const auto candidates = byFirst.constFind(joined.line.at(at));
        if (candidates == byFirst.constEnd())
            continue;
        if (p > 0) {
            const CvToken *before = tokens.at(p - 1);
            const bool follows = before->text.startsWith(QLatin1Char(' '))
                || before->text.startsWith(QLatin1Char('+')) || before->kind == CvCoefficient
                || before->kind == CvOpenBracket || before->kind == CvCloser;
            if (!follows)
                continue;
        }
        for (const int i : *candidates) {
            const QString &ion = ions.at(i);
            if (!joined.startsWith(p, ion))
                continue;
            const int sign = joined.owner.at(joined.start.at(p) + ion.size() - 1);
            const int k = kind(sign);
            if (k == CvCharge || k == CvMinus)
                setKind(sign - 1, CvCharge);
        }
    }
}

void CvTokenList::keepNucleonsLowerCase()
{
    const JoinedText joined(tokens, false);
    const QString neutron = QStringLiteral(",0}n");
    const QString proton = QStringLiteral(",1}p");
    for (int q = 3; q < tokens.size(); ++q) {
        if (tokens.at(q)->kind == CvElementStart
            && (joined.startsWith(q - 3, neutron) || joined.startsWith(q - 3, proton)))
            tokens.at(q)->kind = CvSymbol;
    }
}

void CvTokenList::applySpecialWords()
{
    // Token i + k holds the character c alone (lowered when asked): a word of single characters
    // is matched without joining the texts of every three tokens of the line.
    const auto holds = [this](int i, char c, bool lowered = false) {
        if (i < 0 || i >= tokens.size() || tokens.at(i)->text.size() != 1)
            return false;
        const QChar t = tokens.at(i)->text.at(0);
        return (lowered ? t.toLower() : t) == QLatin1Char(c);
    };
    // "hnu" is a photon, h times nu: the h that begins the word is Planck's constant, kept as
    // typed, not a hydrogen atom. In round brackets, "(hnu)" is no phase label: the brackets are
    // the photon's and are drawn as typed. after is the token after the word.
    const auto planck = [this, &holds](int i, int after) {
        if (!holds(i - 1, 'h'))
            return;
        if (i >= 2) {
            const CvToken *before = tokens.at(i - 2);
            const bool opens = holds(i - 2, '(') && (before->kind == CvOpenBracket || before->kind == CvPhase);
            const bool wordStart = before->text.startsWith(QLatin1Char(' ')) || before->text.startsWith(QLatin1Char('+'))
                || before->kind == CvCoefficient || before->kind == CvOpenBracket || before->kind == CvCloser || opens;
            if (!wordStart)
                return;
            if (opens) {
                setKind(i - 2, CvOpenBracket);
                setLevel(i - 2, CvPlain);
                if (holds(after, ')')) {
                    setKind(after, CvCloseParen);
                    setLevel(after, CvPlain);
                }
            }
        }
        setLevel(i - 1, CvPlain);
        setKind(i - 1, CvDone);
    };
    for (int i = 0; i < tokens.size(); ++i) {
        const bool nu = holds(i, 'n') && holds(i + 1, 'u');
        if (nu)
            planck(i, holds(i + 2, '_') ? i + 3 : i + 2);
        if (nu && holds(i + 2, '_')) {
            setLevel(i, CvGreekLined);
            setLevel(i + 1, CvHidden);
            setLevel(i + 2, CvHidden);
            for (int j = i; j <= i + 2; ++j)
                setKind(j, CvDone);
        } else if (nu) {
            setLevel(i, CvGreek);
            setLevel(i + 1, CvHidden);
            setKind(i, CvDone);
            setKind(i + 1, CvDone);
        }
        if (holds(i, 'd', true) && holds(i + 1, 'e', true) && holds(i + 2, 'h', true)) {
            setLevel(i, CvGreek);
            setTokenText(i, QStringLiteral("D"));
            setLevel(i + 1, CvHidden);
            setLevel(i + 2, CvUpperCased);
            for (int j = i; j <= i + 2; ++j)
                setKind(j, CvDone);
        }
    }
}

void CvTokenList::applyLevels()
{
    for (CvToken *t : qAsConst(tokens)) {
        switch (CvKind(t->kind)) {
        case CvUnclassified:
        case CvArrowAbove:
        case CvArrowBelow:
        case CvSeparator:
        case CvOpenQuote:
        case CvCloseQuote:
        case CvMassNumber:
        case CvAtomicNumber:
            t->level = CvHidden;
            break;
        case CvCount:
        case CvFirstCount:
            t->level = CvSub;
            break;
        case CvCharge:
        case CvMinus:
            t->level = CvSuper;
            break;
        case CvPhase:
            t->level = CvPhaseLabel;
            break;
        case CvElementStart:
            t->level = CvPlain;
            t->text = t->text.toUpper();
            break;
        case CvSingleArrow:
            t->level = CvSingleArrowLevel;
            break;
        case CvEquilibriumArrow:
            t->level = CvEquilibriumArrowLevel;
            break;
        case CvCloser:
            t->level = CvHiddenArrowEnd;
            break;
        case CvOpenBrace:
            t->level = modeZero() ? CvNuclideStack : CvPlain;
            break;
        case CvQuoted:
            t->level = CvPlain;
            break;
        case CvCoefficient:
        case CvOpenBracket:
        case CvCloseParen:
        case CvSymbol:
        case CvPlus:
        case CvSpace:
        case CvCloseBracket:
        case CvCloseBrace:
        case CvDone:
        case CvBond:
            break;
        }
    }
}

void CvTokenList::nest(const CvOptions *options)
{
    const CvOptions defaults;
    const CvOptions *o = options ? options : &defaults;
    const bool bothAbove = bothAboveLayout(o);
    // The tokens that stay are gathered in one pass, so that a long arrow text or nuclide
    // number moves as a run instead of one removal from the line at a time.
    QList<CvToken *> kept;
    kept.reserve(tokens.size());
    const int n = tokens.size();
    int j = 0;
    const auto kindAt = [&](int at) { return at < n ? tokens.at(at)->kind : 0; };
    const auto move = [&](CvTokenList *&list, int level) {
        CvToken *t = tokens.at(j++);
        t->level = level;
        nestedList(list)->tokens.append(t);
    };
    const auto drop = [&] { delete tokens.at(j++); };

    int i = 0;
    while (i < n) {
        CvToken *owner = tokens.at(i);
        kept.append(owner);
        j = i + 1;
        if (owner->kind == CvOpenBrace) {
            while (kindAt(j) == CvMassNumber)
                move(owner->above, CvStackSuper);
            if (kindAt(j) == CvSeparator)
                drop();
            while (kindAt(j) == CvAtomicNumber)
                move(owner->below, CvStackSub);
            if (kindAt(j) == CvCloser)
                drop();
        } else if (owner->kind == CvSingleArrow || owner->kind == CvEquilibriumArrow) {
            while (kindAt(j) == CvArrowAbove || kindAt(j) == CvDone)
                move(owner->above, CvSuper);
            if (kindAt(j) == CvSeparator) {
                if (bothAbove)
                    move(owner->above, CvSuper);
                else
                    drop();
            }
            while (kindAt(j) == CvArrowBelow || kindAt(j) == CvDone) {
                if (bothAbove)
                    move(owner->above, CvSuper);
                else
                    move(owner->below, CvSub);
            }
            for (CvTokenList *list : {owner->above, owner->below}) {
                if (!list)
                    continue;
                auto *space = new CvToken;
                space->kind = CvSymbol;
                space->text = QStringLiteral(" ");
                // Painted last, its pen draws the arrow lines: it takes the text colour.
                space->colour = o->FontColor;
                list->tokens.append(space);
                list->reformatScaled(o->TextArrow);
            }
            if (kindAt(j) == CvCloser)
                drop();
        }
        i = j;
    }
    tokens = kept;
}
