#ifndef PMNESTING_H
#define PMNESTING_H

// How many child-list levels below the root row any recursive walk of the token tree enters:
// parser passes, markDirty, replaceKind, holdsOnlyNumbers, the run mapping, measuring and
// painting. A walk does not descend past it, so content nested deeper stays as it is and is not
// drawn. Typed, pasted or stored text such as 100 000 "(" would otherwise overflow the stack;
// 200 levels stay well inside the default stack of a sanitizer build.
constexpr int PmNestingLimit = 200;

#endif
