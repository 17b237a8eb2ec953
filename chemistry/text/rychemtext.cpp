#include "rychemtext.h"

namespace {

// Signs, spaces, arrows and quotes stand between species: they are in no species' source text.
bool partsSpecies(int kind)
{
    return kind == CvPlus || kind == CvSpace || kind == CvSingleArrow
        || kind == CvEquilibriumArrow || kind == CvOpenQuote || kind == CvCloseQuote;
}

} // namespace

RyChemText::RyChemText() = default;

RyChemText::~RyChemText() = default;

void RyChemText::setElementMode(CvElementMode mode)
{
    m_tokens.setElementMode(mode);
}

bool RyChemText::setText(const QString &text, const CvOptions *options)
{
    const CvOptions defaults;
    const CvOptions &o = options ? *options : defaults;
    if (text == m_text && o == m_options && !m_changed)
        return true;
    m_text = text;
    m_options = o;
    m_changed = false;
    m_extentValid = false;
    return m_tokens.setText(text, &o);
}

QString RyChemText::formulaText() const
{
    return m_tokens.formulaText();
}

void RyChemText::buildSegments(QList<CvSegment *> &segments) const
{
    QString main;
    QString coefficient;
    QString charge;
    QString extra;
    QString source;
    CvSegmentKind kind = CvSegmentKind::Formula;
    const auto flush = [&] {
        if (main.isEmpty() && coefficient.isEmpty() && charge.isEmpty() && extra.isEmpty()) {
            source.clear();
            return;
        }
        segments.append(new CvSegment{kind, main, coefficient, charge, extra, source, QRect(), 0});
        kind = CvSegmentKind::Formula;
        main.clear();
        coefficient.clear();
        charge.clear();
        extra.clear();
        source.clear();
    };
    const auto marker = [&](CvSegmentKind markerKind, const QString &text,
                            const QString &markerExtra = QString()) {
        flush();
        segments.append(new CvSegment{markerKind, text, QString(), QString(), markerExtra, QString(), QRect(), 0});
    };

    // The special words ("deh", "nu", "nu_") belong to no formula; each run of them becomes a
    // segment of its own whose source text is typeset again where it stands, as an arrow's is,
    // instead of being left out of every segment.
    // A run that begins with Planck's h ("hnu") is a photon, a species of the line like the
    // formulas around it: it is a segment of its own with its coefficient, typed as it stands.
    // The species before it ends where it begins, but brackets opened just before it and closed
    // just after it are the photon's: "(hnu)" is one species.
    QString special;
    bool photon = false;
    bool inPhoton = false;
    QString opened; // the brackets that end main, opened since its last other token
    const auto endSpecial = [&] {
        if (special.isEmpty())
            return;
        if (photon) {
            main.chop(opened.size());
            source.chop(opened.size());
            if (!main.isEmpty() || !charge.isEmpty() || !extra.isEmpty())
                flush();
            main += opened + special;
            source += opened + special;
            inPhoton = true;
        } else {
            marker(CvSegmentKind::Arrow, cvArrowMarker, special);
        }
        opened.clear();
        special.clear();
        photon = false;
    };

    for (const CvToken *t : m_tokens.tokens) {
        if (t->kind == CvDone) {
            if (special.isEmpty())
                photon = t->text == QLatin1String("h") && t->level == CvPlain;
            special += t->text;
            continue;
        }
        endSpecial();
        if (inPhoton) {
            if (t->kind == CvCloser || t->kind == CvCloseParen || t->kind == CvCloseBracket) {
                main += t->text;
                source += t->text;
                continue;
            }
            inPhoton = false;
            flush();
        }
        if (t->kind == CvOpenBracket)
            opened += t->text;
        else
            opened.clear();
        if (!partsSpecies(t->kind))
            source += t->text;
        switch (CvKind(t->kind)) {
        case CvCoefficient:
            coefficient += t->text;
            break;
        case CvCount:
        case CvOpenBracket:
        case CvCloseParen:
        case CvFirstCount:
        case CvSymbol:
        case CvElementStart:
        case CvOpenBrace:
        case CvCloseBrace:
        case CvBond:
            main += t->text;
            break;
        case CvCharge:
        case CvMinus:
            charge += t->text;
            break;
        case CvPhase:
        case CvQuoted:
            extra += t->text;
            break;
        case CvPlus:
            marker(CvSegmentKind::Plus, cvPlusMarker);
            break;
        case CvSpace:
            marker(CvSegmentKind::Space, cvSpaceMarker);
            break;
        case CvSingleArrow:
        case CvEquilibriumArrow: {
            QString source = t->text;
            if (t->above)
                source += t->above->combinedText();
            if (t->below)
                source += QLatin1Char(',') + t->below->combinedText();
            source += QLatin1Char('>');
            marker(CvSegmentKind::Arrow, cvArrowMarker, source);
            break;
        }
        case CvOpenQuote:
            flush();
            main = cvQuotedMarker;
            kind = CvSegmentKind::Quoted;
            break;
        case CvCloseQuote:
            flush();
            break;
        // Hidden characters, arrow and nuclide texts, closers and a closing square bracket
        // are in no segment text; a special word was taken above.
        case CvUnclassified:
        case CvArrowAbove:
        case CvArrowBelow:
        case CvCloser:
        case CvSeparator:
        case CvCloseBracket:
        case CvMassNumber:
        case CvAtomicNumber:
        case CvDone:
            break;
        }
    }
    endSpecial();
    if (inPhoton)
        flush();
    if (main.isEmpty() && !(coefficient.isEmpty() && charge.isEmpty() && extra.isEmpty())) {
        main = cvUnhandledMarker;
        kind = CvSegmentKind::Unhandled;
    }
    flush();
}

CvExtent RyChemText::extent(QPainter *painter, const CvOptions *options)
{
    if (!m_extentValid) {
        m_extent = m_tokens.measure(painter, options);
        m_extentValid = true;
    }
    return m_extent;
}

CvExtent RyChemText::draw(QPainter *painter, int x, int y, const CvOptions *options)
{
    m_tokens.measure(painter, options);
    return m_tokens.paint(painter, x, y, options);
}
