#ifndef MVENTRYTEXTBAR_H
#define MVENTRYTEXTBAR_H

#include "ui_mventrytextbar.h"

#include <QWidget>

// The formula entry line of the structure program with its "Clear" button. The font bar above it
// takes both from the form.
class MvEntryTextBar : public QWidget
{
    Q_OBJECT

public:
    explicit MvEntryTextBar(QWidget *parent = nullptr);

    Ui::MvEntryTextBar ui;
};

#endif
