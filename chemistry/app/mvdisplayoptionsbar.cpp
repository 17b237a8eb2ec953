/*
 * Sets up the display bar's eleven checkable mode buttons and five plain action buttons, routes
 * each click to one slot, and keeps the mode buttons' checks in step with the options record.
 * Every slot takes a keptState snapshot before changing anything, then calls finish. finish
 * refreshes the checks, emits edited only when the snapshot differs, and always emits needUpdate.
 * Mode slots touch only options; rotate, reflect and eraser touch only editData; each slot leaves
 * a null record alone.
 */
#include "mvdisplayoptionsbar.h"

#include "mvoptions.h"
#include "rychemicalstructuredata.h"

#include <QBuffer>
#include <QDataStream>

// Q_INIT_RESOURCE must stand outside any namespace.
static void registerStructureIcons()
{
    Q_INIT_RESOURCE(molvanebuttons);
}

MvDisplayOptionsBar::MvDisplayOptionsBar(QWidget *parent) : QWidget(parent)
{
    // Runs before setupUi, so the icons the form loads are already registered.
    registerStructureIcons();
    ui.setupUi(this);
    QPushButton *const modes[] = {ui.showH,        ui.combineH,     ui.noCharge,   ui.atomCharge,
                                  ui.overallCharge, ui.noBondNoPair, ui.noBondPair, ui.bondNoPair,
                                  ui.bondPair,     ui.bondElectron, ui.allElectrons};
    QPushButton *const actions[] = {ui.rotateAntiClockwise, ui.rotateClockwise,
                                    ui.reflectVertical, ui.reflectHorizontal, ui.eraser};
    for (QPushButton *b : modes) {
        // The layout places each button by its widget rectangle rather than the style's layout
        // rectangle.
        b->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        // Mode buttons are checkable so that updateButtons can show which display mode holds.
        b->setCheckable(true);
    }
    for (QPushButton *b : actions) {
        b->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        // Action buttons act once per click and keep no checked state.
        b->setCheckable(false);
    }
}

void MvDisplayOptionsBar::connectButtons()
{
    // Each button is paired with its slot here; a new button needs an entry both here and in the
    // constructor's lists.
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
    // Each call adds one more connection per button, so calling this twice runs every slot twice
    // per click.
    for (const auto &p : pairs)
        connect(p.button, &QPushButton::clicked, this, p.slot);
}

void MvDisplayOptionsBar::updateButtons()
{
    // Without options the checks keep whatever state they had.
    if (!options)
        return;
    const MvOptions &o = *options;
    ui.allElectrons->setChecked(o.ShowAllElectrons);
    ui.atomCharge->setChecked(o.chargeDisplay() == MvChargeDisplay::OnAtoms);
    // The four bond/pair buttons are read from UseUnbondedPairs, ShowUnbondedPairs and
    // ShowNothing. For example, Use=true, ShowUnbonded=false and Nothing=false checks bondPair
    // alone.
    ui.bondPair->setChecked(o.UseUnbondedPairs && !o.ShowUnbondedPairs && !o.ShowNothing);
    ui.combineH->setChecked(o.HideHydrogenBond);
    // showH and combineH are always checked opposite to each other.
    ui.showH->setChecked(!o.HideHydrogenBond);
    ui.bondNoPair->setChecked(!o.UseUnbondedPairs && !o.ShowUnbondedPairs && !o.ShowNothing);
    // It requires !ShowAllElectrons, so bondElectron and allElectrons are never checked together.
    ui.bondElectron->setChecked(o.UseUnbondedPairs && o.ShowUnbondedPairs && !o.ShowAllElectrons);
    ui.overallCharge->setChecked(o.chargeDisplay() == MvChargeDisplay::Overall);
    ui.noCharge->setChecked(o.chargeDisplay() == MvChargeDisplay::None);
    ui.noBondPair->setChecked(o.ShowNothing && o.UseUnbondedPairs);
    ui.noBondNoPair->setChecked(o.ShowNothing && !o.UseUnbondedPairs);
}

QByteArray MvDisplayOptionsBar::keptState() const
{
    // What the document file keeps of the two records: the selection, which a button may
    // clear, is not part of it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    // A null record adds no bytes, so snapshots taken with the same null pointers still compare
    // equal.
    if (options)
        writeMvOptions(stream, *options);
    if (editData)
        writeStructureData(stream, *editData);
    return bytes;
}

void MvDisplayOptionsBar::finish(const QByteArray &before)
{
    updateButtons();
    // Comparison is byte by byte, so a button that sets values already held emits no edited. An
    // example is showH while HideHydrogenBond is already false.
    if (keptState() != before)
        emit edited();
    // Emitted even when nothing changed, after the checks are refreshed.
    emit needUpdate();
}

int MvDisplayOptionsBar::targetCompound() const
{
    // -1 (no selection) falls back to compound 0; other values pass through for isCompound to
    // check. This dereferences editData, so callers test editData first.
    return editData->selectedCompound == -1 ? 0 : editData->selectedCompound;
}

namespace {

bool isCompound(int index)
{
    // Keeps the index within 0..maxCompounds-1 and keeps negative values away from the size_t cast
    // below.
    return index >= 0 && index < RyChemicalStructureData::maxCompounds;
}

} // namespace

void MvDisplayOptionsBar::showH()
{
    const QByteArray before = keptState();
    if (options)
        options->HideHydrogenBond = false;
    finish(before);
}

void MvDisplayOptionsBar::combineH()
{
    const QByteArray before = keptState();
    if (options) {
        // Combined hydrogens switch off every pair and electron display. Afterwards Use,
        // ShowUnbonded and Nothing are all false, so updateButtons checks bondNoPair.
        options->HideHydrogenBond = true;
        options->UseUnbondedPairs = false;
        options->ShowUnbondedPairs = false;
        options->ShowNothing = false;
        options->ShowAllElectrons = false;
        // Charges on atoms do not go with combined hydrogens, so they move to the overall charge.
        if (options->chargeDisplay() == MvChargeDisplay::OnAtoms)
            options->setChargeDisplay(MvChargeDisplay::Overall);
    }
    finish(before);
}

void MvDisplayOptionsBar::noCharge()
{
    const QByteArray before = keptState();
    if (options)
        options->setChargeDisplay(MvChargeDisplay::None);
    finish(before);
}

void MvDisplayOptionsBar::atomCharge()
{
    const QByteArray before = keptState();
    if (options) {
        options->setChargeDisplay(MvChargeDisplay::OnAtoms);
        // Charges on atoms need the hydrogens shown, which undoes combineH.
        options->HideHydrogenBond = false;
    }
    finish(before);
}

void MvDisplayOptionsBar::overallCharge()
{
    const QByteArray before = keptState();
    if (options)
        options->setChargeDisplay(MvChargeDisplay::Overall);
    finish(before);
}

void MvDisplayOptionsBar::noBondNoPair()
{
    const QByteArray before = keptState();
    if (options) {
        options->ShowNothing = true;
        options->UseUnbondedPairs = false;
        options->ShowUnbondedPairs = false;
        options->ShowAllElectrons = false;
    }
    finish(before);
}

void MvDisplayOptionsBar::noBondPair()
{
    const QByteArray before = keptState();
    if (options) {
        options->UseUnbondedPairs = true;
        options->ShowNothing = true;
        options->ShowUnbondedPairs = false;
        options->ShowAllElectrons = false;
    }
    finish(before);
}

void MvDisplayOptionsBar::bondNoPair()
{
    const QByteArray before = keptState();
    if (options) {
        options->UseUnbondedPairs = false;
        options->ShowUnbondedPairs = false;
        options->ShowNothing = false;
        options->ShowAllElectrons = false;
    }
    finish(before);
}

void MvDisplayOptionsBar::bondPair()
{
    const QByteArray before = keptState();
    if (options) {
        options->UseUnbondedPairs = true;
        options->ShowUnbondedPairs = false;
        // The pair and electron modes also show hydrogens, undoing combineH.
        options->HideHydrogenBond = false;
        options->ShowNothing = false;
        options->ShowAllElectrons = false;
    }
    finish(before);
}

void MvDisplayOptionsBar::bondElectron()
{
    const QByteArray before = keptState();
    if (options) {
        options->UseUnbondedPairs = true;
        options->ShowUnbondedPairs = true;
        options->HideHydrogenBond = false;
        options->ShowNothing = false;
        options->ShowAllElectrons = false;
    }
    finish(before);
}

void MvDisplayOptionsBar::allElectrons()
{
    const QByteArray before = keptState();
    if (options) {
        options->UseUnbondedPairs = true;
        options->ShowUnbondedPairs = true;
        options->ShowAllElectrons = true;
        options->ShowNothing = false;
        options->HideHydrogenBond = false;
    }
    finish(before);
}

void MvDisplayOptionsBar::rotateAntiClockwise()
{
    const QByteArray before = keptState();
    if (editData && isCompound(targetCompound())) {
        qint32 &r = editData->rotation[size_t(targetCompound())];
        // Steps 15 degrees and wraps below zero: 0 becomes -15, then 345.
        r -= 15;
        if (r < 0)
            r += 360;
    }
    finish(before);
}

void MvDisplayOptionsBar::rotateClockwise()
{
    const QByteArray before = keptState();
    if (editData && isCompound(targetCompound())) {
        qint32 &r = editData->rotation[size_t(targetCompound())];
        // Wraps at a full turn: 345 becomes 360, then 0. Starting within 0..359 keeps it there.
        r += 15;
        if (r >= 360)
            r -= 360;
    }
    finish(before);
}

void MvDisplayOptionsBar::reflectVertical()
{
    const QByteArray before = keptState();
    if (editData && isCompound(targetCompound())) {
        qint32 &f = editData->reflectVertical[size_t(targetCompound())];
        // Toggles between 0 and 1.
        f = 1 - f;
    }
    finish(before);
}

void MvDisplayOptionsBar::reflectHorizontal()
{
    const QByteArray before = keptState();
    if (editData && isCompound(targetCompound())) {
        qint32 &f = editData->reflectHorizontal[size_t(targetCompound())];
        f = 1 - f;
    }
    finish(before);
}

void MvDisplayOptionsBar::eraser()
{
    const QByteArray before = keptState();
    if (editData) {
        // Resets every compound, not just the target one.
        for (int i = 0; i < RyChemicalStructureData::maxCompounds; ++i) {
            editData->rotation[size_t(i)] = 0;
            editData->reflectVertical[size_t(i)] = 0;
            editData->reflectHorizontal[size_t(i)] = 0;
        }
        editData->clickCount = 0;
        editData->selectedAtom = -1;
        // With no selection, a later rotate or reflect acts on compound 0.
        editData->selectedCompound = -1;
    }
    finish(before);
}
