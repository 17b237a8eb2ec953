#ifndef MVOPTIONS_H
#define MVOPTIONS_H

// The options of one structure drawing: bond lengths, benzene ring size and style, which
// electrons, bonds and charges are shown, line thickness, spacing, the label font and colour,
// and the chemistry text options of the parts of a line drawn as text. A plain value record.

#include "cvelementmode.h"
#include "cvoptions.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QDataStream;

// Which charges a drawing shows, from ShowChargeOption: none, each atom's at its label, or the
// compound's overall charge beside it. Any other stored value shows none.
enum class MvChargeDisplay : int {
    None = 0,
    OnAtoms = 1,
    Overall = 2,
};

// A new record's label font: Arial 14 pt, every other attribute that of a default font.
QFont newLabelFont();

// The label size a new drawing starts with (the settings' default font). The lengths the options
// give are meant at this size: a structure line with larger labels is its drawing at this size
// enlarged.
constexpr double mvStartingPoints = 12;

class MvOptions
{
public:
    MvOptions() = default;

    // The new values of every field up to and including Font; FontColor and the chemistry text
    // options are left alone.
    void setDefaultOptions();

    // The structure keys, then the chemistry text keys, in one settings group. False unless the
    // store was written without error.
    bool saveOptions(const QString &group) const;
    // Missing keys take their defaults; numbers come into the ranges the drawing can work with,
    // fonts and colours are checked.
    void loadOptions(const QString &group);
    // The block of old single-drawing documents: false while a current document is read, for
    // another tag or a version below 1.
    bool readLegacyMvOptions(QDataStream &stream);

    bool operator==(const MvOptions &other) const;
    bool operator!=(const MvOptions &other) const { return !(*this == other); }

    // The symbols a structure's text is read with: Ph is phenyl while UsePh is set.
    CvElementMode elementMode() const
    {
        return UsePh ? CvElementMode::StructureWithPh : CvElementMode::Structure;
    }
    // The stored number read as what it shows; any number is kept as it was read.
    MvChargeDisplay chargeDisplay() const
    {
        const bool shown = ShowChargeOption == int(MvChargeDisplay::OnAtoms)
                           || ShowChargeOption == int(MvChargeDisplay::Overall);
        return shown ? MvChargeDisplay(ShowChargeOption) : MvChargeDisplay::None;
    }
    void setChargeDisplay(MvChargeDisplay display) { ShowChargeOption = int(display); }

    // The values of a new record, which setDefaultOptions and missing settings keys take too.
    // Hydrogens are written with their atom instead of drawn as bonded atoms.
    bool HideHydrogenBond = false;
    int StructuralBondLen = 30;
    int NonStructBondLen = 15;
    int BenzeneSize = 50;
    double BenzeneRatio = 0.8;
    // 0 inner circle, 1 alternating lines.
    int BenzeneBondStyle = 1;
    bool UseUnbondedPairs = true;
    bool ShowUnbondedPairs = true;
    // An MvChargeDisplay, any int as stored.
    int ShowChargeOption = 1;
    // Stored only: kept through settings, documents, copies and comparison; nothing reads it.
    int CoordintateArrowStyle = 0;
    int Spacing = 5;
    bool UsePh = true;
    bool ShowAllElectrons = false;
    bool ShowNothing = false;
    int DotSize = 4;
    // Whole points.
    int LineWidth = 1;
    // Size factor of a coefficient written before a compound.
    double TextFrontNum = 2.0;
    bool AutoRing = true;
    bool ShowCoordinateBondArrow = false;
    bool ShowCoordinateBondCharge = true;
    QFont Font = newLabelFont();
    // Invalid until set; the drawing draws an invalid colour black.
    QColor FontColor;
    CvOptions cvOptions;
};

// The settings keys in the order saveOptions writes them, before the chemistry text keys.
QStringList mvOptionsSettingsKeys();

QDataStream &writeMvOptions(QDataStream &stream, const MvOptions &options);
// A wrong tag or a version below 2 keeps the record and marks the stream corrupt. Numbers come
// into range and fonts and colours are checked.
QDataStream &readMvOptions(QDataStream &stream, MvOptions &options);

#endif
