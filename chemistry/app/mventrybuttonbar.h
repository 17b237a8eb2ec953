#ifndef MVENTRYBUTTONBAR_H
#define MVENTRYBUTTONBAR_H

#include "ryfontbar.h"
#include "rymainwindow.h"
#include "ui_mventrybuttonbar.h"

#include <QString>

class MvOptions;
class QPushButton;
class QShortcut;
class RyLineEdit;

// The font bar above the formula entry line. It edits the label font and colour of the current
// drawing's options (not the entry line's font) and reports every change of them or of the entry
// text with needUpdate. It does not own the entry line, the Clear button or the options.
class MvEntryButtonBar : public RyFontBar
{
    Q_OBJECT

public:
    explicit MvEntryButtonBar(QWidget *parent = nullptr);

    void setLineEdit(RyLineEdit *edit);
    // Once the entry line and the Clear button are set.
    void connectControls();
    // The group that "Set Default Font" writes to.
    void loadSettings(const QString &group);
    // The current drawing's options, or null; returns what it stored.
    MvOptions *setOptions(MvOptions *record);
    void focusLineEdit();

    // True while updateToolbar fills the controls, so that their change signals are ignored.
    bool updating = false;
    RyLineEdit *lineEdit = nullptr;
    QPushButton *clearButton = nullptr;
    QShortcut *boldShortcut = nullptr;
    QShortcut *italicShortcut = nullptr;
    MvOptions *options = nullptr;
    QString settingsGroup = QStringLiteral("Default");
    Ui::MvEntryButtonBar ui;

signals:
    // Always the entry line's text and true.
    void needUpdate(QString text, bool changed);

public slots:
    // The controls show the options' label font and colour.
    void updateToolbar();
    // "Set Default Font": the controls' font and colour become the defaults of new drawings.
    void setAsDefault();
    // Adapts the font controls to the target program.
    void setupForConnection(RyConnectTarget type);
    void clearTextEdit();

private slots:
    // Bold and italic take the buttons' states, also from the shortcuts.
    void slotFontItalic(bool on) override;
    void slotFontItalic() override;
    void slotFontBold(bool on) override;
    void slotFontBold() override;
    void autoequate(bool on);
    void fontSize();
    void fontFamily();
    void fontColor();
    void increaseFont();
    void decreaseFont();
    void textChanged();
    void editOptions();

private:
    // Gives the entry line the focus and emits needUpdate.
    void report();
    void emitNeedUpdate();
};

#endif
