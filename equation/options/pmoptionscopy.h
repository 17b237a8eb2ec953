#ifndef PMOPTIONSCOPY_H
#define PMOPTIONSCOPY_H

class PmOptions;

// Every field of source into target, also those that copyOptions (and so the copy constructor
// and assignment) leave alone: the options dialog edits such a copy, and its "Set As Default"
// must store the live values of keys that no page shows, such as "UsePiVariant".
void copyEveryOption(PmOptions &target, const PmOptions &source);

#endif
