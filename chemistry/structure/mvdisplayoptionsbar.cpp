/*
 * A bar of push buttons that changes display options through the options pointer and per-compound
 * rotation, reflection and selection through the editData pointer. It has eleven checkable mode
 * buttons, which set option flags, and five plain action buttons, which act on the target compound
 * or reset the edit data. Each slot changes what its non-null pointer allows and then calls
 * finish, even when the pointer is null. finish works out every mode button's checked state again
 * from the options and emits needUpdate. The constructor makes no connections, so connectButtons
 * has to be called once afterwards for clicks to do anything.
 */
#include "mvdisplayoptionsbar.h"

#include "mvoptions.h"
#include "rychemicalstructuredata.h"

// Q_INIT_RESOURCE must stand outside any namespace.
static void registerStructureIcons()
{
    Q_INIT_RESOURCE(molvanebuttons);
}

MvDisplayOptionsBar::MvDisplayOptionsBar(QWidget *parent) : QWidget(parent)
{
    // The resource is registered before setupUi, so the form's icons can be found while it builds
    // the buttons.
    registerStructureIcons();
    ui.setupUi(this);
    QPushButton *const modes[] = {ui.showH,        ui.combineH,     ui.noCharge,   ui.atomCharge,
                                  ui.overallCharge, ui.noBondNoPair, ui.noBondPair, ui.bondNoPair,
                                  ui.bondPair,     ui.bondElectron, ui.allElectrons};
    QPushButton *const actions[] = {ui.rotateAntiClockwise, ui.rotateClockwise,
                                    ui.reflectVertical, ui.reflectHorizontal, ui.eraser};
    // Mode buttons show the state of a flag through their checked state; action buttons are
    // one-shot and never stay checked.
    for (QPushButton *b : modes) {
        b->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        b->setCheckable(true);
    }
    for (QPushButton *b : actions) {
        b->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        b->setCheckable(false);
    }
}

// Each call adds another set of connections, so a second call would run every slot twice per
// click.
void MvDisplayOptionsBar::connectButtons()
{
    const struct
    {
        QPushButton *button;
        void (MvDisplayOptionsBar::*slot)();
    } pairs[] = {
        {ui.showH, &MvDisplayOptionsBar::showH},
        {ui.combineH, &MvDisplayOptionsBar::combineH},
        {ui.noCharge, &MvDisplayOptionsBar::noCharge},
        {ui.atomCharge, &MvDisplayOptionsBar::atomCharge},
        {ui.overallCharge, &MvDisplayOptionsBar::overallCharge},
        {ui.noBondNoPair, &MvDisplayOptionsBar::noBondNoPair},
        {ui.noBondPair, &MvDisplayOptionsBar::noBondPair},
        {ui.bondNoPair, &MvDisplayOptionsBar::bondNoPair},
        {ui.bondPair, &MvDisplayOptionsBar::bondPair},
        {ui.bondElectron, &MvDisplayOptionsBar::bondElectron},
        {ui.allElectrons, &MvDisplayOptionsBar::allElectrons},
        {ui.rotateAntiClockwise, &MvDisplayOptionsBar::rotateAntiClockwise},
        {ui.rotateClockwise, &MvDisplayOptionsBar::rotateClockwise},
        {ui.reflectVertical, &MvDisplayOptionsBar::reflectVertical},
        {ui.reflectHorizontal, &MvDisplayOptionsBar::reflectHorizontal},
        {ui.eraser, &MvDisplayOptionsBar::eraser},
    };
    for (const auto &p : pairs)
        connect(p.button, &QPushButton::clicked, this, p.slot);
}

// Checked states come only from the options, never from the click, so a button the user clicked is
// shown unchecked if its slot could not change the options.
void MvDisplayOptionsBar::updateButtons()
{
    if (!options)
        return;
    const MvOptions &o = *options;
    ui.allElectrons->setChecked(o.ShowAllElectrons);
    ui.atomCharge->setChecked(o.ShowChargeOption == 1);
    // Five buttons for bonds and pairs follow from four flags; with all three pair flags set, only
    // allElectrons is checked and bondElectron is not.
    ui.bondPair->setChecked(o.UseUnbondedPairs && !o.ShowUnbondedPairs && !o.ShowNothing);
    ui.combineH->setChecked(o.HideHydrogenBond);
    ui.showH->setChecked(!o.HideHydrogenBond);
    ui.bondNoPair->setChecked(!o.UseUnbondedPairs && !o.ShowUnbondedPairs && !o.ShowNothing);
    ui.bondElectron->setChecked(o.UseUnbondedPairs && o.ShowUnbondedPairs && !o.ShowAllElectrons);
    // Exactly one charge button is checked while ShowChargeOption is 0, 1 or 2; any other value
    // checks none.
    ui.overallCharge->setChecked(o.ShowChargeOption == 2);
    ui.noCharge->setChecked(o.ShowChargeOption == 0);
    ui.noBondPair->setChecked(o.ShowNothing && o.UseUnbondedPairs);
    ui.noBondNoPair->setChecked(o.ShowNothing && !o.UseUnbondedPairs);
}

// Every slot ends here, so the buttons and the owner see each change at once.
void MvDisplayOptionsBar::finish()
{
    updateButtons();
    emit needUpdate();
}

// With no compound selected (-1), the action buttons act on compound 0; other values pass through
// unchanged and are checked by isCompound.
int MvDisplayOptionsBar::targetCompound() const
{
    return editData->selectedCompound == -1 ? 0 : editData->selectedCompound;
}

namespace {

// Guards the fixed-size per-compound arrays before they are indexed through size_t, where a
// negative index would wrap around.
bool isCompound(int index)
{
    return index >= 0 && index < RyChemicalStructureData::maxCompounds;
}

} // namespace

void MvDisplayOptionsBar::showH()
{
    if (options)
        options->HideHydrogenBond = false;
    finish();
}

void MvDisplayOptionsBar::combineH()
{
    if (options) {
        options->HideHydrogenBond = true;
        options->UseUnbondedPairs = false;
        options->ShowUnbondedPairs = false;
        options->ShowNothing = false;
        options->ShowAllElectrons = false;
        // Per-atom charges and combined hydrogens are kept apart: this moves atom charge to
        // overall charge, and atomCharge clears HideHydrogenBond in turn.
        if (options->ShowChargeOption == 1)
            options->ShowChargeOption = 2;
    }
    finish();
}

void MvDisplayOptionsBar::noCharge()
{
    if (options)
        options->ShowChargeOption = 0;
    finish();
}

void MvDisplayOptionsBar::atomCharge()
{
    if (options) {
        options->ShowChargeOption = 1;
        options->HideHydrogenBond = false;
    }
    finish();
}

void MvDisplayOptionsBar::overallCharge()
{
    if (options)
        options->ShowChargeOption = 2;
    finish();
}

void MvDisplayOptionsBar::noBondNoPair()
{
    if (options) {
        options->ShowNothing = true;
        options->UseUnbondedPairs = false;
        options->ShowUnbondedPairs = false;
        options->ShowAllElectrons = false;
    }
    finish();
}

void MvDisplayOptionsBar::noBondPair()
{
    if (options) {
        options->UseUnbondedPairs = true;
        options->ShowNothing = true;
        options->ShowUnbondedPairs = false;
        options->ShowAllElectrons = false;
    }
    finish();
}

void MvDisplayOptionsBar::bondNoPair()
{
    if (options) {
        options->UseUnbondedPairs = false;
        options->ShowUnbondedPairs = false;
        options->ShowNothing = false;
        options->ShowAllElectrons = false;
    }
    finish();
}

// bondPair, bondElectron and allElectrons also show hydrogens separately; the three bond and pair
// buttons without pairs leave HideHydrogenBond as it is.
void MvDisplayOptionsBar::bondPair()
{
    if (options) {
        options->UseUnbondedPairs = true;
        options->ShowUnbondedPairs = false;
        options->HideHydrogenBond = false;
        options->ShowNothing = false;
        options->ShowAllElectrons = false;
    }
    finish();
}

void MvDisplayOptionsBar::bondElectron()
{
    if (options) {
        options->UseUnbondedPairs = true;
        options->ShowUnbondedPairs = true;
        options->HideHydrogenBond = false;
        options->ShowNothing = false;
        options->ShowAllElectrons = false;
    }
    finish();
}

void MvDisplayOptionsBar::allElectrons()
{
    if (options) {
        options->UseUnbondedPairs = true;
        options->ShowUnbondedPairs = true;
        options->ShowAllElectrons = true;
        options->ShowNothing = false;
        options->HideHydrogenBond = false;
    }
    finish();
}

void MvDisplayOptionsBar::rotateAntiClockwise()
{
    if (editData && isCompound(targetCompound())) {
        qint32 &r = editData->rotation[size_t(targetCompound())];
        // Steps of 15 degrees, wrapped once, keep an angle already in 0..359 in that range: 0 goes
        // to 345, and 345 clockwise goes to 0.
        r -= 15;
        if (r < 0)
            r += 360;
    }
    finish();
}

void MvDisplayOptionsBar::rotateClockwise()
{
    if (editData && isCompound(targetCompound())) {
        qint32 &r = editData->rotation[size_t(targetCompound())];
        r += 15;
        if (r >= 360)
            r -= 360;
    }
    finish();
}

void MvDisplayOptionsBar::reflectVertical()
{
    if (editData && isCompound(targetCompound())) {
        qint32 &f = editData->reflectVertical[size_t(targetCompound())];
        // Switches a flag between 0 and 1.
        f = 1 - f;
    }
    finish();
}

void MvDisplayOptionsBar::reflectHorizontal()
{
    if (editData && isCompound(targetCompound())) {
        qint32 &f = editData->reflectHorizontal[size_t(targetCompound())];
        f = 1 - f;
    }
    finish();
}

// Resets the rotation and reflections of every compound slot, not just the target, and clears the
// selection; the options are left as they are.
void MvDisplayOptionsBar::eraser()
{
    if (editData) {
        for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i) {
            editData->rotation[size_t(i)] = 0;
            editData->reflectVertical[size_t(i)] = 0;
            editData->reflectHorizontal[size_t(i)] = 0;
        }
        editData->clickCount = 0;
        editData->selectedAtom = -1;
        // Once the selection is cleared, targetCompound falls back to compound 0.
        editData->selectedCompound = -1;
    }
    finish();
}
