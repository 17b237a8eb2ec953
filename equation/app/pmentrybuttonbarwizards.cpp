// The entry bar's wizard launchers: each runs its insertion wizard and, when it is accepted,
// inserts the equation text composed from the wizard's fields.

#include "pmentrybuttonbar.h"

#include "pmboundswizard.h"
#include "pmcolumnvectorwizard.h"
#include "pmcombpermwizard.h"
#include "pmderivativeatpointwizard.h"
#include "pmintegralwizard.h"
#include "pmlimitwizard.h"
#include "pmmatrixwizard.h"
#include "pmpdfwizard.h"
#include "pmrootwizard.h"
#include "pmscientificnotationwizard.h"
#include "pmsummationwizard.h"
#include "pmwizardtext.h"

#include <QTextCursor>
#include <QTextEdit>

// Passes the bar's current separator, so a cell built here uses the same separator that
// columnVector, matrix and PDF hand to their text builders.
QString PmEntryButtonBar::_m(QString text, bool withSeparator)
{
    return wizardCell(text, separator, withSeparator);
}

void PmEntryButtonBar::nRoot()
{
    // Each launcher builds its wizard on the stack with no parent and runs it modally with exec().
    // Its fields are read before the wizard is destroyed on return. A rejected dialog inserts
    // nothing.
    PmRootWizard wizard(nullptr);
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(rootWizardText(wizard.root(), wizard.subject()));
}

void PmEntryButtonBar::limit()
{
    PmLimitWizard wizard(nullptr);
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(limitWizardText(wizard.variable(), wizard.limit()));
}

void PmEntryButtonBar::integral()
{
    PmIntegralWizard wizard(nullptr);
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(integralWizardText(wizard.lower(), wizard.upper()));
}

void PmEntryButtonBar::bounds()
{
    PmBoundsWizard wizard(nullptr);
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(boundsWizardText(wizard.subject(), wizard.lower(), wizard.upper()));
}

void PmEntryButtonBar::ddx()
{
    PmDerivativeAtPointWizard wizard(nullptr);
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(derivativeWizardText(wizard.function(), wizard.point()));
}

void PmEntryButtonBar::sum()
{
    PmSummationWizard wizard(nullptr);
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(summationWizardText(wizard.lower(), wizard.upper()));
}

void PmEntryButtonBar::product()
{
    // Product reuses the summation wizard. setProductMode must come before exec() so the dialog
    // opens in that mode, and the accepted bounds go to productWizardText instead of
    // summationWizardText.
    PmSummationWizard wizard(nullptr);
    wizard.setProductMode();
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(productWizardText(wizard.lower(), wizard.upper()));
}

void PmEntryButtonBar::scientific()
{
    // The selection is read before the dialog opens. It seeds the wizard's decimal field and is
    // also passed to the composed text. Without a text edit it is an empty string.
    const QString selection = textEdit ? textEdit->textCursor().selectedText() : QString();
    PmScientificNotationWizard wizard(nullptr);
    wizard.setDecimal(selection);
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(scientificWizardText(wizard.mantissa(), wizard.exponent(),
                                           wizard.decimal(), selection));
}

void PmEntryButtonBar::combination()
{
    // Combination and permutation share one wizard. The wizard composes the inserted text itself,
    // so no builder is called here.
    PmCombPermWizard wizard(nullptr);
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(wizard.expressionText());
}

void PmEntryButtonBar::permutation()
{
    PmCombPermWizard wizard(nullptr);
    // Switched to permutation mode before exec(), which is the only difference from combination().
    wizard.setPermutationMode();
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(wizard.expressionText());
}

void PmEntryButtonBar::columnVector()
{
    PmColumnVectorWizard wizard(nullptr);
    // The separator is passed through so the vector's cells are joined the same way as the other
    // wizards' cells.
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(columnVectorWizardText(wizard.cells(), separator));
}

void PmEntryButtonBar::matrix()
{
    PmMatrixWizard wizard(nullptr);
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(matrixWizardText(wizard.columns(), separator));
}

void PmEntryButtonBar::PDF()
{
    PmPDFWizard wizard(nullptr);
    // Functions and domains come back as separate lists and are paired by piecewiseWizardText,
    // joined with the bar's separator.
    if (wizard.exec() == QDialog::Accepted)
        insertKeyword(piecewiseWizardText(wizard.functions(), wizard.domains(), separator));
}
