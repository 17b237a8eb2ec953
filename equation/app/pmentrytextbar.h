#ifndef PMENTRYTEXTBAR_H
#define PMENTRYTEXTBAR_H

#include "ui_pmentrytextbar.h"

#include <QWidget>

class QPushButton;
class QTextEdit;

// The entry text edit, where the user types the equation, with its "Clear" button. The document
// hands both to the entry button bar, which formats the text and reports every change.
class PmEntryTextBar : public QWidget
{
    Q_OBJECT
public:
    explicit PmEntryTextBar(QWidget *parent = nullptr);

    QTextEdit *textEdit() const { return ui.textEdit; }
    QPushButton *clearButton() const { return ui.clear; }

private:
    Ui::PmEntryTextBar ui;
};

#endif
