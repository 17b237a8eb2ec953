#ifndef PMOPTIONSLOGICPAGE_H
#define PMOPTIONSLOGICPAGE_H

#include "rypropertiespage.h"

#include <QString>
#include <QStringList>
#include <QVector>

class PmOptions;
class QComboBox;

namespace Ui {
class PmOptionsLogicPage;
}

// The four logic operators whose symbol the page chooses.
enum class PmLogicOperator { And, Implies, Not, Iff };

// The decimal code points offered for an operator, in the order of its combo box.
QStringList logicSymbolCodes(PmLogicOperator op);

// The row of code among the offered ones, -1 when it is not offered (compared exactly).
int logicSymbolIndex(PmLogicOperator op, const QString &code);

// The code of row index, or current when no row is chosen (or index is out of range): a record
// holding a code this page does not offer keeps it.
QString logicSymbolCode(PmLogicOperator op, int index, const QString &current);

// "Logic Symbols": the characters drawn for "_and", "_imp", "_not" and "_iff".
class PmOptionsLogicPage : public RyPropertiesPage
{
    Q_OBJECT
public:
    // options is not owned and may be null (the page then shows and stores nothing).
    explicit PmOptionsLogicPage(PmOptions *options, QWidget *parent = nullptr);
    ~PmOptionsLogicPage() override;

public slots:
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

private:
    struct Row
    {
        PmLogicOperator op;
        QComboBox *box;
        QString PmOptions::*field;
    };
    QVector<Row> rows() const;

    Ui::PmOptionsLogicPage *form;
    PmOptions *options;
};

#endif
