#ifndef RYENTRYSHAPING_H
#define RYENTRYSHAPING_H

#include <QObject>
#include <QStringView>

class QLineEdit;
class QTextEdit;
class QWidget;

// Keeps a key in an entry linear in the entry's text. Shaping a run of combining marks on one base
// costs time quadratic in the run's length, and an entry lays out its whole text (a text edit its
// whole paragraph) at every key: a pasted run of thousands of marks cost a quarter of a second a
// key in a line edit and over a second in a text edit. While the text holds a run longer than
// maxShapedMarkRun, the entry's font asks for no shaping (the marks still sit on their base, with
// no kerning or ligatures); any other text is shaped as before. The text itself never changes.
class RyEntryShaping : public QObject
{
    Q_OBJECT
public:
    // No script writes more marks on one base than this; a run of them costs microseconds.
    static constexpr int maxShapedMarkRun = 32;

    static bool hasLongMarkRun(QStringView text);

    // Watch entry for as long as it lives: after every change of its text or font.
    static void watch(QLineEdit *entry);
    static void watch(QTextEdit *entry);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit RyEntryShaping(QWidget *entry);
    void update();

    QLineEdit *lineEdit = nullptr;
    QTextEdit *textEdit = nullptr;
};

#endif
