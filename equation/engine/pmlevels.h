#ifndef PMLEVELS_H
#define PMLEVELS_H

// How deep each token sits in the tree, which decides how small it is drawn, and the entries of a
// column stack.

class PmOptions;
class PmToken;
class PmTokenList;

// Sets the nesting depth of every token of list and of the first and second lists below it;
// only a TK_SMALLFRACTION makes its lists one deeper. Third lists keep the depth they were made
// with.
void assignDepth(PmTokenList &list, int depth, const PmOptions &options);

// Sets the script level of every token of list and of the lists below it: exponents, subscripts,
// limits and root indexes sit higher (see the table in the source).
void assignScriptLevel(PmTokenList &list, double level, const PmOptions &options);

// A column stack is a TK_COLUMN whose first list holds the first entry and whose second list
// holds either the rest of the stack (a nested TK_COLUMN) or the last entry.
// 0 for a token that is no column or whose second list is empty.
int columnEntryCount(const PmToken &column);
// Entry index of a column stack (the first token of that entry's list); null for a negative
// index, a token that is no column, or an empty entry.
PmToken *columnEntryAt(const PmToken &column, int index);

#endif
