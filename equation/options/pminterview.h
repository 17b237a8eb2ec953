#ifndef PMINTERVIEW_H
#define PMINTERVIEW_H

#include <QStringList>
#include <QVariantMap>

class PmOptions;
class QWizard;

// The first-run interview: which wizard field stands for which equation option, both ways.
// Radio fields (comb1, integral2, ...) are true when the option has the radio's value; the font
// fields are useStandardFont, useStandardSize, cambria, timesNewRoman, arialHelvetica and the
// int fontSize.

// Every field name, in the order the answers are applied.
QStringList interviewFieldNames();

// The field values that show options.
QVariantMap interviewFieldsFromOptions(const PmOptions &options);

// Writes the answers into options. A notation whose radios are all false keeps its value, and so
// does the font family when no font radio is true; when several are true the last one wins.
// The point size is written only when fontSize differs from presetFontSize, the value the size
// box showed after the presets, so a size outside the box's range survives an untouched box.
void applyInterviewFields(const QVariantMap &fields, int presetFontSize, PmOptions &options);

// Adds the eight first-run pages to wizard, in their order.
void addInterviewPages(QWizard &wizard);

// Starts wizard again from its first page and presets every field from options: a radio preset
// false is really cleared, and the font page's controls follow the presets.
void presetInterview(QWizard &wizard, const PmOptions &options);

// Writes wizard's answers into options (see applyInterviewFields).
void applyInterview(const QWizard &wizard, PmOptions &options);

#endif
