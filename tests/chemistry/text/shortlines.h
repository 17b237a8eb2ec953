#ifndef SHORTLINES_H
#define SHORTLINES_H

#include <QRandomGenerator>
#include <QString>

// A short line of element letters, digits, signs, brackets, dots and spaces, one to seven
// characters, for the tests that nothing typed vanishes. The characters that are syntax of their
// own (arrows and their texts' separators, quotes, braces) and the letters of the special words
// are left out.
inline QString randomShortLine(QRandomGenerator &random)
{
    const QString alphabet = QStringLiteral("CHONSlaceg0123-+()[]. ");
    const int length = 1 + int(random.bounded(7));
    QString typed;
    for (int i = 0; i < length; ++i)
        typed += alphabet.at(int(random.bounded(alphabet.size())));
    return typed;
}

#endif
