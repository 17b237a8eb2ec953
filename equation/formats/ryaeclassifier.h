#ifndef RYAECLASSIFIER_H
#define RYAECLASSIFIER_H

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// A stretch of classified text: start and length in characters.
struct RyAERange
{
    int start = 0;
    int length = 0;

    bool operator==(const RyAERange &other) const
    {
        return start == other.start && length == other.length;
    }
};

// Decides, word by word, which words of AutoEquate prose are mathematics. A word's score is a
// product of per-character weights over a normalised form of the word, with a few whole-word
// rules; a neutral word (score exactly 1) then joins mathematical neighbours. A word is
// mathematics when its final score is above 1.
class RyAEClassifier
{
public:
    // One range per mathematical word, in word order: the word and the one separator after it.
    // Positions count word length plus 1 for every word, so runs of whitespace (empty words)
    // keep them aligned with the text. The user's macro names are read once per call, so a
    // change of the macro list takes effect at the next call.
    QList<RyAERange> equationRanges(const QString &text);

    // Fills text, words and scores before the neighbour pass.
    void scoreWords(const QString &text);

    // State of the last classification.
    QString text;       // after the backtick substitution
    QStringList words;  // empty words (consecutive whitespace) stay in the list
    QVector<double> scores;

private:
    void scoreWords(const QString &text, const QStringList &macroNames);
    void joinNeutralWords();
    double wordScore(const QString &word, const QStringList &macroNames);

    // Raw scores of the words seen before under the same macro names: typing in one line of a
    // long text weighs only the words it changed (switch PmCaches::wordScores).
    QHash<QString, double> m_knownScores;
    QStringList m_knownScoresMacros;
};

// Raw score of one word. The overload without names reads the user's macro names itself.
double equationScore(const QString &word, const QStringList &macroNames);
double equationScore(const QString &word);

// The normalised form whose characters are weighed. The macro names are those of the user's
// default equation options (userMacroNames).
QString normaliseForDetection(const QString &word, const QStringList &macroNames);
QString normaliseForDetection(const QString &word);

double characterWeight(QChar c);

// "LHS" becomes "lhs" and "RHS" "rhs" (case-sensitive), so that they do not count as
// abbreviations in capitals.
QString lowerSideNames(const QString &word);

// The non-empty macro names of the options saved under "Default Equation Options", in list order.
QStringList userMacroNames();

#endif
