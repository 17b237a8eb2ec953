#ifndef CVELEMENTMODE_H
#define CVELEMENTMODE_H

// Which element-symbol list a line's lower-case letters are read against. Plain chemistry text
// (the options dialog's preview) frames nuclide notations in braces; the structure program's
// lists know its abbreviations instead, with or without Ph for phenyl. Any other value
// recognises no symbol.
enum class CvElementMode : int {
    Text = 0,
    Structure = 1,
    StructureWithPh = 2,
};

#endif
