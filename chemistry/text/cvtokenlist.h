#ifndef CVTOKENLIST_H
#define CVTOKENLIST_H

#include "cvelementmode.h"
#include "cvextent.h"
#include "cvtoken.h"

#include <QList>
#include <QString>

class CvOptions;
class QPainter;

// One line of chemistry text, one token per character: classified, reformatted into display
// levels, with arrow texts and nuclide numbers nested under their tokens, measured and painted.
class CvTokenList
{
public:
    explicit CvTokenList(CvElementMode elementMode = CvElementMode::Text);
    ~CvTokenList();
    CvTokenList(const CvTokenList &) = delete;
    CvTokenList &operator=(const CvTokenList &) = delete;

    // Tokenises, reformats and nests the text with the options' font and colour on every token.
    // An empty text returns false and keeps the tokens as they were.
    bool setText(const QString &text, const CvOptions *options);
    // One token per character of text plus a final space, then reformat; false for "". A
    // character without a glyph of its own reads as a space or as nothing, and one beyond the
    // basic plane is one token of two halves.
    bool tokenise(QString text);
    void classify();

    // The element-symbol list of the mode, and with it the mode-0 flag, which frames nuclide
    // notations in braces.
    void setElementMode(CvElementMode mode);
    CvElementMode elementMode() const { return m_elementMode; }
    bool modeZero() const { return m_modeZero; }

    // Classify, element recognition, ion table, nucleon notation, special words, levels.
    void reformat();
    // Every level 0 and every font scaled by factor, then reformat: arrow texts set as a line.
    void reformatScaled(double factor);
    // Moves arrow texts and nuclide numbers into the nested lists of their tokens.
    void nest(const CvOptions *options);

    // Accessors by index; outside the list the kind is 0, the text empty, the setters do
    // nothing and token() gives a read-only blank token.
    int count() const { return tokens.size(); }
    int kind(int i) const;
    void setKind(int i, int kind);
    void setLevel(int i, int level);
    QString tokenText(int i) const;
    void setTokenText(int i, const QString &text);
    const CvToken &token(int i) const;
    // The texts of tokens from..to (both included, held to the list), and of the last n.
    QString rangeText(int from, int to) const;
    QString lastText(int n) const;
    // The nearest token before i that is not a space: its index (-1 for none) and its kind (0
    // for none).
    int previousNonSpaceIndex(int i) const;
    int previousNonSpaceKind(int i) const;

    // A copy of token appended to the nested list above (or below) of the token at owner,
    // created in this list's element mode when absent.
    void appendAbove(int owner, const CvToken &token);
    void appendBelow(int owner, const CvToken &token);

    // Each token's text, each followed by its list above and "," plus its list below.
    QString combinedText() const;
    // Levels 0 and 3 as typed, level 5 upper-cased, without spaces and bonds.
    QString formulaText() const;

    CvExtent measure(QPainter *painter, const CvOptions *options);
    CvExtent paint(QPainter *painter, int x, int y, const CvOptions *options);
    const CvOffsets &offsets() const { return m_offsets; }

    QList<CvToken *> tokens; // owned

private:
    void clear();
    void recogniseElements();
    void applyIonTable();
    void keepNucleonsLowerCase();
    void applySpecialWords();
    void applyLevels();
    CvTokenList *nestedList(CvTokenList *&list);

    CvElementMode m_elementMode = CvElementMode::Text;
    bool m_modeZero = true;
    int m_runStart = 0;
    CvOffsets m_offsets = {};
    const CvToken m_blank;
};

#endif
