#ifndef TEXTSIZES_H
#define TEXTSIZES_H

// What a text document holds of its characters' sizes.

#include <QTextBlock>
#include <QTextDocument>

// Every character of the document in points (0: no size of its own).
inline bool everyCharacterAt(const QTextDocument &document, double points)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().fontPointSize() != points)
                return false;
        }
    }
    return true;
}

#endif
