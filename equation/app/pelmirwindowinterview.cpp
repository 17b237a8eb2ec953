// The first-run interview: the notation wizard's answers become the default equation options.

#include "pelmircollection.h"
#include "pelmirwidget.h"
#include "pelmirwindow.h"
#include "pminterview.h"
#include "pmoptions.h"

#include <QSettings>
#include <QVariant>
#include <QWizard>

namespace {

const QString optionsGroup = QStringLiteral("Default Equation Options");

} // namespace

void PelmirWindow::runInterview()
{
    PelmirCollection *document = pelmirCollection();
    if (!document || document->interviewed)
        return;
    PelmirWidget *equation = document->currentEquation();
    if (!equation)
        return;
    // The pages are made once; a wizard with pages has had them added.
    if (interviewWizard.pageIds().isEmpty())
        addInterviewPages(interviewWizard);
    presetInterview(interviewWizard, equation->options);
    interviewWizard.setWindowTitle(tr("Pelmir Preferences"));
    interviewWizard.show();
}

void PelmirWindow::rerunInterview()
{
    PelmirCollection *document = pelmirCollection();
    if (!document)
        return;
    document->interviewed = false;
    runInterview();
    // The wizard is not modal: the flag is back before it is answered.
    document->interviewed = true;
}

void PelmirWindow::interviewComplete(int result)
{
    if (result != QDialog::Accepted)
        return;
    PelmirCollection *document = pelmirCollection();
    PelmirWidget *equation = document ? document->currentEquation() : nullptr;
    // The wizard is not modal, so the document may have lost its equations meanwhile; then the
    // answers go straight into the stored defaults.
    PmOptions stored;
    if (!equation)
        stored.loadOptions(optionsGroup);
    PmOptions &options = equation ? equation->options : stored;
    applyInterview(interviewWizard, options);
    if (document)
        document->interviewed = true;
    options.saveOptions(optionsGroup);
    if (document)
        document->saveBaseDocSettingsKeepingViewZoom();
    if (equation) {
        // The equation is typeset again with its new options, as after the options dialog.
        options.layoutToggle = !options.layoutToggle;
        document->buttonBar.updateToolbar();
        equation->updateAll();
        document->update();
    }
}
