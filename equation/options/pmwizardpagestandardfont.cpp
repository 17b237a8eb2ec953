/*
 * Builds the "Standard Equation Font" page: a question, a checkbox for a standard font with three
 * font radios, a checkbox for a standard size and a size box. Each control is registered as a
 * wizard field under its object name, so the wizard reads the answers by those names. Clicking
 * either checkbox calls updateWidgets, which enables only the choices that apply; the constructor
 * does not call it, so the enabled states change only on a click or an explicit call.
 */
#include "pmwizardpagestandardfont.h"

#include "pmwizardpicturepage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Fits any widget built as (text, parent), here the checkboxes and radio buttons.
template <typename Widget>
Widget *namedWidget(QWidget *parent, const QString &name, const QString &text)
{
    auto *widget = new Widget(text, parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace

PmWizardPageStandardFont::PmWizardPageStandardFont()
{
    setTitle(tr("Standard Equation Font"));
    // The style sheet comes from the picture page's header, so this page looks like the picture
    // pages.
    setStyleSheet(interviewPageStyleSheet());
    auto *layout = new QVBoxLayout(this);
    auto *question = new QLabel(tr("Should I use a standard font (and font size) for equations, "
                                   "regardless of font / font size set on toolbar?"),
                                this);
    question->setWordWrap(true);
    layout->addWidget(question);

    useStandardFont = namedWidget<QCheckBox>(this, QStringLiteral("useStandardFont"),
                                             tr("Use Standard Font"));
    cambria = namedWidget<QRadioButton>(this, QStringLiteral("cambria"), tr("Cambria"));
    timesNewRoman = namedWidget<QRadioButton>(this, QStringLiteral("timesNewRoman"),
                                              tr("Times New Roman"));
    arialHelvetica = namedWidget<QRadioButton>(this, QStringLiteral("arialHelvetica"),
                                               tr("Arial/Helvetica"));
    useStandardSize = namedWidget<QCheckBox>(this, QStringLiteral("useStandardSize"),
                                             tr("Use Standard Font Size"));
    fontSize = new QSpinBox(this);
    fontSize->setObjectName(QStringLiteral("fontSize"));
    // QSpinBox clamps any value outside 3 to 48 into the range.
    fontSize->setRange(3, 48);

    auto *grid = new QGridLayout;
    grid->addWidget(useStandardFont, 0, 0, 1, 2);
    // A fixed 20-pixel spacer in column 0 indents everything from row 1 down under
    // useStandardFont.
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Minimum), 1, 0);
    auto *fonts = new QVBoxLayout;
    // This caption is neither kept nor registered; it only labels the radios.
    fonts->addWidget(new QLabel(tr("We recommend the following fonts for equations"), this));
    fonts->addWidget(cambria);
    fonts->addWidget(timesNewRoman);
    fonts->addWidget(arialHelvetica);
    grid->addLayout(fonts, 1, 1);
    grid->addWidget(useStandardSize, 2, 1);
    grid->addWidget(fontSize, 3, 1, Qt::AlignLeft);
    layout->addLayout(grid);
    layout->addStretch();

    // QWizardPage picks the property by class: checked for the boxes and radios, value for the
    // spin box.
    registerField(QStringLiteral("useStandardFont"), useStandardFont);
    registerField(QStringLiteral("cambria"), cambria);
    registerField(QStringLiteral("timesNewRoman"), timesNewRoman);
    registerField(QStringLiteral("arialHelvetica"), arialHelvetica);
    registerField(QStringLiteral("useStandardSize"), useStandardSize);
    registerField(QStringLiteral("fontSize"), fontSize);

    // clicked passes the checked state, which updateWidgets ignores and reads from the boxes
    // instead.
    connect(useStandardFont, &QCheckBox::clicked, this, &PmWizardPageStandardFont::updateWidgets);
    connect(useStandardSize, &QCheckBox::clicked, this, &PmWizardPageStandardFont::updateWidgets);
}

// The base version resets the registered fields to their initial values when the user goes Back;
// doing nothing skips that.
void PmWizardPageStandardFont::cleanupPage()
{
}

void PmWizardPageStandardFont::updateWidgets(bool)
{
    const bool font = useStandardFont->isChecked();
    cambria->setEnabled(font);
    timesNewRoman->setEnabled(font);
    arialHelvetica->setEnabled(font);
    useStandardSize->setEnabled(font);
    // With the font ticked and the size not, the radios and size checkbox are enabled and the box
    // greyed.
    fontSize->setEnabled(font && useStandardSize->isChecked());
}
