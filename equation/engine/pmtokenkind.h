#ifndef PMTOKENKIND_H
#define PMTOKENKIND_H

// The closed set of token kinds. The values are fixed: passes, keyword tables, documents and
// the equation writers compare them as numbers.
enum PmTokenKind : int {
    TK_ERROR = 0, // no kind; what kindAt reports outside a row
    TK_NUMBER = 1,
    TK_POWER = 2,
    TK_FUNCTION = 3,
    TK_ARCSINCOSTAN = 4,
    TK_SQRT = 5,
    TK_ROOT = 6,
    TK_ROOTBASE = 7, // reserved
    TK_CODEDRAW2 = 8,
    TK_SEPARATOR = 9,
    TK_UNIT = 10,
    TK_SYMBOL = 11,
    TK_SPACEDSYMBOL = 12,
    TK_GREEK = 13,
    TK_MODIFIER = 14,
    TK_ADD = 15,
    TK_SUBTRACT = 16,
    TK_DIVIDE = 17,
    TK_MULTIPLY = 18,
    TK_RAW = 19,
    TK_QUOTED = 20,
    TK_SPACE = 21,
    TK_NOSPACE = 22,
    TK_OPEN = 23,  // an empty text is an invisible grouping bracket
    TK_CLOSE = 24, // likewise
    TK_OPENLOGICAL = 25,  // reserved
    TK_CLOSELOGICAL = 26, // reserved
    TK_VARIABLE = 27,
    TK_SUBSCRIPT = 28,
    TK_ABVECTOR = 29,
    TK_EQUAL = 30,
    TK_LCVECTOR = 31,
    TK_BRACKETS = 32,
    TK_FRACTION = 33,
    TK_COLUMN = 34,
    TK_PARAMETER = 35, // reserved
    TK_IVRIGHT = 36,
    TK_IVLEFT = 37,
    TK_IVBOTH = 38,
    TK_GREATER = 39,
    TK_LESS = 40,
    TK_DEGREE = 41,
    TK_TAB = 42,
    TK_MATRIX = 43,
    TK_ABS = 44,
    TK_ARC = 45,
    TK_LONGDIV = 46,
    TK_PERMUTATION = 47,
    TK_COMBINATION = 48,
    TK_WHOLENUMBER = 49,
    TK_WDSYMBOL = 50,
    TK_DELTA = 51,
    TK_SMALLFRACTION = 52,
    TK_UNBOLDSYMBOL = 53,
    TK_EQUATIONMARKER = 54,
    TK_DOUBLESTRUCK = 55,
    TK_MTEXTRASYMBOL = 56,
    // Kinds 57 and 58 have no name of their own in documents and writers; these names exist
    // only so that switches over the kinds can list them without a warning.
    TK_COLUMNSEPARATOR = 57, // "&", consumed by the grouping, column and matrix passes
    TK_SPACEDCOLON = 58,     // " :", drawn and written as its text
    TK_EQUATIONNUMBER = 59
};

#endif
