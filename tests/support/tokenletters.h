#ifndef TOKENLETTERS_H
#define TOKENLETTERS_H

// One letter for each kind and each level of a chemistry text token, so that a test row reads a
// whole line's tokens as a short word: "Na+ + Cl-" has the kinds "ssqwPwssmw".

#include "cvtoken.h"
#include "cvtokenlist.h"

#include <QString>

#include <utility>

namespace tokenletters {

// Kinds: lower case for the common ones, capitals where a letter was taken.
inline const std::pair<CvKind, char> kindTable[] = {
    {CvUnclassified, 'u'}, {CvCoefficient, 'c'},  {CvCount, 'd'},         {CvCharge, 'q'},
    {CvArrowAbove, 'a'},   {CvArrowBelow, 'b'},   {CvOpenBracket, 'o'},   {CvCloseParen, 'p'},
    {CvPhase, 'h'},        {CvFirstCount, 'f'},   {CvSymbol, 's'},        {CvPlus, 'P'},
    {CvElementStart, 'e'}, {CvMinus, 'm'},        {CvSpace, 'w'},         {CvSingleArrow, 'r'},
    {CvEquilibriumArrow, 'R'}, {CvCloser, 'x'},   {CvSeparator, 'S'},     {CvCloseBracket, 'k'},
    {CvOpenQuote, 'Q'},    {CvCloseQuote, 'E'},   {CvOpenBrace, 'N'},     {CvCloseBrace, 'n'},
    {CvMassNumber, 'A'},   {CvAtomicNumber, 'Z'}, {CvQuoted, 't'},        {CvDone, 'D'},
    {CvBond, 'B'},
};

// Levels: "u"p and "d"own for super- and subscripts, capitals for the nuclide stack's.
inline const std::pair<CvLevel, char> levelTable[] = {
    {CvPlain, 'p'},          {CvGreek, 'g'},          {CvSuper, 'u'},
    {CvSub, 'd'},            {CvPhaseLabel, 'h'},     {CvUpperCased, 'C'},
    {CvHidden, 'x'},         {CvSingleArrowLevel, 'r'}, {CvEquilibriumArrowLevel, 'R'},
    {CvHiddenArrowEnd, 'X'}, {CvNuclideStack, 'N'},   {CvGreekLined, 'G'},
    {CvStackSuper, 'U'},     {CvStackSub, 'D'},
};

// The letter of a value, '?' for a value no name has.
template <class Table>
char letterOf(const Table &table, int value)
{
    for (const auto &entry : table) {
        if (int(entry.first) == value)
            return entry.second;
    }
    return '?';
}

inline QString kindLetters(const CvTokenList &list)
{
    QString letters;
    for (const CvToken *t : list.tokens)
        letters += QLatin1Char(letterOf(kindTable, t->kind));
    return letters;
}

inline QString levelLetters(const CvTokenList &list)
{
    QString letters;
    for (const CvToken *t : list.tokens)
        letters += QLatin1Char(letterOf(levelTable, t->level));
    return letters;
}

} // namespace tokenletters

#endif
