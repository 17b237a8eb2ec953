#ifndef PMWIZARDPAGESTANDARDFONT_H
#define PMWIZARDPAGESTANDARDFONT_H

#include <QWizardPage>

class QCheckBox;
class QRadioButton;
class QSpinBox;

// First-run page "Standard Equation Font": whether equations ignore the entry bar's font and
// size, and which font and size they take then. Fields useStandardFont, cambria,
// timesNewRoman, arialHelvetica, useStandardSize and fontSize, each also its widget's name.
class PmWizardPageStandardFont : public QWizardPage
{
    Q_OBJECT
public:
    PmWizardPageStandardFont();

    // Going Back keeps the answers (see PmWizardPicturePage).
    void cleanupPage() override;

    QCheckBox *useStandardFont = nullptr;
    QRadioButton *cambria = nullptr;
    QRadioButton *timesNewRoman = nullptr;
    QRadioButton *arialHelvetica = nullptr;
    QCheckBox *useStandardSize = nullptr;
    QSpinBox *fontSize = nullptr;
    // The size box's value when the fields were preset: an untouched box writes no size, so a
    // font size the box cannot show survives.
    int presetFontSize = 0;

public slots:
    // The font choices follow the first box, the size box both boxes; the argument is ignored.
    void updateWidgets(bool unused = false);
};

#endif
