/*
 * Edits a collection's resolutions, PNG transparency and zoom through a generated form. The
 * constructor fills three resolution boxes from one label/dpi list and fills the zoom box with 100
 * to 300 percent. updateWidgets copies the collection's fields into the boxes, and updateOptions
 * copies them back. Each box keeps its number as item data, so selecting and reading go by that
 * data, not by the label.
 */
#include "rygeneralpreferencespage.h"

#include "rygraphiccollection.h"
#include "ui_rygeneralpreferencespage.h"

namespace {

// Must stay the dpi of the last resolutions entry, because lockOleResolution selects that row by
// position.
constexpr int lockedOleResolution = 720;

void selectData(QComboBox *box, const QVariant &value)
{
    // findData gives -1 for a value that is not in the box, and that clears the selection. For
    // example, a stored 250 dpi leaves no current entry, and takeInt then keeps 250.
    box->setCurrentIndex(box->findData(value, Qt::UserRole));
}

// A box without a current entry (a stored value that is not in the list) keeps the field.
void takeInt(const QComboBox *box, int &field)
{
    if (box->currentIndex() >= 0)
        field = box->currentData(Qt::UserRole).toInt();
}

} // namespace

RyGeneralPreferencesPage::RyGeneralPreferencesPage(RyGraphicCollection *collection,
                                                   QWidget *parent)
    : RyPropertiesPage(parent)
    , form(new Ui::RyGeneralPreferencesPage)
    , collection(collection)
{
    // Label and dpi pairs, shared by all three resolution boxes. The order sets the row indices
    // that lockOleResolution relies on.
    resolutions = {
        {tr("72 (Web Images)"), 72},
        {tr("96"), 96},
        {tr("150"), 150},
        {tr("220 (PowerPoint)"), 220},
        {tr("300 (Default)"), 300},
        {tr("450"), 450},
        {tr("600 (High Resolution)"), 600},
        {tr("720"), lockedOleResolution},
    };
    // setupUi creates the boxes, so it must run before they are filled.
    form->setupUi(this);
    for (QComboBox *box : {form->copyResolution, form->exportResolution, form->oleResolution}) {
        for (const auto &entry : qAsConst(resolutions))
            box->addItem(entry.first, entry.second);
    }
    // Nine entries, with data 1.0, 1.25 … 3.0.
    for (int percent = 100; percent <= 300; percent += 25)
        form->viewZoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
}

RyGeneralPreferencesPage::~RyGeneralPreferencesPage()
{
    delete form;
}

void RyGeneralPreferencesPage::update()
{
    updateOptions();
    // Runs after updateOptions, so edits made in the boxes reach the collection first and are not
    // overwritten by its older values.
    updateWidgets();
}

void RyGeneralPreferencesPage::updateWidgets()
{
    if (!collection)
        return;
    selectData(form->copyResolution, collection->copyResolution);
    selectData(form->exportResolution, collection->exportResolution);
    selectData(form->oleResolution, collection->oleResolution);
    // Matched exactly as a double: a zoom such as 1.1 selects no entry.
    selectData(form->viewZoom, collection->zoom());
    form->transparentPNG->setChecked(collection->transparentPNG);
}

void RyGeneralPreferencesPage::updateOptions()
{
    if (!collection)
        return;
    takeInt(form->copyResolution, collection->copyResolution);
    takeInt(form->exportResolution, collection->exportResolution);
    takeInt(form->oleResolution, collection->oleResolution);
    collection->transparentPNG = form->transparentPNG->isChecked();
    // With no zoom entry selected, the collection keeps its zoom.
    if (form->viewZoom->currentIndex() < 0)
        return;
    const double zoom = form->viewZoom->currentData(Qt::UserRole).toDouble();
    // Choosing the zoom already in use skips setZoom and the repaint below.
    if (zoom == collection->zoom())
        return;
    collection->setZoom(zoom);
    // Painted now, not at the next event: a click that comes first would be tested against
    // the layout of the old zoom.
    collection->repaint();
}

void RyGeneralPreferencesPage::lockOleResolution()
{
    // The box is locked and disabled even without a collection.
    if (collection)
        collection->oleResolution = lockedOleResolution;
    // Index 7, the 720 entry.
    form->oleResolution->setCurrentIndex(resolutions.size() - 1);
    form->oleResolution->setEnabled(false);
}
