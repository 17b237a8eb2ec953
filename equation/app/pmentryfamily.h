#ifndef PMENTRYFAMILY_H
#define PMENTRYFAMILY_H

#include <QString>

// The family name the entry text keeps for a family chosen in the bar or brought by the
// clipboard: "Cambria Math" becomes "Cambria", and a face that the font layer put in for a
// Windows family (Caladea for Cambria, Liberation Serif for Times New Roman) becomes that
// Windows family again, so that documents name the same fonts on every system.
QString entryFamilyName(const QString &family);

#endif
