#ifndef MVENTRYBUTTONBAR_H
#define MVENTRYBUTTONBAR_H

#include "ui_mventrybuttonbar.h"

#include <QColor>
#include <QString>
#include <QWidget>

class MvOptions;
class QPushButton;
class QShortcut;
class RyLineEdit;

// The font bar above the formula entry line. It edits the label font and colour of the current
// drawing's options (not the entry line's font) and reports every change of them or of the entry
// text with needUpdate. It does not own the entry line, the Clear button or the options.
class MvEntryButtonBar : public QWidget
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
    // Never emitted; kept for the bars' common shape.
    void fontItalic(bool on);
    void fontBold(bool on);
    void fontUnderline(bool on);
    void fontStrikeOut(bool on);
    void fontFamily(QString family);
    void fontSize(double size);
    void fontColor(QColor colour);
    void fontAutoequate(bool on);
    void justifyLeft();
    void justifyCenter();
    void justifyRight();

public slots:
    // The controls show the options' label font and colour.
    void updateToolbar();
    // "Set Default Font": the controls' font and colour become the defaults of new drawings.
    void setAsDefault();
    // Adapts the font controls to the target program (a connection type).
    void setupForConnection(int type);
    void clearTextEdit();

private slots:
    void slotFontItalic(bool on);
    void slotFontItalic();
    void slotFontBold(bool on);
    void slotFontBold();
    void slotFontUnderline(bool on);
    void slotFontStrikeOut(bool on);
    void slotjustifyLeft();
    void slotjustifyCenter();
    void slotjustifyRight();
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
    // Writes a stepped size into the size box, which applies it.
    void stepFontSize(double points);
};

#endif
