#ifndef MVDISPLAYOPTIONSBAR_H
#define MVDISPLAYOPTIONSBAR_H

#include "ui_mvdisplayoptionsbar.h"

#include <QByteArray>
#include <QWidget>

class MvOptions;
class RyChemicalStructureData;

// The sixteen picture buttons that switch how the current drawing is shown (hydrogens, charges,
// bonds and electrons) and rotate, reflect or reset its compounds. It draws nothing: each button
// edits the drawing's options or edit data and asks for a repaint with needUpdate.
class MvDisplayOptionsBar : public QWidget
{
    Q_OBJECT

public:
    explicit MvDisplayOptionsBar(QWidget *parent = nullptr);

    // Once, after construction.
    void connectButtons();
    // The mode buttons show the options; nothing without options.
    void updateButtons();

    // The current drawing's records, not owned; null while there is none.
    MvOptions *options = nullptr;
    RyChemicalStructureData *editData = nullptr;
    Ui::MvDisplayOptionsBar ui;

signals:
    // After every button, also one that changed nothing.
    void needUpdate();
    // Before needUpdate, only when the button changed what the document keeps.
    void edited();

private slots:
    void allElectrons();
    void atomCharge();
    void bondElectron();
    void bondNoPair();
    void bondPair();
    void combineH();
    void eraser();
    void noBondNoPair();
    void noBondPair();
    void noCharge();
    void overallCharge();
    void reflectHorizontal();
    void reflectVertical();
    void rotateAntiClockwise();
    void rotateClockwise();
    void showH();

private:
    QByteArray keptState() const;
    void finish(const QByteArray &before);
    // The compound that rotate and reflect act on: the selected one, else the first; null when
    // outside the edit data's compounds.
    int targetCompound() const;
};

#endif
