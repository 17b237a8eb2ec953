// Arbitrary bytes as the formatted text that the paste of an Office equation hands to the entry
// bar: a text and runs with any start, length, size, family and colour. Nothing crashes, the
// entry holds exactly the text (an object character as a replacement character), and every
// character's size is the entry font's or one of 1-1000 pt.

#include "pmentrybuttonbar.h"
#include "pmentrytextbar.h"
#include "pmfontrun.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool ok)
{
    if (!ok)
        std::abort();
}

struct Bars
{
    PmEntryTextBar text;
    PmEntryButtonBar buttons;
};

Bars &bars()
{
    static Bars *instance = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QTemporaryDir folder;
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        static int argc = 1;
        static char name[] = "fuzz_entryruns";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Tamrin"));
        QCoreApplication::setApplicationName(QStringLiteral("Pelmir 5"));
        auto *made = new Bars;
        made->buttons.textEdit = made->text.textEdit();
        made->buttons.clearButton = made->text.clearButton();
        made->buttons.connectControls();
        made->buttons.loadDefaultFont(QStringLiteral("Default Font"));
        return made;
    }();
    return *instance;
}

// Reads a value of type T from the bytes, or zero bytes once they are used up.
class Reader
{
public:
    Reader(const uint8_t *data, size_t size) : data(data), size(size) {}

    template <typename T>
    T take()
    {
        T value{};
        const size_t n = std::min(sizeof(T), size - used);
        std::memcpy(&value, data + used, n);
        used += n;
        return value;
    }
    bool done() const { return used >= size; }

private:
    const uint8_t *data;
    size_t size;
    size_t used = 0;
};

const char *const families[] = {"Cambria Math", "Cambria", "Caladea", "Liberation Serif", "Arial",
                                "", "Symbol", "DejaVu Sans"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Bars &entry = bars();
    Reader reader(data, size);
    const uint8_t textLength = reader.take<uint8_t>();
    QString text;
    for (int i = 0; i < textLength && !reader.done(); ++i)
        text += QChar(reader.take<uint16_t>());

    QVector<PmFontRun> runs;
    while (!reader.done() && runs.size() < 16) {
        PmFontRun run;
        run.start = reader.take<int32_t>() % 300;
        run.length = reader.take<int32_t>();
        const double points = reader.take<double>();
        run.font = QFont(QString::fromLatin1(families[reader.take<uint8_t>() % 8]));
        if (points > 0 || std::isnan(points))
            run.font.setPointSizeF(points);
        run.color = QColor::fromRgba(reader.take<uint32_t>());
        runs.append(run);
    }
    entry.buttons.setFormattedText(text, runs);

    QTextDocument expected;
    expected.setPlainText(QString(text).replace(QChar::ObjectReplacementCharacter,
                                                QChar::ReplacementCharacter));
    QTextEdit *edit = entry.text.textEdit();
    check(edit->toPlainText() == expected.toPlainText());
    const double entrySize = entry.buttons.entryFont.pointSizeF();
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const double points = it.fragment().charFormat().fontPointSize();
            // 0: no size of its own, so the entry font's.
            check(points == 0 || points == entrySize || (points >= 1 && points <= 1000));
        }
    }
    return 0;
}
