/*
 * Maps each logic operator to the decimal code points its combo box offers, and converts between a
 * record's stored code and a combo row. The page's rows() table ties each operator to its combo
 * box and to a PmOptions member pointer, so updateWidgets and updateOptions each run one loop over
 * all four operators.
 */
#include "pmoptionslogicpage.h"

#include "pmoptions.h"
#include "ui_pmoptionslogicpage.h"

QStringList logicSymbolCodes(PmLogicOperator op)
{
    switch (op) {
    case PmLogicOperator::And:
        return {QStringLiteral("38"), QStringLiteral("8743"), QStringLiteral("8226")};
    case PmLogicOperator::Implies:
        return {QStringLiteral("8835"), QStringLiteral("8594")};
    case PmLogicOperator::Not:
        return {QStringLiteral("126"), QStringLiteral("172")};
    case PmLogicOperator::Iff:
        return {QStringLiteral("8801"), QStringLiteral("8596")};
    }
    // Reached only for a value outside the enum; the empty list makes index lookups give -1 and
    // keeps current.
    return {};
}

int logicSymbolIndex(PmLogicOperator op, const QString &code)
{
    return logicSymbolCodes(op).indexOf(code);
}

QString logicSymbolCode(PmLogicOperator op, int index, const QString &current)
{
    const QStringList codes = logicSymbolCodes(op);
    if (index < 0 || index >= codes.size())
        return current;
    return codes.at(index);
}

PmOptionsLogicPage::PmOptionsLogicPage(PmOptions *options, QWidget *parent)
    : RyPropertiesPage(parent)
    , form(new Ui::PmOptionsLogicPage)
    , options(options)
{
    form->setupUi(this);
    // Each item shows the character and carries its code, as the record stores it.
    for (const Row &row : rows()) {
        for (const QString &code : logicSymbolCodes(row.op))
            row.box->addItem(QString(QChar(code.toUShort())), code);
    }
}

PmOptionsLogicPage::~PmOptionsLogicPage()
{
    delete form;
}

QVector<PmOptionsLogicPage::Row> PmOptionsLogicPage::rows() const
{
    return {
        {PmLogicOperator::And, form->andSymbol, &PmOptions::logicAnd},
        {PmLogicOperator::Not, form->notSymbol, &PmOptions::logicNot},
        {PmLogicOperator::Implies, form->impliesSymbol, &PmOptions::logicImplies},
        {PmLogicOperator::Iff, form->iffSymbol, &PmOptions::logicIff},
    };
}

void PmOptionsLogicPage::update()
{
    updateOptions();
    updateWidgets();
}

void PmOptionsLogicPage::updateWidgets()
{
    if (!options)
        return;
    for (const Row &row : rows())
        row.box->setCurrentIndex(logicSymbolIndex(row.op, options->*row.field));
}

void PmOptionsLogicPage::updateOptions()
{
    if (!options)
        return;
    for (const Row &row : rows())
        options->*row.field = logicSymbolCode(row.op, row.box->currentIndex(), options->*row.field);
}
