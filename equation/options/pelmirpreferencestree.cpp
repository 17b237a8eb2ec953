/*
 * Builds the Equation Options dialog as a tree of seven pages over one shared PmOptions record,
 * and the command that runs it. Every page gets the same pointer, so edits on any page land in
 * that one record, and the caller decides whether to keep them.
 */
#include "pelmirpreferencestree.h"

#include "pmoptions.h"
#include "pmoptionscopy.h"
#include "pmoptionsfontpage.h"
#include "pmoptionslogicpage.h"
#include "pmoptionsmacrospage.h"
#include "pmoptionsmatixpage.h"
#include "pmoptionsstylepage.h"
#include "pmoptionsunits.h"
#include "pmoptionsvectorpage.h"
#include "rybeep.h"

#include <QPushButton>

PelmirPreferencesTree::PelmirPreferencesTree(PmOptions *options, QWidget *parent)
    : RyTreeProperties(true, parent)
    , options(options)
    , fontPage(new PmOptionsFontPage(options))
{
    setWindowTitle(tr("Equation Options"));
    // The Fonts page is also kept in a member because it is the page shown first.
    addPage(tr("Fonts"), fontPage);
    addPage(tr("Vectors"), new PmOptionsVectorPage(options));
    addPage(tr("Styles"), new PmOptionsStylePage(options));
    addPage(tr("Logic Symbols"), new PmOptionsLogicPage(options));
    addPage(tr("Units"), new PmOptionsUnits(options));
    addPage(tr("Matrix"), new PmOptionsMatixPage(options));
    addPage(tr("Shortcuts"), new PmOptionsMacrosPage(options));
    // Selecting the row fills the page from the record.
    showPage(fontPage);
}

void PelmirPreferencesTree::setAsDefault()
{
    if (!options)
        return;
    // The page on screen has not been committed yet; the others were when they were left.
    updateCurrentPageDefaults();
    options->saveOptions(QStringLiteral("Default Equation Options"));
    beep();
}

bool editEquationOptions(PmOptions &options)
{
    PmOptions copy;
    copyEveryOption(copy, options);
    PelmirPreferencesTree dialog(&copy, nullptr);
    // Only acceptance assigns the copy back, so the Apply button is hidden; findChild looks it up
    // by object name, and when there is no such button nothing is hidden.
    if (auto *apply = dialog.findChild<QPushButton *>(QStringLiteral("applyButton")))
        apply->hide();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    options.copyOptions(copy);
    options.layoutToggle = !options.layoutToggle;
    return true;
}
