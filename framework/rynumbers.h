#ifndef RYNUMBERS_H
#define RYNUMBERS_H

#include <QChar>
#include <QString>

// Value parseNumber returns for text that is not a number. Callers treat anything above 1e8 as
// "not a number".
constexpr double ryNotANumber = 1000000000001.2;

// Fixed notation in the default locale without group separators or trailing zeros: 2.5 -> "2.5",
// 3 -> "3", -0.0 -> "0". Precision -1 means six decimals. The locale is taken at the first call
// and kept for the life of the process.
QString formatNumber(double x, int precision = -1);

// Reads typed numbers such as "3/4", "2pi", "-p/2", "e" or "1,5" (comma as decimal point). "p"
// and "e" are factors, not exponents. Text that is not a number gives ryNotANumber, or 0 when
// failureValue is false.
double parseNumber(const QString &text, bool failureValue = true);

// floor(x) + 1 when the fraction is at least one half: 2.5 -> 3, -2.5 -> -2, -0.5 -> 0.
// Values beyond int's range saturate; NaN gives 0.
int roundHalfUp(double x);

int boundInt(int value, int low, int high);
double boundDouble(double value, double low, double high);

// True when c occurs in the list, which ends at its first 0. A null list holds nothing.
bool isCharInList(QChar c, const ushort *list);

// These change the string in place.
void chopTrailingChar(QString &s, QChar c);
void chopLeadingChar(QString &s, QChar c);
// Keeps, in order, only the characters of s that occur in set.
void keepCharsInSet(QString &s, const QString &set);
// Keeps the longest leading run of s whose characters all occur in set.
void keepLeadingCharsInSet(QString &s, const QString &set);

// Only A-Z (or only a-z); the empty string counts as true, other letters as false.
bool isAllUpperCase(const QString &s);
bool isAllLowerCase(const QString &s);

#endif
